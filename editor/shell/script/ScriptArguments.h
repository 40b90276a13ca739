#pragma once

// How the commands of a command script read their argument text: trimming, number lists,
// lengths in the current unit, word fields found by counting separators, and keywords known by
// their first letters. Numbers are read the same whatever the desktop's locale.
#include <cstdint>
#include <string_view>

namespace script_arguments {

// The white space a script line and its fields are trimmed of.
inline constexpr std::string_view kWhiteSpace = " \t\r\n\v\f";
// The separator sets of word fields: the comma alone, or any of comma, blank and tab.
inline constexpr std::string_view kComma = ",";
inline constexpr std::string_view kCommaOrBlank = ", \t";

std::string_view TrimLeft(std::string_view text);
std::string_view Trim(std::string_view text);

// Reads up to wanted numbers from the start of text into values: a number, then a comma right
// after it (no white space before it), optional white space, the next number. Decimal
// floating-point numbers (optional sign, digits, point and fraction, exponent). Returns how
// many were read. A number must end at a comma, white space or the end of the text; -1, with
// the offending item in malformed when given, when one is not wholly a number (text glued to
// it, a number too large for a double, or no number after a comma while more are wanted).
int32_t ReadNumbers(std::string_view text, int32_t wanted, double* values,
                    std::string_view* malformed = nullptr);
// The same with decimal integers (optional sign, digits) that fit int32.
int32_t ReadCounts(std::string_view text, int32_t wanted, int32_t* values,
                   std::string_view* malformed = nullptr);

// A length in the current unit (millimetres or inches) in micrometres, the fraction dropped.
// False when it does not fit int32.
bool LengthToMicrometres(double length, int32_t& um);
// value × factor with the fraction dropped; false when not finite or beyond int32.
bool ScaledToInt32(double value, double factor, int32_t& out);

// Skips count separators: each time, the first character of the set in the remaining text,
// which may not be its first character and must have a character after it; the text after
// it, leading white space removed, remains. False when one is missing.
bool SkipSeparators(std::string_view text, int32_t count, std::string_view separators,
                    std::string_view& rest);

// The character at index in capitals, or 0 beyond the end.
char UpperAt(std::string_view word, size_t index);
// Whether the two texts are equal without regard to case.
bool EqualsNoCase(std::string_view a, std::string_view b);
// The unit words of SystemUnits and SystemImportUnits: millimetres when the text begins with
// "mm" in any case or is shorter than two characters, else inches.
bool IsMillimetreWord(std::string_view text);
// The point type a LineTo word names: Arc 7, BEzier 6, Bow 1, Corner 2, TAngent 8, TrueType 4;
// anything else, or no word, a corner.
int32_t PointTypeOfWord(std::string_view word);

}  // namespace script_arguments
