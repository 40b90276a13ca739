#pragma once

// The folder browser as the headless host shows it: a test's answer highlights folders (or the
// tree's root, which is no folder) as a user would, reads the status line, and then chooses a
// folder or cancels.
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/CommonDialogs.h"

namespace ui {

// A folder browser as it was asked and answered.
struct FolderBrowserRecord {
    int32_t sequence = 0;
    std::string title;
    std::string root;
    uint32_t flags = 0;
    // Every text the status line showed, in order, and the last folder highlighted.
    std::vector<std::string> statusTexts;
    std::string selection;
    bool accepted = false;
    std::string chosen;
    bool answered = false;
};

class FolderBrowserDriver : public FolderBrowserWindow {
public:
    FolderBrowserDriver(const FolderBrowserRequest& request, FolderBrowserRecord& record);

    // Highlights a folder as a click in the tree does. A path that names no folder is not in
    // the tree: nothing is highlighted and false comes back.
    bool Highlight(const std::string& path);
    // Highlights the tree's root, which has no path.
    void HighlightRoot();

    const std::string& StatusText() const { return statusText_; }
    const std::string& Selection() const { return record_.selection; }
    const FolderBrowserRequest& Request() const { return request_; }

    // FolderBrowserWindow: what the browser's owner asks of it.
    void SelectFolder(const std::string& path) override;
    void SetStatusText(const std::string& text) override;

private:
    const FolderBrowserRequest& request_;
    FolderBrowserRecord& record_;
    std::string statusText_;
};

}  // namespace ui
