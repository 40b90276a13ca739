/*
 * Shares one clipboard text between processes through a folder with three files: the current text,
 * the journal of recent puts and a lock. A writer locks exclusively, reads the journal, adds its
 * put and replaces the files by rename; a reader locks shared and compares the journal with its
 * own cursor. ReadJournal, PutLocked and TakeChanges rely on the caller holding the lock. Watch
 * hooks an inotify descriptor into the UI host, and OnNotice reports only that something changed;
 * the texts come from ReadChanges.
 */
#include "platform/clipboard/ClipboardStore.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <utility>

#include "platform/files/InputFile.h"
#include "platform/files/PrivateFolder.h"
#include "platform/ui/UiHost.h"

namespace {

constexpr const char* kTextName = "clipboard.txt";
constexpr const char* kJournalName = "clipboard.journal";
constexpr const char* kLockName = "clipboard.lock";

std::error_code LastError() {
    return {errno, std::generic_category()};
}

// This process's id and a count of its stores: unique among the stores that run at a time.
uint64_t NewWriterId() {
    // The process id fills the upper half and the count the lower: the second store of process
    // 1234 gets (1234 << 32) | 2. TakeChanges uses the id to tell a store's own puts from others.
    static std::atomic<uint32_t> stores{0};
    return (uint64_t{static_cast<uint32_t>(::getpid())} << 32) | ++stores;
}

// Reads a whole small file; more than limit bytes read as limit + 1 bytes.
bool ReadSmallFile(int fd, size_t limit, std::string& bytes, std::error_code& error) {
    bytes.assign(limit + 1, '\0');
    size_t filled = 0;
    // A read may deliver less than asked for, so only a full buffer or a read of 0 ends the loop.
    while (filled < bytes.size()) {
        const ssize_t got = ::read(fd, bytes.data() + filled, bytes.size() - filled);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            error = LastError();
            return false;
        }
        if (got == 0) {
            break;
        }
        filled += static_cast<size_t>(got);
    }
    bytes.resize(filled);
    return true;
}

// A text ends at its first NUL; a longer one than the clipboard takes is refused.
bool CutToText(std::string_view& text, std::error_code& error) {
    // The cut comes before the size check, so bytes after the NUL do not count. Without a NUL,
    // find gives npos and the whole text stays. The caller's view is changed in place.
    text = text.substr(0, text.find('\0'));
    if (text.size() > ClipboardStore::kMaxTextBytes) {
        error = std::make_error_code(std::errc::file_too_large);
        return false;
    }
    return true;
}

}  // namespace

std::filesystem::path ClipboardStore::DefaultFolder() {
    const char* chosen = std::getenv("VELTO_CLIPBOARD_DIR");
    // An empty variable counts as unset.
    if (chosen != nullptr && *chosen != '\0') {
        return chosen;
    }
    return PrivateRuntimeFolder();
}

ClipboardStore::ClipboardStore(std::filesystem::path folder)
    : folder_(std::move(folder)), writer_(NewWriterId()) {}

ClipboardStore::~ClipboardStore() {
    // The host's callback holds this object's address, so it has to be withdrawn before the object
    // goes.
    StopWatching();
}

// Unlike CutToText, the size is checked before the cut: a file above the limit reads as empty even
// when a NUL comes early.
std::string ClipboardStore::TextOfFile(std::string_view bytes) {
    if (bytes.size() > kMaxTextBytes) {
        return {};
    }
    return std::string(bytes.substr(0, bytes.find('\0')));
}

FileDescriptor ClipboardStore::OpenStoreFile(const char* name, int flags,
                                             std::error_code& error) const {
    const std::filesystem::path path = folder_ / name;
    FileDescriptor file = OpenRegularFile(path, flags | O_NOFOLLOW, error);
    // Only errors that speak of something other than a regular file are remembered in refused_. A
    // missing file is an ordinary case for the callers and leaves refused_ alone.
    if (error == std::errc::invalid_argument || error == std::errc::is_a_directory ||
        error == std::errc::too_many_symbolic_link_levels) {
        refused_ = path;
    }
    return file;
}

// The lock has a file of its own because the other two are replaced by rename, and a flock on them
// would stay with the replaced file. It lasts as long as the descriptor handed back in lock stays
// open, so callers keep that variable until their work on the files is done.
bool ClipboardStore::Lock(FileDescriptor& lock, bool exclusive, std::error_code& error) {
    if (!EnsurePrivateFolder(folder_, error)) {
        return false;
    }
    lock = OpenStoreFile(kLockName, O_RDWR | O_CREAT, error);
    if (!lock.IsOpen()) {
        return false;
    }
    const auto giveUp = std::chrono::steady_clock::now() + kOpenTimeLimit;
    // Tried without blocking every 5 ms, so a process that sits on the lock costs the caller about
    // kOpenTimeLimit at most and not forever.
    while (::flock(lock.Get(), (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR) {
            error = LastError();
            return false;
        }
        if (std::chrono::steady_clock::now() >= giveUp) {
            error = std::make_error_code(std::errc::timed_out);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

bool ClipboardStore::PutText(std::string_view text, std::error_code& error) {
    if (!CutToText(text, error)) {
        return false;
    }
    FileDescriptor lock;
    ClipboardJournal journal;
    // The journal is read under the same exclusive lock as the write; otherwise two writers could
    // take the same number and one put would be lost.
    return Lock(lock, true, error) && ReadJournal(journal, error) &&
           PutLocked(text, false, journal, error);
}

bool ClipboardStore::WriteFile(const char* name, std::string_view bytes,
                               std::error_code& error) const {
    // The temporary file lies in the same folder so that the rename replaces the target in one
    // step: whoever opens the name gets the old file or the new one, whole. A leftover under the
    // same name is removed first, since O_EXCL would fail on it. Stores of one process share this
    // name, and the exclusive lock keeps them apart.
    const std::filesystem::path temporary =
        folder_ / (std::string(name) + "." + std::to_string(::getpid()) + ".tmp");
    ::unlink(temporary.c_str());
    FileDescriptor file(
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!file.IsOpen()) {
        error = LastError();
        return false;
    }
    // Close is checked as well, because some file systems report a failed write only then.
    if (!file.WriteAll(bytes, error) || !file.Close(error)) {
        ::unlink(temporary.c_str());
        return false;
    }
    if (::rename(temporary.c_str(), (folder_ / name).c_str()) != 0) {
        // Taken before the unlink, which may change errno.
        error = LastError();
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

bool ClipboardStore::ReadJournal(ClipboardJournal& journal, std::error_code& error) const {
    // Starting from an empty journal makes "no file yet" a success with generation 0, from which
    // Add begins a new journal.
    journal = ClipboardJournal();
    FileDescriptor file = OpenStoreFile(kJournalName, O_RDONLY, error);
    if (!file.IsOpen()) {
        if (error == std::errc::no_such_file_or_directory) {
            error.clear();
            return true;  // nothing put yet
        }
        return false;
    }
    std::string bytes;
    if (!ReadSmallFile(file.Get(), ClipboardJournal::kMaxFileBytes, bytes, error)) {
        return false;
    }
    // A damaged journal is begun again at the next put, under a new generation: its readers
    // then read from there on.
    journal.Decode(bytes);
    return true;
}

bool ClipboardStore::PutLocked(std::string_view text, bool empties, ClipboardJournal& journal,
                               std::error_code& error) {
    // Emptying is recorded too, as a put with an empty text, so readers see it as a change.
    journal.Add(text, writer_);
    // The journal first: the change notice that readers wait for is its rename.
    if (!WriteFile(kJournalName, journal.Encode(), error)) {
        return false;
    }
    // A reader woken by the journal's rename still has to wait for the lock, so it finds the text
    // file already brought up to date.
    if (empties) {
        // A text file that is already missing is fine: the clipboard was empty before.
        if (::unlink((folder_ / kTextName).c_str()) != 0 && errno != ENOENT) {
            error = LastError();
            return false;
        }
    } else if (!WriteFile(kTextName, text, error)) {
        return false;
    }
    error.clear();
    return true;
}

void ClipboardStore::TakeChanges(const ClipboardJournal& journal, ClipboardCursor& cursor,
                                 std::vector<ClipboardChange>& changes) {
    // Under another generation the cursor's number means nothing, so every kept put counts as new
    // and no loss is reported.
    const bool sameJournal = cursor.generation == journal.Generation();
    // The journal keeps the latest puts only: what came between the cursor and the oldest
    // kept one is gone.
    lostInLastRead_ = 0;
    // With the cursor at 5 and 9 as the oldest kept put, 9 - 5 - 1 = 3 puts are lost: 6, 7 and 8.
    // With 6 as the oldest, nothing is missing.
    if (sameJournal && !journal.Puts().empty() &&
        journal.Puts().front().number > cursor.number + 1) {
        lostInLastRead_ = journal.Puts().front().number - cursor.number - 1;
    }
    for (const ClipboardPut& put : journal.Puts()) {
        if (!sameJournal || put.number > cursor.number) {
            changes.push_back({put.text, put.writer == writer_});
        }
    }
    cursor = {journal.Generation(), journal.LastNumber()};
}

bool ClipboardStore::ReadChanges(ClipboardCursor& cursor, std::vector<ClipboardChange>& changes,
                                 std::error_code& error) {
    changes.clear();
    lostInLastRead_ = 0;
    FileDescriptor lock;
    ClipboardJournal journal;
    // A shared lock lets readers work side by side and keeps writers out. On failure the cursor
    // stays where it was, so the next call can read the same puts.
    if (!Lock(lock, false, error) || !ReadJournal(journal, error)) {
        return false;
    }
    TakeChanges(journal, cursor, changes);
    error.clear();
    return true;
}

bool ClipboardStore::PutTextAfterChanges(std::string_view text, ClipboardCursor& cursor,
                                         std::vector<ClipboardChange>& changes,
                                         std::error_code& error) {
    changes.clear();
    lostInLastRead_ = 0;
    if (!CutToText(text, error)) {
        return false;
    }
    FileDescriptor lock;
    ClipboardJournal journal;
    // One exclusive lock spans reading and putting, so no other put can slip in between unseen.
    if (!Lock(lock, true, error) || !ReadJournal(journal, error)) {
        return false;
    }
    // Comes before the put, which may push the oldest unread texts out of the journal. If the put
    // then fails, changes and cursor have already moved on, so the caller still has to deal with
    // changes.
    TakeChanges(journal, cursor, changes);
    if (!PutLocked(text, false, journal, error)) {
        return false;
    }
    // The generation is taken again as well, since the put may have begun a new journal.
    cursor = {journal.Generation(), journal.LastNumber()};  // behind our own put
    return true;
}

bool ClipboardStore::CursorAtEnd(ClipboardCursor& cursor, bool beforeLatest,
                                 std::error_code& error) {
    FileDescriptor lock;
    ClipboardJournal journal;
    if (!Lock(lock, false, error) || !ReadJournal(journal, error)) {
        return false;
    }
    const uint64_t last = journal.LastNumber();
    // With 7 as the latest number, beforeLatest gives 6, so the next ReadChanges delivers put 7.
    // In an empty journal the number stays 0 and does not wrap.
    cursor = {journal.Generation(), beforeLatest && last > 0 ? last - 1 : last};
    error.clear();
    return true;
}

bool ClipboardStore::GetText(std::string& text, std::error_code& error) {
    text.clear();
    FileDescriptor lock;
    if (!Lock(lock, false, error)) {
        return false;
    }
    FileDescriptor file = OpenStoreFile(kTextName, O_RDONLY, error);
    if (!file.IsOpen()) {
        if (error == std::errc::no_such_file_or_directory) {
            error.clear();
            return true;  // no text
        }
        return false;
    }
    // One byte more than a text may have tells a file that is too long.
    std::string bytes;
    if (!ReadSmallFile(file.Get(), kMaxTextBytes, bytes, error)) {
        return false;
    }
    // A file that is too long gives an empty text and success, not an error.
    text = TextOfFile(bytes);
    error.clear();
    return true;
}

bool ClipboardStore::Empty(std::error_code& error) {
    FileDescriptor lock;
    ClipboardJournal journal;
    return Lock(lock, true, error) && ReadJournal(journal, error) &&
           PutLocked({}, true, journal, error);
}

bool ClipboardStore::Watch(std::function<void()> onChange, std::error_code& error) {
    // Ends an earlier watch first, so a store has at most one descriptor with the host.
    StopWatching();
    if (!EnsurePrivateFolder(folder_, error)) {
        return false;
    }
    FileDescriptor watch(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC));
    if (!watch.IsOpen()) {
        error = LastError();
        return false;
    }
    // Every put and every empty ends in a rename onto the journal.
    if (::inotify_add_watch(watch.Get(), folder_.c_str(), IN_MOVED_TO | IN_ONLYDIR) < 0) {
        error = LastError();
        return false;
    }
    ui::UiHost* host = ui::CurrentHost();
    if (host == nullptr || !host->WatchDescriptor(watch.Get(), [this] { OnNotice(); })) {
        error = std::make_error_code(std::errc::operation_not_supported);
        return false;
    }
    // Set only after every step has worked, so a failed Watch leaves the store not watching.
    watch_ = std::move(watch);
    onChange_ = std::move(onChange);
    error.clear();
    return true;
}

void ClipboardStore::StopWatching() {
    if (!watch_.IsOpen()) {
        return;
    }
    if (ui::UiHost* host = ui::CurrentHost()) {
        // The host lets go of the descriptor before it is closed, as the system may hand the same
        // number to another file.
        host->UnwatchDescriptor(watch_.Get());
    }
    watch_.Reset();
    onChange_ = nullptr;
}

void ClipboardStore::OnNotice() {
    // Read every waiting event; one call stands for all changes among them.
    alignas(inotify_event) std::array<char, 4096> buffer{};
    bool changed = false;
    while (true) {
        const ssize_t got = ::read(watch_.Get(), buffer.data(), buffer.size());
        // The descriptor is non-blocking, so an empty queue ends the loop with -1 instead of
        // hanging the host.
        if (got <= 0) {
            break;
        }
        size_t at = 0;
        while (at + sizeof(inotify_event) <= static_cast<size_t>(got)) {
            inotify_event event{};
            std::memcpy(&event, buffer.data() + at, sizeof event);
            const char* name = buffer.data() + at + sizeof(inotify_event);
            // Renames onto the text file and other names are passed over, so one put does not
            // count twice. The name is padded with NULs up to event.len, and the comparison ends
            // at the first one.
            if (event.len > 0 && std::strncmp(name, kJournalName, event.len) == 0) {
                changed = true;
            }
            at += sizeof(inotify_event) + event.len;
        }
    }
    if (changed && onChange_) {
        std::function<void()> call = onChange_;  // the call may stop watching
        call();
    }
}
