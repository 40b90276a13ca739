#pragma once

// The strings that code shared by both programs shows, in English, German, Spanish and French.
// Both programs' string tables hold them, so each id means the same in either program.
#include <vector>

#include "platform/ui/ResourceRegistry.h"

namespace resources {

const std::vector<ui::StringEntry>& CommonStringTable();

// A program's own entries followed by the shared ones, in id order.
std::vector<ui::StringEntry> WithCommonStrings(std::vector<ui::StringEntry> programStrings);

}  // namespace resources
