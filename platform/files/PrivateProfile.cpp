/*
 * Reads or writes one INI value per call, loading the file into a fresh IniFile each time, so no
 * state is kept between calls. The two getters share readValue and fall back to the caller's
 * default, while the writer loads, edits and saves in that order.
 */
#include "platform/files/PrivateProfile.h"

#include <limits>
#include <optional>

#include "platform/files/IniFile.h"

namespace {

std::optional<std::string> readValue(std::string_view section, std::string_view key,
                                     const std::filesystem::path& file) {
    IniFile ini;
    std::error_code error;
    // A missing file loads as an empty document, so it ends in GetValue finding nothing; both
    // paths give the caller none.
    if (!ini.Load(file, error)) {
        return std::nullopt;
    }
    return ini.GetValue(section, key);
}

int32_t parseInteger(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    // The limit is 2147483648, one above the largest int32_t, because the negative range reaches
    // that far. Clamping after each digit keeps the product within 64 bits however long the number
    // is. "-3000000000" gives -2147483648, and the same digits without the sign give 2147483647.
    constexpr int64_t limit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
    int64_t magnitude = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        magnitude = std::min(limit, magnitude * 10 + (text[i] - '0'));
    }
    int64_t value = negative ? -magnitude : magnitude;
    return static_cast<int32_t>(std::min<int64_t>(value, std::numeric_limits<int32_t>::max()));
}

}  // namespace

std::string GetPrivateProfileString(std::string_view section, std::string_view key,
                                    std::string_view defaultValue, size_t bufferSize,
                                    const std::filesystem::path& file) {
    std::optional<std::string> value = readValue(section, key, file);
    std::string result = value ? std::move(*value) : std::string(defaultValue);
    // One place is kept for a terminator: with bufferSize 4, "abcd" becomes "abc" and "abc" stays
    // whole. The default is cut the same way, and size 0 gives an empty string.
    if (result.size() >= bufferSize) {
        result.resize(bufferSize > 0 ? bufferSize - 1 : 0);
    }
    return result;
}

int32_t GetPrivateProfileInt(std::string_view section, std::string_view key, int32_t defaultValue,
                             const std::filesystem::path& file) {
    std::optional<std::string> value = readValue(section, key, file);
    if (!value || value->empty()) {
        return defaultValue;
    }
    return parseInteger(*value);
}

bool WritePrivateProfileString(std::string_view section, std::string_view key,
                               std::string_view value, const std::filesystem::path& file,
                               std::error_code& error) {
    IniFile ini;
    // Stopping here matters, because saving after a failed load would replace the file with a
    // document holding only the new entry.
    if (!ini.Load(file, error)) {
        return false;
    }
    if (!ini.SetValue(section, key, value)) {
        // SetValue reports only true or false, so the error code is supplied here.
        error = std::make_error_code(std::errc::invalid_argument);
        return false;
    }
    return ini.Save(file, error);
}
