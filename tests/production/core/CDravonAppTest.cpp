#include "production/core/CDravonApp.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/Constants.h"
#include "resources/production/ProductionIds.h"
#include "tests/production/core/EngineTestKit.h"

namespace {

using namespace dravon_ids;

// The program as its start-up runs it, under the headless host.
class CDravonAppTest : public test::EngineTest {
protected:
    void Start(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), "/opt/velto/Dravon");
        CDravonApp app;
        app.SetDefinitionFile(test::ShippedDefinitionFile());
        EXPECT_FALSE(app.InitInstance(arguments));
        EXPECT_EQ(app.GetProgramPath(), "/opt/velto/Dravon");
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
    // The mode's result is a message the caller shows once.
    EXPECT_EQ(Messages(), std::vector<std::string>(4, "Nothing changed"));
    EXPECT_EQ(host.messageBoxes()[0].caption, "Dravon");
}

TEST_F(CDravonAppTest, AnyOtherSwitchEndsAtOnce) {
    Start({"/Setupx"});
    Start({"/"});
    EXPECT_TRUE(host.dialogs().empty());
    EXPECT_TRUE(host.messageBoxes().empty());
}

TEST_F(CDravonAppTest, AJobPathRunsTheJobAndShowsItsError) {
    const std::string missing = (folder.path() / "200101.tmp").string();
    Start({missing, "ignored"});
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
    EXPECT_EQ(Messages(), std::vector<std::string>{"Nothing changed"});
    EXPECT_EQ(host.dialogs()[0].result, IDCANCEL);

    // The camera modes cannot run yet: they end without a message.
    host.answerNextDialog(kDlgDravon, [](ui::DialogDriver& d) { d.press(kCtlDravonCalibrate); });
    Start({});
    EXPECT_EQ(host.messageBoxes().size(), 1u);
}

}  // namespace
