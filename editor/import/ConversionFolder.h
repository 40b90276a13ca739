#pragma once

// Where the outside converters leave their results: a folder private to this editor
// process. The program folder is no place for them: once installed it is read-only, and it
// is shared, so two users converting at once would read each other's drawings.
#include <filesystem>
#include <string_view>
#include <system_error>

// The files the converters write there.
inline constexpr const char* kConverterBoxFile = "ps2Velto.bbox";
inline constexpr const char* kConverterDrawingFile = "ps2Velto.ai";
inline constexpr const char* kConverterPreviewFile = "ps2Velto.bmp";
inline constexpr const char* kTracedDrawingFile = "ContourFile.AI";

// This editor's conversion folder below the temporary folder, made on first use: named
// "VeltoImport-" and six letters or digits, readable by its owner only, locked while the
// editor runs, and removed with every file in it when the program ends. Folders that editors
// which ended without cleaning up left behind are removed when the first one is made. Empty,
// with error set, when it cannot be made.
std::filesystem::path ConversionFolder(std::error_code& error);

// Removes this editor's conversion folder with every file in it (the next use makes another).
void RemoveConversionFolder();

// Whether a file of that name in a conversion folder is one the converters write (their
// temporary files included).
bool IsConversionFileName(std::string_view name);
