#pragma once

// The system carries text as 8-bit Latin-1, as the original did; resources are written in
// UTF-8 and converted once, when they are installed.
#include <string>
#include <string_view>

namespace ui {

// Converts UTF-8 to Latin-1. A character Latin-1 cannot hold, and a byte that is not valid
// UTF-8, becomes "_".
std::string Utf8ToLatin1(std::string_view utf8);

}  // namespace ui
