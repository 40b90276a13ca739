/*
 * Plays the user of a folder browser: highlights and status texts go into the caller's record, and
 * highlights are also reported to the request's events object, which is handed this same driver to
 * call back into.
 */
#include "platform/ui/headless/FolderBrowserDriver.h"

#include <filesystem>
#include <system_error>

namespace ui {

namespace {

bool IsFolder(const std::string& path) {
    std::error_code error;
    // The error_code overload does not throw, so a path that cannot be examined counts as no
    // folder.
    return !path.empty() && std::filesystem::is_directory(path, error);
}

}  // namespace

FolderBrowserDriver::FolderBrowserDriver(const FolderBrowserRequest& request,
                                         FolderBrowserRecord& record)
    : request_(request), record_(record) {}

bool FolderBrowserDriver::Highlight(const std::string& path) {
    if (!IsFolder(path)) {
        return false;
    }
    // Stored before the event, so a handler that reads Selection() sees the new folder.
    record_.selection = path;
    if (request_.events != nullptr) {
        request_.events->OnBrowserSelChanged(*this, path);
    }
    return true;
}

void FolderBrowserDriver::HighlightRoot() {
    record_.selection.clear();
    if (request_.events != nullptr) {
        request_.events->OnBrowserSelChanged(*this, std::string());
    }
}

void FolderBrowserDriver::SelectFolder(const std::string& path) {
    // The tree moves to the folder and reports the change, as a real tree does.
    Highlight(path);
}

void FolderBrowserDriver::SetStatusText(const std::string& text) {
    statusText_ = text;
    record_.statusTexts.push_back(text);
}

}  // namespace ui
