#pragma once

// The system's single-byte texts are bytes of the Windows Latin code page: Latin-1 with 27 more
// characters ("€", "„", "–", "…", "™" and others) in 0x80 to 0x9F. Where a text meets Unicode
// (fonts, the desktop's widgets) it is mapped with these.
#include <cstdint>
#include <optional>

// The Unicode character of a byte of the code page (the byte itself where the code page leaves
// it unassigned).
uint32_t UnicodeOfCodePageByte(uint8_t byte);
// The byte of a Unicode character, or none when the code page has no such character.
std::optional<uint8_t> CodePageByteOf(uint32_t unicode);
