#include "install/core/FolderCopy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <system_error>
#include <vector>

#include "platform/files/FileDescriptor.h"
#include "platform/files/FolderEntries.h"

namespace fs = std::filesystem;

namespace {

bool CanEnter(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
           ::access(path.c_str(), X_OK) == 0;
}

// A name for the copy in progress that no file of the medium can have: the process and a
// counter keep two copies apart.
std::string TemporaryName() {
    static std::atomic<uint32_t> counter{0};
    return ".install-" + std::to_string(::getpid()) + "-" + std::to_string(++counter) + ".tmp";
}

bool CopyBytes(int from, int to) {
    std::vector<char> buffer(size_t{1} << 16);
    const FileDescriptor target(::dup(to));
    if (!target.IsOpen()) {
        return false;
    }
    for (;;) {
        const ssize_t got = ::read(from, buffer.data(), buffer.size());
        if (got == 0) {
            return true;
        }
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        std::error_code error;
        if (!target.WriteAll(std::string_view(buffer.data(), static_cast<size_t>(got)), error)) {
            return false;
        }
    }
}

// Copies one regular file of the source folder over the name in the destination folder.
// Anything else (a link, a pipe, a device, an unreadable file) is skipped.
void CopyFileEntry(int sourceFolder, int destinationFolder, const std::string& name) {
    // O_NONBLOCK: a pipe swapped in for the file must not hold the copy up; O_NOFOLLOW: nor a
    // link lead it elsewhere.
    FileDescriptor source(::openat(sourceFolder, name.c_str(),
                                   O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    struct stat info {};
    if (!source.IsOpen() || ::fstat(source.Get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return;
    }
    const int flags = ::fcntl(source.Get(), F_GETFL);
    if (flags >= 0) {
        ::fcntl(source.Get(), F_SETFL, flags & ~O_NONBLOCK);
    }
    const std::string temporary = TemporaryName();
    FileDescriptor copy(::openat(destinationFolder, temporary.c_str(),
                                 O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!copy.IsOpen()) {
        return;
    }
    std::error_code error;
    const bool written = CopyBytes(source.Get(), copy.Get()) &&
                         ::fchmod(copy.Get(), info.st_mode & 0777) == 0 &&
                         ::fsync(copy.Get()) == 0 && copy.Close(error);
    // The rename replaces a read-only file as well: its folder decides, not its own bits.
    if (!written ||
        ::renameat(destinationFolder, temporary.c_str(), destinationFolder, name.c_str()) != 0) {
        ::unlinkat(destinationFolder, temporary.c_str(), 0);
    }
}

// The destination's folder of that name, created when missing; a link there is not followed.
FileDescriptor DestinationSubfolder(int destinationFolder, const std::string& name) {
    if (::mkdirat(destinationFolder, name.c_str(), 0777) != 0 && errno != EEXIST) {
        return FileDescriptor();
    }
    return FileDescriptor(
        ::openat(destinationFolder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

struct FolderPair {
    FileDescriptor source;
    FileDescriptor destination;
    std::vector<std::string> names;
    size_t next = 0;
};

bool IsDotName(const std::string& name) {
    return !name.empty() && name[0] == '.';
}

}  // namespace

bool CreateFolderWithParents(const fs::path& path) {
    std::string text = path.string();
    if (text.size() > 1 && text.back() == '/') {
        text.pop_back();
    }
    if (text.empty()) {
        return false;
    }
    // The folders from the top down: each one must be there or be made before the next.
    std::vector<std::string> chain;
    for (std::string folder = text; !folder.empty();) {
        chain.push_back(folder);
        const size_t slash = folder.find_last_of('/');
        if (slash == std::string::npos || slash == 0) {
            break;
        }
        folder.resize(slash);
    }
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!CanEnter(*it) && ::mkdir(it->c_str(), 0777) != 0) {
            return false;
        }
    }
    return CanEnter(text);
}

FolderCopyResult CopyFolder(const fs::path& source, const fs::path& destination) {
    if (!CreateFolderWithParents(destination)) {
        return FolderCopyResult::incomplete;
    }
    FolderPair top;
    // The source itself may not be a link either: a trailing "/" would make the open follow
    // one, so it goes first.
    std::string sourceText = source.string();
    while (sourceText.size() > 1 && sourceText.back() == '/') {
        sourceText.pop_back();
    }
    top.source =
        FileDescriptor(::open(sourceText.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    top.destination =
        FileDescriptor(::open(destination.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!top.source.IsOpen() || !top.destination.IsOpen()) {
        return FolderCopyResult::incomplete;
    }
    std::error_code error;
    top.names = FolderEntryNames(top.source.Get(), error);
    if (error) {
        return FolderCopyResult::incomplete;
    }
    bool complete = true;
    // Depth first with an explicit stack, so a very deep tree costs no call stack.
    std::vector<FolderPair> stack;
    stack.push_back(std::move(top));
    while (!stack.empty()) {
        FolderPair& folder = stack.back();
        if (folder.next == folder.names.size()) {
            stack.pop_back();
            continue;
        }
        const std::string name = folder.names[folder.next++];
        struct stat info {};
        if (::fstatat(folder.source.Get(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
            continue;
        }
        if (S_ISREG(info.st_mode)) {
            CopyFileEntry(folder.source.Get(), folder.destination.Get(), name);
            continue;
        }
        if (!S_ISDIR(info.st_mode) || IsDotName(name)) {
            continue;
        }
        if (stack.size() > static_cast<size_t>(kMaxCopyDepth)) {
            complete = false;
            continue;
        }
        FolderPair inner;
        inner.source = FileDescriptor(::openat(folder.source.Get(), name.c_str(),
                                               O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!inner.source.IsOpen()) {
            complete = false;
            continue;
        }
        inner.destination = DestinationSubfolder(folder.destination.Get(), name);
        if (!inner.destination.IsOpen()) {
            complete = false;
            continue;
        }
        inner.names = FolderEntryNames(inner.source.Get(), error);
        if (error) {
            complete = false;
            continue;
        }
        stack.push_back(std::move(inner));
    }
    return complete ? FolderCopyResult::complete : FolderCopyResult::incomplete;
}
