#pragma once

// The clipboard that the production program and the feeder controller share: one text per user,
// which every put replaces, whose every change both programs hear of, and which both read. It
// is one file in the user's private folder, not the desktop's clipboard: a window without the
// focus may neither read that nor hear of its changes on every desktop, and both programs work
// in the background (and without any desktop in tests).
//
// A put writes a temporary file and renames it over the text while it holds the folder's
// advisory lock ("opening the clipboard"); a lock that another process holds for longer than
// the open time limit fails the call with errc::timed_out. The folder is VELTO_CLIPBOARD_DIR
// when set, else the private runtime folder (platform/files/PrivateFolder.h); a folder that is
// a link, no folder or another user's is refused and nothing is written there.
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/files/FileDescriptor.h"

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

    // Calls onChange on the user-interface thread after each change of the text, by any process
    // (this one included), through the current host's descriptor watch. Several changes in
    // quick succession may come as one call. A second Watch replaces the first.
    bool Watch(std::function<void()> onChange, std::error_code& error);
    void StopWatching();

    const std::filesystem::path& Folder() const { return folder_; }

    // The text a clipboard file holds: up to its first NUL; a file longer than kMaxTextBytes
    // holds none.
    static std::string TextOfFile(std::string_view bytes);

private:
    bool Lock(FileDescriptor& lock, bool exclusive, std::error_code& error);
    void OnNotice();

    std::filesystem::path folder_;
    FileDescriptor watch_;  // inotify on the folder while watching
    std::function<void()> onChange_;
};
