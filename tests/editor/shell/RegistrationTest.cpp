// The job file types on the desktop: the package and the desktop entry, the defaults in
// mimeapps.list only where they are free or ours, nothing rewritten that did not change, and a
// damaged mimeapps.list left alone.
#include "editor/shell/FileTypeRegistration.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/process/ProgramSearch.h"
#include "platform/shell/DesktopRegistration.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// The stream is binary so that the text can be compared byte for byte. A file that cannot be
// opened gives an empty string, not an error.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

fs::path MimeApps() {
    return fs::path(ConfigHome()) / "mimeapps.list";
}

TEST(RegistrationTest, TypesAreNamedAndOpenedByTheProgram) {
    // The path holds a blank and a dollar sign to exercise the quoting. In the entry's file the
    // dollar follows two backslashes (four in the C++ literal): reading the value as a string
    // leaves one, and undoing the quotes of the argument removes that one too.
    const DesktopProgram program = EditorDesktopProgram("/opt/My Velto/$bin/Velto");
    const std::string package = MimePackageText(program);
    EXPECT_NE(package.find("<mime-type type=\"application/x-velto-job\">\n"
                           "    <comment>Velto Job</comment>\n"
                           "    <glob pattern=\"*.vtj\"/>"),
              std::string::npos);
    EXPECT_NE(package.find("<comment>Velto Template</comment>\n"
                           "    <glob pattern=\"*.prm\"/>"),
              std::string::npos);
    // The whole path quoted as one argument, the file as the next.
    EXPECT_NE(DesktopEntryText(program).find("Exec=\"/opt/My Velto/\\\\$bin/Velto\" %f\n"),
              std::string::npos);
}

TEST(RegistrationTest, AForeignDefaultStaysAndOursIsAddedWhereFree) {
    std::string out;
    const DesktopProgram program = EditorDesktopProgram("/usr/bin/Velto");
    // The job type is held by another program and the template type is free, so one line is added
    // at the end of its group, and the group above stays as it was.
    ASSERT_TRUE(
        WithDefaults("[Added Associations]\nimage/png=viewer.desktop\n\n"
                     "[Default Applications]\napplication/x-velto-job=other.desktop\n",
                     program, out));
    EXPECT_EQ(out,
              "[Added Associations]\nimage/png=viewer.desktop\n\n"
              "[Default Applications]\napplication/x-velto-job=other.desktop\n"
              "application/x-velto-template=velto.desktop\n");
    // An empty list gets the group header as well. The string still holds the previous result, so
    // this also shows that the output is replaced, not appended to.
    ASSERT_TRUE(WithDefaults("", program, out));
    EXPECT_EQ(out,
              "[Default Applications]\napplication/x-velto-job=velto.desktop\n"
              "application/x-velto-template=velto.desktop\n");
    // Already ours (or empty): kept ours, nothing added twice.
    ASSERT_TRUE(
        WithDefaults("[Default Applications]\napplication/x-velto-job=\n"
                     "application/x-velto-template=velto.desktop\n",
                     program, out));
    // The key without a value counted as free and was filled in on its own line, so no second line
    // for the same type appears.
    EXPECT_EQ(out,
              "[Default Applications]\napplication/x-velto-job=velto.desktop\n"
              "application/x-velto-template=velto.desktop\n");
    // A header without its closing bracket, and below it a line that is neither header nor key,
    // are refused with false.
    EXPECT_FALSE(WithDefaults("[Default Applications\n", program, out));
    EXPECT_FALSE(WithDefaults("just words\n", program, out));
}

TEST(RegistrationTest, FilesAreWrittenOnceAndADamagedListIsLeftAlone) {
    RegisterFileTypes("/usr/bin/Velto");
    const fs::path entry = fs::path(DataHome()) / "applications/velto.desktop";
    const fs::path package = fs::path(DataHome()) / "mime/packages/velto.xml";
    ASSERT_TRUE(fs::exists(entry));
    ASSERT_TRUE(fs::exists(package));
    EXPECT_NE(ReadText(MimeApps()).find("application/x-velto-job=velto.desktop"),
              std::string::npos);
    const auto written = fs::last_write_time(entry);
    const auto inode = fs::hard_link_count(entry);
    // The time is set back an hour because a rewrite right after the first could otherwise carry
    // the same time stamp and go unseen.
    fs::last_write_time(entry, written - std::chrono::hours(1));
    RegisterFileTypes("/usr/bin/Velto");
    EXPECT_EQ(fs::last_write_time(entry), written - std::chrono::hours(1));  // not rewritten
    EXPECT_EQ(fs::hard_link_count(entry), inode);

    // The header is sound but the next line has no equals sign. The hex escape ends before the
    // "g", which is no hex digit; a letter from a to f there would become part of it.
    const std::string damaged = "[Default Applications]\n\x01garbage without equals\n";
    {
        // The inner block closes the stream, so the text is on disk before the registration reads
        // it.
        std::ofstream out(MimeApps(), std::ios::binary | std::ios::trunc);
        out << damaged;
    }
    RegisterFileTypes("/usr/bin/Velto");
    EXPECT_EQ(ReadText(MimeApps()), damaged);
}

// At start the editor takes the types only from nobody, from itself or from an editor that is
// gone: a built editor started beside an installed one leaves the job files to it.
TEST(RegistrationTest, AtStartTheTypesStayWithAnotherEditorThatIsStillThere) {
    const test::TempFolder folder;
    // A real file, since its presence decides who keeps the types. The apostrophe, blanks, dollar
    // and percent must survive being written to the entry and read back by RegisteredProgram.
    const fs::path installed = folder.write("shop's $programs %1/Velto", "#!/bin/sh\n");
    fs::permissions(installed, fs::perms::owner_all);
    RegisterFileTypes(installed.string());
    EXPECT_EQ(RegisteredProgram(), installed.string());
    const fs::path entry = fs::path(DataHome()) / "applications/velto.desktop";
    const std::string held = ReadText(entry);
    // The icon path is derived from the program's folder and stands in the entry without the
    // quoting that the command line needs.
    EXPECT_NE(held.find("\nIcon=" + (folder.path() / "shop's $programs %1/velto.svg").string() +
                        "\nCategories=Graphics;\n"),
              std::string::npos)
        << held;

    RegisterFileTypesAtStart("/build/bin/Velto");
    EXPECT_EQ(ReadText(entry), held);
    RegisterFileTypesAtStart(installed.string());
    EXPECT_EQ(RegisteredProgram(), installed.string());
    // Asked for, the registration is the asker's.
    RegisterFileTypes("/build/bin/Velto");
    EXPECT_EQ(RegisteredProgram(), "/build/bin/Velto");
    RegisterFileTypesAtStart(installed.string());
    EXPECT_EQ(RegisteredProgram(), installed.string());  // "/build" is not there: taken back
    // Asking outright registers the program even though its file has just been removed. That
    // leaves an entry naming an absent editor, which the next start may take over.
    fs::remove(installed);
    RegisterFileTypes(installed.string());
    RegisterFileTypesAtStart("/build/bin/Velto");
    EXPECT_EQ(RegisteredProgram(), "/build/bin/Velto");
    UnregisterFileTypes();
    EXPECT_EQ(RegisteredProgram(), "");
}

TEST(RegistrationTest, TheDesktopEntryIsValid) {
    if (FindProgramInPath("desktop-file-validate").empty()) {
        GTEST_SKIP() << "desktop-file-validate is not installed";
    }
    RegisterFileTypes("/opt/My Velto/Velto");
    const fs::path entry = fs::path(DataHome()) / "applications/velto.desktop";
    // The quotes keep a path with blanks as one shell argument, and the redirection is needed
    // because popen hands over standard output alone.
    const std::string command = "desktop-file-validate '" + entry.string() + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[256];
    while (fgets(buffer, sizeof buffer, pipe) != nullptr) {
        output += buffer;
    }
    // The output is read to its end first, then pclose waits for the validator and gives its
    // status. The text must be empty as well, so a remark that leaves the status at 0 still fails
    // the test.
    EXPECT_EQ(pclose(pipe), 0) << output;
    EXPECT_EQ(output, "");
}

}  // namespace
