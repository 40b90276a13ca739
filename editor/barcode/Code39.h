#pragma once

// The Code 39 symbology as the barcodes on printed jobs use it: 44 characters, each nine
// elements (bars and spaces alternating from a bar, three of them wide) and the gap to the
// next character, written 'n' (narrow) and 'w' (wide).
#include <string>
#include <string_view>

// The ten-letter pattern of the character (the gap appended as 'w'), empty for a character
// outside the table.
std::string Code39Pattern(char character);

// The character of a pattern of nine letters (the gap 'w' is appended) or ten, compared
// without regard to case; 0 when no character has it, or for any other length.
char Code39Char(std::string_view pattern);

// The check digits the job codes carry: the sum of the character codes modulo 1000, as three
// digits.
std::string BarcodeChecksum(std::string_view text);
