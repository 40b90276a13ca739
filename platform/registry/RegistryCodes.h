#pragma once

// The vocabulary of the settings store: its roots, value types and call results.
// Results and type numbers are the ones the settings code and the stored data rely on,
// so they must never be renumbered.
#include <cstdint>

// The separate trees of the store. Each is its own key tree; nothing is shared between them.
enum class RegistryRoot : int32_t {
    classesRoot = 0,  // file types and their commands
    currentUser = 1,  // this user's program settings
};

// Type tags stored with every value. The store keeps the bytes as given and never checks
// them against the tag; readers decide what to make of a tag they did not expect.
namespace RegistryType {
inline constexpr uint32_t string = 1;  // text with its terminating NUL
inline constexpr uint32_t binary = 3;  // raw bytes
inline constexpr uint32_t dword = 4;   // 32-bit number, 4 bytes little-endian
}  // namespace RegistryType

// Results of every store call. 0 is success; anything else says why nothing was done.
namespace RegistryStatus {
inline constexpr int32_t success = 0;
inline constexpr int32_t fileNotFound = 2;   // no such key or value
inline constexpr int32_t accessDenied = 5;   // read-only key, key with subkeys, store unwritable
inline constexpr int32_t invalidHandle = 6;  // the key is not open
inline constexpr int32_t invalidParameter = 87;  // malformed path or arguments
inline constexpr int32_t moreData = 234;         // the caller's buffer is too small
inline constexpr int32_t noMoreItems = 259;      // enumeration index past the end
inline constexpr int32_t badDatabase = 1009;     // the store file is damaged or not a store
inline constexpr int32_t ioFailed = 1016;        // reading or writing the store failed
inline constexpr int32_t keyDeleted = 1018;      // the open key was deleted meanwhile
inline constexpr int32_t busy = 170;  // NOLINT(readability-identifier-naming): held too long
}  // namespace RegistryStatus
