#pragma once

// The installed TrueType font families, one entry per family and pass, from fontconfig's
// cache (no font file is opened).
#include <string>
#include <vector>

#include "platform/fonts/LogFont.h"

struct FontFamily {
    LogFont logFont;  // face name = family, character set of the pass, weight 400
    std::string fullName;
    std::string style;
    std::string script;
};

// Pass kAnsiCharset: the families whose faces map Unicode or Latin characters; pass
// kSymbolCharset: those with a symbol map. Sorted by family name.
std::vector<FontFamily> EnumerateFontFamilies(uint8_t charSet);
