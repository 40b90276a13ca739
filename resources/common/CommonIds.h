#pragma once

// Ids of the strings that code shared by both programs shows. Every id here has the same text
// in the job editor's and in the production program's string table, so shared code never shows
// the other program's text for its number.
#include <cstdint>

namespace common_ids {

// Caption of the progress window while the travel order of a job is optimised.
inline constexpr uint32_t kStrOptimizingProductionOrder = 1150;

// Spool file writing.
inline constexpr uint32_t kStrSpoolNoTempDirectory = 1400;
inline constexpr uint32_t kStrSpoolCannotCreate = 1401;
inline constexpr uint32_t kStrSpoolWriteError = 1402;

}  // namespace common_ids
