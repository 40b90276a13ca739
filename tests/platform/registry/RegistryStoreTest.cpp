/*
 * Exercises the settings store through RegistryStore::DatabasePath and RegistryKey calls on real
 * files in temporary folders. The tests pick the database through environment variables, which
 * belong to the whole process, so a scoped object sets them before the first key call and restores
 * them at the end of its block. They check where the file is placed, that files which are no store
 * are refused and left unchanged, and that two processes writing together keep all their values.
 * Failures are read from the returned status codes.
 */
#include "platform/registry/RegistryStore.h"

#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/registry/RegistryKey.h"
#include "tests/platform/registry/ScopedRegistryDatabase.h"
#include "tests/support/TempFolder.h"

namespace {

// Sets or clears one environment variable for the life of the object.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, std::optional<std::string> value) : name_(name) {
        // The old value is copied into a string before Apply runs, because setenv or unsetenv may
        // invalidate the pointer that getenv returned.
        if (const char* previous = getenv(name)) {
            previous_ = previous;
        }
        Apply(value);
    }
    ~ScopedEnvironment() { Apply(previous_); }

private:
    // No value and an empty value differ here: nullopt removes the variable, while "" leaves it
    // set but empty. The path test needs both.
    void Apply(const std::optional<std::string>& value) {
        if (value) {
            setenv(name_, value->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

    // Only the pointer is kept and the destructor uses it again, so the name must outlive the
    // object. String literals do.
    const char* name_;
    std::optional<std::string> previous_;
};

TEST(RegistryStoreTest, DatabaseLiesWhereTheEnvironmentSaysAndIsCreatedThere) {
    test::TempFolder folder;
    const std::filesystem::path home = folder.path() / "home";
    const std::filesystem::path config = folder.path() / "config";
    const std::filesystem::path explicitFile = folder.path() / "own" / "settings.db";

    struct Case {
        std::optional<std::string> registry;
        std::optional<std::string> xdgConfig;
        std::filesystem::path expected;
    };
    // The rows go down the order of precedence: VELTO_REGISTRY names the file itself, then
    // XDG_CONFIG_HOME names a base folder, then .config below HOME serves. An empty VELTO_REGISTRY
    // counts as unset, and a relative XDG_CONFIG_HOME such as "relative/config" is passed over in
    // favour of HOME.
    for (const Case& c : std::vector<Case>{
             {explicitFile.string(), config.string(), explicitFile},
             {std::nullopt, config.string(), config / "velto" / "registry.sqlite"},
             {"", config.string(), config / "velto" / "registry.sqlite"},
             {std::nullopt, std::nullopt, home / ".config" / "velto" / "registry.sqlite"},
             {std::nullopt, "relative/config", home / ".config" / "velto" / "registry.sqlite"},
         }) {
        // These are built anew in each round and undone at its end, so no case sees the variables
        // of the one before.
        ScopedEnvironment registry("VELTO_REGISTRY", c.registry);
        ScopedEnvironment xdg("XDG_CONFIG_HOME", c.xdgConfig);
        ScopedEnvironment homeVariable("HOME", home.string());

        EXPECT_EQ(RegistryStore::DatabasePath(), c.expected.string());
        RegistryKey key;
        // The test makes none of the folders "own", "config" or "home" itself, so success here
        // also shows that the store creates the missing parents.
        ASSERT_EQ(RegistryKey::Create(RegistryRoot::currentUser, "SoftWare", key),
                  RegistryStatus::success)
            << c.expected;
        EXPECT_TRUE(std::filesystem::is_regular_file(c.expected)) << c.expected;
    }
}

TEST(RegistryStoreTest, UnusableDatabaseGivesAnErrorAndLosesNothing) {
    test::TempFolder folder;
    const std::string foreignText = "Some notes of the user, long enough to be looked at.\n";
    std::string bigForeign(4096, 'x');

    struct Case {
        std::string what;
        std::filesystem::path path;
        std::string before;  // the file's bytes, which must survive
        int32_t status;
    };
    // Paths that cannot be opened as a file expect 5, files with foreign content expect 1009. The
    // writes in this list all happen before the first round, so the files are in place when the
    // loop starts.
    for (const Case& c : std::vector<Case>{
             {"below a regular file", test::UnusableRegistryPath(folder), "", 5},
             {"a folder", folder.path(), "", 5},
             {"a text file", folder.write("notes.txt", foreignText), foreignText, 1009},
             {"a large foreign file", folder.write("big.bin", bigForeign), bigForeign, 1009},
         }) {
        test::ScopedRegistryDatabase database(c.path);
        RegistryKey key;
        // Create, Open and Delete must all report the same status, so that no call takes an
        // unusable database for a missing key.
        EXPECT_EQ(RegistryKey::Create(RegistryRoot::currentUser, "SoftWare", key), c.status)
            << c.what;
        EXPECT_EQ(RegistryKey::Open(RegistryRoot::currentUser, "SoftWare", key), c.status)
            << c.what;
        EXPECT_EQ(RegistryKey::Delete(RegistryRoot::currentUser, "SoftWare"), c.status) << c.what;
        EXPECT_FALSE(key.IsOpen());
        // The first two cases have no file content to compare and leave this empty.
        if (!c.before.empty()) {
            EXPECT_EQ(test::readFile(c.path), c.before) << c.what;
        }
    }

    // The store works again as soon as it points at a usable file.
    test::ScopedRegistryDatabase usable;
    RegistryKey key;
    EXPECT_EQ(RegistryKey::Create(RegistryRoot::currentUser, "SoftWare", key),
              RegistryStatus::success);
}

TEST(RegistryStoreTest, OnlyAnEmptyDatabaseBecomesAStore) {
    // Fuzz regression settings_store/foreign-user-version-0.sqlite: another program's
    // database that never set user_version was switched to WAL and given the store's tables.
    // Fixtures made with SQLite: one table "notes" with a row; an empty database.
    test::TempFolder folder;
    const std::string foreign =
        test::readFile(test::dataFile("registry/foreign-user-version-0.sqlite"));
    // Works on a copy in the temporary folder, so a failure cannot damage the fixture.
    const std::filesystem::path foreignPath = folder.write("foreign.sqlite", foreign);
    {
        test::ScopedRegistryDatabase database(foreignPath);
        RegistryKey key;
        EXPECT_EQ(RegistryKey::Create(RegistryRoot::currentUser, "SoftWare", key),
                  RegistryStatus::badDatabase);
        EXPECT_EQ(RegistryKey::Open(RegistryRoot::currentUser, "", key),
                  RegistryStatus::badDatabase);
    }
    EXPECT_EQ(test::readFile(foreignPath), foreign) << "left exactly as it was";
    // In WAL mode SQLite keeps a second file beside the database, which the byte comparison above
    // would not notice.
    EXPECT_FALSE(std::filesystem::exists(foreignPath.string() + "-wal"));

    const std::filesystem::path emptyPath = folder.write(
        "empty.sqlite", test::readFile(test::dataFile("registry/empty-database.sqlite")));
    test::ScopedRegistryDatabase database(emptyPath);
    RegistryKey key;
    ASSERT_EQ(RegistryKey::Create(RegistryRoot::currentUser, "SoftWare\\Pendrax", key),
              RegistryStatus::success);
    // The number 1 with its low byte first, the same layout WriteValues builds.
    const uint8_t value[4] = {1, 0, 0, 0};
    EXPECT_EQ(key.SetValue("Locale", RegistryType::dword, value, 4), RegistryStatus::success);
}

// One program's share of the concurrency test: every value in its own create-and-set, as the
// settings objects do it.
int WriteValues(int writer, int count) {
    // The key is created again in every round, so both writers keep competing for the creation as
    // well as for the values. The return value becomes the child's exit code.
    for (int i = 0; i < count; ++i) {
        RegistryKey key;
        if (RegistryKey::Create(RegistryRoot::currentUser, "SoftWare\\Pendrax\\Velto\\Shared",
                                key) != RegistryStatus::success) {
            return 1;
        }
        std::string name = "Writer" + std::to_string(writer) + "_" + std::to_string(i);
        // Distinct for each pair as long as count stays at or below 100000: writer 1 with i = 97
        // gives 100097, stored as the bytes 1, 135, 1, 0.
        uint32_t number = static_cast<uint32_t>(writer * 100000 + i);
        uint8_t bytes[4] = {static_cast<uint8_t>(number), static_cast<uint8_t>(number >> 8),
                            static_cast<uint8_t>(number >> 16), static_cast<uint8_t>(number >> 24)};
        if (key.SetValue(name, RegistryType::dword, bytes, 4) != RegistryStatus::success) {
            return 2;
        }
    }
    return 0;
}

TEST(RegistryStoreTest, TwoProcessesWritingAtOnceLoseNothing) {
    constexpr int perWriter = 1000;
    test::ScopedRegistryDatabase database;  // a file this process has not opened yet

    // Nothing is ever written to this pipe; the end-of-file that follows its closing is the
    // signal.
    int startSignal[2];
    ASSERT_EQ(pipe(startSignal), 0);
    std::vector<pid_t> writers;
    for (int writer = 0; writer < 2; ++writer) {
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // The child must drop its own copy of the write end. While any copy is open, read does
            // not see end-of-file and the child would wait for ever.
            close(startSignal[1]);
            char ignored;
            // Returns when the parent closes its end, so both writers start together.
            while (read(startSignal[0], &ignored, 1) > 0) {
            }
            // _exit leaves at once, without running the exit handlers or the destructors of the
            // objects copied from the parent, and keeps the child out of the rest of the test.
            _exit(WriteValues(writer, perWriter));
        }
        writers.push_back(pid);
    }
    close(startSignal[0]);
    // Closes the last write end, which releases both children.
    close(startSignal[1]);
    for (pid_t pid : writers) {
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "1: create failed, 2: set failed";
    }

    RegistryKey key;
    ASSERT_EQ(RegistryKey::Open(RegistryRoot::currentUser, "SoftWare\\Pendrax\\Velto\\Shared", key),
              RegistryStatus::success);
    std::set<std::string> names;
    std::string name;
    std::string data;
    // Indexes run from 0 until the first call that does not succeed. The set drops repeated names,
    // so the count below is of distinct values.
    for (uint32_t i = 0; key.EnumValue(i, name, nullptr, &data) == RegistryStatus::success; ++i) {
        names.insert(name);
    }
    EXPECT_EQ(names.size(), 2u * perWriter);
    for (int writer = 0; writer < 2; ++writer) {
        // A sample is enough for the contents: i = 0, 97, ... 970 gives 11 values for each writer.
        for (int i = 0; i < perWriter; i += 97) {
            uint32_t number = 0;
            uint32_t size = sizeof number;
            std::string valueName = "Writer" + std::to_string(writer) + "_" + std::to_string(i);
            ASSERT_EQ(key.QueryValue(valueName, nullptr, &number, &size), RegistryStatus::success);
            EXPECT_EQ(number, static_cast<uint32_t>(writer * 100000 + i));
        }
    }
}

}  // namespace
