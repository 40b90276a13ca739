#include "platform/files/FolderTree.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> listEntriesWithoutDotNames(int folderFd) {
    std::vector<std::string> names;
    int listFd = openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listFd < 0) {
        return names;
    }
    DIR* folder = fdopendir(listFd);
    if (folder == nullptr) {
        close(listFd);
        return names;
    }
    while (const dirent* entry = readdir(folder)) {
        if (entry->d_name[0] != '.') {
            names.emplace_back(entry->d_name);
        }
    }
    closedir(folder);
    return names;
}

bool removeTreeAt(int parentFd, const std::string& name);

// A folder is emptied recursively; anything else, a symbolic link included, is unlinked
// itself, so a link never leads the removal out of the tree.
bool removeEntryAt(int folderFd, const std::string& name) {
    struct stat info {};
    if (fstatat(folderFd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
        return false;
    }
    if (S_ISDIR(info.st_mode)) {
        return removeTreeAt(folderFd, name);
    }
    return unlinkat(folderFd, name.c_str(), 0) == 0;
}

// Deletes the entries one by one and stops at the first that cannot be deleted; the
// folder is then left non-empty and its own removal fails.
bool removeTreeAt(int parentFd, const std::string& name) {
    int folderFd = openat(parentFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folderFd >= 0) {
        for (const std::string& entry : listEntriesWithoutDotNames(folderFd)) {
            if (!removeEntryAt(folderFd, entry)) {
                break;
            }
        }
        close(folderFd);
    }
    return unlinkat(parentFd, name.c_str(), AT_REMOVEDIR) == 0;
}

}  // namespace

bool RemoveFolderTree(const std::filesystem::path& folder) {
    return removeTreeAt(AT_FDCWD, folder.string());
}
