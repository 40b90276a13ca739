#pragma once

// Bitmap import: the tracing program "Contour" (beside the editor) traces the image's dark
// areas and writes their outlines as an Illustrator file for EpsImport.
#include <filesystem>

// The tracing program's name in the program folder.
inline constexpr const char* kTracingProgramFile = "Contour";

// Traces input with the tracing program of programFolder into outputFolder. traced is set to
// outputFolder / "ContourFile.AI" before the run, and that file is deleted first. True when
// the program ran, ended with exit code 0 and left the file; false when it cannot start
// (another child program still runs: "Production is busy"), fails or leaves no file.
bool TraceBitmap(const std::filesystem::path& input, std::filesystem::path& traced,
                 const std::filesystem::path& programFolder,
                 const std::filesystem::path& outputFolder);

// The same with the editor's program folder and its own conversion folder.
bool TraceBitmap(const std::filesystem::path& input, std::filesystem::path& traced);
