/*
 * Ties the store's outer transaction to an object's lifetime, so that each successful BeginOuter
 * gets one EndOuter.
 */
#include "platform/registry/RegistryTransaction.h"

#include "platform/registry/RegistryCodes.h"
#include "platform/registry/RegistryStore.h"

RegistryTransaction::RegistryTransaction()
    : beginStatus_(RegistryStore::BeginOuter(RegistryStore::DatabasePath())) {
    open_ = beginStatus_ == RegistryStatus::success;
}

RegistryTransaction::~RegistryTransaction() {
    if (open_) {
        RegistryStore::EndOuter(false);
    }
}

int32_t RegistryTransaction::Commit() {
    if (!open_) {
        return beginStatus_;
    }
    // Cleared first, so the destructor does not end it again even when the commit fails.
    open_ = false;
    return RegistryStore::EndOuter(true);
}
