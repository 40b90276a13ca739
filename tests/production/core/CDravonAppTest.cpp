#include "production/core/CDravonApp.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/core/RegistrySettings.h"
#include "platform/ui/Constants.h"
#include "resources/production/ProductionIds.h"
#include "tests/production/core/EngineTestKit.h"
#include "tests/support/HangMargin.h"

namespace {

using namespace dravon_ids;

// The program as its start-up runs it, under the headless host.
class CDravonAppTest : public test::EngineTest {
protected:
    // Runs the program's start on the arguments; its exit status.
    int32_t Start(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), "/opt/velto/Dravon");
        CDravonApp app;
        app.SetDefinitionFile(test::ShippedDefinitionFile());
        EXPECT_FALSE(app.InitInstance(arguments));
        EXPECT_EQ(app.GetProgramPath(), "/opt/velto/Dravon");
        return app.GetExitCode();
    }
    std::vector<uint32_t> DialogsShown() const {
        std::vector<uint32_t> ids;
        for (const ui::DialogRecord& record : host.dialogs()) {
            ids.push_back(record.templateId);
        }
        return ids;
    }
    std::vector<std::string> Messages() const {
        std::vector<std::string> texts;
        for (const ui::MessageBoxRecord& record : host.messageBoxes()) {
            texts.push_back(record.text);
        }
        return texts;
    }
};

TEST_F(CDravonAppTest, ASwitchInAnyFormRunsItsMode) {
    for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
             {"/setup"}, {"/SETUP"}, {"/ Setup"}, {"/", "Setup"}}) {
        host.answerNextDialog(kDlgPortOptions, [](ui::DialogDriver& d) { d.press(IDCANCEL); });
        Start(arguments);
    }
    EXPECT_EQ(DialogsShown(), std::vector<uint32_t>(4, kDlgPortOptions));
    // The operator's Cancel has said all: no second box tells that nothing changed.
    EXPECT_TRUE(Messages().empty());
    // OK: the mode's result is a message the caller shows once.
    host.answerNextDialog(kDlgPortOptions, [](ui::DialogDriver& d) { d.press(IDOK); });
    Start({"/Setup"});
    EXPECT_EQ(Messages(), std::vector<std::string>{"New options saved"});
    EXPECT_EQ(host.messageBoxes()[0].caption, "Dravon");
}

TEST_F(CDravonAppTest, AnyOtherSwitchEndsAtOnce) {
    EXPECT_EQ(Start({"/Setupx"}), 64);
    EXPECT_EQ(Start({"/"}), 64);
    EXPECT_TRUE(host.dialogs().empty());
    EXPECT_TRUE(host.messageBoxes().empty());
}

TEST_F(CDravonAppTest, AJobPathRunsTheJobAndShowsItsError) {
    const std::string missing = (folder.path() / "200101.tmp").string();
    EXPECT_EQ(Start({missing, "ignored"}), 2);  // the job refused
    EXPECT_EQ(Messages(), std::vector<std::string>{"File \"" + missing + "\" could not be opened"});
}

TEST_F(CDravonAppTest, WithoutArgumentsTheMainWindowAsks) {
    const std::string missing = (folder.path() / "200101.tmp").string();
    // Cancel, or OK without a file name: nothing runs.
    host.answerNextDialog(kDlgDravon, [](ui::DialogDriver& d) { d.press(IDCANCEL); });
    Start({});
    host.answerNextDialog(kDlgDravon, [](ui::DialogDriver& d) { d.press(IDOK); });
    Start({});
    EXPECT_TRUE(host.messageBoxes().empty());

    // OK with a file name plays that job.
    host.answerNextDialog(kDlgDravon, [&](ui::DialogDriver& d) {
        EXPECT_EQ(d.caption(), "Dravon");
        d.setText(kCtlDravonFileName, missing);
        d.press(IDOK);
    });
    Start({});
    EXPECT_EQ(Messages(), std::vector<std::string>{"File \"" + missing + "\" could not be opened"});
}

// A mode button runs its mode and then closes the window: the file named there is not run.
TEST_F(CDravonAppTest, AModeButtonRunsTheModeAndEndsTheProgram) {
    host.answerNextDialog(kDlgDravon, [this](ui::DialogDriver& d) {
        d.setText(kCtlDravonFileName, (folder.path() / "200101.tmp").string());
        host.answerNextDialog(kDlgPortOptions,
                              [](ui::DialogDriver& options) { options.press(IDCANCEL); });
        d.press(kCtlDravonSetup);
    });
    Start({});
    EXPECT_EQ(DialogsShown(), (std::vector<uint32_t>{kDlgDravon, kDlgPortOptions}));
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(host.dialogs()[0].result, IDCANCEL);

    // The Calibrate button runs the mode: without a locator it stores a zero offset and ends
    // without a message.
    host.answerNextDialog(kDlgDravon, [](ui::DialogDriver& d) { d.press(kCtlDravonCalibrate); });
    Start({});
    EXPECT_TRUE(Messages().empty());
}

// A settings store that cannot be used is reported once with its file and the cause, and
// nothing runs on made-up settings; the job stays.
class SettingsStoreTest : public CDravonAppTest {
protected:
    SettingsStoreTest() : saved_(std::getenv("VELTO_REGISTRY")) {}
    ~SettingsStoreTest() override { setenv("VELTO_REGISTRY", saved_.c_str(), 1); }
    // Starts the program on a job with the store at path; the one message it showed.
    std::string StartWithStore(const std::filesystem::path& path) {
        test::JobWriter job;
        test::AddSquareJob(job);
        job.End();
        const std::filesystem::path jobPath = job.Write(folder);
        setenv("VELTO_REGISTRY", path.c_str(), 1);
        const size_t shown = host.messageBoxes().size();
        EXPECT_EQ(Start({jobPath.string()}), 5);
        setenv("VELTO_REGISTRY", saved_.c_str(), 1);
        EXPECT_TRUE(std::filesystem::exists(jobPath));
        EXPECT_EQ(table.received(), "");
        EXPECT_EQ(host.messageBoxes().size(), shown + 1);
        return host.messageBoxes().empty() ? "" : host.messageBoxes().back().text;
    }
    static std::string Unusable(const std::filesystem::path& path, const std::string& cause) {
        return "The settings store \"" + path.string() + "\" cannot be used:\n" + cause;
    }

    std::string saved_;
};

TEST_F(SettingsStoreTest, ADamagedStoreOrAFolderIsReported) {
    const std::filesystem::path damaged = folder.write("damaged.sqlite", std::string(4096, 'x'));
    EXPECT_EQ(StartWithStore(damaged),
              Unusable(damaged, "it is damaged, or was written by a newer version"));
    const std::filesystem::path directory = folder.path() / "store-folder";
    std::filesystem::create_directory(directory);
    EXPECT_EQ(StartWithStore(directory), Unusable(directory, "Is a directory"));
}

// Another program holds the store's lock (as a writer that never ends would): the program
// waits for as long as any call would, then reports it.
TEST_F(SettingsStoreTest, AStoreHeldLockedIsReportedAfterTheWait) {
    const std::filesystem::path store = folder.path() / "held.sqlite";
    setenv("VELTO_REGISTRY", store.c_str(), 1);
    WriteRegistryInt(1, "Probe", "");
    // Back to the test's own store: the program's connection lets go of this one.
    setenv("VELTO_REGISTRY", saved_.c_str(), 1);
    ReadRegistryInt(0, "Probe", "");
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t holder = fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        // The store's own lock bytes, all of them, as an exclusive holder takes them.
        const int fd = ::open(store.c_str(), O_RDWR);
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        lock.l_start = 0x40000000;
        lock.l_len = 512;
        const char done = fcntl(fd, F_SETLK, &lock) == 0 ? 'y' : 'n';
        (void)!write(ready[1], &done, 1);
        pause();
        _exit(0);
    }
    char done = 0;
    ASSERT_EQ(read(ready[0], &done, 1), 1);
    ::close(ready[0]);
    ::close(ready[1]);
    EXPECT_EQ(done, 'y');
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(StartWithStore(store), Unusable(store, "another program holds it locked"));
    const auto waited = std::chrono::steady_clock::now() - start;
    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);
    EXPECT_LT(waited, std::chrono::seconds(10) + test::kHangMargin);
}

}  // namespace
