// The help pages and the web page, opened through a stand-in for xdg-open that notes what it
// was given and answers with the exit code the test chose.
#include <signal.h>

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

    // The stand-in appends each target to opened.txt, notes its process id in pid.txt and exits
    // with the code given; while hold is true it first waits until the test makes "release".
    void UseOpener(int exitCode, bool hold = false) {
        const std::string at = folder.path().string();
        const std::string wait = hold ? "n=0; while [ ! -e '" + at +
                                            "/release' ] && [ $n -lt 1200 ]; do sleep 0.05; "
                                            "n=$((n+1)); done\n"
                                      : "";
        const fs::path opener = folder.write(
            "opener", "#!/bin/sh\necho $$ > '" + at + "/pid.txt'\nprintf '%s\\n' \"$1\" >> '" + at +
                          "/opened.txt'\n" + wait + "exit " + std::to_string(exitCode) + "\n");
        fs::permissions(opener, fs::perms::owner_all);
        fs::remove(folder.path() / "pid.txt");
        SetShellOpener(opener.string());
    }
    std::string Read(const std::string& name) const {
        std::ifstream in(folder.path() / name);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::string Opened() const { return Read("opened.txt"); }
    // The stand-in's process id once it has noted it.
    pid_t OpenerPid() {
        EXPECT_TRUE(PumpUntil([&] { return !Read("pid.txt").empty(); }));
        return static_cast<pid_t>(std::stol("0" + Read("pid.txt")));
    }
    // Handles messages until the editor has collected the ended stand-in and heard its answer.
    bool OpenerAnswerHeard(pid_t pid) {
        return PumpUntil([pid] { return ::kill(pid, 0) != 0; });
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
    EXPECT_TRUE(OpenerAnswerHeard(OpenerPid()));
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
    ASSERT_TRUE(PumpUntil([&] { return host.messageBoxes().size() == 1; }));
    EXPECT_EQ(host.messageBoxes()[0].text.rfind("No program on this computer opens PDF files", 0),
              0u);
    EXPECT_EQ(Opened(), programFolder + "ManEng/Help.pdf\n");

    host.answerNextMessageBox(IDYES);
    OpenHelpPages(programFolder);
    ASSERT_TRUE(PumpUntil([&] { return host.messageBoxes().size() == 2; }));
    // The download page goes to the same opener, which answers 3 again: that is not asked.
    EXPECT_TRUE(PumpUntil([&] {
        return Opened() == programFolder + "ManEng/Help.pdf\n" + programFolder +
                               "ManEng/Help.pdf\nhttps://reader.example/get\n";
    }));
    // Any other failure of the opener is not told.
    UseOpener(4);
    OpenHelpPages(programFolder);
    EXPECT_TRUE(OpenerAnswerHeard(OpenerPid()));
    EXPECT_EQ(host.messageBoxes().size(), 2u);
}

// A reader stays open while the user reads: the editor must go on meanwhile, and still hears a
// missing reader once the opener ends.
TEST_F(HelpAndWebTest, TheEditorGoesOnWhileTheReaderIsOpen) {
    const std::string programFolder = folder.path().string() + "/";
    folder.write("ManEng/Help.pdf", "%PDF-1.4\n");
    UseOpener(3, true);
    host.answerNextMessageBox(IDNO);
    OpenHelpPages(programFolder);
    const pid_t pid = OpenerPid();
    EXPECT_EQ(::kill(pid, 0), 0);  // still open
    EXPECT_TRUE(host.messageBoxes().empty());
    folder.write("release", "");
    ASSERT_TRUE(PumpUntil([&] { return host.messageBoxes().size() == 1; }));
    EXPECT_EQ(host.messageBoxes()[0].text.rfind("No program on this computer opens PDF files", 0),
              0u);
}

TEST_F(HelpAndWebTest, TheWebItemShowsAndOpensTheAddressOfTheSetting) {
    WriteRegistryString("www.maker.example", "WebAddress", "Options");
    mySpecialDocManager manager;
    CCorvaneDoc document(doctest::PlotterFile());
    manager.SetDocument(&document);
    CMainFrame frame;
    ASSERT_TRUE(frame.LoadFrame(document));
    UseOpener(0, true);
    ASSERT_TRUE(frame.DispatchCommand(editor_ids::kCmdWebPage));
    // The command is back while the browser is still open.
    EXPECT_EQ(::kill(OpenerPid(), 0), 0);
    EXPECT_TRUE(PumpUntil([&] { return Opened() == "http://www.maker.example\n"; }));
    folder.write("release", "");
}

}  // namespace
