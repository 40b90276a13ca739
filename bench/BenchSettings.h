#pragma once

// The settings of a benchmark's job live in a store of its own, never the user's: one object
// of this class points the store at a fresh folder for the run and removes it afterwards.
#include <stdlib.h>

#include <filesystem>
#include <string>

namespace bench {

class PrivateSettings {
public:
    PrivateSettings() {
        const char* base = getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/velto-bench-XXXXXX";
        if (mkdtemp(pattern.data()) != nullptr) {
            folder_ = pattern;
            setenv("VELTO_REGISTRY", (folder_ / "registry.sqlite").c_str(), 1);
        }
    }
    ~PrivateSettings() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    PrivateSettings(const PrivateSettings&) = delete;
    PrivateSettings& operator=(const PrivateSettings&) = delete;

private:
    std::filesystem::path folder_;
};

}  // namespace bench
