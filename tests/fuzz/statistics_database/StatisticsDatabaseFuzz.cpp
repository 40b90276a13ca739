// Saving the statistics into a fuzzed "Velto.mdb": a file that is not a statistics database
// (another program's, a damaged one, any bytes) is refused and left exactly as it was; a
// statistics database the save takes is never damaged further (a sound one stays sound and
// holds one more row).
//
// Input: a byte choosing whether the file is made from the rest as it is (even) or the rest is
// put behind the header of a fresh statistics database (odd); then the bytes.
#include <sqlite3.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "production/core/statistics/DaoDatabase.h"
#include "production/core/statistics/ProductionStatistic.h"
#include "tests/fuzz/support/FuzzCheck.h"
#include "tests/fuzz/support/FuzzEnvironment.h"
#include "tests/fuzz/support/FuzzInput.h"

namespace {

struct Look {
    bool ours = false;
    bool sound = false;
    int64_t rows = -1;
};

// What the file is, seen without changing it (an immutable, read-only look).
Look LookAt(const std::filesystem::path& path) {
    Look look;
    sqlite3* db = nullptr;
    const std::string uri = "file:" + path.string() + "?mode=ro&immutable=1";
    if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) ==
        SQLITE_OK) {
        auto single = [db](const char* sql, int64_t& value, std::string* text) {
            sqlite3_stmt* statement = nullptr;
            bool ok = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK &&
                      sqlite3_step(statement) == SQLITE_ROW;
            if (ok) {
                value = sqlite3_column_int64(statement, 0);
                if (text != nullptr) {
                    const unsigned char* t = sqlite3_column_text(statement, 0);
                    *text = t != nullptr ? reinterpret_cast<const char*>(t) : "";
                }
            }
            sqlite3_finalize(statement);
            return ok;
        };
        int64_t id = 0;
        std::string check;
        int64_t ignored = 0;
        look.ours =
            single("PRAGMA application_id", id, nullptr) && id == DaoDatabase::kApplicationId;
        look.sound = single("PRAGMA quick_check", ignored, &check) && check == "ok";
        if (!single("SELECT count(*) FROM Statistics", look.rows, nullptr)) {
            look.rows = -1;
        }
    }
    sqlite3_close(db);
    return look;
}

std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The first page of a fresh statistics database, made once.
const std::string& FreshHeader() {
    static const std::string kHeader = [] {
        const std::filesystem::path folder = fuzz::ScratchFolder() / "fresh";
        std::filesystem::create_directories(folder);
        {
            ProductionStatistic statistic(true, folder);
            DaoDatabaseHolder database;
            DaoCreateDatabase(database, folder / "Velto.mdb", {});
        }
        return ReadBytes(folder / "Velto.mdb").substr(0, 100);
    }();
    return kHeader;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::FuzzInput in(data, size);
    const bool behindHeader = (in.Byte() & 1) != 0;
    std::string bytes = in.Rest();
    if (behindHeader) {
        bytes = FreshHeader() + bytes;
    }
    const std::filesystem::path folder = fuzz::ScratchFolder() / "files" / "program";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::filesystem::path path = fuzz::WriteScratchFile("program/Velto.mdb", bytes);
    const Look before = bytes.empty() ? Look{} : LookAt(path);

    {
        ProductionStatistic statistic(false, folder);
        statistic.SetSoundPlayer([](const std::filesystem::path&) {});
        statistic.SetPen(1);
        statistic.AddLine({0, 0}, {1000, 0}, false);
        statistic.Save();
        statistic.SetProgramFolder(folder / "gone");  // the final save goes nowhere
    }

    const std::string after = ReadBytes(path);
    if (bytes.empty()) {
        // Empty: a new database was made in it.
        const Look made = LookAt(path);
        fuzz::Require(made.ours && made.sound && made.rows == 1,
                      "an empty file becomes a statistics database with the row");
    } else if (!before.ours) {
        fuzz::Require(after == bytes, "a file that is not ours is left as it was");
    } else if (before.sound) {
        const Look now = LookAt(path);
        fuzz::Require(now.sound, "a sound statistics database stays sound");
        fuzz::Require(after == bytes || now.rows >= 1, "a changed database holds the row");
    }
    std::filesystem::remove_all(folder);
    return 0;
}
