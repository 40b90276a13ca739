// The production program's reading of a clipboard text: any bytes read without harm; a status
// is what follows a "jtq" in any case at the start of the trimmed text, never longer than the
// text, with no blank at either end.
//
// Input: a clipboard text.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "production/core/feeder/JtqInterface.h"
#include "tests/fuzz/support/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::optional<std::string> status = JtqInterface::StatusOfText(text);
    if (!status) {
        return 0;
    }
    fuzz::Require(status->size() + 3 <= text.size(), "the status is part of the text");
    fuzz::Require(text.find(*status) != std::string::npos, "the status is taken from the text");
    if (!status->empty()) {
        fuzz::Require(status->front() != ' ' && status->back() != ' ', "the status is trimmed");
    }
    return 0;
}
