/*
 * Wraps a prepared statement so that callers need not check each call. Preparing and binding leave
 * their first failure in error_, and Step returns it instead of running the statement. Columns are
 * to be read only after Step has returned SQLITE_ROW.
 */
#include "platform/registry/SqliteStatement.h"

#include <sqlite3.h>

SqliteStatement::SqliteStatement(sqlite3* db, const char* sql) {
    Remember(sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr));
}

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(statement_);
}

void SqliteStatement::Remember(int rc) {
    // The first failure stays for good: after a failed step, even a busy one, Step returns the
    // same code without trying again.
    if (error_ == SQLITE_OK && rc != SQLITE_OK) {
        error_ = rc;
    }
}

void SqliteStatement::BindInt(int index, int64_t value) {
    if (statement_ != nullptr) {
        Remember(sqlite3_bind_int64(statement_, index, value));
    }
}

void SqliteStatement::BindText(int index, const std::string& text) {
    if (statement_ != nullptr) {
        Remember(sqlite3_bind_text64(statement_, index, text.data(), text.size(), SQLITE_TRANSIENT,
                                     SQLITE_UTF8));
    }
}

void SqliteStatement::BindBlob(int index, const void* data, size_t size) {
    if (statement_ == nullptr) {
        return;
    }
    // A null pointer would bind SQL NULL; an empty value must stay an empty blob.
    static const char empty = 0;
    Remember(
        sqlite3_bind_blob64(statement_, index, size == 0 ? &empty : data, size, SQLITE_TRANSIENT));
}

int SqliteStatement::Step() {
    if (error_ != SQLITE_OK) {
        return error_;
    }
    // SQL holding only blanks or comments prepares without an error but gives no statement.
    if (statement_ == nullptr) {
        return SQLITE_MISUSE;
    }
    int rc = sqlite3_step(statement_);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        Remember(rc);
    }
    return rc;
}

int64_t SqliteStatement::ColumnInt(int column) const {
    return sqlite3_column_int64(statement_, column);
}

std::string SqliteStatement::ColumnText(int column) const {
    // Fetched before the size, because the fetch may convert the value and change its byte count.
    const auto* text = sqlite3_column_text(statement_, column);
    int size = sqlite3_column_bytes(statement_, column);
    return text == nullptr ? std::string() : std::string(reinterpret_cast<const char*>(text), size);
}

std::string SqliteStatement::ColumnBlob(int column) const {
    const void* data = sqlite3_column_blob(statement_, column);
    int size = sqlite3_column_bytes(statement_, column);
    // SQLite gives a null pointer for an empty blob too, so it reads as an empty string, just like
    // NULL.
    return data == nullptr ? std::string() : std::string(static_cast<const char*>(data), size);
}

int ExecuteSql(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}
