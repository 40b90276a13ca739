#pragma once

// The installation folder the medium's setup program recorded (the setting ProgramPath), as
// the installer takes it: outside input naming a folder to write into.
#include <cstdint>
#include <filesystem>
#include <string>

enum class InstallationFolderCheck : int32_t {
    accepted = 0,
    empty = 1,         // nothing recorded (yet)
    notAbsolute = 2,   // not a path from the root
    insideMedium = 3,  // the medium itself or a folder below it
};

// Checks the recorded text against the medium's root folder (an absolute path). Accepted, the
// folder to copy into is stored in folder, without a trailing "/" and with "." and ".."
// resolved, so "/opt/Velto" and "/opt/Velto/" give the same folder. Links are resolved as far
// as the path exists when the two are compared, so a link into the medium is found out too.
InstallationFolderCheck CheckInstallationFolder(const std::string& recorded,
                                                const std::filesystem::path& mediumRoot,
                                                std::filesystem::path& folder);
