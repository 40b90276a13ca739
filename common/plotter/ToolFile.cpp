/*
 * Turns a tool into the keys of one INI section and back, driven by the tables of ToolFields.h,
 * whose order also fixes the slots of the texts, flags and defaults arrays. The readers load the
 * file afresh on each call and overwrite the caller's arrays in place, so what those hold on entry
 * serves as the defaults. Writing loads the file, changes the keys in memory and saves once at the
 * end.
 */
#include "common/plotter/ToolFile.h"

#include <cctype>
#include <optional>
#include <utility>

#include "common/plotter/ToolFields.h"
#include "platform/files/IniFile.h"

namespace {

// The tool file's section, read once. A file that is missing or cannot be read gives no
// values, so every key keeps its default.
IniFile loadToolFile(const std::filesystem::path& file) {
    IniFile ini;
    std::error_code error;
    ini.Load(file, error);
    return ini;
}

// A value, or defaultValue when the key is missing, cut as into a buffer of
// kToolFileBufferSize characters.
std::string readValue(const IniFile& ini, const char* key, std::string_view defaultValue) {
    std::optional<std::string> value = ini.GetValue(kToolFileSection, key);
    std::string result = value ? std::move(*value) : std::string(defaultValue);
    // One place stays free for the terminating zero of such a buffer, so a value of 512 characters
    // or more comes back as its first 511. A default is cut the same way.
    if (result.size() >= kToolFileBufferSize) {
        result.resize(kToolFileBufferSize - 1);
    }
    return result;
}

}  // namespace

bool DecodeToolFileFlag(std::string_view value) {
    size_t first = value.find_first_not_of(" \t\r\n\f\v");
    if (first == std::string_view::npos) {
        return true;
    }
    // One character decides: " false" and "0.5" give false, "No" and "1" give true.
    char c = static_cast<char>(std::toupper(static_cast<unsigned char>(value[first])));
    return c != 'F' && c != '0';
}

const char* EncodeToolFileFlag(bool flag) {
    return flag ? "True" : "False";
}

bool WriteToolFile(const std::filesystem::path& file, const ToolFileFields& fields,
                   std::error_code& error) {
    IniFile ini;
    // Stopping here matters: saving after a failed load would replace the file without its other
    // content.
    if (!ini.Load(file, error)) {
        return false;
    }
    bool held = ini.SetValue(kToolFileSection, kToolNameField.fileKey, fields.name);
    for (size_t i = 0; i < kToolTextFields.size(); ++i) {
        // After the first refused value the && skips the later SetValue calls, and the check below
        // returns before Save.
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
    return readValue(loadToolFile(file), kToolNameField.fileKey, "");
}

void ReadToolFileFlags(const std::filesystem::path& file, std::array<bool, 11>& flags) {
    const IniFile ini = loadToolFile(file);
    for (size_t i = 0; i < kToolFlagFields.size(); ++i) {
        // The present flag passes through its text form as the default: true becomes "True" and
        // decodes to true again, so a missing key changes nothing.
        flags[i] = DecodeToolFileFlag(
            readValue(ini, kToolFlagFields[i].fileKey, EncodeToolFileFlag(flags[i])));
    }
}

void ReadToolFileTexts(const std::filesystem::path& file, std::array<std::string, 4>& texts,
                       std::array<std::string, 15>& defaults) {
    const IniFile ini = loadToolFile(file);
    for (size_t i = 0; i < kToolTextFields.size(); ++i) {
        // The old text is passed as a view; readValue builds its own string before the assignment
        // replaces that text.
        texts[i] = readValue(ini, kToolTextFields[i].fileKey, texts[i]);
    }
    for (size_t i = 0; i < kToolIntFields.size(); ++i) {
        defaults[i] = readValue(ini, kToolIntFields[i].fileKey, defaults[i]);
    }
}
