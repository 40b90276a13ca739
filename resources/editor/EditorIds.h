#pragma once

// The job editor's own dialog, control and string ids, by name. Ids that code in common/
// uses are in resources/common/CommonIds.h.
#include <cstdint>

namespace editor_ids {

// Removing a layer that still holds curves asks this for each such layer (name).
inline constexpr uint32_t kStrLayerContainsCurves = 1036;
// The tool editor's new-tool step asks for the name under this title and second line.
inline constexpr uint32_t kStrEnterToolName = 1039;
inline constexpr uint32_t kStrNewTool = 1040;
// A drawing reader's unexpected failure, with the number 9999 (a cause under kStrErrorReading).
inline constexpr uint32_t kStrUnknownError = 1054;
// The editor's own number of the length field's message. The length field itself shows
// common_ids::kStrInvalidCoordinateFormat (same text), since the production program uses 1057
// for another message.
inline constexpr uint32_t kStrInvalidCoordinateFormat = 1057;
// "Error reading " and a double quote: a file that could not be read follows, then a closing
// quote and, on the next line, the cause.
inline constexpr uint32_t kStrErrorReading = 1062;

// Drawing import: the import command's messages, and the causes the DXF reader gives under
// kStrErrorReading.
inline constexpr uint32_t kStrErrorAllocatingImporter = 1160;
inline constexpr uint32_t kStrPhotoshopImport = 1161;  // followed by kStrNotImplementedYet
inline constexpr uint32_t kStrNotImplementedYet = 1162;
inline constexpr uint32_t kStrUnknownFileFormat = 1163;
inline constexpr uint32_t kStrBinaryDxfNotSupported = 1164;
inline constexpr uint32_t kStrCoordinateOutOfRange = 1165;

// The Illustrator and EPS reader's messages (also for converted PostScript and traced
// bitmaps).
inline constexpr uint32_t kStrFormatError = 1053;  // "Format error in file"
inline constexpr uint32_t kStrFileNotFound = 1059;
inline constexpr uint32_t kStrOutOfMemory = 1166;
inline constexpr uint32_t kStrNotValidEps = 1167;

}  // namespace editor_ids
