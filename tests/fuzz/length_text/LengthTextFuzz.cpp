// Length parsing and formatting: any text parses or is refused without harm, and every
// length the program shows reads back (to the micrometre in millimetres, within the 2.54
// micrometres an inch text can carry in inches).
//
// Input: a flags byte (bit 0 inches, bit 1 with the unit), a length int32, then the text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "common/core/Units.h"
#include "tests/fuzz/support/FuzzCheck.h"
#include "tests/fuzz/support/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::FuzzInput in(data, size);
    const uint8_t flags = in.Byte();
    const int32_t um = in.I32();
    const std::string text = in.Rest();
    UseInches = (flags & 1) != 0;

    int32_t parsed = 0;
    ParseLengthText(text, parsed);

    const std::string shown = FormatLength(um, (flags & 2) != 0);
    int32_t back = 0;
    fuzz::Require(ParseLengthText(shown, back), "a length the program shows reads back");
    const int64_t error = std::llabs(static_cast<int64_t>(back) - um);
    fuzz::Require(UseInches ? error <= 2 : error == 0, "a shown length reads back as shown");

    fuzz::Require(RoundWorkAreaLimit(um) <= 0, "the work-area limit is never above zero");
    UseInches = false;
    return 0;
}
