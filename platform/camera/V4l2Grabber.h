#pragma once

// A Video4Linux2 camera through libv4l2, which converts whatever the camera delivers to YUV
// 4:2:0; the Y plane is the grey frame. Frames stream into memory-mapped buffers on one capture
// thread, which keeps the newest whole frame: a snap takes the first whole frame that arrives
// after it was asked for, within kFrameTimeLimit. A frame shorter than the size the driver
// settled on, or flagged as damaged, is dropped.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/camera/BufferedGrabber.h"
#include "platform/camera/CameraFormat.h"
#include "platform/files/FileDescriptor.h"

class V4l2Grabber : public BufferedGrabber {
public:
    static constexpr std::chrono::milliseconds kFrameTimeLimit{2000};

    // devicePath: the device to open unless the format file names another.
    explicit V4l2Grabber(std::string devicePath);
    ~V4l2Grabber() override;
    V4l2Grabber(const V4l2Grabber&) = delete;
    V4l2Grabber& operator=(const V4l2Grabber&) = delete;

    bool Open(const std::string& formatValue, std::error_code& error, std::string& text) override;
    void Close() override;
    bool IsOpen() const override { return device_ >= 0; }
    bool Snap(std::error_code& error) override;
    bool StartLive(std::function<void(const CameraFrame&)> onFrame,
                   std::error_code& error) override;
    void StopLive() override;

private:
    struct MappedBuffer {
        void* start = nullptr;
        size_t length = 0;
    };

    bool OpenDevice(const std::string& path, const CameraFormat& format, std::error_code& error,
                    std::string& text);
    bool SetFormat(const CameraFormat& format, std::error_code& error, std::string& text);
    bool MapBuffers(std::error_code& error, std::string& text);
    bool StartStreaming(std::error_code& error, std::string& text);
    void ReleaseDevice();
    void Capture();
    // Takes one filled buffer from the driver (false when the stream is broken).
    bool TakeFrame(CameraFrame& frame);

    std::string devicePath_;
    int device_ = -1;
    int32_t deviceWidth_ = 0;  // the size the driver settled on
    int32_t deviceHeight_ = 0;
    uint32_t bytesPerLine_ = 0;
    std::vector<MappedBuffer> buffers_;
    bool streaming_ = false;
    FileDescriptor wake_;  // eventfd: the capture thread ends
    std::thread capture_;
    std::atomic<bool> capturing_{false};  // false once the device stopped delivering

    std::mutex frameMutex_;
    std::condition_variable frameArrived_;
    std::vector<uint8_t> newest_;
    uint64_t framesTaken_ = 0;
    uint64_t framesDropped_ = 0;

    // Held while a live frame is delivered, so StopLive waits for the call to return.
    std::mutex liveMutex_;
    std::function<void(const CameraFrame&)> onFrame_;
};
