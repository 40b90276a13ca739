// The camera's mark search over any frame: it ends, touches nothing outside the frame, and
// what it reports found is a mark the rules allow: both extents from 8 to three quarters of
// the frame, each less than 4/3 of the other, its centre inside the frame. The annotated copy
// is written whatever the edges were.
//
// Input: the width (1 to 700) and the height (1 to 520) as one byte or four each, then the
// grey bytes of the frame row after row; a short input is repeated to fill the frame.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/camera/FrameGrabber.h"
#include "production/core/camera/Pixci.h"
#include "tests/fuzz/support/FuzzCheck.h"
#include "tests/fuzz/support/FuzzInput.h"

namespace {

// A grabber that serves one frame.
class OneFrame : public FrameGrabber {
public:
    explicit OneFrame(CameraFrame frame) : frame_(std::move(frame)) {}
    bool Open(const std::string&, std::error_code&, std::string&) override { return true; }
    void Close() override {}
    bool IsOpen() const override { return true; }
    int32_t ImageWidth() const override { return frame_.width; }
    int32_t ImageHeight() const override { return frame_.height; }
    bool Snap(std::error_code&) override { return true; }
    bool ReadGrey(std::span<uint8_t> buffer) const override {
        if (buffer.size() != frame_.pixels.size()) {
            return false;
        }
        std::copy(frame_.pixels.begin(), frame_.pixels.end(), buffer.begin());
        return true;
    }
    bool WriteRowBgr(int32_t y, std::span<const uint8_t> row) override {
        fuzz::Require(y >= 0 && y < frame_.height, "rows of the annotated copy lie in the frame");
        fuzz::Require(row.size() == static_cast<size_t>(frame_.width) * 3,
                      "an annotated row is the frame's width");
        ++rows;
        return true;
    }
    bool StartLive(std::function<void(const CameraFrame&)>, std::error_code&) override {
        return false;
    }
    void StopLive() override {}
    bool SaveTiff(CameraBuffer, const std::filesystem::path&, std::error_code&,
                  std::string&) const override {
        return false;
    }
    int32_t rows = 0;

private:
    CameraFrame frame_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::FuzzInput input(data, size);
    CameraFrame frame;
    frame.width = input.Range(1, 700);
    frame.height = input.Range(1, 520);
    const std::string bytes = input.Bytes(input.Remaining());
    frame.pixels.resize(static_cast<size_t>(frame.width) * frame.height);
    for (size_t i = 0; i < frame.pixels.size(); ++i) {
        frame.pixels[i] = bytes.empty() ? 0 : static_cast<uint8_t>(bytes[i % bytes.size()]);
    }
    const int32_t w = frame.width;
    const int32_t h = frame.height;
    auto owned = std::make_unique<OneFrame>(std::move(frame));
    OneFrame& grabber = *owned;
    Pixci camera(std::move(owned));
    fuzz::Require(camera.Open(), "the camera opens");

    int32_t dx = 0;
    int32_t dy = 0;
    int32_t width = -1;
    int32_t height = -1;
    const FindMarkResult result = camera.FindMark(dx, dy, &width, &height, true, 1);
    fuzz::Require(result == FindMarkResult::kFound || result == FindMarkResult::kNotFound,
                  "a whole frame is always searched");
    fuzz::Require(grabber.rows == h, "every row of the annotated copy is written");
    fuzz::Require(camera.GetAnnotated().size() == static_cast<size_t>(w) * h * 3,
                  "the annotated copy is the frame's size");
    if (result == FindMarkResult::kFound) {
        fuzz::Require(width >= 8 && width <= (3 * w) / 4, "a found mark's width is allowed");
        fuzz::Require(height >= 8 && height <= (3 * h) / 4, "a found mark's height is allowed");
        fuzz::Require((3 * width) / height <= 3 && (3 * height) / width <= 3,
                      "a found mark is roughly square");
        fuzz::Require(2 * dx > -w && 2 * dx < w && 2 * dy > -h && 2 * dy < h,
                      "a found mark's centre lies in the frame");
    } else {
        fuzz::Require(width == -1 && height == -1, "no extents without a mark");
    }
    return 0;
}
