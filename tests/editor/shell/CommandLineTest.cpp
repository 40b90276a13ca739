// The command line: which parameters are switches, and what start-up does with the file named
// on it, decided by its first bytes before its extension.
#include "editor/shell/CQuilloCommandLineInfo.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "resources/editor/EditorIds.h"
#include "tests/support/HeadlessUiTest.h"
#include "tests/support/TempFolder.h"

namespace {

using Info = CQuilloCommandLineInfo;

// The hex escape ends at W, which is no hex digit, so the head is the single byte 0x0C, twelve
// letters and 20 zero bytes, 33 in all. The zeros are added as a std::string because a literal
// converted to one stops at its first zero.
const std::string kJobHead = std::string("\x0CWorkAreaMinX") + std::string(20, '\0');

// One file to write and what parsing its path must give: kind is compared with fileKind,
// shellCommand with m_nShellCommand.
struct FileCase {
    const char* name;
    std::string bytes;
    int32_t kind;
    int32_t shellCommand;
};

class CommandLineTest : public test::HeadlessUiTest {
protected:
    // Each call starts from a fresh Info, so no result carries over to the next. The host's
    // message boxes do pile up within a test, which is why some tests count them before parsing.
    Info Parse(const std::vector<std::string>& parameters) {
        Info info;
        ParseCommandLine(info, parameters);
        return info;
    }

    test::TempFolder folder;
};

TEST_F(CommandLineTest, TheFileIsClassifiedByItsHeadBeforeItsExtension) {
    // The rows set head against extension. script.Dxf is a script because its head wins over the
    // extension, while cut.PLT and cut.plt show that letter case in the extension does not matter.
    // Jobs keep kNothing as their kind, since FileOpen alone marks them for opening; the other
    // kinds leave the command at FileNew.
    const std::vector<FileCase> cases = {
        {"script.Dxf", "QAX VELTO SCRIPT\nLAYER\n", Info::kScript, Info::FileNew},
        {"script.txt", "Qax velto script\n", Info::kScript, Info::FileNew},
        {"drawing.dxf", "0\nSECTION\n", Info::kDxf, Info::FileNew},
        {"cut.PLT", "IN;PU0,0;", Info::kHpgl, Info::FileNew},
        {"cut.plt", "IN;PU0,0;", Info::kHpgl, Info::FileNew},
        {"cut.hpgl", "IN;", Info::kHpgl, Info::FileNew},
        {"dos.bin", "\xC5\xD0\xD3\xC6 binary header", Info::kPostScript, Info::FileNew},
        {"art.eps", "%!PS-Adobe-3.0 EPSF-3.0\n", Info::kPostScript, Info::FileNew},
        {"job.Vtj", kJobHead, Info::kNothing, Info::FileOpen},
        {"plan.PRM", kJobHead, Info::kNothing, Info::FileOpen},
        {"job.dxf", kJobHead, Info::kDxf, Info::FileNew},  // a job head opens only a job name
    };
    for (const FileCase& file : cases) {
        SCOPED_TRACE(file.name);
        // The absolute path begins with "/" as a switch does, and is the file all the same.
        const std::string path = folder.write(file.name, file.bytes).string();
        const Info info = Parse({path});
        EXPECT_EQ(info.fileKind, file.kind);
        EXPECT_EQ(info.m_nShellCommand, file.shellCommand);
        EXPECT_EQ(info.m_strFileName, path);
        EXPECT_TRUE(info.m_bShowSplash);
    }
    // Checked once after the loop, as a message from any of the rows would still be in the list.
    EXPECT_TRUE(host.messageBoxes().empty());
}

TEST_F(CommandLineTest, AFileOfNoKindTakenHereIsToldWithWhereItCanComeIn) {
    // Starts with the quote that closes the path, because the expected text is put together as the
    // opening words, the path and then this.
    const std::string told =
        "\"\nVelto opens only jobs (.Vtj, .prm), command scripts and DXF, "
        "HPGL and PostScript drawings directly; import other drawings with "
        "File > Import.";
    for (const char* name : {"ring.bmp", "index.mk", "notes.txt", "notes.xyz"}) {
        SCOPED_TRACE(name);
        // All four files hold the same bytes, which match no known head, so the outcome rests on
        // the extension. The files can be read, yet readError is still filled.
        const std::string path = folder.write(name, "BM hello").string();
        const Info info = Parse({path});
        EXPECT_EQ(info.fileKind, Info::kNothing);
        EXPECT_EQ(info.m_nShellCommand, Info::FileNew);
        EXPECT_FALSE(info.readError.empty());
        ASSERT_FALSE(host.messageBoxes().empty());
        EXPECT_EQ(host.messageBoxes().back().text, "Error reading \"" + path + told);
    }
}

TEST_F(CommandLineTest, HelpIsAskedFirstAndOnlyWhenNoSuchFileIsThere) {
    EXPECT_TRUE(IsHelpRequest({"--help"}));
    EXPECT_TRUE(IsHelpRequest({"-h", "job.Vtj"}));
    EXPECT_FALSE(IsHelpRequest({}));
    // Help counts only as the first parameter; after a file name it is not a request.
    EXPECT_FALSE(IsHelpRequest({"job.Vtj", "--help"}));
    EXPECT_FALSE(IsHelpRequest({"-help"}));
    test::TempFolder current;
    const std::filesystem::path before = std::filesystem::current_path();
    // The name "-h" is relative and is looked up in the current folder, so the test has to move to
    // the folder that holds such a file. The checks above rely on the starting folder having none.
    std::filesystem::current_path(current.path());
    current.write("-h", "Qax velto script\n");
    EXPECT_FALSE(IsHelpRequest({"-h"}));  // a file of that name is the file
    // The current folder belongs to the whole process and later tests would inherit it. A failed
    // EXPECT does not leave the test, so this line is still reached.
    std::filesystem::current_path(before);
}

TEST_F(CommandLineTest, SwitchesAreTheFrameworksWordsOnly) {
    struct Case {
        std::vector<std::string> parameters;
        bool splash;
        int32_t shellCommand;
        std::string fileName;
    };
    // Switches are taken with either "/" or "-" and in any letter case. In the row with two, both
    // effects last: /EMBEDDING turns the splash off and /p sets FilePrint.
    const std::vector<Case> cases = {
        {{"/Embedding"}, false, Info::FileNew, ""},
        {{"-automation"}, false, Info::FileNew, ""},
        {{"/EMBEDDING", "/p"}, false, Info::FilePrint, ""},
        {{"/Register"}, true, Info::AppRegister, ""},
        {{"-Unregister"}, true, Info::AppUnregister, ""},
        {{"/dde"}, true, Info::FileDDE, ""},
        {{"/Setup"}, true, Info::FileNew, "/Setup"},  // no switch of ours: a name
        {{"/"}, true, Info::FileNew, "/"},
        {{}, true, Info::FileNew, ""},
    };
    for (const Case& c : cases) {
        // The last row has no parameters, and reading element 0 of an empty vector is undefined.
        SCOPED_TRACE(c.parameters.empty() ? std::string("(none)") : c.parameters[0]);
        const Info info = Parse(c.parameters);
        EXPECT_EQ(info.m_bShowSplash, c.splash);
        EXPECT_EQ(info.m_nShellCommand, c.shellCommand);
        EXPECT_EQ(info.m_strFileName, c.fileName);
    }
    // "/Setup" names no file: the read failure is told.
    ASSERT_FALSE(host.messageBoxes().empty());
    // Searching backwards from position 0 can match only at the very start, so this tests the
    // beginning of the text and leaves the reason after it open.
    EXPECT_EQ(host.messageBoxes()[0].text.rfind("Error reading \"/Setup\"\n", 0), 0u);
}

TEST_F(CommandLineTest, AFileNamedAsAJobThatHoldsNoJobIsToldAsUnreadable) {
    // The job name settles how the bytes are read: nojob.Vtj holds the text that makes drawing.dxf
    // a DXF drawing, yet it gets no kind. The others are an empty file, a head cut off after eight
    // letters and 64 zero bytes. FileNew in each row means none of them is opened.
    const FileCase cases[] = {
        {"empty.Vtj", "", Info::kNothing, Info::FileNew},
        {"nojob.Vtj", "0\nSECTION\n", Info::kNothing, Info::FileNew},
        {"short.Vtj", "\x0CWorkArea", Info::kNothing, Info::FileNew},
        {"damaged.prm", std::string(64, '\0'), Info::kNothing, Info::FileNew},
    };
    for (const FileCase& file : cases) {
        SCOPED_TRACE(file.name);
        const std::string path = folder.write(file.name, file.bytes).string();
        // Taken before parsing, so the check for told + 1 proves that this very file brought
        // exactly one message, and that back() is that message.
        const size_t told = host.messageBoxes().size();
        const Info info = Parse({path});
        EXPECT_EQ(info.fileKind, file.kind);
        EXPECT_EQ(info.m_nShellCommand, file.shellCommand);
        EXPECT_EQ(info.readError, "Unexpected file format.");
        ASSERT_EQ(host.messageBoxes().size(), told + 1);
        EXPECT_EQ(host.messageBoxes().back().text,
                  "Error reading \"" + path + "\"\nUnexpected file format.");
    }
}

TEST_F(CommandLineTest, AFileThatCannotBeReadIsToldAndNothingIsDone) {
    // The path is only built, never written, so the .dxf extension alone must not earn the file a
    // kind.
    const std::string missing = (folder.path() / "gone.dxf").string();
    const Info info = Parse({missing});
    EXPECT_EQ(info.fileKind, Info::kNothing);
    EXPECT_EQ(info.m_nShellCommand, Info::FileNew);
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text, "Error reading \"" + missing + "\"\n" + info.readError);
    // Without this, the comparison above would also accept a message that gives no reason.
    EXPECT_FALSE(info.readError.empty());
}

TEST_F(CommandLineTest, OnlyTheFirstNameIsTheFileAndOnlyTheLastParameterClassifies) {
    const std::string first = folder.write("a.dxf", "0\n").string();
    const std::string second = folder.write("b.plt", "IN;").string();
    // Name and kind must both come from a.dxf; b.plt taken by itself would give kHpgl.
    Info info = Parse({first, second});
    EXPECT_EQ(info.m_strFileName, first);
    EXPECT_EQ(info.fileKind, Info::kDxf);
    // A print command keeps the file from being classified.
    info = Parse({"/p", first});
    EXPECT_EQ(info.m_nShellCommand, Info::FilePrint);
    // The same a.dxf was classified as kDxf a moment ago, so the missing kind here is the effect
    // of /p.
    EXPECT_EQ(info.fileKind, Info::kNothing);
}

TEST_F(CommandLineTest, ARelativeNameMeansTheFileInTheShellsFolder) {
    // The import and its converters make other folders current before they read the file, so
    // a relative name has to be made whole while the shell's folder is still current.
    const std::filesystem::path drawing = folder.write("drawing.dxf", "0\nSECTION\n");
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(folder.path());
    const Info info = Parse({"drawing.dxf"});
    // Put back before the checks, so a name left relative would now be looked up in the wrong
    // folder and could not pass by luck.
    std::filesystem::current_path(before);
    const std::filesystem::path named(info.m_strFileName);
    EXPECT_TRUE(named.is_absolute());
    // Compares the files themselves rather than the spelling of their paths, so a temporary folder
    // reached through a symbolic link still matches.
    EXPECT_TRUE(std::filesystem::equivalent(named, drawing));
    EXPECT_EQ(info.fileKind, Info::kDxf);
}

}  // namespace
