/*
 * Overwrites the current folders in the settings with their defaults, provided the stored apply
 * mode reaches the level the caller passes.
 */
#include "common/core/DefaultDirectories.h"

#include <string>

#include "common/core/ProgramDirectory.h"
#include "common/core/RegistrySettings.h"

namespace {

const char kDirectorySection[] = "Directory";

struct FolderPair {
    const char* current;
    const char* fallback;
};

constexpr FolderPair kFolderPairs[] = {
    {"Jobs", "JobDefault"},
    {"Import", "ImportDefault"},
    {"Tools", "ToolDefault"},
    {"ProdOptions", "ProdOptionDefault"},
};

}  // namespace

void ApplyDefaultDirectories(int32_t level) {
    // A mode that was never stored counts as 1: a call with level 1 then copies, one with level 2
    // returns and writes nothing.
    if (ReadRegistryInt(1, "ApplyDefault", kDirectorySection) < level) {
        return;
    }
    const std::string programFolder = GetProgramDirectory();
    for (const FolderPair& pair : kFolderPairs) {
        const std::string folder =
            ReadRegistryString(programFolder, pair.fallback, kDirectorySection);
        WriteRegistryString(folder, pair.current, kDirectorySection);
    }
}
