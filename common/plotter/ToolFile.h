#pragma once

// The ".tool" file: one tool for exchange between machines, written and read by the tool
// editor. An INI-style text file with one section "Tool" and the keys NAME, the four command
// texts, the eleven Use flags ("True" or "False") and the fifteen defaults, each default as
// the text the editor's field shows (integers as decimal text, the Z heights as lengths in
// the unit shown, the laser powers as percentages). A file without a non-empty NAME is not a
// tool file. Values are read as into a buffer of 512 characters.
#include <array>
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

inline constexpr const char* kToolFileSection = "Tool";
inline constexpr size_t kToolFileBufferSize = 512;

// A tool as the file holds it: texts throughout, as the editor's fields show them.
struct ToolFileFields {
    std::string name;
    std::array<std::string, 4> texts;      // BEFORE_LAYER, AFTER_LAYER, BEFORE_CURVE, AFTER_CURVE
    std::array<bool, 11> flags{};          // UseSP, UseVS, UseVS2, UseAS, UseAS2, UseFS, UseZP,
                                           // UsePW, UseLL, UseML, UseLF
    std::array<std::string, 15> defaults;  // DEFAULT_SP ... DEFAULT_LF
};

// A Use flag as read from a file: trimmed at the left and upper-cased, a value beginning with
// "F" or "0" is false, anything else (an empty value too) true.
bool DecodeToolFileFlag(std::string_view value);
// "True" or "False".
const char* EncodeToolFileFlag(bool flag);

// Writes the tool's keys in the editor's order into the file, creating it when missing and
// keeping whatever else it holds, in one rewrite: a failure leaves the file as it was. False
// with error set when the file cannot be read or replaced, or a value cannot be held by one
// line (a text with a line break).
bool WriteToolFile(const std::filesystem::path& file, const ToolFileFields& fields,
                   std::error_code& error);

// The tool's name; empty when the file is missing or is not a tool file.
std::string ReadToolFileName(const std::filesystem::path& file);
// The eleven flags; each missing key keeps the value given.
void ReadToolFileFlags(const std::filesystem::path& file, std::array<bool, 11>& flags);
// The four texts and the fifteen defaults; each missing key keeps the value given.
void ReadToolFileTexts(const std::filesystem::path& file, std::array<std::string, 4>& texts,
                       std::array<std::string, 15>& defaults);
