// The camera's format file: any bytes read without harm; a file that reads gives sizes from 1
// to 8192 and, written back line by line, reads to the same format; one that does not leaves
// the format as it was and says why.
//
// Input: the format file's bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/camera/CameraFormat.h"
#include "tests/fuzz/support/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const CameraFormat before{"before", 11, 13};
    CameraFormat format = before;
    std::string text;
    if (!ParseCameraFormatFile(bytes, format, text)) {
        fuzz::Require(!text.empty(), "a refused file says why");
        fuzz::Require(format.device == before.device && format.width == before.width &&
                          format.height == before.height,
                      "a refused file leaves the format as it was");
        return 0;
    }
    fuzz::Require(format.width >= 1 && format.width <= kMaxCameraSide && format.height >= 1 &&
                      format.height <= kMaxCameraSide,
                  "the sizes lie from 1 to 8192");
    const std::string written = "Device=" + format.device +
                                "\nWidth=" + std::to_string(format.width) +
                                "\nHeight=" + std::to_string(format.height) + "\n";
    CameraFormat again;
    fuzz::Require(ParseCameraFormatFile(written, again, text) && again.device == format.device &&
                      again.width == format.width && again.height == format.height,
                  "a format written back reads to itself");
    return 0;
}
