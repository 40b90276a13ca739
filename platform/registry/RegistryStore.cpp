#include "platform/registry/RegistryStore.h"

#include <pwd.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <unistd.h>

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/registry/RegistryCodes.h"
#include "platform/registry/SqliteStatement.h"

namespace {

constexpr int64_t schemaVersion = 1;

const char* const schemaSql =
    "CREATE TABLE IF NOT EXISTS registry_keys ("
    "  id INTEGER PRIMARY KEY AUTOINCREMENT,"
    "  parent INTEGER NOT NULL,"
    "  name TEXT NOT NULL COLLATE NOCASE,"
    "  UNIQUE (parent, name));"
    "CREATE TABLE IF NOT EXISTS registry_values ("
    "  key INTEGER NOT NULL,"
    "  name TEXT NOT NULL COLLATE NOCASE,"
    "  type INTEGER NOT NULL,"
    "  data BLOB NOT NULL,"
    "  UNIQUE (key, name));"
    "INSERT OR IGNORE INTO registry_keys (parent, name) VALUES (0, 'HKEY_CLASSES_ROOT');"
    "INSERT OR IGNORE INTO registry_keys (parent, name) VALUES (0, 'HKEY_CURRENT_USER');";

struct Connection {
    sqlite3* db = nullptr;
    std::string path;
    pid_t owner = 0;
};

std::mutex storeMutex;
Connection current;

// The transaction over several calls that is open on this process's connection, if any. Only
// its thread may use the store meanwhile; the others wait for outerEnded. A child process
// inherits the state but not the transaction, which stays its parent's.
struct OuterTransaction {
    bool open = false;
    std::string path;
    std::thread::id thread;
    pid_t owner = 0;
};
OuterTransaction outer;
std::condition_variable outerEnded;

bool OuterIsMine() {
    return outer.open && outer.owner == getpid() && outer.thread == std::this_thread::get_id();
}

// Waits until no other thread's transaction is open; a parent's one is forgotten.
void WaitForOtherOuter(std::unique_lock<std::mutex>& lock) {
    if (outer.open && outer.owner != getpid()) {
        outer = OuterTransaction{};
    }
    outerEnded.wait(lock, [] { return !outer.open || OuterIsMine(); });
}

// Closing the connection at exit lets SQLite fold its write-ahead log back into the file,
// so no side files stay beside the store while no program runs.
struct ConnectionCloser {
    ~ConnectionCloser() {
        std::lock_guard<std::mutex> lock(storeMutex);
        if (current.db != nullptr && current.owner == getpid()) {
            sqlite3_close(current.db);
            current = Connection{};
        }
    }
} closeAtExit;

// A connection inherited through fork() belongs to the parent: closing or using it here
// could disturb the parent's locks, so the child only keeps it out of sight.
std::vector<sqlite3*>& inheritedConnections() {
    static std::vector<sqlite3*> connections;
    return connections;
}

std::string HomeFolder() {
    if (const char* home = getenv("HOME"); home != nullptr && *home != '\0') {
        return home;
    }
    if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr) {
        return entry->pw_dir;
    }
    return ".";
}

// The one number a query gives (a pragma's value, a count); rc is its result code.
int64_t QueryNumber(sqlite3* db, const char* sql, int& rc) {
    SqliteStatement query(db, sql);
    rc = query.Step();
    if (rc != SQLITE_ROW) {
        return 0;
    }
    rc = SQLITE_OK;
    return query.ColumnInt(0);
}

int64_t ReadSchemaVersion(sqlite3* db, int& rc) {
    return QueryNumber(db, "PRAGMA user_version", rc);
}

// The number of tables, indexes, views and triggers the database holds.
int64_t CountSchemaObjects(sqlite3* db, int& rc) {
    return QueryNumber(db, "SELECT count(*) FROM sqlite_master", rc);
}

// Makes an empty database a store. Two programs may meet a new file at once; the write lock
// makes one of them create the tables and the other find them. A database that already holds
// anything is some other program's (one that never set user_version): it is refused and left
// exactly as it was, its journal mode included.
int32_t CreateSchemaInEmptyDatabase(sqlite3* db) {
    int rc = ExecuteSql(db, "BEGIN IMMEDIATE");
    if (rc != SQLITE_OK) {
        return RegistryStore::StatusFromSqlite(rc);
    }
    int32_t status = RegistryStatus::success;
    const int64_t version = ReadSchemaVersion(db, rc);
    if (rc == SQLITE_OK && version == 0) {
        const int64_t objects = CountSchemaObjects(db, rc);
        if (rc == SQLITE_OK && objects != 0) {
            status = RegistryStatus::badDatabase;
        } else if (rc == SQLITE_OK) {
            rc = ExecuteSql(db, schemaSql);
            if (rc == SQLITE_OK) {
                rc = ExecuteSql(db, "PRAGMA user_version=1");
            }
        }
    } else if (rc == SQLITE_OK && version != schemaVersion) {
        status = RegistryStatus::badDatabase;
    }
    if (status == RegistryStatus::success && rc == SQLITE_OK) {
        rc = ExecuteSql(db, "COMMIT");
    }
    if (status != RegistryStatus::success || rc != SQLITE_OK) {
        ExecuteSql(db, "ROLLBACK");
        return status != RegistryStatus::success ? status : RegistryStore::StatusFromSqlite(rc);
    }
    // Write-ahead logging lets one program read while the other writes; switched on only once
    // the file is known to be a store.
    ExecuteSql(db, "PRAGMA journal_mode=WAL");
    return RegistryStatus::success;
}

int32_t PrepareSchema(sqlite3* db) {
    int rc = SQLITE_OK;
    int64_t version = ReadSchemaVersion(db, rc);
    if (rc != SQLITE_OK) {
        return RegistryStore::StatusFromSqlite(rc);
    }
    if (version == 0) {
        const int32_t status = CreateSchemaInEmptyDatabase(db);
        if (status != RegistryStatus::success) {
            return status;
        }
    } else if (version != schemaVersion) {
        // Some other file: leave it alone rather than guess at its layout.
        return RegistryStatus::badDatabase;
    }
    // In WAL mode this keeps every commit atomic and lets only an OS crash lose the newest ones.
    ExecuteSql(db, "PRAGMA synchronous=NORMAL");
    return RegistryStatus::success;
}

int32_t OpenDatabase(const std::string& path, sqlite3*& db) {
    std::error_code ec;
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) {
        std::filesystem::create_directories(parent, ec);
        if (ec) {
            return RegistryStatus::accessDenied;
        }
    }
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    int rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
    int32_t status = RegistryStore::StatusFromSqlite(rc);
    if (status == RegistryStatus::success) {
        sqlite3_busy_timeout(db, RegistryStore::busyTimeoutMs);
        status = PrepareSchema(db);
    }
    if (status != RegistryStatus::success) {
        sqlite3_close(db);
        db = nullptr;
    }
    return status;
}

// The open connection for path, replacing one left from an earlier path or a parent process.
int32_t ConnectionFor(const std::string& path, sqlite3*& db) {
    if (current.db != nullptr && current.owner != getpid()) {
        inheritedConnections().push_back(current.db);
        current = Connection{};
    }
    if (current.db != nullptr && current.path != path) {
        sqlite3_close(current.db);
        current = Connection{};
    }
    if (current.db == nullptr) {
        int32_t status = OpenDatabase(path, current.db);
        if (status != RegistryStatus::success) {
            return status;
        }
        current.path = path;
        current.owner = getpid();
    }
    db = current.db;
    return RegistryStatus::success;
}

}  // namespace

std::string RegistryStore::DatabasePath() {
    if (const char* path = getenv("VELTO_REGISTRY"); path != nullptr && *path != '\0') {
        return path;
    }
    std::filesystem::path config;
    // A relative XDG_CONFIG_HOME is not valid and is ignored, as the XDG rules say.
    if (const char* xdg = getenv("XDG_CONFIG_HOME"); xdg != nullptr && xdg[0] == '/') {
        config = xdg;
    } else {
        config = std::filesystem::path(HomeFolder()) / ".config";
    }
    return (config / "velto" / "registry.sqlite").string();
}

int32_t RegistryStore::Transact(const std::string& path, Access access,
                                const std::function<int32_t(sqlite3*)>& work) {
    std::unique_lock<std::mutex> lock(storeMutex);
    WaitForOtherOuter(lock);
    if (OuterIsMine()) {
        return TransactInsideOuter(path, work);
    }
    sqlite3* db = nullptr;
    int32_t status = ConnectionFor(path, db);
    if (status != RegistryStatus::success) {
        return status;
    }
    if (!sqlite3_get_autocommit(db)) {
        ExecuteSql(db, "ROLLBACK");
    }
    // A deferred transaction that reads and then writes cannot wait for the other program's
    // lock (SQLite reports "database is locked" at once), so writers lock before reading.
    int rc = ExecuteSql(db, access == Access::write ? "BEGIN IMMEDIATE" : "BEGIN");
    if (rc != SQLITE_OK) {
        return StatusFromSqlite(rc);
    }
    status = work(db);
    if (status == RegistryStatus::success) {
        rc = ExecuteSql(db, "COMMIT");
        status = StatusFromSqlite(rc);
    }
    if (status != RegistryStatus::success && !sqlite3_get_autocommit(db)) {
        ExecuteSql(db, "ROLLBACK");
    }
    return status;
}

int32_t RegistryStore::TransactInsideOuter(const std::string& path,
                                           const std::function<int32_t(sqlite3*)>& work) {
    // The outer transaction holds this store's connection; another store cannot be opened
    // without ending it.
    if (path != outer.path || current.db == nullptr) {
        return RegistryStatus::invalidParameter;
    }
    sqlite3* db = current.db;
    int rc = ExecuteSql(db, "SAVEPOINT registry_call");
    if (rc != SQLITE_OK) {
        return StatusFromSqlite(rc);
    }
    int32_t status = work(db);
    if (status != RegistryStatus::success) {
        // This call changes nothing; what the calls before it did stays.
        ExecuteSql(db, "ROLLBACK TO registry_call");
    }
    rc = ExecuteSql(db, "RELEASE registry_call");
    if (status == RegistryStatus::success) {
        status = StatusFromSqlite(rc);
    }
    return status;
}

int32_t RegistryStore::BeginOuter(const std::string& path) {
    std::unique_lock<std::mutex> lock(storeMutex);
    WaitForOtherOuter(lock);
    if (OuterIsMine()) {
        return RegistryStatus::accessDenied;
    }
    sqlite3* db = nullptr;
    int32_t status = ConnectionFor(path, db);
    if (status == RegistryStatus::success) {
        if (!sqlite3_get_autocommit(db)) {
            ExecuteSql(db, "ROLLBACK");
        }
        status = StatusFromSqlite(ExecuteSql(db, "BEGIN IMMEDIATE"));
    }
    if (status != RegistryStatus::success) {
        return status;
    }
    outer.open = true;
    outer.path = path;
    outer.thread = std::this_thread::get_id();
    outer.owner = getpid();
    return RegistryStatus::success;
}

int32_t RegistryStore::EndOuter(bool commit) {
    std::lock_guard<std::mutex> lock(storeMutex);
    if (!OuterIsMine()) {
        return RegistryStatus::invalidHandle;
    }
    int32_t status = RegistryStatus::success;
    if (current.db != nullptr && !sqlite3_get_autocommit(current.db)) {
        status = StatusFromSqlite(ExecuteSql(current.db, commit ? "COMMIT" : "ROLLBACK"));
        if (status != RegistryStatus::success) {
            ExecuteSql(current.db, "ROLLBACK");
        }
    }
    outer = OuterTransaction{};
    outerEnded.notify_all();
    return status;
}

int32_t RegistryStore::StatusFromSqlite(int rc) {
    switch (rc & 0xff) {
        case SQLITE_OK:
        case SQLITE_ROW:
        case SQLITE_DONE:
            return RegistryStatus::success;
        case SQLITE_CANTOPEN:
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_AUTH:
            return RegistryStatus::accessDenied;
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            return RegistryStatus::badDatabase;
        case SQLITE_TOOBIG:
            return RegistryStatus::invalidParameter;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return RegistryStatus::busy;
        default:
            return RegistryStatus::ioFailed;
    }
}
