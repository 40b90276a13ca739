#pragma once

// The per-user database behind the settings store. Both the editor and the production
// program use it at the same time, so every call is one transaction: writers take the write
// lock up front (BEGIN IMMEDIATE) and wait up to the busy timeout for the other program.
#include <cstdint>
#include <functional>
#include <string>

struct sqlite3;

class RegistryStore {
public:
    enum class Access { read, write };

    // The database of this user: $VELTO_REGISTRY when set, else
    // $XDG_CONFIG_HOME/velto/registry.sqlite (XDG_CONFIG_HOME defaulting to ~/.config).
    static std::string DatabasePath();

    // Runs work in one transaction on the database at path, opening (and creating) it first
    // when needed. The transaction is committed only when work returns success, so a failing
    // call changes nothing. Returns work's status or the store's own failure.
    static int32_t Transact(const std::string& path, Access access,
                            const std::function<int32_t(sqlite3*)>& work);

    // A transaction over several calls (see RegistryTransaction): from BeginOuter to EndOuter
    // every call of this thread on the store at path runs inside it, each in a savepoint of its
    // own; other threads wait. BeginOuter refuses a second one on the same thread
    // (accessDenied). EndOuter commits or rolls back and returns the commit's status; it must
    // follow every successful BeginOuter, on the same thread.
    static int32_t BeginOuter(const std::string& path);
    static int32_t EndOuter(bool commit);

    // The status a SQLite result code stands for.
    static int32_t StatusFromSqlite(int rc);

    // How long a call waits for the other program's write to finish.
    static constexpr int busyTimeoutMs = 10000;

private:
    static int32_t TransactInsideOuter(const std::string& path,
                                       const std::function<int32_t(sqlite3*)>& work);
};
