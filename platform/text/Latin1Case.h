#pragma once

// Letter case of the 8-bit (Latin-1) text the system carries.
#include <string_view>

// ASCII letters and the accented capitals C0-DE (except the multiplication sign) fold to
// their lower-case forms; every other byte stays as it is.
unsigned char FoldLatin1Case(char c);

bool EqualIgnoringLatin1Case(std::string_view a, std::string_view b);
