#pragma once

// The small template language that turns up to four numbers into one plotter command.
//
//   "%%"                   one '%'
//   "%" flags "f" (or "F")  the next value, as printf formats it with "%" flags "f"
//   "%" flags "d" (or "D")  the next value rounded half away from zero, as "%" flags "d"
//   "%n" (or "%N")         CR LF
//   "%" number "c" (or "C") the character with that code (low 8 bits); no number gives nothing
//
// Blanks after '%' are skipped and blanks before the letter dropped, so "% d" is "%d". The
// text between '%' and the letter may hold only printf's flags, width and precision, in that
// order ("-+ #0", digits, "."): templates come from a file the user edits, and nothing in one
// may make the formatter read an argument it was not given. A '%' whose flags hold anything
// else ("%*d", "%ld", "%s") is plain text. A '%' followed by text without any of the letters
// d, f, c, n is dropped and the text kept; a '%' at the very end is dropped. The values are
// used in order; a fifth 'd' or 'f' placeholder produces nothing. Each placeholder produces at
// most kPlaceholderOutputLimit characters.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

inline constexpr size_t kPlaceholderOutputLimit = 99;

std::string FormatCommandTemplate(std::string_view commandTemplate,
                                  const std::array<double, 4>& values);
// The same, appended to out (a buffer the caller keeps, so a command needs no allocation).
void AppendCommandTemplate(std::string& out, std::string_view commandTemplate,
                           const std::array<double, 4>& values);
