#pragma once

// The kerning pairs of one font, read on first use.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/fonts/GlyphOutline.h"

class Font;

class KerningTable {
public:
    // The amount (font units) of the first pair of the font's list with these two characters,
    // else 0. The first call reads the list; when it cannot be had the table holds no pairs.
    int32_t GetKerning(const Font& font, uint8_t first, uint8_t second);
    // Forgets the pairs; the next call reads them again.
    void Clear();
    // The number of pairs, -1 before they are read.
    int32_t PairCount() const { return count_; }

private:
    std::vector<KerningPair> pairs_;
    // The first pair of each character pair, so that a long text looks each up at once.
    std::unordered_map<uint16_t, int32_t> firstAmount_;
    int32_t count_ = -1;
};
