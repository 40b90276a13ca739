/*
 * Finds the dots per inch in an image header, with one function for each format that can carry
 * them. These functions move through the file with a HeaderReader, convert what they find to
 * inches and hand the pair to Both, which accepts it only when both values are reasonable. Short
 * reads, absent entries and units without a physical size end in a default ImageResolution, so
 * callers get no error and can divide by the result.
 */
#include "contour/ImageResolution.h"

#include <cstdint>
#include <string>

namespace {

constexpr double kMetresPerInch = 0.0254;
constexpr double kCentimetresPerInch = 2.54;
// Resolutions outside this range are damaged headers, not pictures.
constexpr double kLowestDpi = 1.0;
constexpr double kHighestDpi = 100000.0;

// Little- or big-endian numbers from a file, with a flag that turns false on a short read.
class HeaderReader {
public:
    HeaderReader(std::istream& file, bool bigEndian) : file_(file), bigEndian_(bigEndian) {}

    bool Seek(uint64_t offset) {
        // A read that met the end of the file leaves state bits that would make seekg fail, so
        // they are cleared first. ok_ is not reset with them: one short read marks the reader for
        // good.
        file_.clear();
        file_.seekg(static_cast<std::streamoff>(offset));
        ok_ = ok_ && static_cast<bool>(file_);
        return ok_;
    }
    // bytes may be at most 4, the size of the buffer.
    uint32_t Read(int bytes) {
        unsigned char data[4] = {};
        file_.read(reinterpret_cast<char*>(data), bytes);
        if (file_.gcount() != bytes) {
            ok_ = false;
            return 0;
        }
        uint32_t value = 0;
        for (int i = 0; i < bytes; ++i) {
            // The most significant byte is taken first: the bytes 2C 01 in a little-endian file
            // are visited as 01, 2C and give 0x012C = 300.
            int index = bigEndian_ ? i : bytes - 1 - i;
            value = value << 8 | data[index];
        }
        return value;
    }
    bool Ok() const { return ok_; }

private:
    std::istream& file_;
    bool bigEndian_;
    bool ok_ = true;
};

bool Reasonable(double dpi) {
    return dpi >= kLowestDpi && dpi <= kHighestDpi;
}

// One unreasonable value discards both, so a value from the file is never paired with a default.
// Zero and negative numbers fail the range too.
ImageResolution Both(double x, double y) {
    ImageResolution resolution;
    if (Reasonable(x) && Reasonable(y)) {
        resolution.x = x;
        resolution.y = y;
    }
    return resolution;
}

ImageResolution BmpResolution(std::istream& file) {
    HeaderReader reader(file, false);
    // The info header follows the 14 bytes of the file header and starts with its own size.
    reader.Seek(14);
    uint32_t infoSize = reader.Read(4);
    if (!reader.Ok() || infoSize < 40) {
        return {};  // the old OS/2 header gives no resolution
    }
    // Both values are signed pixels per metre: 11811 gives 11811 * 0.0254, about 300 dots per
    // inch.
    reader.Seek(38);
    auto x = static_cast<int32_t>(reader.Read(4));
    auto y = static_cast<int32_t>(reader.Read(4));
    if (!reader.Ok()) {
        return {};
    }
    return Both(x * kMetresPerInch, y * kMetresPerInch);
}

ImageResolution JpegResolution(std::istream& file) {
    HeaderReader reader(file, true);
    // Skips the two-byte start-of-image marker, so the loop begins at the first segment.
    reader.Seek(2);
    // The JFIF segment comes first when there is one; a few other segments are passed.
    for (int segment = 0; segment < 16 && reader.Ok(); ++segment) {
        uint32_t marker = reader.Read(2);
        uint32_t length = reader.Read(2);
        if (!reader.Ok() || (marker & 0xFF00) != 0xFF00 || length < 2) {
            break;
        }
        // The length counts its own two bytes, which are already read, so a segment of length 16
        // has 14 bytes left.
        std::streampos next = file.tellg() + static_cast<std::streamoff>(length - 2);
        // 16 is the smallest complete JFIF segment: length 2, identifier 5, version 2, units 1,
        // densities 4 and thumbnail size 2.
        if (marker == 0xFFE0 && length >= 16) {
            char identifier[5] = {};
            file.read(identifier, 5);
            if (std::string(identifier, 5) == std::string("JFIF\0", 5)) {
                reader.Read(2);  // version
                uint32_t units = reader.Read(1);
                double x = reader.Read(2);
                double y = reader.Read(2);
                if (!reader.Ok()) {
                    break;
                }
                if (units == 1) {
                    return Both(x, y);
                }
                if (units == 2) {
                    return Both(x * kCentimetresPerInch, y * kCentimetresPerInch);
                }
                return {};  // only an aspect ratio
            }
        }
        if (marker == 0xFFDA) {
            break;  // the image data starts
        }
        // Going to the saved position works however much of the segment was read above.
        file.clear();
        file.seekg(next);
    }
    return {};
}

ImageResolution TiffResolution(std::istream& file) {
    char order[2] = {};
    // The byte order must be known before a HeaderReader can be made, so these two bytes are read
    // directly, with the state cleared by hand.
    file.clear();
    file.seekg(0);
    file.read(order, 2);
    HeaderReader reader(file, order[0] == 'M');
    reader.Seek(4);
    uint32_t directory = reader.Read(4);
    reader.Seek(directory);
    uint32_t count = reader.Read(2);
    if (!reader.Ok() || count > 4096) {
        return {};
    }
    uint32_t xOffset = 0;
    uint32_t yOffset = 0;
    uint32_t unit = 2;  // inches unless the file says otherwise
    for (uint32_t entry = 0; entry < count; ++entry) {
        // Entries of 12 bytes follow the two-byte count, so entry 0 starts at directory + 2 and
        // entry 1 at directory + 14.
        reader.Seek(directory + 2 + entry * 12);
        uint32_t tag = reader.Read(2);
        uint32_t type = reader.Read(2);
        reader.Read(4);  // count
        // A 16-bit value (type 3) sits in the first two bytes of the four-byte field; read as four
        // bytes in a big-endian file, unit 2 would become 0x00020000.
        uint32_t value = type == 3 ? reader.Read(2) : reader.Read(4);
        if (!reader.Ok()) {
            return {};
        }
        // Type 5 is a fraction of two 32-bit numbers, too large for the entry, so the value is the
        // offset where it lies.
        if (tag == 282 && type == 5) {
            xOffset = value;
        } else if (tag == 283 && type == 5) {
            yOffset = value;
        } else if (tag == 296) {
            unit = value;
        }
    }
    auto rational = [&reader](uint32_t offset) {
        reader.Seek(offset);
        double numerator = reader.Read(4);
        double denominator = reader.Read(4);
        // A zero denominator yields 0.0, which Both then rejects.
        return denominator > 0 ? numerator / denominator : 0.0;
    };
    // Offset 0 means the tag was not found, and unit 1 means the numbers give only a ratio.
    if (xOffset == 0 || yOffset == 0 || unit == 1) {
        return {};
    }
    double x = rational(xOffset);
    double y = rational(yOffset);
    if (!reader.Ok()) {
        return {};
    }
    double perInch = unit == 3 ? kCentimetresPerInch : 1.0;
    return Both(x * perInch, y * perInch);
}

ImageResolution PcxResolution(std::istream& file) {
    HeaderReader reader(file, false);
    reader.Seek(12);
    double x = reader.Read(2);
    double y = reader.Read(2);
    return reader.Ok() ? Both(x, y) : ImageResolution{};
}

}  // namespace

ImageResolution ReadImageResolution(ImageKind kind, std::istream& file) {
    switch (kind) {
        case ImageKind::kBmp:
            return BmpResolution(file);
        case ImageKind::kJpeg:
            return JpegResolution(file);
        case ImageKind::kTiff:
            return TiffResolution(file);
        case ImageKind::kPcx:
            return PcxResolution(file);
        case ImageKind::kMacPaint:
        case ImageKind::kUnknown:
            break;
    }
    return {};
}
