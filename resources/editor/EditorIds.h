#pragma once

// The job editor's own dialog, control and string ids, by name. Ids that code in common/
// uses are in resources/common/CommonIds.h.
#include <cstdint>

namespace editor_ids {}  // namespace editor_ids
