#pragma once

// One-call access to one value of an INI-style file (see IniFile for the file's rules):
// the calls the tool editor and the production options use to read and write their files.
// Each write rewrites the whole file at once, so the file is never left half written.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

// The value of key in section (both without regard to case), trimmed, with one pair of
// enclosing quotes removed. defaultValue when the file, the section or the key is missing or
// the file cannot be read. The result holds at most bufferSize − 1 characters, as a caller's
// buffer of that size would.
std::string GetPrivateProfileString(std::string_view section, std::string_view key,
                                    std::string_view defaultValue, size_t bufferSize,
                                    const std::filesystem::path& file);

// The value read as a decimal integer: leading blanks, an optional sign, then digits up to
// the first other character (none gives 0; values beyond 32 bits are clamped). defaultValue
// when the key is missing or its value is empty.
int32_t GetPrivateProfileInt(std::string_view section, std::string_view key, int32_t defaultValue,
                             const std::filesystem::path& file);

// Sets key in section to value, creating the file, the section or the key as needed; every
// other line of the file stays as it was. False, leaving the file untouched and error set,
// when the file exists but cannot be read, when it cannot be replaced, or when the names or
// the value cannot be held by one line (see IniFile::SetValue; EINVAL then).
bool WritePrivateProfileString(std::string_view section, std::string_view key,
                               std::string_view value, const std::filesystem::path& file,
                               std::error_code& error);
