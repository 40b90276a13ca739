#pragma once

// The private folder of a benchmark program: it holds the program's settings store, serves as
// its temporary folder and takes the files it generates. Made at the first use, which comes
// before any setting is read, and removed at the program's end, so that a benchmark never
// touches the user's settings or folders.
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

namespace bench {

class PrivateFolder {
public:
    PrivateFolder() {
        const char* base = getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/velto-bench-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) {
            // Going on would measure against the user's own settings.
            std::perror("velto benchmark: cannot make its private folder");
            abort();
        }
        folder_ = pattern;
        setenv("VELTO_REGISTRY", (folder_ / "registry.sqlite").c_str(), 1);
        setenv("TMPDIR", (pattern + "/").c_str(), 1);
    }
    ~PrivateFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;

    const std::filesystem::path& Path() const { return folder_; }

private:
    std::filesystem::path folder_;
};

inline const std::filesystem::path& Folder() {
    static PrivateFolder folder;
    return folder.Path();
}

}  // namespace bench
