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
// The file list's column heads.
constexpr uint32_t kStringColumnName = 61550;      // "Name"
constexpr uint32_t kStringColumnSize = 61551;      // "Size"
constexpr uint32_t kStringColumnType = 61552;      // "Type"
constexpr uint32_t kStringColumnModified = 61553;  // "Date Modified"

// Range checks of dialog fields (DDV_MinMaxInt, DDV_MinMaxDouble): the two limits are "%d" or
// "%s" (a number already formatted).
constexpr uint32_t kStringEnterIntegerBetween = 61518;  // "Please enter an integer between ..."
constexpr uint32_t kStringEnterNumberBetween = 61519;   // "Please enter a number between ..."
// Documents. "Untitled" keeps the number the programs know it by.
constexpr uint32_t kStringUntitled = 61443;              // "Untitled"
constexpr uint32_t kStringAskToSave = 61520;             // "Save changes to %s?"
constexpr uint32_t kStringUnexpectedFileFormat = 61521;  // "Unexpected file format."
constexpr uint32_t kStringFailedToOpenDocument = 61522;  // "The document could not be opened."
constexpr uint32_t kStringFailedToSaveDocument = 61523;  // "The document could not be saved."
constexpr uint32_t kStringAllFilesFilter = 61528;        // "All files (*.*)"

// A command that failed with an exception: "%s" is what the exception says.
constexpr uint32_t kStringCommandFailed = 61524;    // "The command could not be completed..."
constexpr uint32_t kStringOutOfMemory = 61525;      // "There is not enough memory."
constexpr uint32_t kStringNotSupported = 61526;     // "This operation is not supported."
constexpr uint32_t kStringUnexpectedError = 61527;  // "An unexpected error occurred."

// File errors by CFileException cause (genericException + cause − 1); "%s" is the file.
constexpr uint32_t kStringFileErrorFirst = 61530;  // genericException
constexpr uint32_t kStringFileErrorLast = 61543;   // endOfFile

// What a file error's cause is, alone (CFileException cause 0 "none" to 14 "endOfFile"): the
// text shown under "Error reading" and the like.
constexpr uint32_t kStringFileCauseFirst = 61560;  // none
constexpr uint32_t kStringFileCauseLast = 61574;   // endOfFile

const std::vector<StringEntry>& FrameworkStringTable();

}  // namespace ui
