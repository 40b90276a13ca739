/*
 * Streams frames from a video device through libv4l2 on a capture thread that starts in Open and
 * is joined in Close. For each filled buffer the thread copies out the grey rows, hands the buffer
 * back to the driver, publishes the frame under frameMutex_ and passes it to the live receiver
 * under liveMutex_. Snap sends the device nothing; it waits for the count of frames to rise. The
 * device handle, mappings and sizes change only while no capture thread runs, so the thread reads
 * them without a lock.
 */
#include "platform/camera/V4l2Grabber.h"

#include <fcntl.h>
#include <libv4l2.h>
#include <linux/videodev2.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

#include "platform/camera/CameraError.h"
#include "platform/files/OsError.h"

namespace {

// Only a request: the driver may grant another number, and MapBuffers goes by the number it
// returns.
constexpr uint32_t kBufferCount = 4;

// Repeats a call that a signal interrupted, so callers never have to handle EINTR. On failure
// errno is left for them to read.
int Control(int device, unsigned long request, void* argument) {
    int result = 0;
    do {
        result = v4l2_ioctl(device, request, argument);
    } while (result < 0 && errno == EINTR);
    return result;
}

}  // namespace

V4l2Grabber::V4l2Grabber(std::string devicePath) : devicePath_(std::move(devicePath)) {}

V4l2Grabber::~V4l2Grabber() {
    Close();
}

bool V4l2Grabber::Open(const std::string& formatValue, std::error_code& error, std::string& text) {
    // Opening again first ends the running capture, so the members set below are not in use by a
    // thread.
    Close();
    CameraFormat format;
    if (!ResolveCameraFormat(formatValue, format, error, text)) {
        return false;
    }
    // A device named in the format file takes precedence over the one given to the constructor.
    const std::string path = format.device.empty() ? devicePath_ : format.device;
    if (!OpenDevice(path, format, error, text)) {
        text = "\"" + path + "\": " + text;
        // OpenDevice can fail halfway, with the device open and some buffers mapped; this undoes
        // whatever was reached.
        ReleaseDevice();
        return false;
    }
    AllocateBuffers(deviceWidth_, deviceHeight_);
    newest_.assign(FrameBytes(), 0);
    framesTaken_ = 0;
    framesDropped_ = 0;
    // Set before the thread starts. Set inside it, a StartLive right after Open could still find
    // false; set afterwards, it could overwrite the false of a thread that had already ended.
    capturing_ = true;
    capture_ = std::thread([this] {
        Capture();
        capturing_ = false;
    });
    error.clear();
    return true;
}

bool V4l2Grabber::OpenDevice(const std::string& path, const CameraFormat& format,
                             std::error_code& error, std::string& text) {
    // With O_NONBLOCK, taking a buffer returns EAGAIN instead of blocking. The waiting is done in
    // poll, which Close can interrupt.
    device_ = v4l2_open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (device_ < 0) {
        error = LastOsError();
        text = error.message();
        return false;
    }
    v4l2_capability capability{};
    if (Control(device_, VIDIOC_QUERYCAP, &capability) < 0) {
        error = LastOsError();
        text = "not a video device: " + error.message();
        return false;
    }
    // When present, device_caps describes this very node, while capabilities covers the whole
    // physical device, whose other nodes may do different things.
    const uint32_t caps = (capability.capabilities & V4L2_CAP_DEVICE_CAPS) != 0
                              ? capability.device_caps
                              : capability.capabilities;
    if ((caps & V4L2_CAP_VIDEO_CAPTURE) == 0 || (caps & V4L2_CAP_STREAMING) == 0) {
        error = CameraError::DeviceUnsuitable;
        text = "the device does not stream video";
        return false;
    }
    // Gives Close a way to wake the capture thread, whose poll has no timeout.
    wake_ = FileDescriptor(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK));
    if (!wake_.IsOpen()) {
        error = LastOsError();
        text = error.message();
        return false;
    }
    // The order matters: the format fixes the buffer size, and the buffers must be queued before
    // streaming begins. The first failure stops the chain and leaves its own error and text.
    return SetFormat(format, error, text) && MapBuffers(error, text) && StartStreaming(error, text);
}

bool V4l2Grabber::SetFormat(const CameraFormat& format, std::error_code& error, std::string& text) {
    v4l2_format wanted{};
    wanted.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    wanted.fmt.pix.width = static_cast<uint32_t>(format.width);
    wanted.fmt.pix.height = static_cast<uint32_t>(format.height);
    // This planar layout begins with a full-size brightness plane, which serves as the grey image;
    // the colour planes behind it are not read.
    wanted.fmt.pix.pixelformat = V4L2_PIX_FMT_YUV420;
    wanted.fmt.pix.field = V4L2_FIELD_ANY;
    if (Control(device_, VIDIOC_S_FMT, &wanted) < 0) {
        error = LastOsError();
        text = "cannot set the video format: " + error.message();
        return false;
    }
    // The driver settles on the size nearest the one asked for: that is the frames' size.
    const v4l2_pix_format& got = wanted.fmt.pix;
    if (got.pixelformat != V4L2_PIX_FMT_YUV420 || got.width < 1 || got.height < 1 ||
        got.width > static_cast<uint32_t>(kMaxCameraSide) ||
        got.height > static_cast<uint32_t>(kMaxCameraSide)) {
        error = CameraError::DeviceUnsuitable;
        text = "the device gives no grey frames of a usable size";
        return false;
    }
    deviceWidth_ = static_cast<int32_t>(got.width);
    deviceHeight_ = static_cast<int32_t>(got.height);
    // Rows may be padded: at width 636 with 640 bytes per line, each row carries 4 bytes to skip.
    // The maximum keeps the step from falling below the width if the driver reports less.
    bytesPerLine_ = std::max(got.bytesperline, got.width);
    return true;
}

bool V4l2Grabber::MapBuffers(std::error_code& error, std::string& text) {
    v4l2_requestbuffers request{};
    request.count = kBufferCount;
    request.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    request.memory = V4L2_MEMORY_MMAP;
    if (Control(device_, VIDIOC_REQBUFS, &request) < 0 || request.count == 0) {
        // A call that succeeds but grants no buffers sets no errno, hence the separate code.
        error = request.count == 0 ? std::error_code(CameraError::DeviceUnsuitable) : LastOsError();
        text = "no streaming buffers: " + error.message();
        return false;
    }
    for (uint32_t index = 0; index < request.count; ++index) {
        v4l2_buffer buffer{};
        buffer.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        buffer.memory = V4L2_MEMORY_MMAP;
        buffer.index = index;
        if (Control(device_, VIDIOC_QUERYBUF, &buffer) < 0) {
            error = LastOsError();
            text = "no streaming buffers: " + error.message();
            return false;
        }
        void* start = v4l2_mmap(nullptr, buffer.length, PROT_READ | PROT_WRITE, MAP_SHARED, device_,
                                buffer.m.offset);
        if (start == MAP_FAILED) {
            error = LastOsError();
            text = "cannot map the streaming buffers: " + error.message();
            return false;
        }
        // Recorded before queueing, so that ReleaseDevice unmaps this buffer even when the next
        // call fails.
        buffers_.push_back({start, buffer.length});
        if (Control(device_, VIDIOC_QBUF, &buffer) < 0) {
            error = LastOsError();
            text = "cannot queue the streaming buffers: " + error.message();
            return false;
        }
    }
    return true;
}

bool V4l2Grabber::StartStreaming(std::error_code& error, std::string& text) {
    int type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    if (Control(device_, VIDIOC_STREAMON, &type) < 0) {
        error = LastOsError();
        text = "cannot start the stream: " + error.message();
        return false;
    }
    // Tells ReleaseDevice that there is a stream to switch off.
    streaming_ = true;
    return true;
}

void V4l2Grabber::Close() {
    StopLive();
    if (capture_.joinable()) {
        const uint64_t one = 1;
        // An eventfd takes an 8-byte number. Nothing reads it back, so the wake-up holds even if
        // the thread is not yet in poll.
        [[maybe_unused]] const ssize_t written = write(wake_.Get(), &one, sizeof one);
        capture_.join();
    }
    // Only after the join, because the thread copies out of the mapped buffers until it ends.
    ReleaseDevice();
    AllocateBuffers(0, 0);
}

// Works from any stage of a partial open and may be called twice, since each step checks or resets
// its own state. The stream stops before its buffers are unmapped, and the device closes after
// that.
void V4l2Grabber::ReleaseDevice() {
    if (device_ >= 0 && streaming_) {
        int type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        Control(device_, VIDIOC_STREAMOFF, &type);
    }
    streaming_ = false;
    for (const MappedBuffer& buffer : buffers_) {
        v4l2_munmap(buffer.start, buffer.length);
    }
    buffers_.clear();
    if (device_ >= 0) {
        v4l2_close(device_);
    }
    device_ = -1;
    wake_.Reset();
}

void V4l2Grabber::Capture() {
    CameraFrame frame;
    frame.width = deviceWidth_;
    frame.height = deviceHeight_;
    for (;;) {
        pollfd watch[2] = {{device_, POLLIN, 0}, {wake_.Get(), POLLIN, 0}};
        // Waits without limit, for either a frame or the wake-up from Close.
        const int ready = poll(watch, 2, -1);
        if (ready < 0) {
            if (errno == EINTR) {
                continue;
            }
            return;
        }
        // A device that went away reports an error for ever: the snaps then time out.
        if (watch[1].revents != 0 || (watch[0].revents & (POLLERR | POLLHUP | POLLNVAL)) != 0) {
            return;
        }
        if ((watch[0].revents & POLLIN) == 0) {
            continue;
        }
        if (!TakeFrame(frame)) {
            return;
        }
    }
}

bool V4l2Grabber::TakeFrame(CameraFrame& frame) {
    v4l2_buffer buffer{};
    buffer.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    buffer.memory = V4L2_MEMORY_MMAP;
    if (Control(device_, VIDIOC_DQBUF, &buffer) < 0) {
        // No buffer ready yet, or a passing I/O error, keeps the capture going; other errors end
        // the thread.
        return errno == EAGAIN || errno == EIO;
    }
    // Only the brightness plane is required: at 640 x 480 without padding that is 307200 bytes of
    // the 460800 in a full frame.
    const size_t greyBytes =
        static_cast<size_t>(bytesPerLine_) * static_cast<size_t>(deviceHeight_);
    // The index is tested first because the last condition uses it to look up the mapping.
    const bool whole = buffer.index < buffers_.size() &&
                       (buffer.flags & V4L2_BUF_FLAG_ERROR) == 0 && buffer.bytesused >= greyBytes &&
                       buffer.bytesused <= buffers_[buffer.index].length;
    bool delivered = false;
    if (whole) {
        const auto* start = static_cast<const uint8_t*>(buffers_[buffer.index].start);
        frame.pixels.resize(FrameBytes());
        // Steps by bytesPerLine_ in the source and by deviceWidth_ in the copy, which removes the
        // padding.
        for (int32_t y = 0; y < deviceHeight_; ++y) {
            std::copy_n(start + static_cast<size_t>(bytesPerLine_) * static_cast<size_t>(y),
                        deviceWidth_,
                        frame.pixels.begin() + static_cast<std::ptrdiff_t>(y) * deviceWidth_);
        }
        delivered = true;
    }
    // Given back only after the copy, as the driver may refill it at once. Damaged buffers go back
    // too, or the driver would run out of them.
    Control(device_, VIDIOC_QBUF, &buffer);
    {
        std::lock_guard lock(frameMutex_);
        if (delivered) {
            // Copied rather than moved, since the live receiver below is handed the same frame.
            newest_ = frame.pixels;
            ++framesTaken_;
        } else {
            ++framesDropped_;
        }
    }
    // Dropped frames wake a waiting Snap as well, but its condition looks only at framesTaken_, so
    // it sleeps on.
    frameArrived_.notify_all();
    if (delivered) {
        // Held during the call, which is how StopLive comes to wait for a receiver that is still
        // running.
        std::lock_guard lock(liveMutex_);
        if (onFrame_) {
            onFrame_(frame);
        }
    }
    return true;
}

bool V4l2Grabber::Snap(std::error_code& error) {
    if (!IsOpen()) {
        error = CameraError::NotOpen;
        return false;
    }
    std::unique_lock lock(frameMutex_);
    // Only a frame published after this point will do: if 17 were taken so far, the wait ends at
    // 18, so an older picture is never returned. The wait releases the mutex, which lets TakeFrame
    // publish.
    const uint64_t taken = framesTaken_;
    const uint64_t dropped = framesDropped_;
    if (!frameArrived_.wait_for(lock, kFrameTimeLimit, [&] { return framesTaken_ > taken; })) {
        // Tells a camera that sent only damaged frames from one that sent nothing.
        error = framesDropped_ > dropped ? CameraError::BadFrame : CameraError::NoFrame;
        return false;
    }
    // Still under frameMutex_, so the capture thread cannot replace newest_ during the call.
    StoreSnappedFrame(newest_);
    error.clear();
    return true;
}

bool V4l2Grabber::StartLive(std::function<void(const CameraFrame&)> onFrame,
                            std::error_code& error) {
    if (!IsOpen()) {
        error = CameraError::NotOpen;
        return false;
    }
    // The capture thread ends by itself when the device fails, and a receiver set after that would
    // never be called.
    if (!capturing_) {
        error = CameraError::NoFrame;
        return false;
    }
    std::lock_guard lock(liveMutex_);
    onFrame_ = std::move(onFrame);
    error.clear();
    return true;
}

// Only removes the receiver; the capture thread runs on, so snaps keep working.
void V4l2Grabber::StopLive() {
    std::lock_guard lock(liveMutex_);
    onFrame_ = nullptr;
}
