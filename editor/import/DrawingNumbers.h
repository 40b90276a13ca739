#pragma once

// Numbers of a drawing file (DXF values, EPS operands), read the way the C library's atoi and
// atof read them in the "C" locale, whatever locale the user's desktop has: leading blanks are
// skipped and reading stops at the first character that does not fit. Integers saturate at the
// int32 limits instead of wrapping.
#include <cstdint>
#include <string_view>

// A group code or an integer value: a text that is no number gives 0.
int32_t ParseDrawingInt(std::string_view text);

// A real value: a text that is no number gives 0; a value beyond the double range gives an
// infinity, as atof does.
double ParseDrawingReal(std::string_view text);
