#pragma once

// The production program's own dialog, control and string ids, by name. Ids that code in
// common/ uses are in resources/common/CommonIds.h.
#include <cstdint>

namespace dravon_ids {}  // namespace dravon_ids
