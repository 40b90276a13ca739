#pragma once

// The type list of a file dialog, written as the programs write it: description and pattern
// list alternate, separated by "|", patterns separated by ";", the whole ended by "||":
//     "Tool files (*.tool)|*.tool|All files (*.*)|*.*||"
#include <string>
#include <vector>

#include "platform/ui/CommonDialogs.h"

namespace ui {

// The entries in order. The list ends at an empty description or pattern list (the "||"), or
// at the end of the text; a description without patterns there is dropped. Blanks around
// patterns are removed.
std::vector<FileFilterEntry> ParseFileFilter(const std::string& filter);

// Whether a file of that name shows under the filter: one of its patterns matches the name,
// "*" standing for any run of characters and "?" for one, letters compared without regard to
// case, as the dialogs of the system the programs came from show them ("PLAN.DXF" shows under
// "*.dxf"). "*.*" shows every file, also one without a dot.
bool FileFilterShows(const FileFilterEntry& entry, const std::string& fileName);

}  // namespace ui
