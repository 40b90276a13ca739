#pragma once

// The production option file (".opt"): the production options that travel between machines, in
// an INI file with one section "Options". The table size, the camera offset and the plotter
// name are not part of it.
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

struct ProductionOptionValues {
    bool feedAfterLast = false;    // FeedAfterLast
    std::string afterLastTable;    // AFTER_LAST
    std::string afterTable;        // AFTER_TABLE
    std::string beforeFirstTable;  // BEFORE_FIRST
    std::string beforeTable;       // BEFORE_TABLE
    bool extendedEnable = false;   // EXTENDED_ENABLE
    int32_t extendedLevel = -1;    // EXTENDED_LEVEL, the search area 0 to 2
    int32_t regmarkDiameter = 0;   // EXTENDED_RADIUS x 2, micrometres
    int32_t plotterLanguage = 0;   // PLOTTER_LANGUAGE
};

inline constexpr const char* kProductionOptionsSection = "Options";
// The texts are read as into a buffer of this size.
inline constexpr size_t kProductionOptionsTextBuffer = 512;

// Reads the file into values. A missing file or key, and a value that is no valid one for its
// key (a number that does not read, a search area outside 0 to 2, a radius whose diameter does
// not fit), keeps the value given. A flag whose value begins with 'F', 'f' or '0' is false,
// anything else true.
void ReadProductionOptionsFile(const std::filesystem::path& file, ProductionOptionValues& values);

// Writes the nine keys into the file in one rewrite, creating it when missing and keeping
// whatever else it holds. False with error set when the file cannot be read or replaced or a
// text cannot be held by one line; the file is then as it was.
bool WriteProductionOptionsFile(const std::filesystem::path& file,
                                const ProductionOptionValues& values, std::error_code& error);
