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

}  // namespace ui
