#pragma once

// The programs carry text as Latin-1; what leaves them for a terminal or a UTF-8 file is
// converted where it goes out.
#include <string>
#include <string_view>

// Converts Latin-1 to UTF-8: every byte is one character.
std::string Latin1ToUtf8(std::string_view latin1);
