#pragma once

// The description of a font, field by field as the font settings store it: the fourteen
// fields of the classic logical font, each of its stored size, and a face name of at most 31
// bytes (32 with its terminator where it is stored). The window framework's fonts and the
// glyph outlines of the text commands take the same description.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

struct LogFont {
    static constexpr size_t kFaceNameSize = 32;  // stored with the terminator

    int32_t height = 0;       // character height in logical units; negative: without leading
    int32_t width = 0;        // average character width; 0 lets the font decide
    int32_t escapement = 0;   // angle of the text line, tenths of a degree counter-clockwise
    int32_t orientation = 0;  // angle of each character, tenths of a degree
    int32_t weight = 0;       // 0 default, FW_NORMAL 400, FW_BOLD 700
    uint8_t italic = 0;
    uint8_t underline = 0;
    uint8_t strikeOut = 0;
    uint8_t charSet = 0;
    uint8_t outPrecision = 0;
    uint8_t clipPrecision = 0;
    uint8_t quality = 0;
    uint8_t pitchAndFamily = 0;
    std::string faceName;  // at most 31 characters are kept

    const std::string& FaceName() const { return faceName; }
    // Keeps at most 31 bytes.
    void SetFaceName(std::string_view name) {
        faceName.assign(name.substr(0, std::min(name.size(), kFaceNameSize - 1)));
    }

    bool operator==(const LogFont&) const = default;
};

// Character sets of a font description.
inline constexpr uint8_t kAnsiCharset = 0;
inline constexpr uint8_t kSymbolCharset = 2;
