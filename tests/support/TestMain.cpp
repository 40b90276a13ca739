// Every test gets its own settings store and its own temporary, home and configuration
// folders, so no test ever touches the user's real settings or files, and no test sees what
// an earlier test of the same process left: a test program runs whole in one process as well
// as one test per process. What a test changes in the environment, the working folder or the
// locale is put back after it.
#include <locale.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/TempFolder.h"

extern char** environ;

namespace test {

namespace {
std::filesystem::path& rootStorage() {
    static std::filesystem::path root;
    return root;
}

std::filesystem::path makeRoot(const std::filesystem::path& base) {
    std::string pattern = (base / "velto-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        abort();
    }
    std::filesystem::path root = pattern;
    for (const char* sub : {"tmp", "home", "config", "data", "cache", "run"}) {
        std::filesystem::create_directories(root / sub);
    }
    return root;
}

void usePrivateEnvironment(const std::filesystem::path& root) {
    rootStorage() = root;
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

// Gives each test a private root below the process's own and puts the process's
// surroundings back when the test has ended.
class PrivateEnvironmentPerTest : public testing::EmptyTestEventListener {
public:
    void OnTestStart(const testing::TestInfo&) override {
        processRoot_ = rootStorage();
        environment_.clear();
        for (char** entry = environ; *entry != nullptr; ++entry) {
            environment_.emplace_back(*entry);
        }
        std::error_code error;
        folder_ = std::filesystem::current_path(error);
        const char* locale = setlocale(LC_ALL, nullptr);
        locale_ = locale != nullptr ? locale : "C";
        usePrivateEnvironment(makeRoot(processRoot_ / "tests"));
    }

    void OnTestEnd(const testing::TestInfo&) override {
        const std::filesystem::path testRoot = rootStorage();
        clearenv();
        for (const std::string& entry : environment_) {
            const size_t equals = entry.find('=');
            if (equals != std::string::npos) {
                setenv(entry.substr(0, equals).c_str(), entry.c_str() + equals + 1, 1);
            }
        }
        std::error_code error;
        std::filesystem::current_path(folder_, error);
        setlocale(LC_ALL, locale_.c_str());
        rootStorage() = processRoot_;
        std::filesystem::remove_all(testRoot, error);
    }

private:
    std::filesystem::path processRoot_;
    std::vector<std::string> environment_;
    std::filesystem::path folder_;
    std::string locale_;
};

}  // namespace

const std::filesystem::path& testRoot() {
    return rootStorage();
}

}  // namespace test

int main(int argc, char** argv) {
    const char* base = getenv("TMPDIR");
    const std::filesystem::path processRoot =
        test::makeRoot(base != nullptr && *base != '\0' ? base : "/tmp");
    std::filesystem::create_directories(processRoot / "tests");
    test::usePrivateEnvironment(processRoot);
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new test::PrivateEnvironmentPerTest);
    int result = RUN_ALL_TESTS();
    std::error_code ec;
    std::filesystem::remove_all(processRoot, ec);
    return result;
}
