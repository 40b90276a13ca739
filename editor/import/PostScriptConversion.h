#pragma once

// PostScript import: Ghostscript runs our converter program ahead of the drawing, and the
// converter writes the drawing's painted paths as an Illustrator file for EpsImport.
//
// Three runs, each waited for (only one child program runs at a time): the batch file
// "ps2Velto.Bat" finds the drawing's bounding box; Ghostscript with "ps2Velto.ps" writes
// "ps2Velto.ai"; Ghostscript draws the preview "ps2Velto.bmp" at 72 dots per inch. Ghostscript
// ("gs") is found in PATH when the conversion runs. Every output is deleted before its run,
// so a failed run never leaves an earlier drawing to be imported.
#include <filesystem>
#include <string>

// The file names of the conversion in the program folder.
inline constexpr const char* kConverterBatchFile = "ps2Velto.Bat";
inline constexpr const char* kConverterProgramFile = "ps2Velto.ps";
// The preview size when the bounding box gives none.
inline constexpr const char* kDefaultPreviewSize = "1000x1000";
// The largest preview side in dots: 5 m at 72 dots per inch.
inline constexpr int kMaxPreviewSide = 14400;

// Converts input with the shipped files of the program folder into outputFolder. converted
// is set to outputFolder / "ps2Velto.ai" before the first run. True when that file was
// written: false when Ghostscript is not found, a run cannot start (another child program
// still runs: "Production is busy") or run 1 or 2 fails or leaves no drawing. A failed
// preview is ignored.
bool ConvertPostScript(const std::filesystem::path& input, std::filesystem::path& converted,
                       const std::filesystem::path& programFolder,
                       const std::filesystem::path& outputFolder);

// The same with the editor's program folder and its own conversion folder.
bool ConvertPostScript(const std::filesystem::path& input, std::filesystem::path& converted);

// The preview size "WxH" from the bounding-box file: its first line, without trailing blanks,
// longer than 15 characters and beginning with "%%BoundingBox:" (any case), holding four
// integers, gives the third and fourth when both lie in 1..kMaxPreviewSide; anything else
// gives kDefaultPreviewSize.
std::string PreviewSize(const std::filesystem::path& boxFile);
