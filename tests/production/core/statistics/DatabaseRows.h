#pragma once

// The rows of a query on a statistics database, read with a connection of the test's own.
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

namespace test {

// Every row, its values as text ("NULL" for none) joined by "|"; none when the file or the
// query fails.
inline std::vector<std::string> DatabaseRows(const std::filesystem::path& database,
                                             const std::string& sql) {
    std::vector<std::string> rows;
    sqlite3* db = nullptr;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK) {
        while (sqlite3_step(statement) == SQLITE_ROW) {
            std::string row;
            for (int i = 0; i < sqlite3_column_count(statement); ++i) {
                const unsigned char* value = sqlite3_column_text(statement, i);
                if (i > 0) {
                    row += '|';
                }
                row += value != nullptr ? reinterpret_cast<const char*>(value) : "NULL";
            }
            rows.push_back(row);
        }
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return rows;
}

}  // namespace test
