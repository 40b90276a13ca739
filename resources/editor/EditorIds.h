#pragma once

// The job editor's own dialog, control and string ids, by name. Ids that code in common/
// uses are in resources/common/CommonIds.h.
#include <cstdint>

namespace editor_ids {

// Drawing import: the import command's and the readers' messages.
inline constexpr uint32_t kStrUnknownError = 1054;  // "Unknown error: %d"
inline constexpr uint32_t kStrErrorReading = 1062;  // "Error reading " and a double quote
inline constexpr uint32_t kStrErrorAllocatingImporter = 1160;
inline constexpr uint32_t kStrPhotoshopImport = 1161;
inline constexpr uint32_t kStrNotImplementedYet = 1162;
inline constexpr uint32_t kStrUnknownFileFormat = 1163;
inline constexpr uint32_t kStrBinaryDxfNotSupported = 1164;
inline constexpr uint32_t kStrCoordinateOutOfRange = 1165;

}  // namespace editor_ids
