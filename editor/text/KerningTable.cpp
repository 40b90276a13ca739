/*
 * Looks up the kerning amount of a character pair in a map filled from the font on first use. The
 * table does not notice a change of font, so Clear must come before asking about another one.
 */
#include "editor/text/KerningTable.h"

#include <new>

#include "platform/fonts/Font.h"

namespace {

// The first character takes the high byte: 0x41 and 0x56 give 0x4156.
uint16_t KeyOf(uint8_t first, uint8_t second) {
    return static_cast<uint16_t>((first << 8) | second);
}

}  // namespace

int32_t KerningTable::GetKerning(const Font& font, uint8_t first, uint8_t second) {
    if (count_ < 0) {
        try {
            pairs_ = font.GetKerningPairs();
            for (const KerningPair& pair : pairs_) {
                // emplace keeps an existing entry, so the first of duplicate pairs wins.
                firstAmount_.emplace(KeyOf(pair.first, pair.second), pair.amount);
            }
        } catch (const std::bad_alloc&) {
            pairs_.clear();
            firstAmount_.clear();
        }
        count_ = static_cast<int32_t>(pairs_.size());
    }
    const auto found = firstAmount_.find(KeyOf(first, second));
    return found != firstAmount_.end() ? found->second : 0;
}

void KerningTable::Clear() {
    pairs_.clear();
    firstAmount_.clear();
    count_ = -1;
}
