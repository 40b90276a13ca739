#pragma once

// An open key of the settings store, and the calls on keys and their values.
//
// Key paths are names joined by "\" below one of the roots; an empty path is the root itself.
// Key and value names are compared without regard to (ASCII) case and keep the spelling they
// were first stored with. A value is a type tag and a string of bytes; the empty name is the
// key's default value. Every call returns a RegistryStatus and leaves the store unchanged
// when it fails.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/registry/RegistryCodes.h"

struct sqlite3;

class RegistryKey {
public:
    RegistryKey() = default;
    ~RegistryKey() = default;
    RegistryKey(RegistryKey&& other) noexcept;
    RegistryKey& operator=(RegistryKey&& other) noexcept;
    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;

    // Opens an existing key for reading; fileNotFound when it (or a parent) is missing.
    static int32_t Open(RegistryRoot root, const std::string& path, RegistryKey& key);
    // Opens a key for reading and writing, creating it and any missing parents.
    static int32_t Create(RegistryRoot root, const std::string& path, RegistryKey& key);
    // Deletes a key with its values. A key that still has subkeys is not deleted
    // (accessDenied), so one call never removes a whole branch; a root cannot be deleted.
    static int32_t Delete(RegistryRoot root, const std::string& path);

    bool IsOpen() const { return id_ != 0; }
    // Forgets the key; invalidHandle when it was not open.
    int32_t Close();

    // Win32-style query. type and data may be null. With data null, *size receives the stored
    // size. With a buffer smaller than the value, nothing is copied, *size receives the
    // needed size and the result is moreData. Otherwise the bytes are copied and *size set.
    int32_t QueryValue(const std::string& name, uint32_t* type, void* data, uint32_t* size) const;
    // Stores or replaces a value (invalidParameter when data is null but size is not 0).
    int32_t SetValue(const std::string& name, uint32_t type, const void* data, uint32_t size);
    int32_t DeleteValue(const std::string& name);

    // The index-th subkey name in case-blind name order; noMoreItems past the end.
    int32_t EnumSubKey(uint32_t index, std::string& name) const;
    // The index-th value in the order the values were first stored; noMoreItems past the end.
    int32_t EnumValue(uint32_t index, std::string& name, uint32_t* type = nullptr,
                      std::string* data = nullptr) const;

private:
    static int32_t OpenOrCreate(RegistryRoot root, const std::string& path, bool create,
                                RegistryKey& key);
    // Runs body in one transaction on this key: a closed handle, a read-only key asked to
    // write, and a key deleted meanwhile are refused before body runs.
    int32_t OnThisKey(bool write, const std::function<int32_t(sqlite3*)>& body) const;

    std::string database_;  // the store file the key was opened in
    int64_t id_ = 0;        // 0 while closed
    bool writable_ = false;
};
