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
// The editor's own number of the length field's message. The length field itself shows
// common_ids::kStrInvalidCoordinateFormat (same text), since the production program uses 1057
// for another message.
inline constexpr uint32_t kStrInvalidCoordinateFormat = 1057;

}  // namespace editor_ids
