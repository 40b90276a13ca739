#pragma once

// The editor's four working folders (jobs, imported drawings, tool files, production option
// files) each have a current folder that follows the user and a default folder chosen in the
// file-location settings. The apply mode `ApplyDefault` of section `Directory` says when the
// defaults replace the current folders: 0 only when the settings are confirmed, 1 also at
// program start, 2 also before every file access.
#include <cstdint>

// Copies every default folder into its current folder when the apply mode is at least level
// (a missing default counts as the program folder).
void ApplyDefaultDirectories(int32_t level);
