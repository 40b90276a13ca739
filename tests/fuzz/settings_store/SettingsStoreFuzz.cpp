// The settings store opening a fuzzed database file: a file that is some other program's
// database (it holds something but is no store) is refused as "not our database" and left
// exactly as it was; any file the store takes can be read through and written.
//
// Input: the bytes of the database file.
#include <sqlite3.h>
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/registry/RegistryKey.h"
#include "tests/fuzz/support/FuzzCheck.h"
#include "tests/fuzz/support/FuzzEnvironment.h"

namespace {

enum class FileKind { kEmpty, kStore, kForeign, kUnreadable };

// What the file is, seen without changing it (an immutable, read-only look).
FileKind Classify(const std::filesystem::path& path, size_t size) {
    if (size == 0) {
        return FileKind::kEmpty;
    }
    sqlite3* db = nullptr;
    const std::string uri = "file:" + path.string() + "?mode=ro&immutable=1";
    FileKind kind = FileKind::kUnreadable;
    if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) ==
        SQLITE_OK) {
        sqlite3_stmt* version = nullptr;
        sqlite3_stmt* objects = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &version, nullptr) == SQLITE_OK &&
            sqlite3_step(version) == SQLITE_ROW &&
            sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master", -1, &objects, nullptr) ==
                SQLITE_OK &&
            sqlite3_step(objects) == SQLITE_ROW) {
            const int64_t userVersion = sqlite3_column_int64(version, 0);
            const int64_t count = sqlite3_column_int64(objects, 0);
            if (userVersion == 1) {
                kind = FileKind::kStore;
            } else if (userVersion == 0 && count == 0) {
                kind = FileKind::kEmpty;
            } else {
                kind = FileKind::kForeign;
            }
        }
        sqlite3_finalize(version);
        sqlite3_finalize(objects);
    }
    sqlite3_close(db);
    return kind;
}

std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Reads every key and value below the key (a few levels down), then writes and deletes one.
void UseStore() {
    RegistryKey root;
    if (RegistryKey::Open(RegistryRoot::currentUser, "", root) != RegistryStatus::success) {
        return;
    }
    std::string name;
    for (uint32_t i = 0; i < 64 && root.EnumSubKey(i, name) == RegistryStatus::success; ++i) {
        RegistryKey sub;
        if (RegistryKey::Open(RegistryRoot::currentUser, name, sub) != RegistryStatus::success) {
            continue;
        }
        uint32_t type = 0;
        std::string data;
        for (uint32_t k = 0;
             k < 64 && sub.EnumValue(k, name, &type, &data) == RegistryStatus::success; ++k) {
            uint32_t size = 0;
            sub.QueryValue(name, &type, nullptr, &size);
        }
    }
    RegistryKey key;
    if (RegistryKey::Create(RegistryRoot::currentUser, "SoftWare\\Pendrax\\Velto\\Fuzz", key) ==
        RegistryStatus::success) {
        const uint8_t bytes[4] = {1, 2, 3, 4};
        key.SetValue("Value", RegistryType::dword, bytes, 4);
        uint8_t back[4] = {};
        uint32_t size = sizeof back;
        key.QueryValue("Value", nullptr, back, &size);
        key.DeleteValue("Value");
        key.Close();
        RegistryKey::Delete(RegistryRoot::currentUser, "SoftWare\\Pendrax\\Velto\\Fuzz");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Two names in turn, so that the store lets go of the previous file before the next one.
    static int turn = 0;
    turn = 1 - turn;
    const std::string name = "store-" + std::to_string(turn) + ".sqlite";
    const std::filesystem::path folder = fuzz::ScratchFolder() / "files";
    for (const char* side : {"", "-wal", "-shm", "-journal"}) {
        std::error_code ec;
        std::filesystem::remove(folder / (name + side), ec);
    }
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::filesystem::path path = fuzz::WriteScratchFile(name, bytes);
    const FileKind kind = Classify(path, size);
    setenv("VELTO_REGISTRY", path.c_str(), 1);

    RegistryKey root;
    const int32_t status = RegistryKey::Open(RegistryRoot::currentUser, "", root);
    if (kind == FileKind::kForeign) {
        fuzz::Require(status == RegistryStatus::badDatabase,
                      "another program's database is refused as not ours");
    }
    if (status != RegistryStatus::success) {
        fuzz::Require(kind == FileKind::kEmpty || ReadBytes(path) == bytes,
                      "a refused file is left as it was");
        return 0;
    }
    UseStore();
    return 0;
}
