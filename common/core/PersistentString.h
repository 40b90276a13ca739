#pragma once

// A text setting, stored as a string value with its terminating NUL.
#include <cstdint>
#include <string>

#include "common/core/PersistentObject.h"

class PersistentString : public PersistentObject {
public:
    // No store access yet: the default is used until the first GetValue.
    PersistentString(std::string defaultValue, std::string valueName, std::string section);
    // Writes the value when it is marked for writing; a failure here is silent.
    ~PersistentString() override;

    // Loads at the first use; also copies the text to *copyOut when given.
    std::string GetValue(std::string* copyOut = nullptr);
    // Returns the previous text. The new text is kept even if the store holds another one.
    // With saveNow it is written at once and a failure throws CNotSupportedException*;
    // otherwise it is written at destruction.
    std::string SetValue(const std::string& newValue, bool saveNow = false);

    // Reads the stored bytes whatever their type, up to the first NUL; an empty stored value
    // leaves the text as it is.
    int32_t Read(RegistryKey& key) override;
    int32_t Write(RegistryKey& key) override;

private:
    std::string value_;
};
