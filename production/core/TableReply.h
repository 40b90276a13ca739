#pragma once

// Numbers in what the table sends back and in the production program's own commands. The
// table is outside this system and a line can be garbled, so nothing here trusts the text:
// a number must be whole and fit 32 bits, or it is no number.
#include <array>
#include <cstdint>
#include <string_view>

// Reads one decimal number at the front of text, as C's "%d" does: blanks first, then an
// optional sign and at least one digit. On success text is left behind the number. A number
// beyond the 32-bit range counts as no number; text is then left as it was.
bool ScanInt32(std::string_view& text, int32_t& value);

// The edge sensor's answer line: five numbers, each but the first after optional blanks and a
// comma ("%d ,%d ,%d ,%d ,%d"); text behind the fifth does not matter. The first two are the
// crossing's x and y in table units, the fifth the sensor's status. False, numbers
// unspecified, for a line that does not hold five numbers or whose status is above 3.
bool ParseEdgeSensorReply(std::string_view line, std::array<int32_t, 5>& numbers);
