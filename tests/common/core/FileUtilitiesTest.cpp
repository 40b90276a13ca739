/*
 * Tests the helpers for folders, paths and files against a real file system, with a temporary
 * folder for most of them. The working directory and the environment belong to the whole process,
 * so tests that change them put them back, through a scoped object or by hand. The deletion tests
 * check what must survive as well as what must go. The file tests use locks and pipes to show that
 * existing here means that the file can be opened exclusively.
 */
#include "common/core/FileUtilities.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "common/core/SaveDirectory.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// Sets or clears an environment variable for the life of the object.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value) : name_(name) {
        // Copied into a string, because the pointer from getenv may no longer be valid once the
        // variable is changed.
        if (const char* old = getenv(name)) {
            old_ = old;
        }
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    // A variable that was not set before is removed again, not left behind with some value.
    ~ScopedEnvironment() {
        if (old_) {
            setenv(name_.c_str(), old_->c_str(), 1);
        } else {
            unsetenv(name_.c_str());
        }
    }

private:
    std::string name_;
    // Empty when the variable was not set, which differs from a variable set to no text.
    std::optional<std::string> old_;
};

TEST(SaveDirectory, RestoresTheDirectoryItRemembered) {
    test::TempFolder folder;
    fs::path before = fs::current_path();
    {
        SaveDirectory saved;
        fs::current_path(folder.path());
        // The system reports the working directory with links resolved, so the expected path has
        // to be resolved too, in case the temporary folder is reached through a link.
        EXPECT_EQ(fs::current_path(), fs::canonical(folder.path()));
    }
    EXPECT_EQ(fs::current_path(), before);
}

TEST(SaveDirectory, RemembersTheDirectoryWhenMadeNotWhenDestroyed) {
    test::TempFolder folder;
    fs::create_directory(folder.path() / "inner");
    fs::path before = fs::current_path();
    fs::current_path(folder.path());
    {
        // Made while already inside the temporary folder, so the directory to return to is that
        // one, neither before nor inner.
        SaveDirectory saved;
        fs::current_path(folder.path() / "inner");
    }
    EXPECT_EQ(fs::current_path(), fs::canonical(folder.path()));
    // SaveDirectory returned only to the temporary folder; the directory from before the test is
    // restored by hand for the tests that follow.
    fs::current_path(before);
}

TEST(SaveDirectory, IgnoresAFolderThatIsGoneAtRestore) {
    test::TempFolder folder;
    fs::path before = fs::current_path();
    fs::path doomed = folder.path() / "doomed";
    fs::create_directory(doomed);
    fs::current_path(doomed);
    {
        // Remembers doomed, which is removed before the object is destroyed. The restore then
        // fails without an exception, and the process stays in the folder it had moved to.
        SaveDirectory saved;
        fs::current_path(folder.path());
        fs::remove(doomed);
    }
    EXPECT_EQ(fs::current_path(), fs::canonical(folder.path()));
    fs::current_path(before);
}

TEST(MakeDirectory, CreatesOnlyOneNewFolder) {
    test::TempFolder folder;
    EXPECT_TRUE(MakeDirectory(folder.path() / "new"));
    EXPECT_TRUE(fs::is_directory(folder.path() / "new"));
    EXPECT_FALSE(MakeDirectory(folder.path() / "new"));                // exists already
    EXPECT_FALSE(MakeDirectory(folder.path() / "missing" / "child"));  // parent missing
    // The failed call must not have made the parent on its way.
    EXPECT_FALSE(fs::exists(folder.path() / "missing"));
    folder.write("file", "x");
    EXPECT_FALSE(MakeDirectory(folder.path() / "file"));  // a file of that name
    EXPECT_TRUE(fs::is_regular_file(folder.path() / "file"));
}

TEST(DeleteDirectoryTree, RemovesNestedFoldersAndFiles) {
    for (const char* ending : {"", "/"}) {
        // A new folder for each ending, since a successful pass removes the whole tree.
        test::TempFolder folder;
        fs::path tree = folder.path() / "tree";
        folder.write("tree/a.txt", "a");
        folder.write("tree/sub/b.txt", "b");
        folder.write("tree/sub/deeper/c.txt", "c");
        fs::create_directories(tree / "empty");
        EXPECT_TRUE(DeleteDirectoryTree(tree.string() + ending)) << "ending '" << ending << "'";
        EXPECT_FALSE(fs::exists(tree)) << "ending '" << ending << "'";
    }
}

TEST(DeleteDirectoryTree, KeepsDotNamesAndReportsFailure) {
    test::TempFolder folder;
    fs::path tree = folder.path() / "tree";
    folder.write("tree/.keep", "k");
    folder.write("tree/a.txt", "a");
    folder.write("tree/sub/b.txt", "b");
    // One kept dot name makes the call return false and keeps the top folder, but the rest is
    // still deleted. A false result therefore does not mean that nothing was changed.
    EXPECT_FALSE(DeleteDirectoryTree(tree.string() + "/"));
    EXPECT_EQ(test::readFile(tree / ".keep"), "k");
    EXPECT_FALSE(fs::exists(tree / "a.txt"));
    EXPECT_FALSE(fs::exists(tree / "sub"));
}

TEST(DeleteDirectoryTree, RemovesSymbolicLinksWithoutFollowingThem) {
    test::TempFolder folder;
    fs::path outside = folder.path() / "outside";
    folder.write("outside/precious.txt", "keep me");
    folder.write("outside/inner/more.txt", "keep me too");
    fs::path tree = folder.path() / "tree";
    folder.write("tree/a.txt", "a");
    fs::create_directory_symlink(outside, tree / "linkToFolder");
    fs::create_symlink(outside / "precious.txt", tree / "linkToFile");
    // Its target does not exist, so a check that follows links would miss it, and the link left
    // behind would keep the tree from being removed.
    fs::create_symlink(folder.path() / "nowhere", tree / "danglingLink");

    EXPECT_TRUE(DeleteDirectoryTree(tree));
    // symlink_status looks at the name itself without following it, so a link left under that name
    // would count as existing.
    EXPECT_FALSE(fs::exists(fs::symlink_status(tree)));
    EXPECT_EQ(test::readFile(outside / "precious.txt"), "keep me");
    EXPECT_EQ(test::readFile(outside / "inner" / "more.txt"), "keep me too");
}

// Links inside a tree are removed, but a link given as the tree itself is refused and the folder
// behind it left alone.
TEST(DeleteDirectoryTree, DoesNotEnterAFolderNamedThroughALink) {
    test::TempFolder folder;
    fs::path outside = folder.path() / "outside";
    folder.write("outside/precious.txt", "keep me");
    fs::path link = folder.path() / "link";
    fs::create_directory_symlink(outside, link);
    EXPECT_FALSE(DeleteDirectoryTree(link));
    EXPECT_EQ(test::readFile(outside / "precious.txt"), "keep me");
}

TEST(DeleteDirectoryTree, FailsForWhatIsNoFolder) {
    test::TempFolder folder;
    fs::path file = folder.write("file.txt", "x");
    EXPECT_FALSE(DeleteDirectoryTree(folder.path() / "missing"));
    EXPECT_FALSE(DeleteDirectoryTree(file));
    // Being refused also means being left in place: the call must not delete a plain file.
    EXPECT_TRUE(fs::is_regular_file(file));
    EXPECT_FALSE(DeleteDirectoryTree(""));
}

TEST(FileExists, TrueOnlyForAFileThatCanBeOpenedExclusively) {
    test::TempFolder folder;
    fs::path file = folder.write("job.Vtj", "data");
    // Opening a pipe for reading normally waits for a writer, and none ever comes here.
    fs::path pipe = folder.path() / "pipe";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0644), 0);
    EXPECT_TRUE(FileExists(file));
    EXPECT_FALSE(FileExists(folder.path()));
    EXPECT_FALSE(FileExists(folder.path() / "missing.Vtj"));
    // A pipe without a writer must not block the test.
    EXPECT_TRUE(FileExists(pipe));
}

TEST(FileExists, FalseWhileAnotherHolderLocksTheFile) {
    test::TempFolder folder;
    fs::path file = folder.write("job.Vtj", "data");
    // Held through a separate open, so the lock counts as another holder's although it is the same
    // process.
    int holder = open(file.c_str(), O_RDONLY);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(flock(holder, LOCK_EX), 0);
    EXPECT_FALSE(FileExists(file));
    close(holder);
    // The test itself must not leave the file locked.
    EXPECT_TRUE(FileExists(file));
    // Asked twice, because a lock left by the first call would only show in the second.
    EXPECT_TRUE(FileExists(file));
}

TEST(GetTempDirectory, FollowsTmpdirAndEndsWithASlash) {
    struct Case {
        const char* tmpdir;
        const char* expected;
    };
    const Case cases[] = {
        {"/var/tmp/velto", "/var/tmp/velto/"},
        {"/var/tmp/velto/", "/var/tmp/velto/"},
        {"", "/tmp/"},
        {nullptr, "/tmp/"},
    };
    for (const Case& c : cases) {
        // Lives for one pass of the loop, so TMPDIR has its old value again before the next case
        // sets it.
        ScopedEnvironment tmpdir("TMPDIR", c.tmpdir);
        EXPECT_EQ(GetTempDirectory(), c.expected) << (c.tmpdir ? c.tmpdir : "(unset)");
    }
}

TEST(SplitPath, SplitsIntoDirectoryNameAndExtension) {
    struct Case {
        std::string path;
        std::string directory;
        std::string fileName;
        std::string extension;
    };
    // The directory runs up to and including the last slash, and the extension starts at the last
    // dot after it. So "a.b.Vtj" splits into "a.b" and ".Vtj", the dot in "/x.y/file" does not
    // count, and ".hidden" is all extension. Joined together, the parts give the path again.
    const Case cases[] = {
        {"/jobs/a.b.Vtj", "/jobs/", "a.b", ".Vtj"},
        {"a.Vtj", "", "a", ".Vtj"},
        {"/jobs/noext", "/jobs/", "noext", ""},
        {"/jobs/", "/jobs/", "", ""},
        {"/x.y/file", "/x.y/", "file", ""},
        {"/jobs/.hidden", "/jobs/", "", ".hidden"},
        {"relative/dir/name.", "relative/dir/", "name", "."},
        {"", "", "", ""},
    };
    for (const Case& c : cases) {
        // Starts with a text of its own, so a drive that SplitPath leaves untouched is noticed.
        std::string drive = "stale", directory, fileName, extension;
        SplitPath(c.path, &drive, &directory, &fileName, &extension);
        EXPECT_EQ(drive, "") << c.path;
        EXPECT_EQ(directory, c.directory) << c.path;
        EXPECT_EQ(fileName, c.fileName) << c.path;
        EXPECT_EQ(extension, c.extension) << c.path;
    }
}

TEST(SplitPath, StoresOnlyTheRequestedPartsAndLimitsTheirLength) {
    std::string extension;
    // A null pointer means that the part is not wanted.
    SplitPath("/jobs/a.Vtj", nullptr, nullptr, nullptr, &extension);
    EXPECT_EQ(extension, ".Vtj");

    std::string longName(300, 'n');
    std::string longDirectory = "/" + std::string(300, 'd') + "/";
    std::string directory, fileName;
    // The parts are cut to 255 characters after the split, each for itself. The directory has 302
    // characters and loses its closing slash, the name goes from 300 to 255, and the extension
    // behind the long name still comes out whole.
    SplitPath(longDirectory + longName + ".Vtj", nullptr, &directory, &fileName, &extension);
    EXPECT_EQ(directory, longDirectory.substr(0, 255));
    EXPECT_EQ(fileName, std::string(255, 'n'));
    EXPECT_EQ(extension, ".Vtj");
}

}  // namespace
