#pragma once

// Reading and writing values of the program's settings key straight in the store, behind the
// settings classes' back, for the tests of those classes and of their users.
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "platform/registry/RegistryKey.h"

namespace test {

inline const std::string kProductKey = "SoftWare\\Pendrax\\Velto";

// A stored value: its type and bytes.
struct Stored {
    uint32_t type;
    std::string bytes;
    bool operator==(const Stored&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Stored& stored) {
    out << "type " << stored.type << " bytes";
    for (unsigned char c : stored.bytes) {
        out << ' ' << static_cast<int>(c);
    }
    return out;
}

// The 4 little-endian bytes of a number value.
inline std::string Dword(int32_t value) {
    auto bits = static_cast<uint32_t>(value);
    return {static_cast<char>(bits), static_cast<char>(bits >> 8), static_cast<char>(bits >> 16),
            static_cast<char>(bits >> 24)};
}

// The key of a section ("" is the product key itself).
inline std::string KeyOf(const std::string& section) {
    return section.empty() ? kProductKey : kProductKey + "\\" + section;
}

inline std::optional<Stored> Lookup(const std::string& section, const std::string& name) {
    RegistryKey key;
    if (RegistryKey::Open(RegistryRoot::currentUser, KeyOf(section), key) !=
        RegistryStatus::success) {
        return std::nullopt;
    }
    uint32_t type = 0;
    uint32_t size = 0;
    if (key.QueryValue(name, &type, nullptr, &size) != RegistryStatus::success) {
        return std::nullopt;
    }
    std::string bytes(size, '\0');
    key.QueryValue(name, nullptr, bytes.data(), &size);
    return Stored{type, bytes};
}

inline void Store(const std::string& section, const std::string& name, const Stored& value) {
    RegistryKey key;
    ASSERT_EQ(RegistryKey::Create(RegistryRoot::currentUser, KeyOf(section), key),
              RegistryStatus::success);
    ASSERT_EQ(key.SetValue(name, value.type, value.bytes.data(),
                           static_cast<uint32_t>(value.bytes.size())),
              RegistryStatus::success);
}

}  // namespace test
