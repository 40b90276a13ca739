/*
 * Builds icon records, either a mere reference to a system picture or a pixel array translated
 * from rows of characters through a palette.
 */
#include "platform/ui/IconResource.h"

#include <algorithm>
#include <cstring>

namespace ui {

IconResource StandardIconResource(uint32_t id, StandardIcon standard) {
    IconResource icon;
    icon.id = id;
    icon.standard = standard;
    return icon;
}

IconResource IconFromRows(uint32_t id, std::initializer_list<const char*> rows,
                          const std::map<char, uint32_t>& palette) {
    IconResource icon;
    icon.id = id;
    icon.height = static_cast<int32_t>(rows.size());
    for (const char* row : rows) {
        icon.width = std::max(icon.width, static_cast<int32_t>(std::strlen(row)));
    }
    // The width is that of the longest row, and every pixel starts transparent, so shorter rows
    // are padded on the right. For rows "ab" and "a", the second "a" lands at 1 * 2 + 0 = 2 and
    // pixel 3 stays 0.
    icon.pixels.assign(static_cast<size_t>(icon.width) * static_cast<size_t>(icon.height), 0u);
    size_t y = 0;
    for (const char* row : rows) {
        for (size_t x = 0; row[x] != '\0'; ++x) {
            auto colour = palette.find(row[x]);
            if (colour != palette.end()) {
                icon.pixels[y * static_cast<size_t>(icon.width) + x] = colour->second;
            }
        }
        ++y;
    }
    return icon;
}

}  // namespace ui
