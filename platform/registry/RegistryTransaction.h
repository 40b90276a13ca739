#pragma once

// One write transaction over several calls of the settings store: what the calls write while
// the object lives reaches the store at once at Commit, or not at all. The other program
// cannot write in between (it waits up to the store's busy timeout), so values read and
// written inside one transaction see no foreign change half-way. Each call inside still
// succeeds or fails on its own. Only the thread that made the object may use the store while
// it lives; other threads wait.
#include <cstdint>

class RegistryTransaction {
public:
    // Begins on the store of RegistryStore::DatabasePath().
    RegistryTransaction();
    // Rolls back unless committed.
    ~RegistryTransaction();
    RegistryTransaction(const RegistryTransaction&) = delete;
    RegistryTransaction& operator=(const RegistryTransaction&) = delete;

    // Whether the transaction began; otherwise the calls run one by one as usual.
    bool IsOpen() const { return open_; }
    // The status of the begin.
    int32_t BeginStatus() const { return beginStatus_; }
    // Makes the writes permanent; the store's status. A transaction that did not begin
    // commits nothing and returns its begin status.
    int32_t Commit();

private:
    bool open_ = false;
    int32_t beginStatus_ = 0;
};
