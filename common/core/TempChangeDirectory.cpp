#include "common/core/TempChangeDirectory.h"

#include <filesystem>
#include <system_error>

#include "common/core/DefaultDirectories.h"
#include "common/core/ProgramDirectory.h"

namespace {

// The process's current directory, or empty when it cannot be read.
std::string CurrentDirectory() {
    std::error_code error;
    std::filesystem::path current = std::filesystem::current_path(error);
    return error ? std::string() : current.string();
}

// Applies the defaults before the setting object reads its value, so that apply mode 2
// starts every file access in the default folder.
std::string ApplyDefaultsThenProgramFolder() {
    ApplyDefaultDirectories(2);
    return GetProgramDirectory();
}

}  // namespace

TempChangeDirectory::TempChangeDirectory(const std::string& valueName, const std::string& section)
    : folderSetting_(ApplyDefaultsThenProgramFolder(), valueName, section) {
    const std::string folder = folderSetting_.GetValue();
    if (!folder.empty()) {
        std::error_code ignored;
        std::filesystem::current_path(folder, ignored);
    }
    directoryInUse_ = CurrentDirectory();
}

TempChangeDirectory::~TempChangeDirectory() {
    // A file dialog in between may have moved the current directory: that is the folder the
    // user chose, so it becomes the remembered one.
    directoryInUse_ = CurrentDirectory();
    if (!directoryInUse_.empty()) {
        folderSetting_.SetValue(directoryInUse_);
    }
    // The setting writes itself when the member is destroyed; the base then returns to the
    // directory that was current at construction.
}
