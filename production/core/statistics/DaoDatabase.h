#pragma once

// The statistics database: a small SQLite file reached through one function per operation.
// Each function catches its own failures, shows the message of that operation where it says
// so (its fixed text followed by SQLite's description of the error) and reports the outcome.
// Table and field names are plain identifiers of the caller's own; every value goes in as a
// bound parameter.
//
// A file is ours only when it carries the statistics database's application id: another
// program's file of the same name (or a damaged one) fails to open and is never changed.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

struct sqlite3;

// The stored kinds of a field, numbered as the table's column kinds always were.
enum class DaoFieldType : int32_t {
    Long = 4,  // a whole number
    Date = 8,  // a local date and time, "YYYY-MM-DD HH:MM:SS"
};

class DaoDatabase {
public:
    // What every statistics database carries in its header ("VeSt").
    static constexpr int32_t kApplicationId = 0x56655374;
    // How long an open or a write waits for another program's lock, as the settings store.
    static constexpr int32_t kBusyTimeoutMs = 10000;

    explicit DaoDatabase(sqlite3* db) : db_(db) {}
    ~DaoDatabase();
    DaoDatabase(const DaoDatabase&) = delete;
    DaoDatabase& operator=(const DaoDatabase&) = delete;

    sqlite3* Handle() const { return db_; }
    // SQLite's description of the last failure on this connection.
    std::string ErrorText() const;
    // Runs a statement without parameters (fixed text only); false on failure.
    bool Execute(const char* sql);

private:
    sqlite3* db_;
};

// A table's definition: either a new one, whose fields are collected until it is appended to
// the database, or an existing one, to which a created field is added at once.
struct DaoTableDef {
    struct Field {
        std::string name;
        DaoFieldType type;
    };

    DaoDatabase* database = nullptr;
    std::string name;
    bool appended = false;
    std::vector<Field> newFields;
};

using DaoDatabaseHolder = std::unique_ptr<DaoDatabase>;

// Whether a table or field name is a plain identifier (letters, digits, underscore): the only
// names that ever go into the SQL text.
bool IsPlainName(const std::string& name);

// Closes a database held, then opens the file (read and write, never creating it). 1 opened;
// 0 the file does not exist (or is empty); -1 any other failure (read-only, locked past the busy
// timeout, not a statistics database), with "Couldn't open database -- Exception: " and the cause
// shown when showMessages is set, and the cause kept in *cause when given (left as it was after
// the memory failure, whose message is always shown). On failure the holder is empty.
int32_t DaoOpenDatabase(DaoDatabaseHolder& holder, const std::filesystem::path& path,
                        bool showMessages, std::string* cause = nullptr);
// Closes a database held, then creates a new statistics database file. False (message shown)
// when the file cannot be made or is already something else.
bool DaoCreateDatabase(DaoDatabaseHolder& holder, const std::filesystem::path& path,
                       const std::string& options);
// False only when the table is certainly missing; any other failure reads as true (the next
// operation then says what is wrong).
bool DaoTableExists(DaoDatabase& database, const std::string& name);
bool DaoFieldExists(DaoTableDef& table, const std::string& name);
// A new definition, not yet in the database (DaoAppendTableDef puts it there).
bool DaoCreateTableDef(DaoDatabase& database, std::unique_ptr<DaoTableDef>& table,
                       const std::string& name);
// The definition of an existing table.
bool DaoOpenTableDef(DaoDatabase& database, std::unique_ptr<DaoTableDef>& table,
                     const std::string& name);
bool DaoCloseTableDef(DaoTableDef& table);
// Creates the new table with the fields collected for it.
bool DaoAppendTableDef(DaoDatabase& database, DaoTableDef& table);
// A field, nullable and without default: added to an existing table at once, collected for a
// new one. attributes, required and allowZeroLength are kept for the callers' sake; a field
// here is never required and has no attributes.
bool DaoCreateField(DaoTableDef& table, const std::string& name, DaoFieldType type, int32_t size,
                    int32_t attributes, bool required, bool allowZeroLength);
void DaoCloseDatabase(DaoDatabaseHolder& holder);

// The SQL text of a table as DaoAppendTableDef makes it with these fields, which is also the
// text SQLite keeps for it after DaoCreateField has added fields in that order.
std::string DaoTableSql(const std::string& name, const std::vector<DaoTableDef::Field>& fields);
