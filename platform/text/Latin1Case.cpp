/*
 * Folds bytes by arithmetic alone, so no locale takes part.
 */
#include "platform/text/Latin1Case.h"

#include <algorithm>

unsigned char FoldLatin1Case(char c) {
    auto u = static_cast<unsigned char>(c);
    // Adding 0x20 turns 0xC4 into 0xE4; 0xD7 is left out because it is no letter.
    if ((u >= 'A' && u <= 'Z') || (u >= 0xC0 && u <= 0xDE && u != 0xD7)) {
        return static_cast<unsigned char>(u + 0x20);
    }
    return u;
}

bool EqualIgnoringLatin1Case(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return FoldLatin1Case(x) == FoldLatin1Case(y);
           });
}
