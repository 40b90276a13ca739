#pragma once

// Scoped guard of the process's current directory.
#include <string>

class SaveDirectory {
public:
    // Remembers the current directory.
    SaveDirectory();
    // Makes the remembered directory current again; a failure is ignored, as there is
    // nothing better to do at that point than to stay where we are.
    virtual ~SaveDirectory();
    SaveDirectory(const SaveDirectory&) = delete;
    SaveDirectory& operator=(const SaveDirectory&) = delete;

protected:
    // Empty when the current directory could not be read; nothing is restored then.
    std::string savedDirectory;
};
