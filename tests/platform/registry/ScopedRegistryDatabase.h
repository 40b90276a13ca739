#pragma once

// Points the settings store at a fresh database file for the life of the object and puts the
// previous setting back afterwards, so tests never share or keep stored values.
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>

#include "tests/support/TempFolder.h"

namespace test {

class ScopedRegistryDatabase {
public:
    ScopedRegistryDatabase() : ScopedRegistryDatabase(std::filesystem::path()) {}

    // Uses the given path (it need not be usable) instead of a fresh file.
    explicit ScopedRegistryDatabase(const std::filesystem::path& path) {
        if (const char* previous = getenv("VELTO_REGISTRY")) {
            previous_ = previous;
        }
        path_ = path.empty() ? folder_.path() / "registry.sqlite" : path;
        setenv("VELTO_REGISTRY", path_.c_str(), 1);
    }

    ~ScopedRegistryDatabase() {
        if (previous_) {
            setenv("VELTO_REGISTRY", previous_->c_str(), 1);
        } else {
            unsetenv("VELTO_REGISTRY");
        }
    }

    ScopedRegistryDatabase(const ScopedRegistryDatabase&) = delete;
    ScopedRegistryDatabase& operator=(const ScopedRegistryDatabase&) = delete;

    const std::filesystem::path& path() const { return path_; }
    const TempFolder& folder() const { return folder_; }

private:
    TempFolder folder_;
    std::filesystem::path path_;
    std::optional<std::string> previous_;
};

// A database path that can never be created: it lies below a regular file.
inline std::filesystem::path UnusableRegistryPath(const TempFolder& folder) {
    return folder.write("plain-file", "not a folder") / "registry.sqlite";
}

}  // namespace test
