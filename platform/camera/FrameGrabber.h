#pragma once

// The camera on the cutting head as the production program sees it: a grabber that opens a
// video source, snaps a grey frame into frame buffer 1 on request, keeps an annotated colour
// copy in frame buffer 2, streams live frames to whoever paints them, and saves a buffer as a
// TIFF file. It knows nothing of windows: the host paints the frames it is handed.
//
// Backends: a Video4Linux2 device (through libv4l2, which converts the many camera formats to
// one), or "sim:PATH", a Unix socket where a simulated camera answers each snap with a frame.
// CreateFrameGrabber picks one from the device value.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <system_error>
#include <vector>

// A frame as the grabber delivers it: grey, one byte per pixel, row after row.
struct CameraFrame {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> pixels;  // width * height bytes
};

enum class CameraBuffer : int32_t { Live = 1, Annotated = 2 };

class FrameGrabber {
public:
    virtual ~FrameGrabber() = default;

    // Opens the source in the given video format: "NTSC" (640 x 480), "PAL" (768 x 576), or a
    // format file (a value holding "."). On failure error is set and text holds a readable
    // cause (for the operator's message); the grabber stays closed.
    virtual bool Open(const std::string& formatValue, std::error_code& error,
                      std::string& text) = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;

    // The size frames have, valid once open.
    virtual int32_t ImageWidth() const = 0;
    virtual int32_t ImageHeight() const = 0;

    // Takes the newest whole frame into frame buffer 1. False (error set) when no whole frame
    // came within the grabber's time limit or the frame's size is not the announced one.
    virtual bool Snap(std::error_code& error) = 0;
    // Frame buffer 1 as grey bytes: exactly ImageWidth() * ImageHeight() bytes in buffer.
    virtual bool ReadGrey(std::span<uint8_t> buffer) const = 0;
    // One row of frame buffer 2, 3 * ImageWidth() bytes in blue, green, red order.
    virtual bool WriteRowBgr(int32_t y, std::span<const uint8_t> row) = 0;

    // Live frames, delivered on the grabber's own thread; the receiver hands them to the
    // user-interface thread. StopLive returns only after the last call has returned.
    virtual bool StartLive(std::function<void(const CameraFrame&)> onFrame,
                           std::error_code& error) = 0;
    virtual void StopLive() = 0;

    // Writes a buffer as a TIFF file (1: 8-bit grey; 2: RGB) through a temporary file renamed
    // over path, so that a failed save leaves nothing under the name.
    virtual bool SaveTiff(CameraBuffer buffer, const std::filesystem::path& path,
                          std::error_code& error, std::string& text) const = 0;
};

// "sim:PATH" for the simulated camera, anything else names a Video4Linux2 device.
std::unique_ptr<FrameGrabber> CreateFrameGrabber(const std::string& deviceValue);
