/*
 * Carries a setting between the object and the store. Load and Save open the key, leave the
 * conversion to the derived Read and Write, and use changed_ to tell a derived destructor whether
 * to save.
 */
#include "common/core/PersistentObject.h"

#include <utility>

#include "common/core/RegistrySettings.h"
#include "platform/registry/RegistryKey.h"
#include "platform/ui/Exceptions.h"

PersistentObject::PersistentObject(std::string valueName, std::string section)
    : valueName_(std::move(valueName)), section_(std::move(section)) {}

// Built anew for each access, so an object loaded before the settings path changes is saved under
// the new one.
std::string PersistentObject::KeyPath() const {
    std::string path = GetSettingsKeyPath();
    if (!section_.empty()) {
        path += "\\" + section_;
    }
    return path;
}

void PersistentObject::Load() {
    if (loaded_) {
        return;
    }
    RegistryKey key;
    if (RegistryKey::Open(RegistryRoot::currentUser, KeyPath(), key) == RegistryStatus::success) {
        if (Read(key) == RegistryStatus::success) {
            changed_ = false;
        }
        key.Close();
    }
    // Set after a failure too, so the store is tried only once.
    loaded_ = true;
}

bool PersistentObject::Save() {
    RegistryKey key;
    if (RegistryKey::Create(RegistryRoot::currentUser, KeyPath(), key) != RegistryStatus::success) {
        return false;
    }
    int32_t status = Write(key);
    key.Close();
    if (status != RegistryStatus::success) {
        return false;
    }
    changed_ = false;
    return true;
}

void PersistentObject::ValueWasSet(bool saveNow) {
    changed_ = true;
    // A later GetValue must return what was set here, not what an older run stored.
    loaded_ = true;
    // A failed Save leaves changed_ set, so the derived destructor tries again.
    if (saveNow && !Save()) {
        throw new CNotSupportedException;
    }
}
