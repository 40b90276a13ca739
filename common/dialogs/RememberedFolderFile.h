#pragma once

// A file dialog that starts in the remembered folder of one kind of file (a text setting,
// see TempChangeDirectory) and remembers the folder the user chose in.
#include <cstdint>
#include <string>

class CWnd;

struct RememberedFolderFileRequest {
    bool open = true;
    std::string valueName;  // the setting that remembers the folder
    std::string section;
    std::string defaultExtension;
    std::string fileName;  // proposed
    std::string filter;    // "Tool files (*.tool)|*.tool|All files (*.*)|*.*||"
    uint32_t flags = 0;    // OFN_ flags
};

// The chosen file's path; empty when the dialog was cancelled.
std::string ChooseFileInRememberedFolder(const RememberedFolderFileRequest& request, CWnd* owner);
