#pragma once

// How names and attribute values of "PlotterMenu.xml" are read. Numbers: see
// CommandTemplateNumbers.h (ParseLeadingInt, ParseLeadingDouble).
#include <string>
#include <string_view>

// Element and attribute names are compared without regard to letter case.
bool NamesMatch(std::string_view a, std::string_view b);

// A flag: an empty value is true; otherwise true when it begins with one of "tTyY1".
bool AttributeToBool(const std::string& value);

// A text of a command language: a value of at least two characters that begins and ends with
// '"' loses that one pair of quotes, so a template can keep leading or trailing blanks.
std::string UnquoteLanguageText(const std::string& value);
