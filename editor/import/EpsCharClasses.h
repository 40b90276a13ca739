#pragma once

// What a character is to the Illustrator tokenizer, looked up once per character.
#include <array>
#include <cstdint>

namespace eps_chars {

enum CharClass : uint8_t {
    kBlankClass = 1,       // separates tokens
    kLineEndClass = 2,     // ends a comment or a string
    kEndsWordClass = 4,    // a blank or a character that starts a token of its own
    kStartsOtherClass = 8  // starts a token that is no word: comment, string, name, bracket
};

inline constexpr char kBlanks[] = {' ', '\n', '\r', '\t', '\f', '\0'};
// What ends a word besides a blank.
inline constexpr char kWordDelimiters[] = {'{', '}', '/', ']'};

constexpr std::array<uint8_t, 256> MakeCharClasses() {
    std::array<uint8_t, 256> classes{};
    for (char c : kBlanks) {
        classes[static_cast<unsigned char>(c)] |= kBlankClass | kEndsWordClass;
    }
    for (unsigned char c : {'\n', '\r', '\f'}) {
        classes[c] |= kLineEndClass;
    }
    for (char c : kWordDelimiters) {
        classes[static_cast<unsigned char>(c)] |= kEndsWordClass;
    }
    for (unsigned char c : {'%', '(', '[', ']', '{', '}', '/'}) {
        classes[c] |= kStartsOtherClass;
    }
    return classes;
}

inline constexpr std::array<uint8_t, 256> kCharClasses = MakeCharClasses();

inline bool HasClass(char c, CharClass charClass) {
    return (kCharClasses[static_cast<unsigned char>(c)] & charClass) != 0;
}

inline bool IsBlank(char c) {
    return HasClass(c, kBlankClass);
}

inline bool IsLineEnd(char c) {
    return HasClass(c, kLineEndClass);
}

inline bool EndsWord(char c) {
    return HasClass(c, kEndsWordClass);
}

// Neither a blank nor the start of a token of another kind.
inline bool StartsWord(char c) {
    return (kCharClasses[static_cast<unsigned char>(c)] & (kBlankClass | kStartsOtherClass)) == 0;
}

}  // namespace eps_chars
