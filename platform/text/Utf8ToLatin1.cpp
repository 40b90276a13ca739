#include "platform/text/Utf8ToLatin1.h"

#include <cstdint>

namespace {

constexpr char kReplacement = '_';

// Length of the UTF-8 sequence a lead byte starts, 0 for a byte that cannot start one.
int sequenceLength(unsigned char lead) {
    if (lead < 0x80) {
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        return 2;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        return 4;
    }
    return 0;
}

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

}  // namespace

std::string Utf8ToLatin1(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) {
        unsigned char lead = static_cast<unsigned char>(utf8[i]);
        int length = sequenceLength(lead);
        bool complete = length > 0 && i + length <= utf8.size();
        for (int k = 1; complete && k < length; ++k) {
            complete = isContinuation(static_cast<unsigned char>(utf8[i + k]));
        }
        if (!complete) {
            // A stray or cut byte: replace it alone and resynchronise at the next byte.
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        if (length == 1) {
            out.push_back(static_cast<char>(lead));
        } else if (length == 2) {
            // Two-byte sequences from C2 80 to C3 BF are exactly U+0080 to U+00FF.
            uint32_t code =
                ((lead & 0x1Fu) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu);
            out.push_back(code <= 0xFF ? static_cast<char>(code) : kReplacement);
        } else {
            out.push_back(kReplacement);
        }
        i += length;
    }
    return out;
}
