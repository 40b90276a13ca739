/*
 * Runs the tracing program on an image and judges success by both its exit code and the file it
 * leaves; the short overload supplies the editor's own folders.
 */
#include "editor/import/BitmapTracing.h"

#include <string>
#include <system_error>
#include <vector>

#include "common/core/ProgramDirectory.h"
#include "common/core/RunProgram.h"
#include "editor/import/ConversionFolder.h"

namespace fs = std::filesystem;

namespace {

constexpr int32_t kShowNormal = 5;

}  // namespace

bool TraceBitmap(const fs::path& input, fs::path& traced, const fs::path& programFolder,
                 const fs::path& outputFolder) {
    traced = outputFolder / kTracedDrawingFile;
    std::error_code error;
    // A result left by an earlier run must go first, or the check at the end could take it for
    // this run's output.
    fs::remove(traced, error);
    const fs::path image = fs::absolute(input, error);
    if (error) {
        return false;
    }
    // The image path is one argument, blanks and all.
    int32_t exitCode = -1;
    if (!RunProgram(
            {(programFolder / kTracingProgramFile).string(), image.string(), outputFolder.string()},
            true, kShowNormal, true, &exitCode)) {
        return false;
    }
    // The status is read without following links, so a symbolic link under the result's name does
    // not count as a file.
    return exitCode == 0 && fs::is_regular_file(fs::symlink_status(traced, error));
}

bool TraceBitmap(const fs::path& input, fs::path& traced) {
    std::error_code error;
    const fs::path outputFolder = ConversionFolder(error);
    if (outputFolder.empty()) {
        // No output path exists in this case, so the caller's old value is not left standing.
        traced.clear();
        return false;
    }
    return TraceBitmap(input, traced, GetProgramDirectory(), outputFolder);
}
