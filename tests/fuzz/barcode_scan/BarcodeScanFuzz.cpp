// The barcode scan file as the barcode search reads it: any bytes through the reader and, when
// they read, the decoder behind it. Besides never crashing, hanging or allocating more than the
// input holds: a file that reads holds exactly the announced images and values, each value a
// darkness; what the writer makes of it reads back the same; a decoded code has 14 characters
// of the code alphabet and matching check digits.
//
// Input: a scan file (four head lines, then image blocks).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string_view>
#include <vector>

#include "common/barcode/BarcodeScan.h"
#include "editor/barcode/BarcodeDecoder.h"
#include "editor/barcode/Code39.h"

namespace {

void Require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "barcode_scan: %s\n", what);
        std::abort();
    }
}

void CheckRead(const BarcodeScanData& scan) {
    Require(scan.images.size() == static_cast<size_t>(scan.imaging[0]), "every image is there");
    for (const BarcodeScanImage& image : scan.images) {
        Require(image.values.size() == static_cast<size_t>(scan.imaging[1]),
                "every image has its values");
        for (int32_t value : image.values) {
            Require(value >= 0 && value <= 255, "a value is a darkness");
        }
    }
}

void CheckRoundTrip(const BarcodeScanData& scan) {
    std::ostringstream out;
    BarcodeScan writer(out);
    writer.WriteHead(scan);
    for (const BarcodeScanImage& image : scan.images) {
        writer.WriteImage(image.path, image.values);
    }
    BarcodeScanData again;
    Require(ReadBarcodeScan(out.str(), again).Ok(), "what the writer makes reads");
    Require(again.mark1 == scan.mark1 && again.mark2 == scan.mark2 && again.origin == scan.origin &&
                again.imaging == scan.imaging,
            "the head reads back");
    for (size_t i = 0; i < scan.images.size(); ++i) {
        Require(again.images[i].values == scan.images[i].values, "the values read back");
    }
}

void CheckDecode(const BarcodeScanData& scan) {
    std::vector<std::vector<int32_t>> rows;
    for (const BarcodeScanImage& image : scan.images) {
        rows.push_back(image.values);
    }
    DecodedBarcode code;
    if (!DecodeBarcode(rows, scan.imaging[1], scan.UnitPixels(), code)) {
        return;
    }
    Require(code.text.size() == kJobCodeLength, "a code has 14 characters");
    for (char c : code.text) {
        Require(!Code39Pattern(c).empty(), "every character is of the code");
    }
    Require(BarcodeChecksum(code.text.substr(0, 11)) == code.text.substr(11),
            "the check digits match");
    Require(
        code.rotation == 0 || code.rotation == 90 || code.rotation == 180 || code.rotation == 270,
        "a quarter turn");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    BarcodeScanData scan;
    if (!ReadBarcodeScan(bytes, scan).Ok()) {
        return 0;
    }
    CheckRead(scan);
    CheckRoundTrip(scan);
    CheckDecode(scan);
    return 0;
}
