// Private scratch folders: one per process, locked while it lives; a start-up clean-up
// removes only abandoned folders of the same kind and only the files they were made for.
#include "platform/files/ScratchFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

#include <gtest/gtest.h>

#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// Handed to the clean-up to say which files it may delete. It looks at the start and end of the
// name alone, so File_0.undo passes and notes.txt does not.
bool isUndoFile(std::string_view name) {
    return name.starts_with("File_") && name.ends_with(".undo");
}

// True only if the file was made and the whole text went out in one write. The descriptor closes
// on return, so the file can be opened again at once.
bool writeText(ScratchFolder& folder, const std::string& name, const std::string& text) {
    std::error_code error;
    FileDescriptor file = folder.CreateFile(name, error);
    return file.IsOpen() &&
           ::write(file.Get(), text.data(), text.size()) == static_cast<ssize_t>(text.size());
}

// A folder as a process that crashed leaves it: the pattern's name, private, a lock file
// that nobody holds, and its undo files.
fs::path abandonedFolder(const fs::path& base, const std::string& name) {
    const fs::path folder = base / name;
    fs::create_directory(folder);
    // A new folder's mode depends on the process's umask, so it is set outright to 0700; otherwise
    // the folder might not count as private.
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace);
    for (const char* file : {ScratchFolder::kLockName, "File_0.undo", "File_1.undo"}) {
        // Creates an empty file and closes it at the end of the same pass. No lock is taken on the
        // lock file, which is what makes the folder look abandoned.
        FileDescriptor fd(::open((folder / file).c_str(), O_WRONLY | O_CREAT, 0600));
    }
    return folder;
}

TEST(ScratchFolder, IsPrivateUniqueAndGoneWithItsFiles) {
    test::TempFolder base;
    ScratchFolder first;
    ScratchFolder second;
    std::error_code error;
    // Both folders get the same base and prefix, so the part of the name after the prefix must
    // keep them apart.
    ASSERT_TRUE(first.Create(base.path(), "Velto", error)) << error.message();
    ASSERT_TRUE(second.Create(base.path(), "Velto", error)) << error.message();
    EXPECT_NE(first.Path(), second.Path());
    EXPECT_TRUE(IsScratchFolderName(first.Path().filename().string(), "Velto"));
    struct stat info {};
    ASSERT_EQ(::stat(first.Path().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    ASSERT_TRUE(writeText(first, "File_0.undo", "state"));
    FileDescriptor read = first.OpenFile("File_0.undo", error);
    ASSERT_TRUE(read.IsOpen());
    char buffer[8] = {};
    // The buffer has room for 8 bytes, but the 5 of "state" are what the file holds.
    EXPECT_EQ(::read(read.Get(), buffer, sizeof buffer), 5);
    EXPECT_EQ(std::string(buffer, 5), "state");
    EXPECT_TRUE(first.RemoveFile("File_0.undo", error));
    EXPECT_FALSE(first.OpenFile("File_0.undo", error).IsOpen());
    EXPECT_EQ(error, std::errc::no_such_file_or_directory);

    // Copied beforehand because the checks after Remove still need the path.
    const fs::path firstPath = first.Path();
    ASSERT_TRUE(writeText(first, "File_3.undo", "x"));
    EXPECT_TRUE(first.Remove(error));
    EXPECT_FALSE(fs::exists(firstPath));
    EXPECT_TRUE(fs::exists(second.Path()));  // the other process's folder is not touched
}

TEST(ScratchFolder, NamesThatLeaveTheFolderOrFollowALinkAreRefused) {
    test::TempFolder base;
    const fs::path outside = base.write("outside.txt", "precious");
    ScratchFolder folder;
    std::error_code error;
    ASSERT_TRUE(folder.Create(base.path(), "Velto", error));
    // The link takes the very name that CreateFile is asked for next. Following it would open
    // outside.txt for writing and could destroy its text.
    fs::create_symlink(outside, folder.Path() / "File_0.undo");

    EXPECT_FALSE(folder.CreateFile("File_0.undo", error).IsOpen());
    EXPECT_EQ(error, std::errc::too_many_symbolic_link_levels);
    EXPECT_FALSE(folder.OpenFile("File_0.undo", error).IsOpen());
    // A name must stay inside the folder, so parent paths and the empty name are refused. The lock
    // file's name is refused as well, since it is taken by the folder's own lock.
    for (const char* name : {"../outside.txt", "..", "", ScratchFolder::kLockName}) {
        EXPECT_FALSE(folder.CreateFile(name, error).IsOpen()) << name;
        EXPECT_EQ(error, std::errc::invalid_argument) << name;
    }
    EXPECT_EQ(test::readFile(outside), "precious");

    // Something this object did not make keeps the folder in place.
    const fs::path path = folder.Path();
    // Fails because the link was put there by the test and not through CreateFile. The folder
    // therefore cannot be emptied, and the link must survive.
    EXPECT_FALSE(folder.Remove(error));
    EXPECT_EQ(error, std::errc::directory_not_empty);
    EXPECT_TRUE(fs::is_symlink(path / "File_0.undo"));
    EXPECT_EQ(test::readFile(outside), "precious");
}

TEST(RemoveAbandonedScratchFolders, RemovesOnlyAbandonedFoldersOfOurOwn) {
    test::TempFolder base;
    std::error_code error;
    ScratchFolder live;
    ASSERT_TRUE(live.Create(base.path(), "Velto", error));
    ASSERT_TRUE(writeText(live, "File_0.undo", "in use"));

    const fs::path abandoned = abandonedFolder(base.path(), "Velto-a1B2c3");
    const fs::path withForeignFile = abandonedFolder(base.path(), "Velto-x9Y8z7");
    base.write("Velto-x9Y8z7/notes.txt", "mine");
    // The suffix "nolock" has six letters and so fits the name pattern, and the mode is private.
    // The absent lock file is what sets this folder apart.
    const fs::path noLock = base.path() / "Velto-nolock";
    fs::create_directory(noLock);
    fs::permissions(noLock, fs::perms::owner_all, fs::perm_options::replace);
    const fs::path shared = abandonedFolder(base.path(), "Velto-shared");
    // Has a fitting name, a free lock file and undo files; the group's access is the one thing
    // that differs from an abandoned folder.
    fs::permissions(shared, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec,
                    fs::perm_options::replace);
    const fs::path otherName = abandonedFolder(base.path(), "Velto");
    // Complete like an abandoned folder, so if the clean-up went through the link Velto-linked,
    // the undo files here would be lost.
    const fs::path target = abandonedFolder(base.path(), "elsewhere");
    fs::create_directory_symlink(target, base.path() / "Velto-linked");
    const fs::path foreignOwner = abandonedFolder(base.path(), "Velto-Owner1");
    const bool canChown = ::geteuid() == 0 && ::chown(foreignOwner.c_str(), 65534, 65534) == 0;

    EXPECT_EQ(RemoveAbandonedScratchFolders(base.path(), "Velto", isUndoFile, error), 1u);

    EXPECT_FALSE(fs::exists(abandoned));
    EXPECT_TRUE(fs::exists(live.Path() / "File_0.undo"));  // its process still holds the lock
    // Undo files go even where the folder has to stay, so a foreign file does not keep them alive.
    EXPECT_FALSE(fs::exists(withForeignFile / "File_0.undo"));
    EXPECT_TRUE(fs::exists(withForeignFile / "notes.txt"));  // not an undo file: kept, and so
    EXPECT_TRUE(fs::exists(withForeignFile));                // is the folder
    EXPECT_TRUE(fs::exists(noLock));
    EXPECT_TRUE(fs::exists(shared / "File_0.undo"));  // not private: not one of ours
    EXPECT_TRUE(fs::exists(otherName / "File_0.undo"));
    EXPECT_TRUE(fs::exists(target / "File_0.undo"));  // a link is never followed
    EXPECT_TRUE(fs::is_symlink(base.path() / "Velto-linked"));
    if (canChown) {
        EXPECT_TRUE(fs::exists(foreignOwner / "File_0.undo"));
    }
}

TEST(IsScratchFolderName, TakesOnlyThePattern) {
    // The pattern is the prefix, a hyphen and six letters or digits.
    EXPECT_TRUE(IsScratchFolderName("Velto-a8Zq3k", "Velto"));
    // Near misses: no suffix, five or seven characters, an underscore for the hyphen, a prefix in
    // another case and a dot in the suffix. The last has six characters after the hyphen, so
    // length alone would let it through as a path that climbs out.
    for (const char* name : {"Velto", "Velto-", "Velto-a8Zq3", "Velto-a8Zq3kk", "Velto_a8Zq3k",
                             "velto-a8Zq3k", "Velto-a8Z.3k", "Velto-../..."}) {
        EXPECT_FALSE(IsScratchFolderName(name, "Velto")) << name;
    }
}

}  // namespace
