/*
 * Lists a folder through a second descriptor opened on "." relative to the caller's, because
 * closedir closes the descriptor it reads from and the caller's must stay open.
 */
#include "platform/files/FolderEntries.h"

#include <dirent.h>
#include <fcntl.h>

#include "platform/files/FileDescriptor.h"
#include "platform/files/OsError.h"

std::vector<std::string> FolderEntryNames(int folderFd, std::error_code& error) {
    error.clear();
    std::vector<std::string> names;
    FileDescriptor listFd(::openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    DIR* folder = listFd.IsOpen() ? ::fdopendir(listFd.Get()) : nullptr;
    // A failed fdopendir has not taken the descriptor, so listFd still owns it and closes it on
    // return.
    if (folder == nullptr) {
        error = LastOsError();
        return names;
    }
    listFd.Release();  // closedir closes it
    while (const dirent* entry = ::readdir(folder)) {
        std::string name = entry->d_name;
        if (name != "." && name != "..") {
            names.push_back(std::move(name));
        }
    }
    ::closedir(folder);
    return names;
}
