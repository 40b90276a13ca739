#pragma once

// A TrueType face opened for a font description, read unhinted in its own font units. Each
// character is one byte of the Windows Latin code page, mapped to Unicode, or for a face with
// only a symbol map to 0xF000 plus the byte. The outline of a character can be asked for
// slanted by a horizontal shear (x' = x + shear * y, the shear in 16.16).
#include <cstdint>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "platform/fonts/GlyphOutline.h"
#include "platform/fonts/LogFont.h"

class Font {
public:
    // The installed face fontconfig matches to the description's face name, weight and slant
    // (only TrueType faces are taken). Null with error set when none can be opened.
    static std::unique_ptr<Font> Create(const LogFont& logFont, std::error_code& error);
    // A face from the bytes of a font file (index 0); null with error set when FreeType
    // refuses them or the face is no TrueType face.
    static std::unique_ptr<Font> FromBytes(std::string bytes, const LogFont& logFont,
                                           std::error_code& error);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const LogFont& GetLogFont() const { return logFont_; }
    // Whether the description asks for italic (the face may be upright).
    bool IsItalic() const { return logFont_.italic != 0; }
    // The face's italic angle from its 'post' table (16.16 degrees); false without the table.
    bool ItalicAngle(int32_t& angle) const;
    // The em square in font units.
    int32_t UnitsPerEm() const;
    // Whether the character has a glyph of its own (unmapped ones fall to the missing glyph).
    bool HasGlyph(uint8_t character) const;

    // The outline (no polygons for a blank or unmapped character); false when the face cannot
    // give it.
    bool GetGlyphOutline(uint8_t character, int32_t shear, GlyphOutline& outline) const;
    // The widths of the same outline; false when the glyph cannot be read.
    bool GetAbcWidths(uint8_t character, int32_t shear, AbcWidths& widths) const;
    // Every pair of characters the face's 'kern' table moves, with its amount.
    std::vector<KerningPair> GetKerningPairs() const;

private:
    struct Face;
    Font(std::unique_ptr<Face> face, const LogFont& logFont);
    static std::unique_ptr<Font> Open(std::unique_ptr<Face> face, const LogFont& logFont,
                                      std::error_code& error);

    std::unique_ptr<Face> face_;
    LogFont logFont_;
};
