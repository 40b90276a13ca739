#pragma once

// The import command: the one place that makes importers. It asks for a file or takes the one
// given, picks the importer by the import kind (running the outside converters first for
// PostScript and bitmap files), asks to save the job's changes, replaces the job's curves
// with the drawing's (or adds them while a job is merged), cleans the curves up, sets the work
// area and the job's title and marks the job modified. CorvaneData::Import runs it once the
// program has installed it.
//
// A file the importer refuses whole (it cannot be opened, is not of its format, or the user
// cancelled the importer's dialog) leaves the job as it was: its curves, layers, undo steps,
// title and modified flag.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "editor/document/ImportProcedure.h"

class CorvaneData;

// The file dialog's filter: the seven formats in kind order, then "All supported formats"
// with the patterns of the formats the kind can be decided for, then the closing "|"; the
// names in the program's language.
std::string ImportFilter();

// Kind 8: the kind the file is read as. PostScript by content (read directly, kind 2, never
// converted), then by extension: ".Dxf" 1, Photoshop 6, HPGL 7; anything else stays 8.
int32_t ImportKindOfFile(const std::filesystem::path& path);

// The file a caller's path stands for: a bare file name that is no file in the current
// directory (the import folder) is looked for in the default import folder, then in the
// program folder; the first that holds it gives the full path. Anything else is used as it is.
std::filesystem::path FindImportFile(const std::filesystem::path& path);

// The outside converters of kinds 3 and 5: each converts input and sets output to the file
// the Illustrator reader then reads; false when the conversion failed.
struct ImportConverters {
    std::function<bool(const std::filesystem::path& input, std::filesystem::path& output)>
        convertPostScript;
    std::function<bool(const std::filesystem::path& input, std::filesystem::path& output)>
        traceBitmap;
};
// Replaces the converters (tests); an empty member puts back the real one.
void SetImportConverters(ImportConverters converters);

// The command itself (see above); true when the drawing was imported.
bool RunImportCommand(CorvaneData& data, int32_t kind, const std::filesystem::path& path);

// Installs RunImportCommand as the job's import command (CorvaneData::Import).
void InstallImportCommand();
