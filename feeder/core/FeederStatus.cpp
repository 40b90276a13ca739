/*
 * Turns the loader's reply into numbers and single bits: CompleteStatusLine finds a whole line in
 * the received bytes, CutStatusReply slices it by fixed columns, and DecodeStatusWords splits the
 * status words. Both of the latter read numbers through ReadStatusField, so a column missing from
 * a short reply counts as 0.
 */
#include "feeder/core/FeederStatus.h"

namespace jtq {

int32_t ReadStatusField(std::string_view reply, size_t first, size_t last) {
    if (first < 1 || first > reply.size()) {
        return 0;
    }
    // Both ends are included: columns 21 to 26 start at offset 20 and take 6 characters, fewer
    // when the reply ends earlier.
    std::string_view field = reply.substr(first - 1, last - first + 1);
    size_t at = 0;
    while (at < field.size() && field[at] == ' ') {
        ++at;
    }
    bool negative = false;
    if (at < field.size() && (field[at] == '-' || field[at] == '+')) {
        negative = field[at] == '-';
        ++at;
    }
    int64_t value = 0;
    while (at < field.size() && field[at] >= '0' && field[at] <= '9') {
        value = value * 10 + (field[at] - '0');  // at most six digits: no overflow
        ++at;
    }
    return static_cast<int32_t>(negative ? -value : value);
}

std::optional<std::string_view> CompleteStatusLine(std::string_view received) {
    const size_t start = received.find_first_not_of("\r\n");
    if (start == std::string_view::npos) {
        return std::nullopt;
    }
    const size_t end = received.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
        return std::nullopt;
    }
    return received.substr(start, end - start);
}

StatusReply CutStatusReply(std::string_view reply) {
    StatusReply cut;
    for (size_t word = 0; word < cut.words.size(); ++word) {
        const size_t first = word * 4;
        if (first < reply.size()) {
            cut.words[word] = std::string(reply.substr(first, 4));
        }
    }
    cut.scaleField = ReadStatusField(reply, 21, 26);
    cut.cycleTime = ReadStatusField(reply, 27, 32);
    cut.totalCyclesSecond = ReadStatusField(reply, 33, 38);
    cut.totalCyclesFirst = ReadStatusField(reply, 39, 44);
    return cut;
}

DecodeResult DecodeStatusWords(const std::array<std::string, 5>& words, StatusBits& bits,
                               bool& noCommunication) {
    std::array<int32_t, 5> values{};
    for (size_t i = 0; i < words.size(); ++i) {
        values[i] = ReadStatusField(words[i], 1, words[i].size());
    }
    // An empty reply reads 0 here as well, so silence and a word 4 of zero give the same result.
    noCommunication = values[3] == 0;
    if (noCommunication) {
        return DecodeResult::kNoCommunication;
    }
    for (auto& word : bits) {
        word.fill(0);
    }
    for (size_t i = 0; i < values.size(); ++i) {
        int32_t value = values[i];
        if (value < 0 || value >= kWordLimit) {
            return DecodeResult::kWordOutOfRange;
        }
        for (size_t bit = 0; bit < kBitsPerWord; ++bit) {
            // The lowest binary digit is bit 0: a word of 5 sets bits 0 and 2.
            bits[i][bit] = static_cast<uint8_t>(value & 1);
            value >>= 1;
        }
    }
    return DecodeResult::kOk;
}

}  // namespace jtq
