// Contour: the job editor's bitmap tracer.
//
//   Contour <image> <output folder>
//
// Reads a BMP, JPEG, TIFF, PCX or MacPaint (".mac") image through netpbm's converter for its
// format, takes every pixel darker than half as drawing, traces the drawing's outlines and
// writes them as "ContourFile.AI" into the output folder (through a temporary file, so an
// earlier result is replaced whole or not at all). Exit status 0 only when that file was
// written; otherwise one line on standard error tells why.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "contour/ContourTracer.h"
#include "contour/ImageKind.h"
#include "contour/ImageResolution.h"
#include "contour/TraceBitmap.h"
#include "platform/files/AtomicFile.h"
#include "platform/process/ChildProcess.h"

namespace fs = std::filesystem;

namespace {

enum ExitCode : int {
    kSuccess = 0,
    kUsage = 1,
    kUnreadableImage = 2,
    kTracingFailed = 3,
    kNotWritten = 4,
};

int Fail(ExitCode code, const std::string& message) {
    std::fprintf(stderr, "Contour: %s\n", message.c_str());
    return code;
}

// The first line of a converter's complaints, for the one line Contour may print.
std::string FirstLine(const fs::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line;
}

// Removes the converter's files in the output folder whatever happens.
class Scratch {
public:
    explicit Scratch(const fs::path& folder)
        : picture(folder / "ContourFile.pnm"), messages(folder / "ContourFile.log") {}
    ~Scratch() {
        std::error_code ignored;
        fs::remove(picture, ignored);
        fs::remove(messages, ignored);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    fs::path picture;
    fs::path messages;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        return Fail(kUsage, "usage: Contour <image> <output folder>");
    }
    const fs::path image = argv[1];
    const fs::path folder = argv[2];
    std::error_code error;
    if (!fs::is_directory(folder, error)) {
        return Fail(kUsage, "no output folder " + folder.string());
    }

    std::ifstream file(image, std::ios::binary);
    if (!file || !fs::is_regular_file(image, error)) {
        return Fail(kUnreadableImage, "cannot open " + image.string());
    }
    char start[8] = {};
    file.read(start, sizeof start);
    const ImageKind kind =
        DetectImageKind(image, std::string_view(start, static_cast<size_t>(file.gcount())));
    const char* converter = PnmConverterFor(kind);
    if (converter == nullptr) {
        return Fail(kUnreadableImage,
                    "not a BMP, JPEG, TIFF, PCX or MacPaint image: " + image.string());
    }
    const ImageResolution resolution = ReadImageResolution(kind, file);

    // The picture as PNM, written by the converter into the output folder.
    Scratch scratch(folder);
    ChildProcess child;
    child.SetOutputFile(scratch.picture);
    child.SetErrorFile(scratch.messages);
    if (!child.start({converter, image.string()}, error)) {
        return Fail(kUnreadableImage,
                    std::string("cannot run ") + converter + ": " + error.message());
    }
    if (child.wait() != 0) {
        std::string why = FirstLine(scratch.messages);
        return Fail(kUnreadableImage,
                    "cannot read " + image.string() + (why.empty() ? "" : ": " + why));
    }

    TraceBitmap bitmap;
    std::string why;
    std::ifstream picture(scratch.picture, std::ios::binary);
    if (!ReadPnm(picture, bitmap, why)) {
        return Fail(kUnreadableImage, "cannot read " + image.string() + ": " + why);
    }
    std::string text;
    if (!TraceToIllustrator(bitmap, resolution, text, why)) {
        return Fail(kTracingFailed, why);
    }
    if (!WriteFileAtomically(folder / kTracedFileName, text, error)) {
        return Fail(kNotWritten,
                    "cannot write " + (folder / kTracedFileName).string() + ": " + error.message());
    }
    return kSuccess;
}
