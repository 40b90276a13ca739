#include "editor/import/PostScriptConversion.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <string_view>
#include <system_error>
#include <vector>

#include "common/core/ProgramDirectory.h"
#include "common/core/RunProgram.h"
#include "common/core/TextCompare.h"
#include "editor/import/ConversionFolder.h"
#include "platform/process/ProgramSearch.h"

namespace fs = std::filesystem;

namespace {

constexpr int32_t kShowMinimized = 6;
constexpr std::string_view kBoxComment = "%%BoundingBox:";
// The first line must be longer than this to hold a box.
constexpr size_t kShortestBoxLine = 15;

// A run of a waited child: started and ended with exit code 0.
bool RunSucceeded(const std::vector<std::string>& arguments, bool& started) {
    int32_t exitCode = -1;
    started = RunProgram(arguments, true, kShowMinimized, true, &exitCode);
    return started && exitCode == 0;
}

void RemoveOutput(const fs::path& path) {
    std::error_code ignored;
    fs::remove(path, ignored);
}

bool IsPlainFile(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(fs::symlink_status(path, error));
}

}  // namespace

std::string PreviewSize(const fs::path& boxFile) {
    std::ifstream in(boxFile);
    std::string line;
    if (!in || !std::getline(in, line)) {
        return kDefaultPreviewSize;
    }
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r' ||
                             line.back() == '\n')) {
        line.pop_back();
    }
    if (line.size() <= kShortestBoxLine || !StartsWithIgnoringCase(line, kBoxComment)) {
        return kDefaultPreviewSize;
    }
    // "%d %d %d %d": blanks, an optional sign and digits, four times.
    long long numbers[4] = {};
    const char* text = line.c_str() + kBoxComment.size();
    for (long long& number : numbers) {
        while (std::isspace(static_cast<unsigned char>(*text))) {
            ++text;
        }
        const char* digits = text + (*text == '+' || *text == '-' ? 1 : 0);
        if (!std::isdigit(static_cast<unsigned char>(*digits))) {
            return kDefaultPreviewSize;
        }
        char* end = nullptr;
        number = std::strtoll(text, &end, 10);
        text = end;
    }
    const long long right = numbers[2];
    const long long top = numbers[3];
    // A damaged box must not make Ghostscript draw a preview of gigabytes.
    if (right < 1 || right > kMaxPreviewSide || top < 1 || top > kMaxPreviewSide) {
        return kDefaultPreviewSize;
    }
    return std::to_string(right) + "x" + std::to_string(top);
}

bool ConvertPostScript(const fs::path& input, fs::path& converted, const fs::path& programFolder,
                       const fs::path& outputFolder) {
    converted = outputFolder / kConverterDrawingFile;
    const fs::path box = outputFolder / kConverterBoxFile;
    const fs::path preview = outputFolder / kConverterPreviewFile;
    RemoveOutput(box);
    RemoveOutput(converted);
    RemoveOutput(preview);

    const fs::path ghostscript = FindProgramInPath("gs");
    if (ghostscript.empty()) {
        return false;
    }
    // Absolute, so that Ghostscript never takes the drawing for an option ("-...") or an
    // argument file ("@...").
    std::error_code error;
    const fs::path drawing = fs::absolute(input, error);
    if (error) {
        return false;
    }
    // Ghostscript's write access ends at the output folder, with a slash so it covers the
    // files in it and nothing beside it.
    std::string writable = outputFolder.string();
    if (writable.empty() || writable.back() != '/') {
        writable += '/';
    }

    bool started = false;
    // Run 1: the bounding box. A missing box only leaves the default preview size.
    if (!RunSucceeded({(programFolder / kConverterBatchFile).string(), ghostscript.string(),
                       ghostscript.parent_path().string(), drawing.string(), box.string()},
                      started)) {
        return false;
    }
    const std::string size = PreviewSize(box);

    // Run 2: the conversion.
    if (!RunSucceeded(
            {ghostscript.string(), "-q", "-dSAFER", "-dNOPAUSE", "-dBATCH", "-dNODISPLAY",
             "--permit-file-write=" + writable, "-sjoutput=" + converted.string(),
             (programFolder / kConverterProgramFile).string(), drawing.string(), "-c", "showpage"},
            started) ||
        !IsPlainFile(converted)) {
        return false;
    }

    // Run 3: the preview, which nobody reads: its failure is ignored.
    RunSucceeded({ghostscript.string(), "-q", "-dSAFER", "-dNOPAUSE", "-dBATCH", "-sDEVICE=bmp16m",
                  "-g" + size, "-r72", "-sOutputFile=" + preview.string(), drawing.string(), "-c",
                  "showpage"},
                 started);
    return started;
}

bool ConvertPostScript(const fs::path& input, fs::path& converted) {
    std::error_code error;
    const fs::path outputFolder = ConversionFolder(error);
    if (outputFolder.empty()) {
        converted.clear();
        return false;
    }
    return ConvertPostScript(input, converted, GetProgramDirectory(), outputFolder);
}
