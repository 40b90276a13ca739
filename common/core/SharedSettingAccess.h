#pragma once

// One-shot reads and writes of a shared setting, with the default of its declaration.
#include <cstdint>
#include <string>

#include "common/core/PersistentInt.h"
#include "common/core/PersistentString.h"
#include "common/core/SharedSettings.h"

int32_t ReadSetting(const SharedIntSetting& setting);
std::string ReadSetting(const SharedStringSetting& setting);
void WriteSetting(const SharedIntSetting& setting, int32_t value);
void WriteSetting(const SharedStringSetting& setting, const std::string& value);

// A settings object for the setting, with the default of its declaration.
inline PersistentInt PersistentSetting(const SharedIntSetting& setting) {
    return PersistentInt(setting.defaultValue, setting.name, setting.section);
}
inline PersistentString PersistentSetting(const SharedStringSetting& setting) {
    return PersistentString(setting.defaultValue, setting.name, setting.section);
}
