#pragma once

// The loader controller's status line as the feeder controller reads it: fixed columns of
// decimal numbers, five status words whose binary digits are the loader's inputs, outputs and
// cycle states, then the roll-back scale, the cycle time and the total cycles.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace jtq {

// Bits 0 to 10 of each status word.
constexpr size_t kBitsPerWord = 11;
constexpr int32_t kWordLimit = 1 << kBitsPerWord;
using StatusBits = std::array<std::array<uint8_t, kBitsPerWord>, 5>;

// The number in columns first to last (counted from 1) of the reply: leading blanks skipped,
// an optional sign, the digits up to the first character that cannot continue the number. A
// field without a number, or beyond the end of the reply, reads 0.
int32_t ReadStatusField(std::string_view reply, size_t first, size_t last);

// The status line in what has come from the loader since the poll: the text up to the first
// line end (CR or LF) that follows some text. Line ends before any text are the tail of an
// earlier line; what follows the line belongs to no poll. Nothing while no line is complete.
std::optional<std::string_view> CompleteStatusLine(std::string_view received);

struct StatusReply {
    std::array<std::string, 5> words;  // columns 1-4, 5-8, 9-12, 13-16, 17-20 as they came
    int32_t scaleField = 0;            // columns 21-26: the roll-back scale plus 6
    int32_t cycleTime = 0;             // columns 27-32, seconds
    int32_t totalCyclesSecond = 0;     // columns 33-38
    int32_t totalCyclesFirst = 0;      // columns 39-44
};
StatusReply CutStatusReply(std::string_view reply);

enum class DecodeResult {
    kOk,
    kNoCommunication,  // word 4 reads 0: the bits keep their values
    kWordOutOfRange,   // a word of 2048 or more, or below 0: the words before it are decoded
};

// Sets noCommunication (word 4 reads 0) and, unless it is set, the bits of all five words.
// A word out of range stops the decoding: no bit of it is set, later words stay clear.
DecodeResult DecodeStatusWords(const std::array<std::string, 5>& words, StatusBits& bits,
                               bool& noCommunication);

}  // namespace jtq
