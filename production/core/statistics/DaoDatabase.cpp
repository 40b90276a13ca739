/*
 * Opens or creates an SQLite file marked with an application id and builds its tables field by
 * field. A caller first gets a connection into a holder through DaoOpenDatabase or
 * DaoCreateDatabase, then a DaoTableDef that points back to it, then adds fields. The appended
 * flag of the definition decides the path: fields of a new table wait in newFields until
 * DaoAppendTableDef writes one CREATE TABLE, while fields of an existing table become an ALTER
 * TABLE at once. The definition holds a plain pointer, so the database must outlive its use.
 */
#include "production/core/statistics/DaoDatabase.h"

#include <sqlite3.h>

#include <new>
#include <system_error>

#include "platform/registry/SqliteStatement.h"
#include "platform/ui/MessageBox.h"

namespace {

void Show(const std::string& text) {
    AfxMessageBox(text);
}

const char* SqlType(DaoFieldType type) {
    return type == DaoFieldType::Date ? "TEXT" : "INTEGER";
}

// "name" quoted as an SQL identifier; only plain names ever get here.
std::string Quoted(const std::string& name) {
    return '"' + name + '"';
}

// One field as it stands in the table's SQL text.
std::string FieldSql(const DaoTableDef::Field& field) {
    // Used for CREATE TABLE and ALTER TABLE alike, so both leave the same text in the schema.
    // GDbRec::CheckSchema compares that text literally: a change of spacing, quoting or type name
    // here makes it refuse tables written earlier.
    return Quoted(field.name) + ' ' + SqlType(field.type);
}

// The application id of an open file; false when the file is no database at all (or cannot be
// read), with the cause in database's error text.
bool ReadApplicationId(DaoDatabase& database, int64_t& id) {
    // A database whose id was never set yields 0, which DaoCreateDatabase takes as one it may
    // still claim.
    SqliteStatement query(database.Handle(), "PRAGMA application_id");
    if (query.Step() != SQLITE_ROW) {
        return false;
    }
    id = query.ColumnInt(0);
    return true;
}

// Whether a freshly opened file is empty: no page written yet.
bool IsEmptyFile(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::file_size(path, error) == 0 && !error;
}

}  // namespace

DaoDatabase::~DaoDatabase() {
    // Closing a null handle does nothing, so a failed open needs no special case. A transaction
    // still open is rolled back by the close, which the early returns of DaoCreateDatabase rely
    // on.
    sqlite3_close(db_);
}

std::string DaoDatabase::ErrorText() const {
    // SQLite replaces this text with later calls on the connection, so it has to be fetched before
    // a ROLLBACK or any other statement follows the failure.
    return db_ != nullptr ? sqlite3_errmsg(db_) : "Unknown";
}

bool DaoDatabase::Execute(const char* sql) {
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool IsPlainName(const std::string& name) {
    if (name.empty()) {
        return false;
    }
    for (char c : name) {
        // Plain ASCII ranges, independent of the locale. A leading digit passes, which is valid
        // SQL because Quoted puts the name in quotation marks.
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (!letter && !(c >= '0' && c <= '9') && c != '_') {
            return false;
        }
    }
    return true;
}

int32_t DaoOpenDatabase(DaoDatabaseHolder& holder, const std::filesystem::path& path,
                        bool showMessages, std::string* cause) {
    holder.reset();
    try {
        // The status is that of a link itself, not of its target: a link that leads nowhere counts
        // as present, so the result is -1 and not 0, and the caller does not go on to create a
        // file through it.
        std::error_code error;
        // An empty file holds nothing yet: another save may be creating the database in it.
        if (!std::filesystem::exists(std::filesystem::symlink_status(path, error)) ||
            IsEmptyFile(path)) {
            return 0;
        }
        sqlite3* db = nullptr;
        // NOMUTEX leaves out SQLite's own locking of the connection, so two threads must not use
        // it at the same time.
        const int rc = sqlite3_open_v2(path.c_str(), &db,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
        // SQLite usually hands out a handle even when opening fails, and that handle must be
        // closed too; it is therefore wrapped before rc is looked at.
        auto database = std::make_unique<DaoDatabase>(db);
        std::string failure;
        int64_t id = 0;
        if (rc != SQLITE_OK || db == nullptr) {
            failure = db != nullptr ? database->ErrorText() : "Unknown";
        } else {
            // Set before the first read, because that read may already meet another program's
            // lock.
            sqlite3_busy_timeout(db, DaoDatabase::kBusyTimeoutMs);
            // A write-protected file still opens, without write access, although READWRITE was
            // asked for. Asking here reports it now and not at the first write.
            if (sqlite3_db_readonly(db, "main") == 1) {
                failure = "attempt to write a readonly database";
            } else if (!ReadApplicationId(*database, id)) {
                failure = database->ErrorText();
            } else if (id != DaoDatabase::kApplicationId) {
                failure = "not a statistics database";
            }
        }
        if (!failure.empty()) {
            if (showMessages) {
                Show("Couldn't open database -- Exception: " + failure);
            }
            if (cause != nullptr) {
                *cause = failure;
            }
            return -1;
        }
        holder = std::move(database);
        return 1;
    } catch (const std::bad_alloc&) {
        holder.reset();
        Show("Failed to open database--Memory exception thrown.");
        return -1;
    }
}

bool DaoCreateDatabase(DaoDatabaseHolder& holder, const std::filesystem::path& path,
                       const std::string& /*options*/) {
    holder.reset();
    try {
        // Never over a file that is there: only an empty one (another save creating the same
        // database a moment earlier) or one of ours is taken.
        std::error_code error;
        const bool existed = std::filesystem::exists(std::filesystem::symlink_status(path, error));
        if (existed && !IsEmptyFile(path)) {
            // Silent, because a failure is reported below with the message of the create
            // operation.
            const int32_t opened = DaoOpenDatabase(holder, path, false);
            if (opened == 1) {
                return true;
            }
            Show("Couldn't create database--Exception: the file already exists");
            return false;
        }
        sqlite3* db = nullptr;
        const int rc = sqlite3_open_v2(
            path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
            nullptr);
        auto database = std::make_unique<DaoDatabase>(db);
        if (rc != SQLITE_OK || db == nullptr) {
            Show("Couldn't create database--Exception: " + database->ErrorText());
            return false;
        }
        sqlite3_busy_timeout(db, DaoDatabase::kBusyTimeoutMs);
        int64_t id = 0;
        // The write lock comes before the id is read. If two programs create the file together,
        // the second waits here, then finds the id already set and commits without changing
        // anything.
        bool made = database->Execute("BEGIN IMMEDIATE") && ReadApplicationId(*database, id);
        if (made && id != DaoDatabase::kApplicationId) {
            SqliteStatement tables(db, "SELECT count(*) FROM sqlite_master");
            // The id is written only into a database with id 0 and no schema objects. A foreign
            // id, or a single table without an id, makes this false and the file stays as it was.
            made = id == 0 && tables.Step() == SQLITE_ROW && tables.ColumnInt(0) == 0 &&
                   database->Execute(
                       ("PRAGMA application_id = " + std::to_string(DaoDatabase::kApplicationId))
                           .c_str());
        }
        made = made && database->Execute("COMMIT");
        if (!made) {
            Show("Couldn't create database--Exception: " + database->ErrorText());
            return false;
        }
        holder = std::move(database);
        return true;
    } catch (const std::bad_alloc&) {
        holder.reset();
        Show("Failed to create database--Memory exception thrown.");
        return false;
    }
}

bool DaoTableExists(DaoDatabase& database, const std::string& name) {
    try {
        // SQLite compares table names without regard to ASCII case, so "statistics" must find
        // "Statistics" here too, or the later CREATE TABLE would fail.
        SqliteStatement query(database.Handle(),
                              "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1 "
                              "COLLATE NOCASE");
        query.BindText(1, name);
        // Only DONE proves that there is no row; an error code is not DONE and counts as present.
        return query.Step() != SQLITE_DONE;
    } catch (const std::bad_alloc&) {
        return true;
    }
}

bool DaoFieldExists(DaoTableDef& table, const std::string& name) {
    try {
        // Fields still waiting are known only to the definition; the database can be asked only
        // once the table is appended.
        for (const DaoTableDef::Field& field : table.newFields) {
            if (sqlite3_stricmp(field.name.c_str(), name.c_str()) == 0) {
                return true;
            }
        }
        if (!table.appended) {
            return false;
        }
        SqliteStatement query(table.database->Handle(),
                              "SELECT 1 FROM pragma_table_info(?1) WHERE name = ?2 COLLATE NOCASE");
        query.BindText(1, table.name);
        query.BindText(2, name);
        return query.Step() != SQLITE_DONE;
    } catch (const std::bad_alloc&) {
        return true;
    }
}

bool DaoCreateTableDef(DaoDatabase& database, std::unique_ptr<DaoTableDef>& table,
                       const std::string& name) {
    try {
        // Since a failed lookup reads as present, it also ends here with this message. The
        // caller's definition is left untouched on every failure path.
        if (DaoTableExists(database, name)) {
            Show("A table by that name already exists.");
            return false;
        }
        if (!IsPlainName(name)) {
            Show("Couldn't create tabledef--Exception: invalid name");
            return false;
        }
        table = std::make_unique<DaoTableDef>();
        table->database = &database;
        table->name = name;
        return true;
    } catch (const std::bad_alloc&) {
        Show("Failed to create tabledef--Memory exception thrown.");
        return false;
    }
}

bool DaoOpenTableDef(DaoDatabase& database, std::unique_ptr<DaoTableDef>& table,
                     const std::string& name) {
    try {
        SqliteStatement query(database.Handle(),
                              "SELECT name FROM sqlite_master WHERE type = 'table' AND name = ?1 "
                              "COLLATE NOCASE");
        query.BindText(1, name);
        const int rc = query.Step();
        if (rc != SQLITE_ROW) {
            Show("Couldn't open tabledef--Exception: " +
                 (rc == SQLITE_DONE ? "no such table: " + name : database.ErrorText()));
            return false;
        }
        table = std::make_unique<DaoTableDef>();
        table->database = &database;
        // Keeps the spelling stored in the database, not the caller's, for the statements built
        // from it later.
        table->name = query.ColumnText(0);
        table->appended = true;
        return true;
    } catch (const std::bad_alloc&) {
        Show("Failed to open tabledef--Memory exception thrown.");
        return false;
    }
}

bool DaoCloseTableDef(DaoTableDef& table) {
    table.database = nullptr;
    return true;
}

bool DaoAppendTableDef(DaoDatabase& database, DaoTableDef& table) {
    try {
        const std::string sql = DaoTableSql(table.name, table.newFields);
        // The order of the tests keeps the text from running unless there is a field and the table
        // name is plain; the field names were checked when DaoCreateField collected them.
        if (table.newFields.empty() || !IsPlainName(table.name) || !database.Execute(sql.c_str())) {
            Show("Couldn't append TableDef--Exception: " +
                 (table.newFields.empty() ? std::string("a table needs a field")
                                          : database.ErrorText()));
            return false;
        }
        // From here on DaoFieldExists asks the database and DaoCreateField alters the table; the
        // waiting fields are cleared because they are now stored columns.
        table.appended = true;
        table.newFields.clear();
        return true;
    } catch (const std::bad_alloc&) {
        Show("Failed to append tabledef--Memory exception thrown.");
        return false;
    }
}

bool DaoCreateField(DaoTableDef& table, const std::string& name, DaoFieldType type,
                    int32_t /*size*/, int32_t /*attributes*/, bool /*required*/,
                    bool /*allowZeroLength*/) {
    try {
        if (DaoFieldExists(table, name)) {
            Show("A field by that name already exists.");
            return false;
        }
        if (!IsPlainName(name) || table.database == nullptr) {
            Show("Couldn't create field--Exception: invalid name");
            return false;
        }
        if (!table.appended) {
            // Nothing reaches the database yet, so an error SQLite finds in the field appears only
            // in DaoAppendTableDef.
            table.newFields.push_back({name, type});
            return true;
        }
        const std::string sql =
            "ALTER TABLE " + Quoted(table.name) + " ADD COLUMN " + FieldSql({name, type});
        if (!table.database->Execute(sql.c_str())) {
            Show("Couldn't create field--Exception: " + table.database->ErrorText());
            return false;
        }
        return true;
    } catch (const std::bad_alloc&) {
        Show("Failed to create field--Memory exception thrown.");
        return false;
    }
}

void DaoCloseDatabase(DaoDatabaseHolder& holder) {
    holder.reset();
}

// Two fields A (Date) and B (Long) of table T give: CREATE TABLE "T" ("A" TEXT, "B" INTEGER).
std::string DaoTableSql(const std::string& name, const std::vector<DaoTableDef::Field>& fields) {
    std::string sql = "CREATE TABLE " + Quoted(name) + " (";
    for (size_t i = 0; i < fields.size(); ++i) {
        sql += (i == 0 ? "" : ", ") + FieldSql(fields[i]);
    }
    return sql + ')';
}
