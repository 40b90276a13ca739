/*
 * Moves the option values between a struct and one section of an INI file. Reading is lenient:
 * each key is decoded and checked by itself, and one that fails leaves the caller's value in
 * place. Writing is all or nothing: the existing file is loaded, all keys are set in memory, and
 * only then is the file saved. The decoders and encoders must stay in step, so that what is
 * written reads back the same.
 */
#include "editor/preparation/options/ProductionOptionsFile.h"

#include <charconv>
#include <optional>
#include <string_view>

#include "platform/files/IniFile.h"

namespace {

constexpr const char* kSection = kProductionOptionsSection;

// Only the first character counts and anything unknown is true: "False", "f" and "0" give false,
// while "True", "1", "no" and an empty value give true.
bool DecodeFlag(const std::string& value) {
    return value.empty() || (value[0] != 'F' && value[0] != 'f' && value[0] != '0');
}

const char* EncodeFlag(bool flag) {
    return flag ? "True" : "False";
}

// A decimal integer with an optional sign and nothing behind it; none for anything else.
std::optional<int32_t> DecodeInt(const std::string& value) {
    const char* first = value.data();
    const char* last = first + value.size();
    // from_chars accepts a minus sign but no plus sign, so the plus is stepped over first.
    if (first != last && *first == '+') {
        ++first;
    }
    int32_t number = 0;
    auto [end, error] = std::from_chars(first, last, number);
    // Each test rejects a different kind of value: "3000000000" overflows and sets the error,
    // "12mm" leaves end before last, and an empty text or a lone "+" has no digits.
    if (error != std::errc() || end != last || first == last) {
        return std::nullopt;
    }
    return number;
}

// A text holding a NUL or a lone carriage return could never be written back (no line of the
// file can hold one): read as missing, as an invalid number is, so that what opens can be saved.
void ReadText(const IniFile& ini, const char* key, std::string& text) {
    std::optional<std::string> value = ini.GetValue(kSection, key);
    // The length 3 is given because the set itself holds a NUL, at which a plain C string would
    // end.
    if (value && value->find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos) {
        // One place of the 512 is kept for a terminating NUL, so at most 511 bytes of a longer
        // text are taken.
        text = value->substr(0, kProductionOptionsTextBuffer - 1);
    }
}

void ReadFlag(const IniFile& ini, const char* key, bool& flag) {
    if (std::optional<std::string> value = ini.GetValue(kSection, key)) {
        flag = DecodeFlag(*value);
    }
}

std::optional<int32_t> ReadInt(const IniFile& ini, const char* key) {
    std::optional<std::string> value = ini.GetValue(kSection, key);
    return value ? DecodeInt(*value) : std::nullopt;
}

}  // namespace

// The values passed in are the defaults, so the caller must fill them beforehand. The result does
// not tell whether the file could be loaded.
void ReadProductionOptionsFile(const std::filesystem::path& file, ProductionOptionValues& values) {
    IniFile ini;
    std::error_code error;
    if (!ini.Load(file, error)) {
        return;
    }
    ReadFlag(ini, "FeedAfterLast", values.feedAfterLast);
    ReadText(ini, "AFTER_LAST", values.afterLastTable);
    ReadText(ini, "AFTER_TABLE", values.afterTable);
    ReadText(ini, "BEFORE_FIRST", values.beforeFirstTable);
    ReadText(ini, "BEFORE_TABLE", values.beforeTable);
    ReadFlag(ini, "EXTENDED_ENABLE", values.extendedEnable);
    if (std::optional<int32_t> level = ReadInt(ini, "EXTENDED_LEVEL");
        level && *level >= 0 && *level <= 2) {
        values.extendedLevel = *level;
    }
    // The file holds the radius and the struct the diameter. The limit of 1073741823 keeps the
    // doubling in range, as it gives 2147483646 at most.
    if (std::optional<int32_t> radius = ReadInt(ini, "EXTENDED_RADIUS");
        radius && *radius >= 0 && *radius <= INT32_MAX / 2) {
        values.regmarkDiameter = *radius * 2;
    }
    if (std::optional<int32_t> language = ReadInt(ini, "PLOTTER_LANGUAGE");
        language && *language >= 0) {
        values.plotterLanguage = *language;
    }
}

bool WriteProductionOptionsFile(const std::filesystem::path& file,
                                const ProductionOptionValues& values, std::error_code& error) {
    IniFile ini;
    // Loaded first so that other sections and keys survive the save.
    if (!ini.Load(file, error)) {
        return false;
    }
    // The chain stops at the first value that cannot be held; the file on disk is still untouched
    // then. The diameter is halved for the file: 10000 is written as 5000 and doubled again on
    // reading.
    bool held =
        ini.SetValue(kSection, "FeedAfterLast", EncodeFlag(values.feedAfterLast)) &&
        ini.SetValue(kSection, "AFTER_LAST", values.afterLastTable) &&
        ini.SetValue(kSection, "AFTER_TABLE", values.afterTable) &&
        ini.SetValue(kSection, "BEFORE_FIRST", values.beforeFirstTable) &&
        ini.SetValue(kSection, "BEFORE_TABLE", values.beforeTable) &&
        ini.SetValue(kSection, "EXTENDED_ENABLE", EncodeFlag(values.extendedEnable)) &&
        ini.SetValue(kSection, "EXTENDED_LEVEL", std::to_string(values.extendedLevel)) &&
        ini.SetValue(kSection, "EXTENDED_RADIUS", std::to_string(values.regmarkDiameter / 2)) &&
        ini.SetValue(kSection, "PLOTTER_LANGUAGE", std::to_string(values.plotterLanguage));
    if (!held) {
        // SetValue reports only true or false, so the error code for the caller is chosen here.
        error = std::make_error_code(std::errc::invalid_argument);
        return false;
    }
    return ini.Save(file, error);
}
