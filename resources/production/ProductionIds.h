#pragma once

// The production program's own dialog, control and string ids, by name. Ids that code in
// common/ uses are in resources/common/CommonIds.h.
#include <cstdint>

namespace dravon_ids {

// The warning beside a knife counter that has reached its limit.
inline constexpr int32_t kIconWarning = 144;

}  // namespace dravon_ids
