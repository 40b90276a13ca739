/*
 * Chooses the converter for an image in two steps: the leading bytes are compared with the known
 * marks, with the file name as the last resort, and the kind found is mapped to a program name.
 * Content goes before the name, so a BMP called "x.mac" is still taken as a BMP.
 */
#include "contour/ImageKind.h"

#include <string>

namespace {

// The extension must be passed in lower case with its dot; only the path's ASCII letters are
// folded, so ".MAC" matches ".mac" in every locale.
bool HasExtension(const std::filesystem::path& path, std::string_view extension) {
    std::string actual = path.extension().string();
    if (actual.size() != extension.size()) {
        return false;
    }
    for (size_t i = 0; i < actual.size(); ++i) {
        char c = actual[i];
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
        if (c != extension[i]) {
            return false;
        }
    }
    return true;
}

}  // namespace

ImageKind DetectImageKind(const std::filesystem::path& path, std::string_view firstBytes) {
    auto startsWith = [firstBytes](std::string_view magic) {
        // substr shortens the length at the end of the data, so a file shorter than the mark
        // compares unequal.
        return firstBytes.substr(0, magic.size()) == magic;
    };
    if (startsWith("BM")) {
        return ImageKind::kBmp;
    }
    if (startsWith("\xFF\xD8\xFF")) {
        return ImageKind::kJpeg;
    }
    // The explicit length keeps the zero byte in the mark; a plain literal would end there and
    // shrink "MM\0*" to "MM".
    if (startsWith(std::string_view("II*\0", 4)) || startsWith(std::string_view("MM\0*", 4))) {
        return ImageKind::kTiff;
    }
    // PCX: the manufacturer byte 10, a version of 0 to 5, run-length encoding 1.
    if (firstBytes.size() >= 3 && firstBytes[0] == '\x0A' &&
        static_cast<unsigned char>(firstBytes[1]) <= 5 && firstBytes[2] == '\x01') {
        return ImageKind::kPcx;
    }
    if (HasExtension(path, ".mac")) {
        return ImageKind::kMacPaint;
    }
    return ImageKind::kUnknown;
}

const char* PnmConverterFor(ImageKind kind) {
    switch (kind) {
        case ImageKind::kBmp:
            return "bmptopnm";
        case ImageKind::kJpeg:
            return "jpegtopnm";
        case ImageKind::kTiff:
            return "tifftopnm";
        case ImageKind::kPcx:
            return "pcxtoppm";  // anytopnm does not read PCX
        case ImageKind::kMacPaint:
            return "macptopbm";
        case ImageKind::kUnknown:
            break;
    }
    return nullptr;
}
