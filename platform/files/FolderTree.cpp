#include "platform/files/FolderTree.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/files/FileDescriptor.h"
#include "platform/files/FolderEntries.h"
#include "platform/files/OsError.h"

namespace {

std::vector<std::string> listEntriesWithoutDotNames(const FileDescriptor& folderFd,
                                                    std::error_code& error) {
    std::vector<std::string> names = FolderEntryNames(folderFd.Get(), error);
    std::erase_if(names, [](const std::string& name) { return name.front() == '.'; });
    return names;
}

bool removeTreeAt(int parentFd, const std::string& name, std::error_code& error);

// A folder is emptied recursively; anything else, a symbolic link included, is unlinked
// itself, so a link never leads the removal out of the tree.
bool removeEntryAt(const FileDescriptor& folderFd, const std::string& name,
                   std::error_code& error) {
    struct stat info {};
    if (::fstatat(folderFd.Get(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
        error = LastOsError();
        return false;
    }
    if (S_ISDIR(info.st_mode)) {
        return removeTreeAt(folderFd.Get(), name, error);
    }
    if (::unlinkat(folderFd.Get(), name.c_str(), 0) != 0) {
        error = LastOsError();
        return false;
    }
    return true;
}

// Deletes the entries one by one and stops at the first that cannot be deleted; the
// folder is then left non-empty and its own removal fails. The error kept is the first
// one met, which says more than the folder's own "not empty".
bool removeTreeAt(int parentFd, const std::string& name, std::error_code& error) {
    std::error_code entryError;
    FileDescriptor folderFd(
        ::openat(parentFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (folderFd.IsOpen()) {
        for (const std::string& entry : listEntriesWithoutDotNames(folderFd, entryError)) {
            if (!removeEntryAt(folderFd, entry, entryError)) {
                break;
            }
        }
        folderFd.Reset();
    }
    if (::unlinkat(parentFd, name.c_str(), AT_REMOVEDIR) != 0) {
        error = entryError ? entryError : LastOsError();
        return false;
    }
    error.clear();
    return true;
}

}  // namespace

bool RemoveFolderTree(const std::filesystem::path& folder, std::error_code& error) {
    return removeTreeAt(AT_FDCWD, folder.string(), error);
}
