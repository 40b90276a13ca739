/*
 * Connects an integer to the load and save steps of PersistentObject, which open the key and call
 * Read or Write here. The number passes through a four-byte array built by shifts, so the stored
 * form does not depend on the machine's byte order.
 */
#include "common/core/PersistentInt.h"

#include <utility>

#include "platform/registry/RegistryKey.h"

namespace {

// For example, 258 becomes the bytes 2, 1, 0, 0.
void ToLittleEndian(int32_t value, uint8_t (&bytes)[4]) {
    auto bits = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) {
        bytes[i] = static_cast<uint8_t>(bits >> (8 * i));
    }
}

int32_t FromLittleEndian(const uint8_t (&bytes)[4]) {
    uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) {
        bits |= static_cast<uint32_t>(bytes[i]) << (8 * i);
    }
    return static_cast<int32_t>(bits);
}

}  // namespace

PersistentInt::PersistentInt(int32_t defaultValue, std::string valueName, std::string section)
    : PersistentObject(std::move(valueName), std::move(section)), value_(defaultValue) {}

// Saving must happen here: once the base destructor runs, this class's Write can no longer be
// reached.
PersistentInt::~PersistentInt() {
    if (changed_) {
        Save();
    }
}

int32_t PersistentInt::GetValue(int32_t* copyOut) {
    Load();
    if (copyOut != nullptr) {
        *copyOut = value_;
    }
    return value_;
}

int32_t PersistentInt::SetValue(int32_t newValue, bool saveNow) {
    // Nothing is loaded here, so before the first GetValue this is the constructor's default, not
    // the stored value.
    int32_t previous = value_;
    value_ = newValue;
    ValueWasSet(saveNow);
    return previous;
}

int32_t PersistentInt::Read(RegistryKey& key) {
    // A shorter stored value only overwrites the leading bytes, as a 4-byte read buffer would.
    uint8_t bytes[4];
    // With the value 256 and a single stored byte 5, the result is 261.
    ToLittleEndian(value_, bytes);
    uint32_t size = sizeof bytes;
    uint32_t type = 0;
    int32_t status = key.QueryValue(valueName_, &type, bytes, &size);
    if (status == RegistryStatus::success) {
        value_ = FromLittleEndian(bytes);
        storedAsNumber_ = type == RegistryType::dword && size == sizeof bytes;
    }
    return status;
}

int32_t PersistentInt::Write(RegistryKey& key) {
    uint8_t bytes[4];
    ToLittleEndian(value_, bytes);
    return key.SetValue(valueName_, RegistryType::dword, bytes, sizeof bytes);
}
