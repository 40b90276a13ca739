#pragma once

// CFileDialog: the open and save dialogs. The filter is written in the programs' own syntax
// (FileFilter.h); the filter index (1-based) goes in and comes back out. Unlike the original
// dialog it never changes the current directory: the folder of the chosen file is given back
// by GetFolderPath, and callers that remember folders take it from there.
#include <cstdint>
#include <string>

#include "platform/ui/Constants.h"

class CWnd;

// Dialog flags, with the values the original programs were written against.
constexpr uint32_t OFN_OVERWRITEPROMPT = 0x00000002;  // save: ask before replacing a file
constexpr uint32_t OFN_HIDEREADONLY = 0x00000004;     // no read-only box (there never is one)
constexpr uint32_t OFN_FILEMUSTEXIST = 0x00001000;    // open: only an existing file is taken
constexpr uint32_t OFN_ENABLESIZING = 0x00800000;     // resizable (the dialogs always are)

class CFileDialog {
public:
    // An open (openFileDialog true) or save dialog. defaultExtension (without the dot) is added
    // to a saved name that has none; fileName is proposed in the name field.
    explicit CFileDialog(bool openFileDialog, const std::string& defaultExtension = {},
                         const std::string& fileName = {},
                         uint32_t flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                         const std::string& filter = {}, CWnd* parent = nullptr);
    virtual ~CFileDialog() = default;

    // Shows the dialog until the user picks an acceptable file or cancels: IDOK or IDCANCEL
    // (also when no host can show it). With OFN_FILEMUSTEXIST a missing file is reported and
    // the dialog shown again; with OFN_OVERWRITEPROMPT an existing file is replaced only
    // after Yes, No shows the dialog again with the name given.
    virtual int32_t DoModal();

    // Before DoModal: the caption (default "Open" or "Save As" in the resource language), the
    // starting folder (default the current directory) and the selected filter (1-based; 0 or
    // one beyond the list selects the first).
    void SetTitle(const std::string& title) { m_title = title; }
    void SetInitialFolder(const std::string& folder) { m_initialFolder = folder; }
    void SetFilterIndex(int32_t index) { m_filterIndex = index; }
    uint32_t GetFlags() const { return m_flags; }

    // After IDOK: the filter selected when the user confirmed (0 when there is no filter).
    int32_t GetFilterIndex() const { return m_filterIndex; }
    // The chosen file's full path, its name, extension (without the dot), name without
    // extension, and folder.
    std::string GetPathName() const { return m_pathName; }
    std::string GetFileName() const;
    std::string GetFileExt() const;
    std::string GetFileTitle() const;
    std::string GetFolderPath() const;

private:
    bool m_open;
    std::string m_defaultExtension;
    std::string m_fileName;
    uint32_t m_flags;
    std::string m_filter;
    CWnd* m_parent;
    std::string m_title;
    std::string m_initialFolder;
    int32_t m_filterIndex = 1;
    std::string m_pathName;
};
