/*
 * Implements keys and values of the settings store as rows of two SQLite tables, registry_keys and
 * registry_values. An open key holds only the database path, a row id and whether it may write; it
 * keeps no statement or connection. Opening walks the path name by name from a root row to find
 * that id, and the value and enumeration calls then go through OnThisKey, which checks the handle
 * and the row before running their SQL. Database work is passed as a function to
 * RegistryStore::Transact, and SQLite results are turned into RegistryStatus codes.
 */
#include "platform/registry/RegistryKey.h"

#include <sqlite3.h>

#include <cstring>
#include <utility>
#include <vector>

#include "platform/registry/RegistryStore.h"
#include "platform/registry/SqliteStatement.h"

namespace {

using Access = RegistryStore::Access;

int32_t Status(int rc) {
    return RegistryStore::StatusFromSqlite(rc);
}

const char* RootName(RegistryRoot root) {
    return root == RegistryRoot::classesRoot ? "HKEY_CLASSES_ROOT" : "HKEY_CURRENT_USER";
}

// A RegistryRoot can hold numbers other than its two enumerators, and RootName maps whatever is
// not classesRoot to the current user. Callers therefore check the root here before they use it.
bool IsKnownRoot(RegistryRoot root) {
    return root == RegistryRoot::classesRoot || root == RegistryRoot::currentUser;
}

// Splits "a\b\c" into its names. An empty path gives no names; an empty name anywhere
// ("\a", "a\\b", "a\") makes the path invalid.
bool SplitPath(const std::string& path, std::vector<std::string>& names) {
    names.clear();
    if (path.empty()) {
        return true;
    }
    size_t start = 0;
    while (true) {
        size_t end = path.find('\\', start);
        // For "a\" the second round starts at 2, the length of the path, where substr still works
        // and gives an empty name, so the path is refused. When the result is false, names may
        // already hold the names before the bad one.
        std::string name = path.substr(start, end == std::string::npos ? end : end - start);
        if (name.empty()) {
            return false;
        }
        names.push_back(std::move(name));
        if (end == std::string::npos) {
            return true;
        }
        start = end + 1;
    }
}

// Looks up the child key of parent named name: success, fileNotFound or a store failure.
int32_t FindChild(sqlite3* db, int64_t parent, const std::string& name, int64_t& id) {
    SqliteStatement query(db, "SELECT id FROM registry_keys WHERE parent = ?1 AND name = ?2");
    query.BindInt(1, parent);
    query.BindText(2, name);
    int rc = query.Step();
    // A row means found and SQLITE_DONE means the query ran but matched nothing; other codes are
    // failures. id is written only when the child is found.
    if (rc == SQLITE_ROW) {
        id = query.ColumnInt(0);
        return RegistryStatus::success;
    }
    return rc == SQLITE_DONE ? RegistryStatus::fileNotFound : Status(rc);
}

int32_t AddChild(sqlite3* db, int64_t parent, const std::string& name, int64_t& id) {
    SqliteStatement insert(db, "INSERT INTO registry_keys (parent, name) VALUES (?1, ?2)");
    insert.BindInt(1, parent);
    insert.BindText(2, name);
    int rc = insert.Step();
    if (rc != SQLITE_DONE) {
        return Status(rc);
    }
    // This is the row of the latest insert on this connection, so it must be read before another
    // insert runs there.
    id = sqlite3_last_insert_rowid(db);
    return RegistryStatus::success;
}

int32_t FindRoot(sqlite3* db, RegistryRoot root, int64_t& id) {
    // Root rows are the ones whose parent is 0.
    int32_t status = FindChild(db, 0, RootName(root), id);
    // The roots are made with the store; a store without them is not one of ours.
    return status == RegistryStatus::fileNotFound ? RegistryStatus::badDatabase : status;
}

// Walks (and with create, extends) the key tree from root along names.
int32_t ResolvePath(sqlite3* db, RegistryRoot root, const std::vector<std::string>& names,
                    bool create, int64_t& id) {
    int32_t status = FindRoot(db, root, id);
    for (size_t i = 0; status == RegistryStatus::success && i < names.size(); ++i) {
        // id moves down one level per round, and the parent is kept aside because a missing child
        // has to be added under it. With create and the path "a\b" where only a exists, a is
        // found, b is not, and AddChild replaces fileNotFound with its own status so that the walk
        // goes on. No names at all leave id at the root.
        int64_t parent = id;
        status = FindChild(db, parent, names[i], id);
        if (status == RegistryStatus::fileNotFound && create) {
            status = AddChild(db, parent, names[i], id);
        }
    }
    return status;
}

int32_t CheckKeyExists(sqlite3* db, int64_t id) {
    SqliteStatement query(db, "SELECT 1 FROM registry_keys WHERE id = ?1");
    query.BindInt(1, id);
    int rc = query.Step();
    if (rc == SQLITE_ROW) {
        return RegistryStatus::success;
    }
    // An open key is not told when its row is removed, so a missing row is how the deletion is
    // noticed.
    return rc == SQLITE_DONE ? RegistryStatus::keyDeleted : Status(rc);
}

int32_t HasSubKeys(sqlite3* db, int64_t id, bool& has) {
    SqliteStatement query(db, "SELECT 1 FROM registry_keys WHERE parent = ?1 LIMIT 1");
    query.BindInt(1, id);
    int rc = query.Step();
    // has is also false when the query fails, so the status must be looked at first.
    has = rc == SQLITE_ROW;
    return rc == SQLITE_ROW || rc == SQLITE_DONE ? RegistryStatus::success : Status(rc);
}

// Removes the values and then the key row itself. Subkeys are not looked at: the caller must have
// made sure there are none, or their rows would keep a parent that is gone.
int32_t RemoveKey(sqlite3* db, int64_t id) {
    SqliteStatement values(db, "DELETE FROM registry_values WHERE key = ?1");
    values.BindInt(1, id);
    int rc = values.Step();
    if (rc != SQLITE_DONE) {
        return Status(rc);
    }
    SqliteStatement key(db, "DELETE FROM registry_keys WHERE id = ?1");
    key.BindInt(1, id);
    rc = key.Step();
    return rc == SQLITE_DONE ? RegistryStatus::success : Status(rc);
}

}  // namespace

// The source is left with id 0 and no write access, the same values that Close sets.
RegistryKey::RegistryKey(RegistryKey&& other) noexcept
    : database_(std::move(other.database_)),
      id_(std::exchange(other.id_, 0)),
      writable_(std::exchange(other.writable_, false)) {}

RegistryKey& RegistryKey::operator=(RegistryKey&& other) noexcept {
    // Moving a string onto itself leaves its content unspecified, so a key assigned to itself must
    // keep its path untouched.
    if (this != &other) {
        database_ = std::move(other.database_);
        id_ = std::exchange(other.id_, 0);
        writable_ = std::exchange(other.writable_, false);
    }
    return *this;
}

int32_t RegistryKey::Open(RegistryRoot root, const std::string& path, RegistryKey& key) {
    return OpenOrCreate(root, path, false, key);
}

int32_t RegistryKey::Create(RegistryRoot root, const std::string& path, RegistryKey& key) {
    return OpenOrCreate(root, path, true, key);
}

int32_t RegistryKey::OpenOrCreate(RegistryRoot root, const std::string& path, bool create,
                                  RegistryKey& key) {
    // The key is closed before anything can fail, so a failed call never leaves it on its former
    // row. The invalidHandle that Close gives for a key that was not open is of no interest here.
    key.Close();
    std::vector<std::string> names;
    if (!IsKnownRoot(root) || !SplitPath(path, names)) {
        return RegistryStatus::invalidParameter;
    }
    std::string database = RegistryStore::DatabasePath();
    int64_t id = 0;
    int32_t status = RegistryStore::Transact(
        database, create ? Access::write : Access::read,
        [&](sqlite3* db) { return ResolvePath(db, root, names, create, id); });
    if (status == RegistryStatus::success) {
        // The path is kept with the id because the id means something only in that database;
        // OnThisKey goes back to the same one.
        key.database_ = std::move(database);
        key.id_ = id;
        // Only Create gives a key that may write. One from Open gets accessDenied from SetValue
        // and DeleteValue.
        key.writable_ = create;
    }
    return status;
}

int32_t RegistryKey::Delete(RegistryRoot root, const std::string& path) {
    std::vector<std::string> names;
    // An empty path names the root itself, which Open accepts but which must not be deleted.
    if (!IsKnownRoot(root) || !SplitPath(path, names) || names.empty()) {
        return RegistryStatus::invalidParameter;
    }
    // Lookup, subkey check and removal share one Transact call; split up, a subkey could be added
    // between the check and the removal. The first status other than success skips the later steps
    // and is returned.
    return RegistryStore::Transact(RegistryStore::DatabasePath(), Access::write, [&](sqlite3* db) {
        int64_t id = 0;
        int32_t status = ResolvePath(db, root, names, false, id);
        bool hasSubKeys = false;
        if (status == RegistryStatus::success) {
            status = HasSubKeys(db, id, hasSubKeys);
        }
        if (status == RegistryStatus::success && hasSubKeys) {
            status = RegistryStatus::accessDenied;
        }
        return status == RegistryStatus::success ? RemoveKey(db, id) : status;
    });
}

int32_t RegistryKey::Close() {
    if (!IsOpen()) {
        return RegistryStatus::invalidHandle;
    }
    database_.clear();
    id_ = 0;
    writable_ = false;
    return RegistryStatus::success;
}

int32_t RegistryKey::QueryValue(const std::string& name, uint32_t* type, void* data,
                                uint32_t* size) const {
    if (!IsOpen()) {
        return RegistryStatus::invalidHandle;
    }
    // Without size the capacity of the buffer is unknown. With data null the call only reports the
    // type and, if size is given, the length.
    if (data != nullptr && size == nullptr) {
        return RegistryStatus::invalidParameter;
    }
    uint32_t storedType = 0;
    std::string bytes;
    int32_t status = OnThisKey(false, [&](sqlite3* db) {
        SqliteStatement query(
            db, "SELECT type, data FROM registry_values WHERE key = ?1 AND name = ?2");
        query.BindInt(1, id_);
        query.BindText(2, name);
        int rc = query.Step();
        if (rc != SQLITE_ROW) {
            return rc == SQLITE_DONE ? RegistryStatus::fileNotFound : Status(rc);
        }
        storedType = static_cast<uint32_t>(query.ColumnInt(0));
        bytes = query.ColumnBlob(1);
        return RegistryStatus::success;
    });
    // The caller's variables are written only after this point, so a missing value or a store
    // failure leaves them as they were.
    if (status != RegistryStatus::success) {
        return status;
    }
    if (type != nullptr) {
        *type = storedType;
    }
    uint32_t needed = static_cast<uint32_t>(bytes.size());
    // For 10 stored bytes and *size 4, *size becomes 10 and data stays untouched, so the caller
    // can retry with a larger buffer. The type has already been delivered by then.
    if (data != nullptr && *size < needed) {
        *size = needed;
        return RegistryStatus::moreData;
    }
    if (data != nullptr && needed > 0) {
        std::memcpy(data, bytes.data(), needed);
    }
    if (size != nullptr) {
        *size = needed;
    }
    return RegistryStatus::success;
}

int32_t RegistryKey::SetValue(const std::string& name, uint32_t type, const void* data,
                              uint32_t size) {
    // A null pointer with size 0 is accepted and stores an empty value.
    if (data == nullptr && size != 0) {
        return RegistryStatus::invalidParameter;
    }
    return OnThisKey(true, [&](sqlite3* db) {
        // Replacing keeps the row, so the name keeps its first spelling and its place.
        SqliteStatement upsert(db,
                               "INSERT INTO registry_values (key, name, type, data)"
                               " VALUES (?1, ?2, ?3, ?4) ON CONFLICT (key, name)"
                               " DO UPDATE SET type = excluded.type, data = excluded.data");
        upsert.BindInt(1, id_);
        upsert.BindText(2, name);
        upsert.BindInt(3, type);
        upsert.BindBlob(4, data, size);
        int rc = upsert.Step();
        return rc == SQLITE_DONE ? RegistryStatus::success : Status(rc);
    });
}

int32_t RegistryKey::DeleteValue(const std::string& name) {
    return OnThisKey(true, [&](sqlite3* db) {
        SqliteStatement remove(db, "DELETE FROM registry_values WHERE key = ?1 AND name = ?2");
        remove.BindInt(1, id_);
        remove.BindText(2, name);
        int rc = remove.Step();
        if (rc != SQLITE_DONE) {
            return Status(rc);
        }
        // A DELETE that matches no row also ends with SQLITE_DONE, so the count of changed rows
        // tells whether the value existed.
        return sqlite3_changes(db) > 0 ? RegistryStatus::success : RegistryStatus::fileNotFound;
    });
}

// Callers count index up from 0 until noMoreItems. Each call runs a new query, so changes in
// between shift the positions: with a, b and c, deleting a after index 0 makes index 1 give c and
// skips b.
int32_t RegistryKey::EnumSubKey(uint32_t index, std::string& name) const {
    return OnThisKey(false, [&](sqlite3* db) {
        SqliteStatement query(db,
                              "SELECT name FROM registry_keys WHERE parent = ?1"
                              " ORDER BY name, id LIMIT 1 OFFSET ?2");
        query.BindInt(1, id_);
        query.BindInt(2, index);
        int rc = query.Step();
        if (rc != SQLITE_ROW) {
            return rc == SQLITE_DONE ? RegistryStatus::noMoreItems : Status(rc);
        }
        name = query.ColumnText(0);
        return RegistryStatus::success;
    });
}

int32_t RegistryKey::EnumValue(uint32_t index, std::string& name, uint32_t* type,
                               std::string* data) const {
    // Values come in row order, not by name. SetValue updates an existing row in place, so
    // changing a value during an enumeration does not move it, while deleting one shifts those
    // after it.
    return OnThisKey(false, [&](sqlite3* db) {
        SqliteStatement query(db,
                              "SELECT name, type, data FROM registry_values WHERE key = ?1"
                              " ORDER BY rowid LIMIT 1 OFFSET ?2");
        query.BindInt(1, id_);
        query.BindInt(2, index);
        int rc = query.Step();
        if (rc != SQLITE_ROW) {
            return rc == SQLITE_DONE ? RegistryStatus::noMoreItems : Status(rc);
        }
        name = query.ColumnText(0);
        if (type != nullptr) {
            *type = static_cast<uint32_t>(query.ColumnInt(1));
        }
        if (data != nullptr) {
            *data = query.ColumnBlob(2);
        }
        return RegistryStatus::success;
    });
}

int32_t RegistryKey::OnThisKey(bool write, const std::function<int32_t(sqlite3*)>& body) const {
    // The handle and the write permission are settled before the database is touched.
    if (!IsOpen()) {
        return RegistryStatus::invalidHandle;
    }
    if (write && !writable_) {
        return RegistryStatus::accessDenied;
    }
    return RegistryStore::Transact(database_, write ? Access::write : Access::read,
                                   [&](sqlite3* db) {
                                       // The row is checked in the same Transact call as the body.
                                       // Without this check SetValue could store values under a
                                       // key that has been deleted, and a read would report
                                       // fileNotFound or noMoreItems instead of keyDeleted.
                                       int32_t exists = CheckKeyExists(db, id_);
                                       return exists == RegistryStatus::success ? body(db) : exists;
                                   });
}
