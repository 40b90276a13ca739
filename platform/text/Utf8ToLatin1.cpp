#include "platform/text/Utf8ToLatin1.h"

#include <cstdint>
#include <optional>

#include "platform/text/CodePage.h"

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

// The characters of the UTF-8 text, each mapped to its byte by toByte (none: "_"). Stray,
// cut and overlong sequences become "_" as well.
template <class ToByte>
std::string DecodeUtf8(std::string_view utf8, ToByte toByte) {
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
        uint32_t code = 0;
        if (length == 1) {
            code = lead;
        } else if (length == 2) {
            code = ((lead & 0x1Fu) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu);
        } else if (length == 3) {
            code = ((lead & 0x0Fu) << 12) |
                   ((static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu) << 6) |
                   (static_cast<unsigned char>(utf8[i + 2]) & 0x3Fu);
            // An overlong form stands for nothing.
            code = code < 0x800 ? 0xFFFF : code;
        } else {
            code = 0xFFFF;  // beyond the Basic Multilingual Plane: no single byte holds it
        }
        const std::optional<uint8_t> byte = toByte(code);
        out.push_back(byte ? static_cast<char>(*byte) : kReplacement);
        i += length;
    }
    return out;
}

}  // namespace

std::string Utf8ToLatin1(std::string_view utf8) {
    return DecodeUtf8(utf8, [](uint32_t code) -> std::optional<uint8_t> {
        if (code <= 0xFF) {
            return static_cast<uint8_t>(code);
        }
        return std::nullopt;
    });
}

std::string Utf8ToCodePage(std::string_view utf8) {
    return DecodeUtf8(utf8, [](uint32_t code) { return CodePageByteOf(code); });
}
