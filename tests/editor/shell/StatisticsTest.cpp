// The Statistics command: the log beside the program shown with CR LF line ends and cut to its
// end when huge; "Fake Prod" runs a simulated production with Fake at 1 only while it runs,
// with a stand-in production program that rewrites the log.
#include <filesystem>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "common/core/SharedSettingAccess.h"
#include "common/core/SharedSettings.h"
#include "editor/shell/ProductionCommands.h"
#include "resources/common/CommonIds.h"
#include "resources/editor/EditorIds.h"
#include "tests/editor/preparation/ProductionTestJob.h"
#include "tests/support/HeadlessUiTest.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

using common_ids::kCtlShowTextField;
using common_ids::kDlgShowText;

class StatisticsTest : public test::HeadlessUiTest {
protected:
    StatisticsTest() : data(prodtest::NewJob()) {
        if (const char* tmp = getenv("TMPDIR")) {
            previousTmp_ = tmp;
        }
        fs::create_directories(folder.path() / "spool");
        setenv("TMPDIR", (folder.path().string() + "/spool/").c_str(), 1);
    }
    ~StatisticsTest() override { setenv("TMPDIR", previousTmp_.c_str(), 1); }

    // A stand-in production program that writes the new log (or ends killed) and notes the
    // Fake value the editor left for it to see through the settings store's file.
    std::string WriteProgram(const std::string& body) {
        const fs::path program = folder.write(
            "bin/Dravon", "#!/bin/sh\nhere=$(dirname \"$0\")\n" + body + "\nrm -f \"$1\"\n");
        fs::permissions(program, fs::perms::owner_all);
        return program.parent_path().string() + "/";
    }

    void Cut() {
        prodtest::AddTool(*data, "Knife", "BL;");
        Layer& layer = prodtest::AddLayer(*data, "Cut", "Knife");
        prodtest::AddRectangle(layer, 0, 0, 10000, 10000);
    }

    test::TempFolder folder;
    std::unique_ptr<CorvaneData> data;
    std::string previousTmp_;
};

TEST_F(StatisticsTest, LineEndsBecomeCrLf) {
    struct Case {
        std::string given;
        std::string shown;
    };
    const Case cases[] = {
        {"a\nb\n", "a\r\nb\r\n"},
        {"a\r\nb", "a\r\nb"},
        {"a\rb\n\n", "a\r\nb\r\n\r\n"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WithCrLfLineEnds(c.given), c.shown);
    }
}

TEST_F(StatisticsTest, AHugeOrBinaryLogIsShownCut) {
    const std::string head(1024, 'h');
    std::string huge = head + std::string(kStatisticsReadLimit, 'x') + "\nlast line\n";
    const fs::path log = folder.write("huge.log", huge);
    huge.clear();
    std::string text;
    ASSERT_TRUE(ReadStatisticsLog(log.string(), text));
    EXPECT_EQ(text.size(), kStatisticsReadLimit + 2);  // both LFs got their CR
    EXPECT_EQ(text.substr(text.size() - 14), "x\r\nlast line\r\n");
    EXPECT_EQ(text.find('h'), std::string::npos);

    const fs::path binary = folder.write("binary.log", std::string("run 1\n\0\x01\x02", 9));
    ASSERT_TRUE(ReadStatisticsLog(binary.string(), text));
    EXPECT_EQ(text, "run 1\r\n");
    EXPECT_FALSE(ReadStatisticsLog((folder.path() / "missing.log").string(), text));
}

TEST_F(StatisticsTest, NoLogIsTold) {
    ShowStatistics(*data, folder.path().string() + "/", nullptr);
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text, "No statistics found");
    EXPECT_TRUE(host.dialogs().empty());
}

TEST_F(StatisticsTest, FakeProdRunsWithFakeSetAndShowsTheNewLog) {
    Cut();
    const std::string programFolder =
        WriteProgram("printf 'simulated\\n' > \"$here/Statistics.log\"");
    folder.write("bin/Statistics.log", "real run\n");
    int32_t fakeDuringRun = -1;
    host.answerNextDialog(kDlgShowText, [](ui::DialogDriver& d) {
        EXPECT_EQ(d.text(kCtlShowTextField), "real run\r\n");
        EXPECT_EQ(d.caption(), "Statistics");
        d.press(IDOK);  // "Fake Prod"
    });
    host.answerNextDialog(editor_ids::kDlgProd, [&](ui::DialogDriver& d) {
        fakeDuringRun = ReadSetting(shared_settings::kFake);
        d.press(IDOK);
    });
    host.answerNextDialog(kDlgShowText, [](ui::DialogDriver& d) {
        EXPECT_EQ(d.text(kCtlShowTextField), "simulated\r\n");
        d.press(IDCANCEL);  // "Quit"
    });
    ShowStatistics(*data, programFolder, nullptr);
    EXPECT_EQ(fakeDuringRun, 1);
    EXPECT_EQ(ReadSetting(shared_settings::kFake), 0);
}

TEST_F(StatisticsTest, FakeIsBackAtZeroAfterAFailedToolCheckOrAKilledRun) {
    // A layer without a valid tool: the tool message, no run, the old log again.
    prodtest::AddLayer(*data, "Cut", "No such tool");
    prodtest::AddRectangle(*data->layers.GetAt(0), 0, 0, 10000, 10000);
    const std::string programFolder = WriteProgram("kill -9 $$");
    folder.write("bin/Statistics.log", "old\n");
    host.answerNextDialog(kDlgShowText, [](ui::DialogDriver& d) { d.press(IDOK); });
    host.answerNextDialog(kDlgShowText, [](ui::DialogDriver& d) {
        EXPECT_EQ(d.text(kCtlShowTextField), "old\r\n");
        d.press(IDCANCEL);
    });
    ShowStatistics(*data, programFolder, nullptr);
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(ReadSetting(shared_settings::kFake), 0);

    // A valid job whose production program is killed in the middle of the run.
    data->layers.RemoveAll(false);
    Cut();
    host.answerNextDialog(kDlgShowText, [](ui::DialogDriver& d) { d.press(IDOK); });
    host.answerNextDialog(editor_ids::kDlgProd, [](ui::DialogDriver& d) { d.press(IDOK); });
    host.answerNextDialog(kDlgShowText, [](ui::DialogDriver& d) { d.press(IDCANCEL); });
    ShowStatistics(*data, programFolder, nullptr);
    EXPECT_EQ(ReadSetting(shared_settings::kFake), 0);
}

TEST_F(StatisticsTest, TheGuardWritesZeroAlsoWhenTheRunThrows) {
    try {
        FakeProductionGuard fake;
        EXPECT_EQ(ReadSetting(shared_settings::kFake), 1);
        throw std::runtime_error("run failed");
    } catch (const std::runtime_error&) {  // NOLINT(bugprone-empty-catch)
    }
    EXPECT_EQ(ReadSetting(shared_settings::kFake), 0);
}

}  // namespace
