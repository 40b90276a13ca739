#pragma once

// One program setting backed by one value of the settings store.
//
// An object is built with the setting's default, read at its first use and written back when
// it is destroyed if the value was missing, could not be read, or was set since. So the first
// run of a dialog creates every setting it reads, with its default. Objects are meant to live
// on the stack for one dialog or command.
#include <cstdint>
#include <string>

class RegistryKey;

class PersistentObject {
public:
    PersistentObject(std::string valueName, std::string section);
    virtual ~PersistentObject() = default;
    PersistentObject(const PersistentObject&) = delete;
    PersistentObject& operator=(const PersistentObject&) = delete;

    // Reads the value from an open key into the object; the store's status.
    virtual int32_t Read(RegistryKey& key) = 0;
    // Writes the object's value into an open key; the store's status.
    virtual int32_t Write(RegistryKey& key) = 0;
    // Reads the value once per object. A missing key or value is no error: the object keeps
    // its value and stays marked for writing.
    virtual void Load();
    // Writes the value now, creating missing keys; false when that failed.
    virtual bool Save();

protected:
    // Marks a value that was just set: it is written back, a later first read does not replace
    // it, and with saveNow it is written at once (CNotSupportedException when that fails).
    void ValueWasSet(bool saveNow);

    // The settings key path, followed by "\" and the section unless that is empty.
    std::string KeyPath() const;

    bool changed_ = true;  // the value must be written back
    std::string valueName_;
    bool loaded_ = false;  // Load has run, or the value was set and must not be replaced
    std::string section_;
};
