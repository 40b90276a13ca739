#pragma once

// Comparing names without regard to letter case. Only the ASCII letters A-Z and a-z are
// folded; every other byte (UTF-8 sequences included) must match exactly, whatever the
// locale.
#include <string_view>

// True when a and b have the same length and differ at most in the case of ASCII letters.
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

// True when text begins with start, compared as EqualsIgnoringCase does.
bool StartsWithIgnoringCase(std::string_view text, std::string_view start);

// True when text ends with end, compared as EqualsIgnoringCase does.
bool EndsWithIgnoringCase(std::string_view text, std::string_view end);
