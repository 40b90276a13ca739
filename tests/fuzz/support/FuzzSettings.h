#pragma once

// A settings-store section filled from a fuzzer's input, and read back whole, for the
// targets of the settings readers. The store is the fuzz process's own (FuzzEnvironment).
//
// Values: a count byte (modulo 25), then per value a name (made by the target from the
// input), a type byte (0 and 4 DWORD, 1 string, 2 binary, 3 any tag as a uint32) and the data:
// a length byte below 200 gives four bytes, any other (byte - 200) modulo 9 bytes.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/registry/RegistryKey.h"
#include "tests/fuzz/support/FuzzCheck.h"
#include "tests/fuzz/support/FuzzEnvironment.h"
#include "tests/fuzz/support/FuzzInput.h"

namespace fuzz {

struct StoredValue {
    std::string name;
    uint32_t type = 0;
    std::string data;

    bool operator==(const StoredValue&) const = default;
};

// Every value of the key, in storing order; none when the key is missing.
inline std::vector<StoredValue> ReadSection(const std::string& keyPath) {
    std::vector<StoredValue> values;
    RegistryKey key;
    if (RegistryKey::Open(RegistryRoot::currentUser, keyPath, key) != RegistryStatus::success) {
        return values;
    }
    StoredValue value;
    for (uint32_t i = 0;
         key.EnumValue(i, value.name, &value.type, &value.data) == RegistryStatus::success; ++i) {
        values.push_back(value);
    }
    return values;
}

// Empties the key and stores the values the input describes.
inline void FillSection(const std::string& keyPath, FuzzInput& in,
                        const std::function<std::string(FuzzInput&)>& makeName) {
    ScratchFolder();
    RegistryKey::Delete(RegistryRoot::currentUser, keyPath);
    RegistryKey key;
    Require(RegistryKey::Create(RegistryRoot::currentUser, keyPath, key) == RegistryStatus::success,
            "the fuzz process's settings store can be written");
    static constexpr uint32_t kTypes[] = {RegistryType::dword, RegistryType::string,
                                          RegistryType::binary, 0, RegistryType::dword};
    const int count = in.Byte() % 25;
    for (int i = 0; i < count && !in.Empty(); ++i) {
        const std::string name = makeName(in);
        const uint8_t typeChoice = in.Byte() % 5;
        const uint32_t type = typeChoice == 3 ? in.U32() : kTypes[typeChoice];
        const uint8_t length = in.Byte();
        const std::string data = in.Bytes(length < 200 ? 4 : (length - 200) % 9);
        key.SetValue(name, type, data.data(), static_cast<uint32_t>(data.size()));
    }
}

}  // namespace fuzz
