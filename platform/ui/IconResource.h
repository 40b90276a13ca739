#pragma once

// An icon of a program's resources, named by its resource id: either a picture the window
// system draws in its own style (the question mark of a confirmation, the warning sign), or
// one of the program's own, given pixel by pixel.
#include <cstdint>
#include <initializer_list>
#include <map>
#include <vector>

namespace ui {

enum class StandardIcon : uint8_t { None, Information, Question, Warning, Error };

struct IconResource {
    uint32_t id = 0;
    // Not None: the window system's picture of that kind; the pixels are then unused.
    StandardIcon standard = StandardIcon::None;
    // The program's own picture: width x height pixels, row after row from the top, each
    // 0xAARRGGBB (alpha 0 is transparent).
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint32_t> pixels;
};

// An icon that the window system draws in its own style.
IconResource StandardIconResource(uint32_t id, StandardIcon standard);

// An icon drawn in text: one string per row, all of the same length, each character a pixel
// whose colour (0xAARRGGBB) the palette gives; a character the palette lacks is transparent.
IconResource IconFromRows(uint32_t id, std::initializer_list<const char*> rows,
                          const std::map<char, uint32_t>& palette);

}  // namespace ui
