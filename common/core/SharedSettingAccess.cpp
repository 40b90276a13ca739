/*
 * Turns each shared setting declaration into one registry read or write, taking section, name and,
 * for reads, the default from the declaration. The numbered families first build the value name
 * from the number.
 */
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

std::string ReadSetting(const SharedNumberedStringSetting& setting, int32_t number) {
    std::string name = setting.namePrefix + std::to_string(number);
    // Number 1 of kPortDevice reads "PortDevice1" with the default "/dev/ttyS0"; subtracting in 64
    // bits keeps the lowest int32 number from overflowing.
    std::string defaultValue = setting.defaultPrefix + std::to_string(int64_t{number} - 1);
    return ReadRegistryString(defaultValue, name, setting.section);
}

void WriteSetting(const SharedNumberedStringSetting& setting, int32_t number,
                  const std::string& value) {
    WriteRegistryString(value, setting.namePrefix + std::to_string(number), setting.section);
}

std::string SettingName(const SharedNumberedIntSetting& setting, int32_t number) {
    // Number 3 of kKnifeCountKm gives "Count3_km"; reading and writing both build the name here,
    // so they reach the same value.
    return setting.prefix + std::to_string(number) + setting.suffix;
}

int32_t ReadSetting(const SharedNumberedIntSetting& setting, int32_t number) {
    // Number 3 of kKnifeOfPen defaults to 3, while number 3 of kKnifeCountKm defaults to 0.
    return ReadRegistryInt(setting.defaultIsNumber ? number : setting.defaultValue,
                           SettingName(setting, number), setting.section);
}

void WriteSetting(const SharedNumberedIntSetting& setting, int32_t number, int32_t value) {
    WriteRegistryInt(value, SettingName(setting, number), setting.section);
}
