/*
 * Keeps a text setting and converts it to and from stored bytes for PersistentObject's Load and
 * Save. Reading asks for the length first and then fetches the bytes.
 */
#include "common/core/PersistentString.h"

#include <utility>

#include "platform/registry/RegistryKey.h"

PersistentString::PersistentString(std::string defaultValue, std::string valueName,
                                   std::string section)
    : PersistentObject(std::move(valueName), std::move(section)), value_(std::move(defaultValue)) {}

PersistentString::~PersistentString() {
    if (changed_) {
        Save();
    }
}

std::string PersistentString::GetValue(std::string* copyOut) {
    Load();
    if (copyOut != nullptr) {
        *copyOut = value_;
    }
    return value_;
}

std::string PersistentString::SetValue(const std::string& newValue, bool saveNow) {
    std::string previous = value_;
    value_ = newValue;
    ValueWasSet(saveNow);
    return previous;
}

int32_t PersistentString::Read(RegistryKey& key) {
    uint32_t size = 0;
    int32_t status = key.QueryValue(valueName_, nullptr, nullptr, &size);
    // A stored value of no bytes returns success, so Load counts it as read and the default is not
    // written over it.
    if (status != RegistryStatus::success || size == 0) {
        return status;
    }
    std::string buffer(size, '\0');
    status = key.QueryValue(valueName_, nullptr, buffer.data(), &size);
    if (status != RegistryStatus::success) {
        return status;
    }
    buffer.resize(size);
    // Without a NUL, find returns npos and the whole buffer is kept.
    value_ = buffer.substr(0, buffer.find('\0'));
    return RegistryStatus::success;
}

int32_t PersistentString::Write(RegistryKey& key) {
    // The NUL is counted, so "abc" takes 4 bytes and an empty text 1; that one byte lets Read tell
    // an empty text from a value without bytes.
    return key.SetValue(valueName_, RegistryType::string, value_.c_str(),
                        static_cast<uint32_t>(value_.size() + 1));
}
