#pragma once

// The grabber of the simulated camera: a Unix socket (the part of the device value after
// "sim:") where the camera answers each snap with a grey frame of the format's size. A reply
// that is garbage, short, of another size or later than kFrameTimeLimit fails the snap; the
// next snap then starts on a fresh connection. The format file's "Device=" line names a video
// device and does not apply here.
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
#include "platform/files/FileDescriptor.h"

class SimulatedGrabber : public BufferedGrabber {
public:
    static constexpr std::chrono::milliseconds kFrameTimeLimit{2000};
    // Live frames follow each other at this pace.
    static constexpr std::chrono::milliseconds kLiveInterval{40};

    explicit SimulatedGrabber(std::string socketPath);
    ~SimulatedGrabber() override;
    SimulatedGrabber(const SimulatedGrabber&) = delete;
    SimulatedGrabber& operator=(const SimulatedGrabber&) = delete;

    bool Open(const std::string& formatValue, std::error_code& error, std::string& text) override;
    void Close() override;
    bool IsOpen() const override { return open_; }
    bool Snap(std::error_code& error) override;
    bool StartLive(std::function<void(const CameraFrame&)> onFrame,
                   std::error_code& error) override;
    void StopLive() override;

private:
    bool Connect(std::error_code& error);
    // One frame from the camera, exactly FrameBytes() bytes; drops the connection on failure.
    bool FetchFrame(std::vector<uint8_t>& pixels, std::error_code& error);
    bool ReceiveAll(uint8_t* data, size_t size, std::chrono::steady_clock::time_point deadline,
                    std::error_code& error);
    bool ReceiveHeader(std::string& header, std::chrono::steady_clock::time_point deadline,
                       std::error_code& error);
    void RunLive(const std::function<void(const CameraFrame&)>& onFrame);

    std::string socketPath_;
    bool open_ = false;
    std::mutex socketMutex_;
    FileDescriptor socket_;

    std::mutex liveMutex_;
    std::condition_variable liveStop_;
    bool liveStopping_ = false;
    std::thread live_;
};
