#pragma once

// A scoped change of the current directory into the remembered folder of one kind of file,
// usually around one file dialog. When it ends, the folder the user ended up in becomes the
// remembered folder of that kind and the previous current directory comes back.
#include <string>

#include "common/core/PersistentString.h"
#include "common/core/SaveDirectory.h"

class TempChangeDirectory : public SaveDirectory {
public:
    // Applies the defaults of apply mode 2, then enters the folder held by the text setting
    // valueName of section (default: the program folder). A folder that cannot be entered
    // leaves the current directory as it was; nothing is reported.
    TempChangeDirectory(const std::string& valueName, const std::string& section);
    // Stores the then current directory into the setting and returns to the directory that
    // was current at construction.
    ~TempChangeDirectory() override;

    // The current directory after the switch: the starting folder for a file dialog.
    const std::string& GetDirectoryInUse() const { return directoryInUse_; }

private:
    std::string directoryInUse_;
    PersistentString folderSetting_;
};
