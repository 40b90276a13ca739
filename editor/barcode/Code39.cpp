/*
 * Translates between characters and their Code 39 patterns of narrow and wide elements, and
 * computes the check digits of a job code. Both directions search the same table, so a changed
 * entry affects them alike.
 */
#include "editor/barcode/Code39.h"

#include <array>
#include <cstdio>

#include "common/core/TextCompare.h"

namespace {

// Bars and spaces alternate, beginning with a bar, and three of the nine elements are wide.
struct Code39Entry {
    char character;
    const char* pattern;  // nine elements
};

// In the order the lookup compares them: digits, letters, then '-', '.', ' ', '*', '$', '/',
// '+', '%'.
constexpr std::array<Code39Entry, 44> kCode39Table{{
    {'0', "nnnwwnwnn"}, {'1', "wnnwnnnnw"}, {'2', "nnwwnnnnw"}, {'3', "wnwwnnnnn"},
    {'4', "nnnwwnnnw"}, {'5', "wnnwwnnnn"}, {'6', "nnwwwnnnn"}, {'7', "nnnwnnwnw"},
    {'8', "wnnwnnwnn"}, {'9', "nnwwnnwnn"}, {'A', "wnnnnwnnw"}, {'B', "nnwnnwnnw"},
    {'C', "wnwnnwnnn"}, {'D', "nnnnwwnnw"}, {'E', "wnnnwwnnn"}, {'F', "nnwnwwnnn"},
    {'G', "nnnnnwwnw"}, {'H', "wnnnnwwnn"}, {'I', "nnwnnwwnn"}, {'J', "nnnnwwwnn"},
    {'K', "wnnnnnnww"}, {'L', "nnwnnnnww"}, {'M', "wnwnnnnwn"}, {'N', "nnnnwnnww"},
    {'O', "wnnnwnnwn"}, {'P', "nnwnwnnwn"}, {'Q', "nnnnnnwww"}, {'R', "wnnnnnwwn"},
    {'S', "nnwnnnwwn"}, {'T', "nnnnwnwwn"}, {'U', "wwnnnnnnw"}, {'V', "nwwnnnnnw"},
    {'W', "wwwnnnnnn"}, {'X', "nwnnwnnnw"}, {'Y', "wwnnwnnnn"}, {'Z', "nwwnwnnnn"},
    {'-', "nwnnnnwnw"}, {'.', "wwnnnnwnn"}, {' ', "nwwnnnwnn"}, {'*', "nwnnwnwnn"},
    {'$', "nwnwnwnnn"}, {'/', "nwnwnnnwn"}, {'+', "nwnnnwnwn"}, {'%', "nnnwnwnwn"},
}};

constexpr size_t kElements = 9;

}  // namespace

// Appends the gap as a tenth element. The comparison is exact, so a lower-case letter, like any
// character outside the table, gives an empty string.
std::string Code39Pattern(char character) {
    for (const Code39Entry& entry : kCode39Table) {
        if (entry.character == character) {
            return std::string(entry.pattern) + 'w';
        }
    }
    return {};
}

// Takes nine elements, as the decoder passes them, or ten with the gap; 0 means no match.
char Code39Char(std::string_view pattern) {
    if (pattern.size() != kElements && pattern.size() != kElements + 1) {
        return 0;
    }
    // The gap is always wide.
    if (pattern.size() == kElements + 1 && !EqualsIgnoringCase(pattern.substr(kElements), "w")) {
        return 0;
    }
    for (const Code39Entry& entry : kCode39Table) {
        if (EqualsIgnoringCase(pattern.substr(0, kElements), entry.pattern)) {
            return entry.character;
        }
    }
    return 0;
}

std::string BarcodeChecksum(std::string_view text) {
    uint32_t sum = 0;
    for (char c : text) {
        // The cast keeps characters above 127 from counting as negative where char is signed. The
        // remainder stays below 1000, so the result has exactly three digits: "A" gives "065" and
        // "ABC" gives "198".
        sum = (sum + static_cast<unsigned char>(c)) % 1000;
    }
    std::array<char, 8> digits{};
    std::snprintf(digits.data(), digits.size(), "%03u", sum);
    return digits.data();
}
