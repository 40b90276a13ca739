#pragma once

// One entry of the HPGL reader's command table: a two-letter mnemonic, its long name and the
// reader's handler for it.
#include <cstdint>
#include <string>
#include <vector>

class HPGLImport;

struct HPGLCommand {
    // Gets the entry's index, the command's text parameter and its numbers; false refuses the
    // command, which ends the import.
    using Handler = bool (HPGLImport::*)(int32_t index, const std::string& text,
                                         const std::vector<double>& values);

    // (second letter × 256) + first letter, both upper case: "PA" is 0x4150.
    uint32_t code = 0;
    const char* longName = "";  // kept with the entry, never shown
    Handler handler = nullptr;
    bool takesText = false;   // the parameter is a text up to the label terminator
    bool takesPairs = false;  // the numbers are coordinate pairs, handed over as they are read

    // The code as the two letters, low byte first.
    static std::string GetMnemonic(uint32_t code) {
        return std::string{static_cast<char>(code & 0xFF), static_cast<char>((code >> 8) & 0xFF)};
    }
    // The code of a mnemonic given in upper case.
    static constexpr uint32_t Code(const char (&mnemonic)[3]) {
        return static_cast<uint32_t>(static_cast<unsigned char>(mnemonic[1])) * 256u +
               static_cast<unsigned char>(mnemonic[0]);
    }
};
