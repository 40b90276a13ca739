/*
 * Holds one created font and carries its description to and from a registry key, one value per
 * field. Saving writes the numbers as 4-byte little-endian values, the flags as single bytes and
 * the face name as a zero-ended string. Loading rebuilds a description with the same value names
 * and sizes and passes it to SetLogFont, so a stored font goes through the same creation and error
 * message as a chosen one. A name or size changed on one side must be changed on the other.
 */
#include "editor/text/FontHolder.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>
#include <system_error>
#include <vector>

#include "common/core/Messages.h"
#include "common/core/RegistrySettings.h"
#include "platform/registry/RegistryKey.h"
#include "resources/editor/EditorIds.h"

namespace {

// A stored face name longer than this is no face name; it is not read at all.
constexpr uint32_t kMaxStoredFaceName = 4096;

// Lays the value out low byte first whatever the machine's own byte order: 10000 (0x2710) becomes
// 10 27 00 00 in hexadecimal. ReadField puts it together the same way.
void WriteInt(RegistryKey& key, const char* name, int32_t value) {
    std::array<uint8_t, 4> bytes{};
    const auto u = static_cast<uint32_t>(value);
    for (size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<uint8_t>(u >> (8 * i));
    }
    key.SetValue(name, RegistryType::dword, bytes.data(), 4);
}

void WriteByte(RegistryKey& key, const char* name, uint8_t value) {
    key.SetValue(name, RegistryType::binary, &value, 1);
}

// The value's bytes as far as they fit the field's size (little-endian; a shorter value fills
// the low bytes); 0 when the value is missing or larger than the field.
uint32_t ReadField(const RegistryKey& key, const char* name, uint32_t fieldSize) {
    // Bytes that a short value does not fill stay 0, so the high part of the result is 0. The
    // buffer holds 4 bytes, so fieldSize may not exceed 4.
    std::array<uint8_t, 4> bytes{};
    uint32_t size = fieldSize;
    if (key.QueryValue(name, nullptr, bytes.data(), &size) != RegistryStatus::success) {
        return 0;
    }
    uint32_t value = 0;
    for (uint32_t i = 0; i < std::min<uint32_t>(size, fieldSize); ++i) {
        value |= static_cast<uint32_t>(bytes[i]) << (8 * i);
    }
    return value;
}

// Asks for the size first, then reads into a buffer of that size. A missing, empty or oversized
// value gives an empty name.
std::string ReadFaceName(const RegistryKey& key) {
    uint32_t size = 0;
    if (key.QueryValue("FaceName", nullptr, nullptr, &size) != RegistryStatus::success ||
        size == 0 || size > kMaxStoredFaceName) {
        return {};
    }
    std::vector<char> bytes(size);
    if (key.QueryValue("FaceName", nullptr, bytes.data(), &size) != RegistryStatus::success) {
        return {};
    }
    // The second query may report fewer bytes than the first, so the smaller count holds. The name
    // ends at the first zero byte, or at the end of the data when there is none.
    const std::string_view text(bytes.data(), std::min<size_t>(size, bytes.size()));
    return std::string(text.substr(0, text.find('\0')));
}

}  // namespace

std::string TextFontKeyPath() {
    return GetSettingsKeyPath() + "\\TextFont";
}

LogFont DefaultTextLogFont() {
    LogFont logFont;
    logFont.height = 10000;
    logFont.weight = 400;
    logFont.SetFaceName("MS Sans Serif");
    return logFont;
}

void FontHolder::Release() {
    font_.reset();
}

// The holder keeps ownership of the returned font; Release, SetLogFont and a successful load make
// the pointer invalid. Without a font the caller's buffer keeps what it held.
Font* FontHolder::GetLogFont(LogFont* logFont) const {
    if (font_ != nullptr && logFont != nullptr) {
        *logFont = font_->GetLogFont();
    }
    return font_.get();
}

// The old font goes before the new one is created, so logFont must not refer to a description
// inside the held font.
bool FontHolder::SetLogFont(const LogFont& logFont) {
    font_.reset();
    std::error_code error;
    font_ = Font::Create(logFont, error);
    if (font_ == nullptr) {
        MessageBoxId(0, editor_ids::kStrErrorCreatingFont);
        return false;
    }
    return true;
}

void FontHolder::SaveLogFont(const std::string& keyPath) const {
    if (font_ == nullptr) {
        return;
    }
    RegistryKey key;
    if (RegistryKey::Create(RegistryRoot::currentUser, keyPath, key) != RegistryStatus::success) {
        return;
    }
    const LogFont& f = font_->GetLogFont();
    WriteInt(key, "Height", f.height);
    WriteInt(key, "Width", f.width);
    WriteInt(key, "Escapement", f.escapement);
    WriteInt(key, "Orientation", f.orientation);
    WriteInt(key, "Weight", f.weight);
    WriteByte(key, "Italic", f.italic);
    WriteByte(key, "Underline", f.underline);
    WriteByte(key, "StrikeOut", f.strikeOut);
    WriteByte(key, "CharSet", f.charSet);
    WriteByte(key, "OutPrecision", f.outPrecision);
    WriteByte(key, "ClipPrecision", f.clipPrecision);
    WriteByte(key, "Quality", f.quality);
    WriteByte(key, "PitchAndFamily", f.pitchAndFamily);
    const std::string face = f.FaceName();
    // The size counts the closing zero: a face name of 5 characters is stored as 6 bytes.
    key.SetValue("FaceName", RegistryType::string, face.c_str(),
                 static_cast<uint32_t>(face.size() + 1));
    key.Close();
}

void FontHolder::LoadLogFont(const std::string& keyPath) {
    RegistryKey key;
    if (RegistryKey::Open(RegistryRoot::currentUser, keyPath, key) != RegistryStatus::success) {
        return;
    }
    LogFont f;
    f.height = static_cast<int32_t>(ReadField(key, "Height", 4));
    f.width = static_cast<int32_t>(ReadField(key, "Width", 4));
    f.escapement = static_cast<int32_t>(ReadField(key, "Escapement", 4));
    f.orientation = static_cast<int32_t>(ReadField(key, "Orientation", 4));
    f.weight = static_cast<int32_t>(ReadField(key, "Weight", 4));
    f.italic = static_cast<uint8_t>(ReadField(key, "Italic", 1));
    f.underline = static_cast<uint8_t>(ReadField(key, "Underline", 1));
    f.strikeOut = static_cast<uint8_t>(ReadField(key, "StrikeOut", 1));
    f.charSet = static_cast<uint8_t>(ReadField(key, "CharSet", 1));
    f.outPrecision = static_cast<uint8_t>(ReadField(key, "OutPrecision", 1));
    f.clipPrecision = static_cast<uint8_t>(ReadField(key, "ClipPrecision", 1));
    f.quality = static_cast<uint8_t>(ReadField(key, "Quality", 1));
    f.pitchAndFamily = static_cast<uint8_t>(ReadField(key, "PitchAndFamily", 1));
    f.SetFaceName(ReadFaceName(key));
    key.Close();
    // From here the old font is given up: once the key has been opened, a description that cannot
    // be created leaves the holder empty.
    SetLogFont(f);
}
