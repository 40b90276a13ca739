#pragma once

// One-shot reads and writes of a shared setting, with the default of its declaration.
#include <cstdint>
#include <string>

#include "common/core/SharedSettings.h"

int32_t ReadSetting(const SharedIntSetting& setting);
std::string ReadSetting(const SharedStringSetting& setting);
void WriteSetting(const SharedIntSetting& setting, int32_t value);
void WriteSetting(const SharedStringSetting& setting, const std::string& value);
// Value number of a numbered family (SharedSettings.h).
std::string ReadSetting(const SharedNumberedStringSetting& setting, int32_t number);
void WriteSetting(const SharedNumberedStringSetting& setting, int32_t number,
                  const std::string& value);
// Value number of a numbered integer family (SharedSettings.h).
std::string SettingName(const SharedNumberedIntSetting& setting, int32_t number);
int32_t ReadSetting(const SharedNumberedIntSetting& setting, int32_t number);
void WriteSetting(const SharedNumberedIntSetting& setting, int32_t number, int32_t value);
