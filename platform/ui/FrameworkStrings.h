#pragma once

// The framework's own texts, in the same four languages as the programs' tables. Their ids lie
// far above the programs' own.
#include <cstdint>
#include <vector>

#include "platform/ui/ResourceRegistry.h"

namespace ui {

constexpr uint32_t kStringEnterInteger = 61500;  // "Please enter an integer."
constexpr uint32_t kStringEnterNumber = 61501;   // "Please enter a number."

const std::vector<StringEntry>& FrameworkStringTable();

}  // namespace ui
