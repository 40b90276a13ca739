#pragma once

// Message boxes built from a format or from a string-table message, and the string loader.
#include <cstdint>
#include <string>
#include <vector>

// Formats (bounded to 1024 bytes) and shows a message box; type 0 means the exclamation icon.
// User text (names, paths) must be passed as an argument, never as the format.
int MessageBoxf(uint32_t type, const char* format, ...) __attribute__((format(printf, 2, 3)));

// The same with the format taken from the string table of the selected language.
// An id the table lacks gives an empty message box.
int MessageBoxId(uint32_t type, uint32_t messageId, ...);

// The string-table text in the current language, "** Error **" when the id is missing.
std::string LoadResString(uint32_t id);

// The string-table text in the current language with its conversions ("%s", "%d", ...) replaced
// by the values in order, as texts; "%%" gives "%". For texts that are not shown through a
// message box (tooltips, list entries, standard error).
std::string FormatResString(uint32_t id, const std::vector<std::string>& values);
