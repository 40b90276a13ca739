#pragma once

// The import command reads drawings with the importers, which lie above the document: the
// document cannot call them itself. The program installs the command at start-up
// (InstallImportCommand of the importers), and CorvaneData::Import runs it; until then an
// import does nothing.
#include <cstdint>
#include <filesystem>
#include <functional>

class CorvaneData;

// The import kinds: the file dialog's filter index (1-based) and the kind callers give.
namespace import_kinds {

inline constexpr int32_t kAsk = 0;  // ask for the file with the file dialog
inline constexpr int32_t kDxf = 1;
inline constexpr int32_t kIllustrator = 2;  // Adobe Illustrator and EPS, read directly
inline constexpr int32_t kPostScript = 3;   // converted first, then read as Illustrator
inline constexpr int32_t kGdc = 4;
inline constexpr int32_t kBitmap = 5;  // traced first, then read as Illustrator
inline constexpr int32_t kPhotoshop = 6;
inline constexpr int32_t kHpgl = 7;
inline constexpr int32_t kAllFormats = 8;  // decided from the file

}  // namespace import_kinds

// True when the drawing was read into the job; false when nothing was imported (cancelled,
// refused, nothing to cut), which the command has told the user.
using ImportProcedure =
    std::function<bool(CorvaneData& data, int32_t kind, const std::filesystem::path& path)>;

// Replaces the installed command (an empty one uninstalls it).
void SetImportProcedure(ImportProcedure procedure);
