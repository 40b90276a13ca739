/*
 * Makes, uses and deletes scratch folders, with an flock on a file inside each one as the sign
 * that its process lives. Create leaves the object holding two descriptors: the folder's, through
 * which files are reached by plain name, and the lock's, which must stay open because closing it
 * ends the lock. Remove undoes this, and the destructor, move assignment and a repeated Create go
 * through it. The free functions look at the folders of any process: they find them by name
 * pattern and try the lock without waiting.
 */
#include "platform/files/ScratchFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <vector>

#include "platform/files/FolderEntries.h"
#include "platform/files/OsError.h"

namespace fs = std::filesystem;

namespace {

constexpr size_t kUniqueLength = 6;  // the "XXXXXX" that mkdtemp fills in
constexpr int kCreateAttempts = 100;

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// A plain name of a file directly inside the folder, and not the lock.
bool isPlainFileName(const std::string& name) {
    // A slash or ".." would let openat and unlinkat reach outside the folder, and the lock's name
    // would let a caller empty or delete the lock file.
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name != ScratchFolder::kLockName;
}

// The folder is this user's and private to them: what our own Create makes.
bool isOwnPrivateFolder(const struct stat& info) {
    // The mask 077 picks the group and other bits: 0700 & 077 is 0 and passes, 0750 & 077 is 050
    // and fails.
    return S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() && (info.st_mode & 077) == 0;
}

bool isOwnFile(const struct stat& info) {
    return S_ISREG(info.st_mode) && info.st_uid == ::geteuid();
}

// Lets a clean-up go on after a failure and still report the one that came first.
void keepFirst(std::error_code& first, const std::error_code& error) {
    if (!first && error) {
        first = error;
    }
}

// Removes one abandoned folder: the files the filter accepts, the lock, the folder. False
// when it is not an abandoned scratch folder or could not be removed whole.
bool removeIfAbandoned(int baseFd, const std::string& name,
                       bool (*fileFilter)(std::string_view name), std::error_code& error) {
    // The checks and file deletions below go through this descriptor, so they concern one and the
    // same folder even if its name changes hands meanwhile.
    FileDescriptor folder(
        ::openat(baseFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat info {};
    if (!folder.IsOpen() || ::fstat(folder.Get(), &info) != 0 || !isOwnPrivateFolder(info)) {
        return false;  // a link, a file, someone else's folder: not ours
    }
    FileDescriptor lock(
        ::openat(folder.Get(), ScratchFolder::kLockName, O_RDWR | O_NOFOLLOW | O_CLOEXEC));
    struct stat lockInfo {};
    if (!lock.IsOpen() || ::fstat(lock.Get(), &lockInfo) != 0 || !isOwnFile(lockInfo)) {
        return false;  // being made right now, or not ours
    }
    // LOCK_NB makes a held lock fail at once instead of waiting for its owner. Once taken, the
    // lock is kept until this function returns, which holds off a second clean-up.
    if (::flock(lock.Get(), LOCK_EX | LOCK_NB) != 0) {
        return false;  // its process still runs
    }
    for (const std::string& entry : FolderEntryNames(folder.Get(), error)) {
        struct stat entryInfo {};
        if (entry == ScratchFolder::kLockName || !fileFilter(entry) ||
            ::fstatat(folder.Get(), entry.c_str(), &entryInfo, AT_SYMLINK_NOFOLLOW) != 0 ||
            !isOwnFile(entryInfo)) {
            continue;
        }
        if (::unlinkat(folder.Get(), entry.c_str(), 0) != 0 && errno != ENOENT) {
            keepFirst(error, LastOsError());
        }
    }
    // The lock file goes after the other files and while it is still locked. Create compares the
    // file it locked with the one under this name, and so notices the loss.
    if (::unlinkat(folder.Get(), ScratchFolder::kLockName, 0) != 0 && errno != ENOENT) {
        keepFirst(error, LastOsError());
        return false;
    }
    if (::unlinkat(baseFd, name.c_str(), AT_REMOVEDIR) != 0) {
        // Something else lies inside: it is not ours to delete, so the folder stays.
        keepFirst(error, LastOsError());
        return false;
    }
    return true;
}

}  // namespace

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    Remove(ignored);
}

ScratchFolder::ScratchFolder(ScratchFolder&& other) noexcept
    : path_(std::move(other.path_)),
      made_(std::move(other.made_)),
      folder_(std::move(other.folder_)),
      lock_(std::move(other.lock_)) {
    // A moved-from path or set holds an unspecified value; clearing both keeps Path empty and
    // made_ without names in the emptied object.
    other.path_.clear();
    other.made_.clear();
}

// The folder held so far is removed first, else nothing would delete its files later. Without the
// self-check, assigning an object to itself would delete its own folder.
ScratchFolder& ScratchFolder::operator=(ScratchFolder&& other) noexcept {
    if (this != &other) {
        std::error_code ignored;
        Remove(ignored);
        path_ = std::move(other.path_);
        made_ = std::move(other.made_);
        folder_ = std::move(other.folder_);
        lock_ = std::move(other.lock_);
        other.path_.clear();
        other.made_.clear();
    }
    return *this;
}

bool ScratchFolder::Create(const fs::path& base, std::string_view prefix, std::error_code& error) {
    error.clear();
    // Remove closes the object even when it reports a failure, so after this false the old folder
    // is no longer held.
    if (IsOpen() && !Remove(error)) {
        return false;
    }
    for (int attempt = 0; attempt < kCreateAttempts; ++attempt) {
        // For base /tmp and prefix Velto this is /tmp/Velto-XXXXXX. mkdtemp overwrites the X
        // letters in place, so pattern is the real path afterwards.
        std::string pattern =
            (base / (std::string(prefix) + "-" + std::string(kUniqueLength, 'X'))).string();
        // mkdtemp makes the folder under a fresh name with mode 0700, in one step.
        if (::mkdtemp(pattern.data()) == nullptr) {
            error = LastOsError();
            return false;
        }
        FileDescriptor folder(
            ::open(pattern.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        FileDescriptor lock;
        if (folder.IsOpen()) {
            // O_EXCL refuses a lock file that already exists. O_CLOEXEC keeps a program started by
            // exec from inheriting the descriptor, which would hold the lock beyond this process's
            // end.
            lock = FileDescriptor(::openat(
                folder.Get(), kLockName, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        }
        // Also reached when the folder could not be opened, as lock is then still closed. The
        // error is read before rmdir can change errno.
        if (!lock.IsOpen()) {
            error = LastOsError();
            ::rmdir(pattern.c_str());
            return false;
        }
        // A start-up clean-up of another process may have taken this folder for an abandoned
        // one between its making and the lock: then it is gone or going, and a new one is made.
        struct stat byPath {
        }, byDescriptor{}, lockByName{}, lockByDescriptor{};
        // Getting the lock is not enough, since flock also succeeds on a file deleted after it was
        // opened. The path and the lock's name must still lead to the very folder and file that
        // are open here; otherwise both descriptors close and the next round starts with a new
        // name.
        const bool locked = ::flock(lock.Get(), LOCK_EX | LOCK_NB) == 0;
        if (locked && ::lstat(pattern.c_str(), &byPath) == 0 &&
            ::fstat(folder.Get(), &byDescriptor) == 0 && sameFile(byPath, byDescriptor) &&
            ::fstatat(folder.Get(), kLockName, &lockByName, AT_SYMLINK_NOFOLLOW) == 0 &&
            ::fstat(lock.Get(), &lockByDescriptor) == 0 && sameFile(lockByName, lockByDescriptor)) {
            path_ = pattern;
            folder_ = std::move(folder);
            lock_ = std::move(lock);
            made_.clear();
            return true;
        }
    }
    error = std::make_error_code(std::errc::resource_unavailable_try_again);
    return false;
}

FileDescriptor ScratchFolder::CreateFile(const std::string& name, std::error_code& error) {
    error.clear();
    if (!IsOpen() || !isPlainFileName(name)) {
        error = std::make_error_code(IsOpen() ? std::errc::invalid_argument
                                              : std::errc::bad_file_descriptor);
        return {};
    }
    FileDescriptor file(::openat(folder_.Get(), name.c_str(),
                                 O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!file.IsOpen()) {
        error = LastOsError();
        return file;
    }
    // Noted only after success, because made_ lists what Remove may delete. A file that existed
    // before and was emptied here counts as made too.
    made_.insert(name);
    return file;
}

FileDescriptor ScratchFolder::OpenFile(const std::string& name, std::error_code& error) const {
    error.clear();
    if (!IsOpen() || !isPlainFileName(name)) {
        error = std::make_error_code(IsOpen() ? std::errc::invalid_argument
                                              : std::errc::bad_file_descriptor);
        return {};
    }
    // O_NONBLOCK keeps the open from waiting for a writer when the name is a pipe; the type check
    // below then refuses it.
    FileDescriptor file(
        ::openat(folder_.Get(), name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK));
    struct stat info {};
    if (!file.IsOpen()) {
        error = LastOsError();
    } else if (::fstat(file.Get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        error = std::make_error_code(std::errc::invalid_argument);
        file.Reset();
    }
    return file;
}

bool ScratchFolder::RemoveFile(const std::string& name, std::error_code& error) {
    error.clear();
    if (!IsOpen() || !isPlainFileName(name)) {
        return true;  // nothing of that name can be ours
    }
    made_.erase(name);
    if (::unlinkat(folder_.Get(), name.c_str(), 0) != 0 && errno != ENOENT) {
        error = LastOsError();
        return false;
    }
    return true;
}

// A failed step does not stop the later ones. The lock file is unlinked before the lock is let go,
// which keeps a clean-up from opening and locking it in between.
bool ScratchFolder::Remove(std::error_code& error) {
    error.clear();
    if (!IsOpen()) {
        return true;
    }
    for (const std::string& name : made_) {
        if (::unlinkat(folder_.Get(), name.c_str(), 0) != 0 && errno != ENOENT) {
            keepFirst(error, LastOsError());
        }
    }
    made_.clear();
    if (::unlinkat(folder_.Get(), kLockName, 0) != 0 && errno != ENOENT) {
        keepFirst(error, LastOsError());
    }
    lock_.Reset();
    if (::rmdir(path_.c_str()) != 0 && errno != ENOENT) {
        keepFirst(error, LastOsError());
    }
    folder_.Reset();
    path_.clear();
    return !error;
}

// With prefix Velto the length must be 5 + 1 + 6 = 12, as in Velto-a8Zq3k. Testing the length
// first makes the index of the hyphen valid.
bool IsScratchFolderName(std::string_view name, std::string_view prefix) {
    if (name.size() != prefix.size() + 1 + kUniqueLength || !name.starts_with(prefix) ||
        name[prefix.size()] != '-') {
        return false;
    }
    for (char c : name.substr(prefix.size() + 1)) {
        // isalnum is undefined for negative values other than EOF, which a plain char above 127
        // can be; hence the cast.
        if (!std::isalnum(static_cast<unsigned char>(c))) {
            return false;
        }
    }
    return true;
}

size_t RemoveAbandonedScratchFolders(const fs::path& base, std::string_view prefix,
                                     bool (*fileFilter)(std::string_view name),
                                     std::error_code& error) {
    error.clear();
    FileDescriptor baseFd(::open(base.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!baseFd.IsOpen()) {
        error = LastOsError();
        return 0;
    }
    size_t removed = 0;
    for (const std::string& name : FolderEntryNames(baseFd.Get(), error)) {
        if (IsScratchFolderName(name, prefix)) {
            std::error_code folderError;
            // A null filter means that no folder is touched, not that every file is accepted.
            if (fileFilter != nullptr &&
                removeIfAbandoned(baseFd.Get(), name, fileFilter, folderError)) {
                ++removed;
            }
            keepFirst(error, folderError);
        }
    }
    return removed;
}

size_t CountScratchFoldersInUse(const fs::path& base, std::string_view prefix) {
    FileDescriptor baseFd(::open(base.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!baseFd.IsOpen()) {
        return 0;
    }
    std::error_code ignored;
    size_t inUse = 0;
    for (const std::string& name : FolderEntryNames(baseFd.Get(), ignored)) {
        if (!IsScratchFolderName(name, prefix)) {
            continue;
        }
        const std::string lockPath = name + "/" + ScratchFolder::kLockName;
        // An flock belongs to the open file, not to the process, so this separate open conflicts
        // even with a lock held by a ScratchFolder of this process. A shared lock is enough: it
        // fails against Create's exclusive one but not against another count.
        FileDescriptor lock(
            ::openat(baseFd.Get(), lockPath.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
        // A lock taken here is a lock nobody else holds: given back at once.
        if (lock.IsOpen() && ::flock(lock.Get(), LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
            ++inUse;
        }
    }
    return inUse;
}
