// Copying the medium's extra files: what is copied, replaced and left out, and that odd
// entries (links, pipes, unreadable files, strange names, very deep trees) are taken one by one.
#include "install/core/FolderCopy.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// Source and destination lie side by side in one temporary folder, and GoogleTest builds a new
// fixture for each test, so no test sees another's files. The fixture itself makes neither folder;
// most tests leave the destination for CopyFolder to create.
class FolderCopyTest : public ::testing::Test {
protected:
    fs::path Source() const { return folder.path() / "Extra"; }
    fs::path Destination() const { return folder.path() / "installed"; }

    test::TempFolder folder;
};

TEST_F(FolderCopyTest, CopiesTheTreeReplacesReadOnlyFilesAndLeavesDotFoldersOut) {
    folder.write("Extra/jobs/plan.Vtj", "new plan");
    folder.write("Extra/.profile", "dot file");
    folder.write("Extra/.cache/inside.txt", "not copied");
    // A dot folder below the top level, to show that the rule holds further down the tree as well.
    // Dot files, such as ".profile" above, are copied.
    folder.write("Extra/jobs/.hidden/inside.txt", "not copied");
    folder.write("Extra/name with blanks.txt", "blanks");
    // The "." ends the hex escape; a digit or a letter from a to f in its place would be read as
    // part of the character's number.
    folder.write("Extra/caf\xe9.dxf", "latin-1 name");  // not UTF-8: kept as bytes
    const fs::path old = folder.write("installed/jobs/plan.Vtj", "old plan");
    // With write permission gone, an ordinary user cannot open the old file for writing, so the
    // copy has to put a new file in its place.
    fs::permissions(old, fs::perms::owner_read | fs::perms::group_read);
    const fs::path script = folder.write("Extra/run.sh", "#!/bin/sh\n");
    fs::permissions(script, fs::perms::owner_all);

    EXPECT_EQ(CopyFolder(Source(), Destination()), FolderCopyResult::complete);
    EXPECT_EQ(test::readFile(Destination() / "jobs/plan.Vtj"), "new plan");
    EXPECT_EQ(test::readFile(Destination() / ".profile"), "dot file");
    EXPECT_EQ(test::readFile(Destination() / "name with blanks.txt"), "blanks");
    EXPECT_EQ(test::readFile(Destination() / "caf\xe9.dxf"), "latin-1 name");
    EXPECT_FALSE(fs::exists(Destination() / ".cache"));
    EXPECT_FALSE(fs::exists(Destination() / "jobs/.hidden"));
    // The copy keeps the program's execute bits; no temporary file is left behind.
    EXPECT_NE(fs::status(Destination() / "run.sh").permissions() & fs::perms::owner_exec,
              fs::perms::none);
    size_t entries = 0;
    for (const auto& entry : fs::recursive_directory_iterator(Destination())) {
        // Looks for the ".install-" mark of a temporary name; the count below also catches a
        // leftover with any other name, since folders and files both add to it.
        EXPECT_EQ(entry.path().filename().string().find(".install-"), std::string::npos)
            << entry.path();
        ++entries;
    }
    EXPECT_EQ(entries, 6u);  // jobs, plan.Vtj, .profile, blanks, café, run.sh
}

TEST_F(FolderCopyTest, TheFolderGivenWithOrWithoutATrailingSlashGetsTheSameCopy) {
    folder.write("Extra/a/b.txt", "b");
    folder.write("Extra/c.txt", "c");
    // The trailing slash leaves the path with an empty last component, which code that splits off
    // the parent or makes folders step by step has to cope with.
    for (const char* destination : {"one", "two/"}) {
        const fs::path target = folder.path().string() + "/" + destination;
        EXPECT_EQ(CopyFolder(Source(), target), FolderCopyResult::complete) << destination;
        EXPECT_EQ(test::readFile(target / "a/b.txt"), "b") << destination;
        EXPECT_EQ(test::readFile(target / "c.txt"), "c") << destination;
    }
}

TEST_F(FolderCopyTest, LinksPipesAndUnreadableFilesAreSkippedOneByOne) {
    const fs::path secret = folder.write("elsewhere/secret.txt", "outside");
    folder.write("Extra/kept.txt", "kept");
    fs::create_symlink(secret, Source() / "link.txt");
    // A link to a folder is tried besides the link to a file, because following it would bring in
    // a whole tree instead of one file.
    fs::create_directory_symlink(secret.parent_path(), Source() / "linked folder");
    // A plain open of a pipe for reading waits until something opens it for writing, so a copy
    // that did not check the file type would hang here.
    ASSERT_EQ(::mkfifo((Source() / "pipe").c_str(), 0600), 0);
    const fs::path locked = folder.write("Extra/locked.txt", "locked");
    fs::permissions(locked, fs::perms::none);

    // Skipped entries do not make the copy incomplete; that result is for a source, folder or
    // depth that could not be handled, as the tests below show.
    EXPECT_EQ(CopyFolder(Source(), Destination()), FolderCopyResult::complete);
    EXPECT_EQ(test::readFile(Destination() / "kept.txt"), "kept");
    // symlink_status looks at the entry itself. Plain exists would follow a link, and so report a
    // copied link with a missing target as absent.
    EXPECT_FALSE(fs::exists(fs::symlink_status(Destination() / "link.txt")));
    EXPECT_FALSE(fs::exists(fs::symlink_status(Destination() / "linked folder")));
    EXPECT_FALSE(fs::exists(fs::symlink_status(Destination() / "pipe")));
    if (::geteuid() != 0) {  // root reads it anyway
        EXPECT_FALSE(fs::exists(Destination() / "locked.txt"));
    }
}

// "Extra" itself a link to a folder elsewhere (given with or without a trailing "/"): nothing
// of that folder is copied.
TEST_F(FolderCopyTest, ASourceThatIsALinkIsNotFollowed) {
    folder.write("elsewhere/secret.txt", "outside");
    fs::create_directory_symlink(folder.path() / "elsewhere", Source());
    // A trailing "/" makes the system resolve a link even in calls that otherwise look at the link
    // itself, so the second spelling could get past a check that works for the first. Unlike a
    // link inside the tree, a linked source gives incomplete.
    for (const std::string& given : {Source().string(), Source().string() + "/"}) {
        EXPECT_EQ(CopyFolder(given, Destination()), FolderCopyResult::incomplete) << given;
        EXPECT_FALSE(fs::exists(Destination() / "secret.txt")) << given;
    }
}

TEST_F(FolderCopyTest, ALinkInTheDestinationIsReplacedNotFollowed) {
    const fs::path outside = folder.write("outside.txt", "outside");
    folder.write("Extra/file.txt", "from the medium");
    fs::create_directories(Destination());
    // Opening this name for writing would go through the link and overwrite outside.txt, so both
    // the outside file and the new entry are checked afterwards.
    fs::create_symlink(outside, Destination() / "file.txt");

    EXPECT_EQ(CopyFolder(Source(), Destination()), FolderCopyResult::complete);
    EXPECT_EQ(test::readFile(outside), "outside");
    EXPECT_FALSE(fs::is_symlink(Destination() / "file.txt"));
    EXPECT_EQ(test::readFile(Destination() / "file.txt"), "from the medium");
}

TEST_F(FolderCopyTest, ADestinationThatCannotBeMadeEndsThatCopyAsIncomplete) {
    folder.write("Extra/jobs/plan.Vtj", "plan");
    folder.write("Extra/top.txt", "top");
    // A file where the destination's folder "jobs" should be: the rest is still copied.
    folder.write("installed/jobs", "a file");
    // The blocked folder costs only its own contents: top.txt beside it still arrives, and the
    // file in the way is neither removed nor changed.
    EXPECT_EQ(CopyFolder(Source(), Destination()), FolderCopyResult::incomplete);
    EXPECT_EQ(test::readFile(Destination() / "top.txt"), "top");
    EXPECT_EQ(test::readFile(Destination() / "jobs"), "a file");

    // The destination itself below a file: nothing at all.
    const fs::path blocked = folder.write("blocked", "a file");
    EXPECT_EQ(CopyFolder(Source(), blocked / "inside"), FolderCopyResult::incomplete);
    // A missing source is reported like a blocked destination, not as an empty copy that
    // succeeded.
    EXPECT_EQ(CopyFolder(folder.path() / "no such folder", Destination()),
              FolderCopyResult::incomplete);
}

TEST_F(FolderCopyTest, AVeryDeepTreeIsCopiedToItsLimitAndNoFurther) {
    fs::path deep = Source();
    // Makes the tree 20 levels deeper than the limit, so the copy must stop inside it and not at
    // its natural end.
    for (int32_t level = 0; level < kMaxCopyDepth + 20; ++level) {
        deep /= "d";
    }
    fs::create_directories(deep);
    folder.write("Extra/top.txt", "top");
    // Reaching the limit makes the result incomplete, yet what lies above it is still copied, as
    // top.txt shows.
    EXPECT_EQ(CopyFolder(Source(), Destination()), FolderCopyResult::incomplete);
    EXPECT_EQ(test::readFile(Destination() / "top.txt"), "top");
    fs::path copied = Destination();
    for (int32_t level = 0; level < kMaxCopyDepth; ++level) {
        copied /= "d";
    }
    // Pins the limit exactly: the folder kMaxCopyDepth levels below the destination exists, and
    // the next one down does not.
    EXPECT_TRUE(fs::is_directory(copied));
    EXPECT_FALSE(fs::exists(copied / "d"));
}

TEST_F(FolderCopyTest, FoldersAreCreatedWithTheirParents) {
    EXPECT_TRUE(CreateFolderWithParents(folder.path() / "a/b/c/"));
    EXPECT_TRUE(fs::is_directory(folder.path() / "a/b/c"));
    // Asking for a folder that exists succeeds, so callers need not check beforehand.
    EXPECT_TRUE(CreateFolderWithParents(folder.path() / "a/b"));  // present already
    const fs::path file = folder.write("file", "x");
    // An existing path is not enough: a file where the folder should be is a failure, as are a
    // path below a file and an empty path.
    EXPECT_FALSE(CreateFolderWithParents(file));
    EXPECT_FALSE(CreateFolderWithParents(file / "below"));
    EXPECT_FALSE(CreateFolderWithParents(""));
}

}  // namespace
