#pragma once

// Numbers in plotter commands and in the plotter definition file are always written with a
// decimal point, whatever locale the user's desktop sets for the program: a table does not
// read "12,500" as twelve and a half.
#include <cstddef>
#include <cstdint>
#include <string>

// printf-style formatting in the "C" locale, cut to fit maxLength characters. A format the
// caller builds from outside text must have been checked to hold one conversion and nothing
// that reads further arguments.
std::string FormatInCLocale(size_t maxLength, const char* format, ...)
    __attribute__((format(printf, 2, 3)));

// The C library's decimal conversion of the leading part of text, read in the "C" locale:
// leading blanks and a sign are accepted, the first character that does not fit ends the
// number, no digits give 0.
double ParseLeadingDouble(const std::string& text);
// The same for integers; a number beyond the 32-bit range gives the nearest limit.
int32_t ParseLeadingInt(const std::string& text);
