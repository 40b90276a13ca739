// The job file dialog: two file types, the template flag set from the type picked, the
// extension added by type, the question before replacing a file, the jobs folder.
#include "editor/document/mySpecialDocManager.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "common/core/RegistrySettings.h"
#include "editor/document/CorvaneData.h"
#include "platform/ui/CFileDialog.h"
#include "platform/ui/FrameworkStrings.h"
#include "tests/editor/document/DocumentTestSupport.h"
#include "tests/support/HeadlessUiTest.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

class mySpecialDocManagerTest : public test::HeadlessUiTest {
protected:
    mySpecialDocManagerTest() {
        // The manager gets a plain pointer and sets isTemplate through it, which the tests then
        // read from job. As job is declared before manager, it is destroyed after it.
        manager.data = job.get();
        WriteRegistryString(folder.path().string(), "Jobs", "Directory");
        WriteRegistryInt(0, "ApplyDefault", "Directory");
    }

    // The name works both ways: it goes in as the suggestion and comes back as the full path
    // chosen. The final false asks for the save dialog, where the opening test passes true.
    bool Save(std::string& name) {
        return manager.DoPromptFileName(name, ui::kStringSaveAsTitle, OFN_OVERWRITEPROMPT, false);
    }

    test::TempFolder folder;
    std::unique_ptr<CorvaneData> job = doctest::NewJob();
    mySpecialDocManager manager;
};

TEST_F(mySpecialDocManagerTest, SavingAddsTheExtensionOfTheTypePicked) {
    struct Case {
        std::string given;
        int32_t filter;
        std::string saved;
        uint8_t isTemplate;
    };
    // The filter number counts from 1, so 2 is the template type found at filters[1] below. In the
    // last case "plan.x" keeps its own extension and still sets the flag, because the flag follows
    // the filter and not the name.
    const Case cases[] = {
        {"plan", 2, "plan.prm", 1},
        {"plan", 1, "plan.Vtj", 0},
        {"plan.x", 2, "plan.x", 1},  // an extension is there: none is added
    };
    for (const Case& c : cases) {
        host.answerNextFileDialog(c.given, c.filter);
        // Set anew in each pass, since Save overwrites it with the full path.
        std::string name = "Job.Vtj";
        ASSERT_TRUE(Save(name)) << c.given;
        EXPECT_EQ(name, (folder.path() / c.saved).string()) << c.given;
        EXPECT_EQ(job->isTemplate, c.isTemplate) << c.given;
    }
    const ui::FileDialogRequest& request = host.fileDialogs().front().request;
    EXPECT_EQ(request.fileName, "Job");  // shown without its extension
    EXPECT_EQ(request.title, "Save As");
    EXPECT_EQ(request.initialFolder, folder.path().string());
    ASSERT_EQ(request.filters.size(), 2u);
    EXPECT_EQ(request.filters[1].description, "Template files (*.prm)");
    EXPECT_EQ(request.flags & OFN_OVERWRITEPROMPT, 0u);  // the manager asks itself
}

TEST_F(mySpecialDocManagerTest, ReplacingAFileIsAskedAndNoAsksForANameAgain) {
    folder.write("plan.Vtj", "old");
    // The answers are used up in this order: "plan" becomes plan.Vtj, which exists, so the
    // question comes; No brings up the dialog a second time, and "other" is free, so nothing more
    // is asked.
    host.answerNextFileDialog("plan", 1);
    host.answerNextMessageBox(IDNO);
    host.answerNextFileDialog("other", 1);
    std::string name;
    ASSERT_TRUE(Save(name));
    EXPECT_EQ(name, (folder.path() / "other.Vtj").string());
    ASSERT_EQ(host.fileDialogs().size(), 2u);
    // The second dialog offers the refused name, with the extension that was added to it.
    EXPECT_EQ(host.fileDialogs()[1].request.fileName, "plan.Vtj");
    EXPECT_EQ(host.messageBoxes().front().text, (folder.path() / "plan.Vtj").string() +
                                                    " already exist.\nDo you want to replace it?");
    EXPECT_EQ(host.messageBoxes().front().type, MB_YESNO | MB_ICONEXCLAMATION);

    host.answerNextFileDialog("plan", 1);
    host.answerNextMessageBox(IDYES);
    ASSERT_TRUE(Save(name));
    EXPECT_EQ(name, (folder.path() / "plan.Vtj").string());
}

TEST_F(mySpecialDocManagerTest, OpeningSetsTheTemplateFlagFromTheTypeAlone) {
    folder.write("plan.prm", "x");
    // The same file is picked both times. With filter 1 the flag is cleared although the name ends
    // in .prm, so the extension has no say.
    for (int32_t filter : {1, 2}) {
        host.answerNextFileDialog("plan.prm", filter);
        std::string name;
        ASSERT_TRUE(manager.DoPromptFileName(name, ui::kStringOpenTitle, OFN_FILEMUSTEXIST, true));
        EXPECT_EQ(job->isTemplate, filter == 2 ? 1 : 0);
    }
    std::string cancelled;
    // No answer is queued for this dialog, which counts as cancelling it, and the prompt returns
    // false.
    EXPECT_FALSE(manager.DoPromptFileName(cancelled, ui::kStringOpenTitle, 0, true));
}

}  // namespace
