#pragma once

// What the framework asks a host when it shows a common dialog (file open or save, colour
// chooser), and what the host answers. CFileDialog and CColorDialog build the requests and
// give the answers their meaning, so that both hosts behave alike.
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

}  // namespace ui
