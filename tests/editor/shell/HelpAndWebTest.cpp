// The help pages and the web page, opened through a stand-in for xdg-open that notes what it
// was given and answers with the exit code the test chose.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "common/core/RegistrySettings.h"
#include "editor/document/CCorvaneDoc.h"
#include "editor/document/mySpecialDocManager.h"
#include "editor/shell/CMainFrame.h"
#include "editor/shell/ProductionCommands.h"
#include "platform/shell/ShellOpen.h"
#include "resources/editor/EditorIds.h"
#include "tests/editor/document/DocumentTestSupport.h"
#include "tests/support/HeadlessUiTest.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

class HelpAndWebTest : public test::HeadlessUiTest {
protected:
    ~HelpAndWebTest() override { SetShellOpener(""); }

    // The stand-in appends each target to opened.txt and exits with the code given.
    void UseOpener(int exitCode) {
        const fs::path opener =
            folder.write("opener", "#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"" +
                                       (folder.path() / "opened.txt").string() + "\"\nexit " +
                                       std::to_string(exitCode) + "\n");
        fs::permissions(opener, fs::perms::owner_all);
        SetShellOpener(opener.string());
    }
    std::string Opened() const {
        std::ifstream in(folder.path() / "opened.txt");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    test::TempFolder folder;
};

TEST_F(HelpAndWebTest, TheHelpFileIsLookedForBesideTheProgram) {
    const std::string programFolder = folder.path().string() + "/";
    EXPECT_FALSE(HelpPagesExist(programFolder));
    folder.write("ManEng/Help.pdf", "%PDF-1.4\n");
    EXPECT_TRUE(HelpPagesExist(programFolder));
    EXPECT_EQ(HelpPagesPath(programFolder), programFolder + "ManEng/Help.pdf");

    UseOpener(0);
    OpenHelpPages(programFolder);
    EXPECT_EQ(Opened(), programFolder + "ManEng/Help.pdf\n");
    EXPECT_TRUE(host.messageBoxes().empty());
}

TEST_F(HelpAndWebTest, WithoutAPdfReaderTheDownloadPageIsOffered) {
    const std::string programFolder = folder.path().string() + "/";
    folder.write("ManEng/Help.pdf", "%PDF-1.4\n");
    WriteRegistryString("https://reader.example/get", "PdfReaderPage", "Options");
    UseOpener(3);
    host.answerNextMessageBox(IDNO);
    OpenHelpPages(programFolder);
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text.rfind("Cannot launch PDF reader", 0), 0u);
    EXPECT_EQ(Opened(), programFolder + "ManEng/Help.pdf\n");

    host.answerNextMessageBox(IDYES);
    OpenHelpPages(programFolder);
    EXPECT_EQ(Opened(), programFolder + "ManEng/Help.pdf\n" + programFolder +
                            "ManEng/Help.pdf\nhttps://reader.example/get\n");
    // Any other failure of the opener is not told.
    UseOpener(4);
    OpenHelpPages(programFolder);
    EXPECT_EQ(host.messageBoxes().size(), 2u);
}

TEST_F(HelpAndWebTest, TheWebItemShowsAndOpensTheAddressOfTheSetting) {
    WriteRegistryString("www.maker.example", "WebAddress", "Options");
    mySpecialDocManager manager;
    CCorvaneDoc document(doctest::PlotterFile());
    manager.SetDocument(&document);
    CMainFrame frame;
    ASSERT_TRUE(frame.LoadFrame(document));
    UseOpener(0);
    ASSERT_TRUE(frame.DispatchCommand(editor_ids::kCmdWebPage));
    EXPECT_EQ(Opened(), "http://www.maker.example\n");
}

}  // namespace
