#pragma once

// Picking a folder: the working folders and the barcode search's drawing folder. The browser is
// modal; while it is open, SetSelection and SetStatusText reach its tree and its status line,
// and the browser calls OnInit once it stands and OnSelChanged for every folder highlighted.
#include <cstdint>
#include <string>

#include "platform/ui/CommonDialogs.h"

class CWnd;

class CBrowseForFolder : private ui::FolderBrowserEvents {
public:
    // root: the tree's top folder, empty for the whole file system.
    CBrowseForFolder(CWnd* owner = nullptr, const std::string& root = {},
                     const std::string& title = {});
    ~CBrowseForFolder() override = default;
    CBrowseForFolder(const CBrowseForFolder&) = delete;
    CBrowseForFolder& operator=(const CBrowseForFolder&) = delete;

    // Before the browser opens only (later calls are ignored).
    void SetFlags(uint32_t flags);
    void SetTitle(const std::string& title);
    // While the browser is open only: highlight that folder, show that text under the title.
    void SetSelection(const std::string& path);
    void SetStatusText(const std::string& text);

    // Runs the browser. True with a chosen folder of the file system; false when cancelled
    // (the folder chosen before stays) or when the chosen item has no path.
    bool SelectFolder();
    // The folder of the last SelectFolder that returned true.
    std::string GetSelectedFolder() const { return selectedFolder_; }

protected:
    virtual void OnInit() {}
    // itemPath: the highlighted item's folder, empty for an item that is no folder.
    virtual void OnSelChanged(const std::string& itemPath) {}

private:
    void OnBrowserInit(ui::FolderBrowserWindow& window) override;
    void OnBrowserSelChanged(ui::FolderBrowserWindow& window, const std::string& path) override;

    CWnd* owner_;
    std::string root_;
    std::string title_;
    uint32_t flags_ = 0;
    std::string selectedFolder_;
    // The open browser, none while it is closed.
    ui::FolderBrowserWindow* browser_ = nullptr;
};

// A folder browser that starts at a given folder and shows the highlighted folder's path in
// its status line.
class CSBDestination : public CBrowseForFolder {
public:
    explicit CSBDestination(CWnd* owner = nullptr, const std::string& title = {});

    void SetInitialFolder(const std::string& path) { initialFolder_ = path; }

protected:
    void OnInit() override;
    void OnSelChanged(const std::string& itemPath) override;

private:
    std::string initialFolder_;
};
