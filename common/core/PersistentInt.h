#pragma once

// A 32-bit integer setting, stored as a 4-byte little-endian number value.
#include <cstdint>
#include <string>

#include "common/core/PersistentObject.h"

class PersistentInt : public PersistentObject {
public:
    // No store access yet: the default is used until the first GetValue.
    PersistentInt(int32_t defaultValue, std::string valueName, std::string section);
    // Writes the value when it is marked for writing; a failure here is silent.
    ~PersistentInt() override;

    // Loads at the first use; also stores the value into *copyOut when given.
    int32_t GetValue(int32_t* copyOut = nullptr);
    // Returns the previous value. The new value is kept even if the store holds another one.
    // With saveNow it is written at once and a failure throws CNotSupportedException*;
    // otherwise it is written at destruction.
    int32_t SetValue(int32_t newValue, bool saveNow = false);

    // Reads the stored bytes into the value's 4 bytes whatever their type; a value longer
    // than 4 bytes fails (moreData) and so counts as absent.
    int32_t Read(RegistryKey& key) override;
    int32_t Write(RegistryKey& key) override;

    // After the first GetValue: true when the store held the value as a 4-byte number; false
    // when it was missing or held another type (text, bytes of another length).
    bool WasStoredAsNumber() const { return storedAsNumber_; }

private:
    int32_t value_;
    bool storedAsNumber_ = false;
};
