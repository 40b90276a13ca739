/*
 * Reads and writes a tool file, an INI file whose values lie in one section, by walking the key
 * tables of ToolFields.h. Writing loads the file, replaces the values of the listed keys and saves
 * once at the end. Reading fetches key by key with the caller's present value as the default, so
 * the arrays must be filled before they are passed in.
 */
#include "editor/production/ToolFile.h"

#include <cctype>

#include "editor/production/ToolFields.h"
#include "platform/files/IniFile.h"
#include "platform/files/PrivateProfile.h"

namespace {

std::string readValue(const std::filesystem::path& file, const char* key,
                      const std::string& defaultValue) {
    return GetPrivateProfileString(kToolFileSection, key, defaultValue, kToolFileBufferSize, file);
}

}  // namespace

// The first non-blank character decides: " false" and "0" are false, while "no" and a blank value
// are true.
bool DecodeToolFileFlag(std::string_view value) {
    size_t first = value.find_first_not_of(" \t\r\n\f\v");
    if (first == std::string_view::npos) {
        return true;
    }
    char c = static_cast<char>(std::toupper(static_cast<unsigned char>(value[first])));
    return c != 'F' && c != '0';
}

const char* EncodeToolFileFlag(bool flag) {
    return flag ? "True" : "False";
}

bool WriteToolFile(const std::filesystem::path& file, const ToolFileFields& fields,
                   std::error_code& error) {
    IniFile ini;
    if (!ini.Load(file, error)) {
        return false;
    }
    // One refused value short-circuits the later SetValue calls and ends before Save, so the file
    // on disk is not half updated.
    bool held = ini.SetValue(kToolFileSection, kToolNameField.fileKey, fields.name);
    for (size_t i = 0; i < kToolTextFields.size(); ++i) {
        held = held && ini.SetValue(kToolFileSection, kToolTextFields[i].fileKey, fields.texts[i]);
    }
    for (size_t i = 0; i < kToolFlagFields.size(); ++i) {
        held = held && ini.SetValue(kToolFileSection, kToolFlagFields[i].fileKey,
                                    EncodeToolFileFlag(fields.flags[i]));
    }
    for (size_t i = 0; i < kToolIntFields.size(); ++i) {
        held =
            held && ini.SetValue(kToolFileSection, kToolIntFields[i].fileKey, fields.defaults[i]);
    }
    if (!held) {
        error = std::make_error_code(std::errc::invalid_argument);
        return false;
    }
    return ini.Save(file, error);
}

std::string ReadToolFileName(const std::filesystem::path& file) {
    return readValue(file, kToolNameField.fileKey, "");
}

// The present flag travels as "True" or "False", so a missing key decodes back to the same flag.
void ReadToolFileFlags(const std::filesystem::path& file, std::array<bool, 11>& flags) {
    for (size_t i = 0; i < kToolFlagFields.size(); ++i) {
        flags[i] = DecodeToolFileFlag(
            readValue(file, kToolFlagFields[i].fileKey, EncodeToolFileFlag(flags[i])));
    }
}

void ReadToolFileTexts(const std::filesystem::path& file, std::array<std::string, 4>& texts,
                       std::array<std::string, 15>& defaults) {
    for (size_t i = 0; i < kToolTextFields.size(); ++i) {
        texts[i] = readValue(file, kToolTextFields[i].fileKey, texts[i]);
    }
    for (size_t i = 0; i < kToolIntFields.size(); ++i) {
        defaults[i] = readValue(file, kToolIntFields[i].fileKey, defaults[i]);
    }
}
