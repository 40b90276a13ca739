/*
 * Wraps POSIX file calls for opening, locking, deleting and naming files. Opening is layered:
 * FileExists uses OpenFileExclusive, which locks what OpenFileForReading has opened, and the error
 * number they report can be turned into an exception by NewFileException. Deleting a tree
 * alternates between removeTreeAt and removeEntryAt, which address entries relative to an open
 * folder descriptor rather than by full path.
 */
#include "editor/core/FileUtilities.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

#include "platform/ui/Exceptions.h"

namespace {

constexpr size_t maxPartLength = 255;

// The names are collected in full before the caller deletes anything, so the listing is not
// disturbed by removals. Skipping names that begin with a dot drops "." and "..", but hidden
// entries too; a folder holding one stays non-empty and cannot be removed. A folder that cannot be
// listed gives an empty list.
std::vector<std::string> listEntriesWithoutDotNames(int folderFd) {
    std::vector<std::string> names;
    // fdopendir takes over its descriptor and closedir closes it, so a second one is opened here
    // and folderFd stays usable for the caller.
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
    // O_NOFOLLOW makes a symbolic link fail to open, and AT_REMOVEDIR below refuses it as well, so
    // a link given as the tree itself stays and the result is false.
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

// The process's umask reduces the mode. An existing entry of that name or a missing parent folder
// gives false.
bool MakeDirectory(const std::filesystem::path& path) {
    return mkdir(path.c_str(), 0777) == 0;
}

bool DeleteDirectoryTree(const std::filesystem::path& path) {
    std::string folder = path.string();
    // With a trailing slash the system would follow a symbolic link to its target; without it the
    // link itself is named and refused.
    if (!folder.empty() && folder.back() == '/') {
        folder.pop_back();
    }
    // An empty path or the file-system root names nothing this may ever empty.
    if (folder.find_first_not_of('/') == std::string::npos) {
        return false;
    }
    return removeTreeAt(AT_FDCWD, folder);
}

int OpenFileForReading(const std::filesystem::path& path, int& osError) {
    // Non-blocking so that opening a pipe cannot hang the caller.
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        osError = errno;
        return -1;
    }
    // Opening a folder for reading succeeds, so it has to be recognised here and turned into
    // EISDIR.
    struct stat info {};
    if (fstat(fd, &info) != 0) {
        osError = errno;
    } else if (S_ISDIR(info.st_mode)) {
        osError = EISDIR;
    } else {
        // The flag was needed for the opening only; later reads block as usual.
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        return fd;
    }
    close(fd);
    return -1;
}

// The lock is advisory: it holds off others that ask for one, not plain readers. If it is taken,
// LOCK_NB fails at once with EWOULDBLOCK, which NewFileException reports as a sharing violation.
// Closing the returned descriptor gives the lock up.
int OpenFileExclusive(const std::filesystem::path& path, int& osError) {
    int fd = OpenFileForReading(path, osError);
    if (fd < 0) {
        return -1;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        osError = errno;
        close(fd);
        return -1;
    }
    return fd;
}

// True only if the file can be opened for reading and locked at this moment. A folder, an
// unreadable file or one held through OpenFileExclusive, even by this process, gives false.
bool FileExists(const std::filesystem::path& path) {
    int osError = 0;
    int fd = OpenFileExclusive(path, osError);
    if (fd < 0) {
        return false;
    }
    close(fd);
    return true;
}

// An empty TMPDIR counts as unset. The result ends in a slash, so a file name can be appended
// directly.
std::string GetTempDirectory() {
    const char* tmp = getenv("TMPDIR");
    std::string folder = tmp != nullptr && *tmp != '\0' ? tmp : "/tmp/";
    if (folder.back() != '/') {
        folder += '/';
    }
    return folder;
}

// "/a/b.tar.gz" gives the directory "/a/", the name "b.tar" and the extension ".gz"; "/a/.profile"
// gives an empty name and the extension ".profile". A null output is skipped, and longer parts are
// cut to maxPartLength.
void SplitPath(const std::string& path, std::string* drive, std::string* directory,
               std::string* fileName, std::string* extension) {
    size_t slash = path.rfind('/');
    size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    std::string name = path.substr(nameStart);
    size_t dot = name.rfind('.');
    if (drive != nullptr) {
        // Paths here have no drive letter.
        drive->clear();
    }
    if (directory != nullptr) {
        *directory = path.substr(0, std::min(nameStart, maxPartLength));
    }
    if (fileName != nullptr) {
        *fileName = name.substr(0, std::min(dot, maxPartLength));
    }
    if (extension != nullptr) {
        *extension = dot == std::string::npos ? std::string() : name.substr(dot, maxPartLength);
    }
}

// The caller owns the returned object. Errors without a case keep the generic cause, but the
// original number goes along with it.
CFileException* NewFileException(int osError, const std::string& fileName) {
    int32_t cause = CFileException::genericException;
    switch (osError) {
        case ENOENT:
            cause = CFileException::fileNotFound;
            break;
        case ENOTDIR:
        case ENAMETOOLONG:
        case ELOOP:
            cause = CFileException::badPath;
            break;
        case EMFILE:
        case ENFILE:
            cause = CFileException::tooManyOpenFiles;
            break;
        case EACCES:
        case EPERM:
        case EISDIR:
        case EROFS:
            cause = CFileException::accessDenied;
            break;
        case EBADF:
            cause = CFileException::invalidFile;
            break;
        case EWOULDBLOCK:
            cause = CFileException::sharingViolation;
            break;
        case ESPIPE:
            cause = CFileException::badSeek;
            break;
        case EIO:
            cause = CFileException::hardIO;
            break;
        case ENOSPC:
        case EDQUOT:
            cause = CFileException::diskFull;
            break;
        default:
            break;
    }
    return new CFileException(cause, osError, fileName);
}
