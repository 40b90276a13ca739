#pragma once

// The barcode scan file "Barcode.TXT": what the production program's camera saw of one
// barcode, for the editor to decode. Text, every line ended by CR LF:
//   line 1  mark 1: nominal x, nominal y, found x, found y (micrometres)
//   line 2  mark 2: the same
//   line 3  code origin: nominal x, nominal y, corrected x, corrected y (micrometres, both y
//           values 2500 above the code's reference point)
//   line 4  image count, values per image, the unit in pixels, the unit times 40 plus 2500
//   then per image an empty line, the image's path in double quotes on a line of its own and
//   one darkness value (0 white paper to 255 black bar) per line.
#include <array>
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>
#include <vector>

inline constexpr const char* kBarcodeScanFileName = "Barcode.TXT";
// The limits the reader accepts: a capture takes 12 images of at most a camera line each.
inline constexpr int32_t kBarcodeScanMaxImages = 64;
inline constexpr int32_t kBarcodeScanMaxValues = 65536;

// One image's profile across the code.
struct BarcodeScanImage {
    std::string path;  // without its quotes
    std::vector<int32_t> values;
};

struct BarcodeScanData {
    std::array<int32_t, 4> mark1{};
    std::array<int32_t, 4> mark2{};
    std::array<int32_t, 4> origin{};
    // Image count, values per image, unit in pixels, unit line value (micrometres).
    std::array<int32_t, 4> imaging{};
    std::vector<BarcodeScanImage> images;

    int32_t OriginX() const { return origin[2]; }
    int32_t OriginY() const { return origin[3]; }
    int32_t UnitPixels() const { return imaging[2]; }
    int32_t Spacing() const { return imaging[3]; }
};

// The writer: the head lines once, then one block per image as the images come.
class BarcodeScan {
public:
    explicit BarcodeScan(std::ostream& out) : out_(out) {}

    void WriteHead(const BarcodeScanData& head);
    // The image block's opening (the empty line and the quoted path), then its values.
    void WriteImagePath(std::string_view path);
    void WriteValue(int32_t value);
    void WriteImage(std::string_view path, std::span<const int32_t> values);

private:
    void WriteLine(const std::array<int32_t, 4>& values);

    std::ostream& out_;
};

enum class BarcodeScanReadCode : int32_t {
    ok = 0,
    ioError = 1,    // the file could not be opened or read
    badHead = 2,    // one of the first four lines is not four integers
    badCounts = 3,  // image count outside 1 to 64 or values per image outside 1 to 65,536
    badPath = 4,    // an image's path is missing or has no closing double quote
    badValue = 5,   // a value is missing, not an integer or not a darkness 0 to 255
};

struct BarcodeScanStatus {
    BarcodeScanReadCode code = BarcodeScanReadCode::ok;
    int32_t line = 0;  // where the fault was found (1-based), 0 for none
    std::string text;  // what was wrong, in English

    bool Ok() const { return code == BarcodeScanReadCode::ok; }
};

// Reads a whole scan file. Lines may also end in LF alone. Nothing is allocated beyond what the
// input holds: counts only bound the reading, they reserve nothing.
BarcodeScanStatus ReadBarcodeScan(std::string_view bytes, BarcodeScanData& out);
BarcodeScanStatus ReadBarcodeScan(std::istream& in, BarcodeScanData& out);
BarcodeScanStatus ReadBarcodeScanFile(const std::filesystem::path& path, BarcodeScanData& out);
