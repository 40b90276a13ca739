#pragma once

// What the framework asks a host when it shows a common dialog (file open or save, colour
// chooser, folder browser), and what the host answers. CFileDialog and CColorDialog build the
// requests and give the answers their meaning, so that both hosts behave alike.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/WindowState.h"

namespace ui {

// One line of a file dialog's type list: "Tool files (*.tool)" with the patterns "*.tool".
struct FileFilterEntry {
    std::string description;
    std::vector<std::string> patterns;

    bool operator==(const FileFilterEntry&) const = default;
};

struct FileDialogRequest {
    bool open = true;  // false: a save dialog
    std::string title;
    std::vector<FileFilterEntry> filters;
    int32_t filterIndex = 1;    // 1-based; always within filters when there are any
    std::string initialFolder;  // the folder the dialog starts in (never empty)
    std::string fileName;       // the proposed name, shown in the name field
    uint32_t flags = 0;         // OFN_ flags of CFileDialog.h
    WindowState* owner = nullptr;
};

struct FileDialogAnswer {
    std::string path;  // as the user gave it; relative to the initial folder when not absolute
    int32_t filterIndex = 0;  // 1-based; 0 keeps the request's
};

struct ColorDialogRequest {
    uint32_t color = 0;  // 0x00BBGGRR
    WindowState* owner = nullptr;
    // Where the chooser goes: where the host puts new windows, or with placeByOwner beside the
    // owner's window as it stands: its top edge ownerTopOffset pixels below the owner's top
    // edge and its right edge ownerRightOffset pixels right of the owner's right edge (negative
    // values: above, left). A window manager may still place it elsewhere.
    bool placeByOwner = false;
    int32_t ownerTopOffset = 0;
    int32_t ownerRightOffset = 0;
};

// The folder browser while it is open: the calls that reach its tree and its status line.
class FolderBrowserWindow {
public:
    virtual ~FolderBrowserWindow() = default;
    // Highlights that folder in the tree (nothing happens when the tree has no such folder).
    virtual void SelectFolder(const std::string& path) = 0;
    // Shows the text in the status line under the title.
    virtual void SetStatusText(const std::string& text) = 0;
};

// What the folder browser tells its owner while it is open. Every call first names the open
// browser, so that the owner can reach it from then on.
class FolderBrowserEvents {
public:
    virtual ~FolderBrowserEvents() = default;
    // The browser has been built and is about to be shown.
    virtual void OnBrowserInit(FolderBrowserWindow& window) = 0;
    // Another item is highlighted: its folder's path, empty for an item that is no folder of
    // the file system (the tree's root).
    virtual void OnBrowserSelChanged(FolderBrowserWindow& window, const std::string& path) = 0;
};

// Flags of the folder browser, with the values the original programs were written against.
constexpr uint32_t kBrowseOnlyFileSystemFolders = 0x0001;
constexpr uint32_t kBrowseStatusText = 0x0004;
constexpr uint32_t kBrowseNewDialogStyle = 0x0040;

struct FolderBrowserRequest {
    std::string title;  // shown above the tree
    std::string root;   // the tree's top folder; empty: the whole file system
    uint32_t flags = 0;
    WindowState* owner = nullptr;
    FolderBrowserEvents* events = nullptr;  // may be none
};

}  // namespace ui
