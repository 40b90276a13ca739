// Every test process gets its own settings store and its own temporary, home and
// configuration folders, so no test ever touches the user's real settings or files.
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/TempFolder.h"

namespace test {

namespace {
std::filesystem::path& rootStorage() {
    static std::filesystem::path root;
    return root;
}

void makePrivateEnvironment() {
    const char* base = getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/velto-test-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) {
        abort();
    }
    std::filesystem::path root = pattern;
    rootStorage() = root;
    for (const char* sub : {"tmp", "home", "config", "data", "cache", "run"}) {
        std::filesystem::create_directories(root / sub);
    }
    setenv("VELTO_REGISTRY", (root / "registry.sqlite").c_str(), 1);
    setenv("TMPDIR", ((root / "tmp").string() + "/").c_str(), 1);
    setenv("HOME", (root / "home").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
    setenv("XDG_CACHE_HOME", (root / "cache").c_str(), 1);
    // The clipboard and the window channels live in the runtime folder: never the user's own.
    setenv("XDG_RUNTIME_DIR", (root / "run").c_str(), 1);
    unsetenv("VELTO_CLIPBOARD_DIR");
    // The language follows the environment when no locale is stored: make it English
    // whatever the developer's machine says, so texts compare the same everywhere.
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    setenv("LANG", "C", 1);
}
}  // namespace

const std::filesystem::path& testRoot() {
    return rootStorage();
}

}  // namespace test

int main(int argc, char** argv) {
    test::makePrivateEnvironment();
    testing::InitGoogleTest(&argc, argv);
    int result = RUN_ALL_TESTS();
    std::error_code ec;
    std::filesystem::remove_all(test::testRoot(), ec);
    return result;
}
