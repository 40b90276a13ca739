/*
 * Captures the current directory at construction and makes it current again at destruction,
 * through error_code overloads so that filesystem errors do not throw.
 */
#include "common/core/SaveDirectory.h"

#include <filesystem>
#include <system_error>

SaveDirectory::SaveDirectory() {
    std::error_code error;
    std::filesystem::path current = std::filesystem::current_path(error);
    if (!error) {
        savedDirectory = current.string();
    }
}

SaveDirectory::~SaveDirectory() {
    if (savedDirectory.empty()) {
        return;
    }
    std::error_code ignored;
    std::filesystem::current_path(savedDirectory, ignored);
}
