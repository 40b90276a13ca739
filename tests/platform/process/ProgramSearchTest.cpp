// Finding a program in PATH as a bare name runs it.
#include "platform/process/ProgramSearch.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// Replaces PATH for as long as the object lives. A PATH that was not set comes back as an empty
// one.
class SearchPath {
public:
    explicit SearchPath(const std::string& value) {
        const char* saved = std::getenv("PATH");
        saved_ = saved ? saved : "";
        ::setenv("PATH", value.c_str(), 1);
    }
    ~SearchPath() { ::setenv("PATH", saved_.c_str(), 1); }

private:
    std::string saved_;
};

TEST(FindProgramInPath, FirstExecutableFileOfThatName) {
    test::TempFolder folder;
    const fs::path first = folder.path() / "first";
    const fs::path second = folder.path() / "second";
    folder.write("first/tool", "not executable");
    folder.write("first/other/x", "");
    folder.write("second/tool", "#!/bin/sh\n");
    folder.write("third/tool", "#!/bin/sh\n");
    ::chmod((second / "tool").c_str(), 0755);
    ::chmod((folder.path() / "third/tool").c_str(), 0755);
    fs::create_directories(folder.path() / "fourth/tool");  // a folder is no program

    // The order matters: "first" holds a tool without execute permission, "fourth" a folder of
    // that name, so both are passed over. "second" then wins over "third", which would match too.
    SearchPath path(first.string() + ":" + (folder.path() / "fourth").string() + ":" +
                    second.string() + ":" + (folder.path() / "third").string());
    EXPECT_EQ(FindProgramInPath("tool"), second / "tool");
    // In "first", "other" is a folder.
    EXPECT_EQ(FindProgramInPath("other"), fs::path());
    EXPECT_EQ(FindProgramInPath("missing"), fs::path());
    EXPECT_EQ(FindProgramInPath(""), fs::path());
    // A name with a slash is not searched for, although second/tool exists below the test's
    // folder.
    EXPECT_EQ(FindProgramInPath("second/tool"), fs::path());
}

TEST(FindProgramInPath, EmptyEntryIsTheCurrentFolder) {
    test::TempFolder folder;
    folder.write("tool", "#!/bin/sh\n");
    ::chmod((folder.path() / "tool").c_str(), 0755);
    const fs::path previous = fs::current_path();
    fs::current_path(folder.path());
    // Declared out here so that PATH and the current folder are both restored before the result is
    // checked.
    fs::path found;
    {
        // The empty entry lies between the two colons.
        SearchPath path("/nonexistent::/also-nonexistent");
        found = FindProgramInPath("tool");
    }
    fs::current_path(previous);
    EXPECT_EQ(found, folder.path() / "tool");
}

// Searches the real PATH, so this needs Ghostscript on the machine running the tests.
TEST(FindProgramInPath, GhostscriptIsInstalled) {
    EXPECT_FALSE(FindProgramInPath("gs").empty());
}

}  // namespace
