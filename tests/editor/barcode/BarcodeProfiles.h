#pragma once

// Profiles as the capture writes them, rendered from a code's text: bars one unit (narrow) or
// three units (wide) wide, a wider gap after each character, white paper around the code, 12
// images along it each overlapping the next by half its width, with a little noise.
#include <cstdint>
#include <string>
#include <vector>

#include "editor/barcode/Code39.h"

namespace barcodetest {

struct ProfileLayout {
    int32_t cols = 640;
    int32_t images = 12;
    int32_t unit = 8;        // pixels of a narrow element
    int32_t gap = 40;        // pixels between characters
    int32_t quietZone = 40;  // white before the code
    int32_t noise = 8;       // each value moves by up to this much either way
    int32_t dark = 235;
    int32_t light = 12;
};

// The darkness along the whole printed strip.
inline std::vector<int32_t> RenderStrip(const std::string& text, const ProfileLayout& layout) {
    const auto length = static_cast<size_t>(layout.cols / 2 * (layout.images + 1));
    std::vector<int32_t> strip(length, layout.light);
    size_t at = static_cast<size_t>(layout.quietZone);
    for (char c : text) {
        const std::string pattern = Code39Pattern(c);
        for (size_t e = 0; e < 9; ++e) {
            const auto width =
                static_cast<size_t>(pattern[e] == 'w' ? 3 * layout.unit : layout.unit);
            for (size_t i = at; i < at + width && i < length; ++i) {
                strip[i] = e % 2 == 0 ? layout.dark : layout.light;
            }
            at += width;
        }
        at += static_cast<size_t>(layout.gap);
    }
    uint32_t seed = 12345;
    for (int32_t& value : strip) {
        seed = seed * 1103515245u + 12345u;
        const auto spread =
            static_cast<int32_t>((seed >> 16) % static_cast<uint32_t>(2 * layout.noise + 1));
        value = std::max(0, std::min(255, value + spread - layout.noise));
    }
    return strip;
}

// Image i starts half an image width after image i - 1.
inline std::vector<std::vector<int32_t>> RenderProfiles(const std::string& text,
                                                        const ProfileLayout& layout = {}) {
    const std::vector<int32_t> strip = RenderStrip(text, layout);
    std::vector<std::vector<int32_t>> rows;
    for (int32_t i = 0; i < layout.images; ++i) {
        const auto begin = strip.begin() + static_cast<std::ptrdiff_t>(i) * (layout.cols / 2);
        rows.emplace_back(begin, begin + layout.cols);
    }
    return rows;
}

}  // namespace barcodetest
