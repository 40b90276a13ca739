#pragma once

// The clipboard that the production program and the feeder controller share: one text per user,
// which every put replaces, whose every change both programs hear of, and which both read. It
// lives in the user's private folder, not on the desktop's clipboard: a window without the
// focus may neither read that nor hear of its changes on every desktop, and both programs work
// in the background (and without any desktop in tests).
//
// The text is the file "clipboard.txt". Beside it the journal "clipboard.journal" keeps the
// latest puts in order, numbered (ClipboardJournal.h), so that a reader sees every text that
// was put, exactly once and in order, even when the next put came before it could read the
// one before: change notices merge, and a text may stand for a millisecond only.
//
// A put writes temporary files and renames them over the journal and the text while it holds
// the folder's advisory lock ("opening the clipboard"); a lock that another process holds for
// longer than the open time limit fails the call with errc::timed_out. The folder is
// VELTO_CLIPBOARD_DIR when set, else the private runtime folder
// (platform/files/PrivateFolder.h); a folder that is a link, no folder or another user's is
// refused and nothing is written there.
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/clipboard/ClipboardJournal.h"

#include "platform/files/FileDescriptor.h"

// Where a reader stands in the sequence of puts: behind the put of that number of that journal.
struct ClipboardCursor {
    uint64_t generation = 0;
    uint64_t number = 0;
};

// One change of the text as a reader sees it; an emptied clipboard is an empty text.
struct ClipboardChange {
    std::string text;
    bool ours = false;  // put through this store object
};

class ClipboardStore {
public:
    // Texts longer than this are not clipboard texts: such a file reads as no text.
    static constexpr size_t kMaxTextBytes = 64 * 1024;
    // How long a put, get or empty waits for another process to let the clipboard go.
    static constexpr std::chrono::milliseconds kOpenTimeLimit{1000};

    // The folder as the environment names it.
    static std::filesystem::path DefaultFolder();

    explicit ClipboardStore(std::filesystem::path folder = DefaultFolder());
    ~ClipboardStore();
    ClipboardStore(const ClipboardStore&) = delete;
    ClipboardStore& operator=(const ClipboardStore&) = delete;

    // Replaces the text (up to its first NUL; longer than kMaxTextBytes is refused with
    // errc::file_too_large).
    bool PutText(std::string_view text, std::error_code& error);
    // The text, empty when the clipboard holds none.
    bool GetText(std::string& text, std::error_code& error);
    // Leaves the clipboard without a text.
    bool Empty(std::error_code& error);

    // The changes since the cursor, oldest first, and the cursor moved behind them. A cursor
    // of another journal (never read, or the journal was begun again) takes every put kept.
    bool ReadChanges(ClipboardCursor& cursor, std::vector<ClipboardChange>& changes,
                     std::error_code& error);
    // How many puts the last read (ReadChanges, PutTextAfterChanges) could not give because
    // the reader was further behind than the journal keeps: they are lost to it.
    uint64_t LostInLastRead() const { return lostInLastRead_; }
    // Reads the changes since the cursor and puts the text under one lock, so that nothing put
    // in between can go unread; the cursor ends behind this put.
    bool PutTextAfterChanges(std::string_view text, ClipboardCursor& cursor,
                             std::vector<ClipboardChange>& changes, std::error_code& error);
    // A cursor behind the latest put, or just before it (a reader that begins there still
    // reads the text that stands now).
    bool CursorAtEnd(ClipboardCursor& cursor, bool beforeLatest, std::error_code& error);

    // Calls onChange on the user-interface thread after each change of the text, by any process
    // (this one included), through the current host's descriptor watch. Several changes in
    // quick succession may come as one call: ReadChanges tells them apart. A second Watch
    // replaces the first.
    bool Watch(std::function<void()> onChange, std::error_code& error);
    void StopWatching();

    const std::filesystem::path& Folder() const { return folder_; }
    // The last of the store's files that was refused for not being a plain file (a named pipe,
    // a device, a folder or a link in its place), which no call reads or waits for; empty while
    // none was. The calls that met it failed with errc::invalid_argument, is_a_directory or
    // too_many_symbolic_link_levels.
    const std::filesystem::path& RefusedFile() const { return refused_; }

    // The text a clipboard file holds: up to its first NUL; a file longer than kMaxTextBytes
    // holds none.
    static std::string TextOfFile(std::string_view bytes);

private:
    // Opens one of the store's files without waiting; anything but a plain file is refused.
    FileDescriptor OpenStoreFile(const char* name, int flags, std::error_code& error) const;
    bool Lock(FileDescriptor& lock, bool exclusive, std::error_code& error);
    bool ReadJournal(ClipboardJournal& journal, std::error_code& error) const;
    bool WriteFile(const char* name, std::string_view bytes, std::error_code& error) const;
    // Under the exclusive lock: adds the put to the journal just read and replaces the text.
    bool PutLocked(std::string_view text, bool empties, ClipboardJournal& journal,
                   std::error_code& error);
    void TakeChanges(const ClipboardJournal& journal, ClipboardCursor& cursor,
                     std::vector<ClipboardChange>& changes);
    void OnNotice();

    std::filesystem::path folder_;
    uint64_t writer_;       // tells this object's puts from the others'
    FileDescriptor watch_;  // inotify on the folder while watching
    std::function<void()> onChange_;
    mutable std::filesystem::path refused_;
    uint64_t lostInLastRead_ = 0;
};
