#include "common/core/SharedSettingAccess.h"

#include "common/core/RegistrySettings.h"

int32_t ReadSetting(const SharedIntSetting& setting) {
    return ReadRegistryInt(setting.defaultValue, setting.name, setting.section);
}

std::string ReadSetting(const SharedStringSetting& setting) {
    return ReadRegistryString(setting.defaultValue, setting.name, setting.section);
}

void WriteSetting(const SharedIntSetting& setting, int32_t value) {
    WriteRegistryInt(value, setting.name, setting.section);
}

void WriteSetting(const SharedStringSetting& setting, const std::string& value) {
    WriteRegistryString(value, setting.name, setting.section);
}
