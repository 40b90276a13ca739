#pragma once

// The text font: one created font (or none), and its description kept field by field under a
// key of the settings store, where the Text dialog and the script commands find it.
#include <memory>
#include <string>

#include "platform/fonts/Font.h"
#include "platform/fonts/LogFont.h"

class FontHolder {
public:
    FontHolder() = default;
    ~FontHolder() = default;
    FontHolder(const FontHolder&) = delete;
    FontHolder& operator=(const FontHolder&) = delete;

    // Deletes the font.
    void Release();
    // The font (null when none); with a buffer given and a font held, its description is
    // copied into it.
    Font* GetLogFont(LogFont* logFont = nullptr) const;
    // Deletes the font and creates one from the description; on failure the holder stays
    // empty and "Error creating font" is shown. True when a font was created.
    bool SetLogFont(const LogFont& logFont);

    // Writes the held font's description into the key (created when missing); nothing without
    // a font or when the key cannot be created.
    void SaveLogFont(const std::string& keyPath) const;
    // Reads a description from the key and sets the font from it; when the key cannot be
    // opened the holder is left as it is. A value that is missing or cannot be read leaves its
    // field 0; a face name is cut at 31 bytes.
    void LoadLogFont(const std::string& keyPath);

private:
    std::unique_ptr<Font> font_;
};

// The key of the stored text font: the settings key with "\TextFont" appended.
std::string TextFontKeyPath();

// The font the text commands start from when none is stored: height 10000, weight 400, face
// "MS Sans Serif", every other field 0.
LogFont DefaultTextLogFont();
