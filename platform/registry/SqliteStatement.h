#pragma once

// One prepared SQLite statement, finalised with the object. Binding and stepping report the
// first failure through Step(), so callers check one result instead of every call.
#include <cstddef>
#include <cstdint>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

class SqliteStatement {
public:
    SqliteStatement(sqlite3* db, const char* sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // Parameters are numbered from 1, as in the SQL text.
    void BindInt(int index, int64_t value);
    void BindText(int index, const std::string& text);
    void BindBlob(int index, const void* data, size_t size);

    // SQLITE_ROW while rows come, SQLITE_DONE at the end, else the first error met.
    int Step();

    int64_t ColumnInt(int column) const;
    std::string ColumnText(int column) const;
    std::string ColumnBlob(int column) const;

private:
    void Remember(int rc);

    sqlite3_stmt* statement_ = nullptr;
    int error_ = 0;
};

// Runs one statement that returns nothing; the SQLite result code.
int ExecuteSql(sqlite3* db, const char* sql);
