// The table's replies: any line parses without harm; a number scanned is the number its text
// says; an edge-sensor reply that parses has a good status and its five numbers, written
// back in the reply's form, parse to the same five.
//
// Input: one reply line as the table might send it.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "production/core/TableReply.h"
#include "tests/fuzz/support/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string line(reinterpret_cast<const char*>(data), size);

    std::string_view rest = line;
    int32_t value = 0;
    if (ScanInt32(rest, value)) {
        const size_t used = line.size() - rest.size();
        fuzz::Require(used > 0 && line.substr(used) == rest, "the rest follows the number");
        fuzz::Require(std::strtoll(line.substr(0, used).c_str(), nullptr, 10) == value,
                      "the number is the one its text says");
    } else {
        fuzz::Require(rest == line, "a failed scan leaves the text");
    }

    std::array<int32_t, 5> numbers{};
    if (ParseEdgeSensorReply(line, numbers)) {
        fuzz::Require(numbers[4] <= 3, "a reply that parses has a good status");
        std::string written;
        for (size_t i = 0; i < numbers.size(); ++i) {
            written += (i > 0 ? " ," : "") + std::to_string(numbers[i]);
        }
        std::array<int32_t, 5> again{};
        fuzz::Require(ParseEdgeSensorReply(written, again) && again == numbers,
                      "the numbers written back parse to themselves");
    }
    return 0;
}
