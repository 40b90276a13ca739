#include "platform/text/CodePage.h"

#include <array>

namespace {

// 0x80 .. 0x9F of the Windows Latin code page; 0 where it assigns nothing.
constexpr std::array<uint16_t, 32> kCodePage80 = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

}  // namespace

uint32_t UnicodeOfCodePageByte(uint8_t byte) {
    if (byte >= 0x80 && byte <= 0x9F) {
        const uint16_t mapped = kCodePage80[byte - 0x80];
        return mapped != 0 ? mapped : byte;
    }
    return byte;
}

std::optional<uint8_t> CodePageByteOf(uint32_t unicode) {
    for (size_t i = 0; i < kCodePage80.size(); ++i) {
        if (kCodePage80[i] == unicode) {
            return static_cast<uint8_t>(0x80 + i);
        }
    }
    // The unassigned bytes stand for themselves; the other Latin-1 controls of 0x80 .. 0x9F
    // are the code page's characters above.
    if (unicode <= 0xFF && (unicode < 0x80 || unicode > 0x9F)) {
        return static_cast<uint8_t>(unicode);
    }
    if (unicode >= 0x80 && unicode <= 0x9F && kCodePage80[unicode - 0x80] == 0) {
        return static_cast<uint8_t>(unicode);
    }
    return std::nullopt;
}
