#pragma once

// The framework's own texts, in the same four languages as the programs' tables. Their ids lie
// far above the programs' own.
#include <cstdint>
#include <vector>

#include "platform/ui/ResourceRegistry.h"

namespace ui {

constexpr uint32_t kStringEnterInteger = 61500;  // "Please enter an integer."
constexpr uint32_t kStringEnterNumber = 61501;   // "Please enter a number."

// The buttons of message boxes.
constexpr uint32_t kStringButtonOk = 61502;      // "OK"
constexpr uint32_t kStringButtonCancel = 61503;  // "Cancel"
constexpr uint32_t kStringButtonAbort = 61504;   // "&Abort"
constexpr uint32_t kStringButtonRetry = 61505;   // "&Retry"
constexpr uint32_t kStringButtonIgnore = 61506;  // "&Ignore"
constexpr uint32_t kStringButtonYes = 61507;     // "&Yes"
constexpr uint32_t kStringButtonNo = 61508;      // "&No"

// File dialogs. The two questions hold "%s" where the path goes.
constexpr uint32_t kStringOpenTitle = 61509;        // "Open"
constexpr uint32_t kStringSaveAsTitle = 61510;      // "Save As"
constexpr uint32_t kStringReplaceQuestion = 61511;  // "%s already exists. ..."
constexpr uint32_t kStringFileNotFound = 61512;     // "%s\nFile not found. ..."
constexpr uint32_t kStringLookIn = 61513;           // "Look &in:"
constexpr uint32_t kStringFileNameLabel = 61514;    // "File &name:"
constexpr uint32_t kStringFileTypeLabel = 61515;    // "Files of &type:"
constexpr uint32_t kStringOpenButton = 61516;       // "&Open"
constexpr uint32_t kStringSaveButton = 61517;       // "&Save"

// Range checks of dialog fields (DDV_MinMaxInt, DDV_MinMaxDouble): the two limits are "%d" or
// "%s" (a number already formatted).
constexpr uint32_t kStringEnterIntegerBetween = 61518;  // "Please enter an integer between ..."
constexpr uint32_t kStringEnterNumberBetween = 61519;   // "Please enter a number between ..."

const std::vector<StringEntry>& FrameworkStringTable();

}  // namespace ui
