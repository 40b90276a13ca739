/*
 * Fetches frames over a stream socket, one request and one reply at a time, for a single snap or
 * from a thread that repeats the request for live viewing. Both go through FetchFrame, which holds
 * socketMutex_ for the whole exchange so that two replies cannot mix. One deadline covers header
 * and pixels together. A failed exchange drops the connection, and the next fetch connects again.
 * liveMutex_ guards the flag that stops the live thread.
 */
#include "platform/camera/SimulatedGrabber.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <sstream>
#include <utility>

#include "platform/camera/CameraError.h"
#include "platform/camera/CameraFormat.h"
#include "platform/camera/SimulatedCameraProtocol.h"
#include "platform/files/OsError.h"

namespace {

// Waits until the socket has something to read; false with NoFrame at the deadline.
bool WaitReadable(int socket, std::chrono::steady_clock::time_point deadline,
                  std::error_code& error) {
    for (;;) {
        // Worked out anew each round, so an interrupted poll does not lengthen the wait.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            error = CameraError::NoFrame;
            return false;
        }
        pollfd watch{socket, POLLIN, 0};
        // The cast drops the fraction, and the added one makes up for it: with 7.6 ms left, poll
        // waits 8 ms rather than waking early.
        const int ready = poll(&watch, 1, static_cast<int>(left.count()) + 1);
        // A hang-up or a socket error also counts as ready; the recv that follows finds out which
        // it is.
        if (ready > 0) {
            return true;
        }
        if (ready < 0 && errno != EINTR) {
            error = LastOsError();
            return false;
        }
    }
}

}  // namespace

SimulatedGrabber::SimulatedGrabber(std::string socketPath) : socketPath_(std::move(socketPath)) {}

// The live thread has to be joined before the members go, since destroying a joinable std::thread
// ends the program.
SimulatedGrabber::~SimulatedGrabber() {
    Close();
}

bool SimulatedGrabber::Open(const std::string& formatValue, std::error_code& error,
                            std::string& text) {
    Close();
    CameraFormat format;
    if (!ResolveCameraFormat(formatValue, format, error, text)) {
        return false;
    }
    std::lock_guard lock(socketMutex_);
    if (!Connect(error)) {
        text = "simulated camera \"" + socketPath_ + "\": " + error.message();
        return false;
    }
    AllocateBuffers(format.width, format.height);
    open_ = true;
    return true;
}

void SimulatedGrabber::Close() {
    // Must come before the lock: the live thread takes socketMutex_ in FetchFrame, so joining it
    // with the mutex held would deadlock.
    StopLive();
    std::lock_guard lock(socketMutex_);
    socket_.Reset();
    AllocateBuffers(0, 0);
    open_ = false;
}

bool SimulatedGrabber::Connect(std::error_code& error) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // A path as long as sun_path is refused too, because the zeroed address must keep one byte to
    // end the string.
    if (socketPath_.empty() || socketPath_.size() >= sizeof address.sun_path) {
        error = std::make_error_code(std::errc::filename_too_long);
        return false;
    }
    std::memcpy(address.sun_path, socketPath_.data(), socketPath_.size());
    FileDescriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!socket.IsOpen()) {
        error = LastOsError();
        return false;
    }
    int result = 0;
    do {
        result = connect(socket.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        error = LastOsError();
        return false;
    }
    // Stored only once connected, so an open socket_ means there is a connection to use.
    socket_ = std::move(socket);
    error.clear();
    return true;
}

bool SimulatedGrabber::Snap(std::error_code& error) {
    if (!open_) {
        error = CameraError::NotOpen;
        return false;
    }
    std::vector<uint8_t> pixels;
    if (!FetchFrame(pixels, error)) {
        return false;
    }
    StoreSnappedFrame(pixels);
    return true;
}

bool SimulatedGrabber::FetchFrame(std::vector<uint8_t>& pixels, std::error_code& error) {
    std::lock_guard lock(socketMutex_);
    error.clear();
    // Closed after a failed exchange. Connecting afresh keeps the rest of a broken reply from
    // being read as the next header.
    if (!socket_.IsOpen() && !Connect(error)) {
        return false;
    }
    // Set after connecting, so the limit covers the request and the reply only.
    const auto deadline = std::chrono::steady_clock::now() + kFrameTimeLimit;
    std::ostringstream request;
    request << kSnapRequest << ' ' << ImageWidth() << ' ' << ImageHeight() << '\n';
    const std::string line = request.str();
    std::string header;
    // MSG_NOSIGNAL turns a vanished camera into an error instead of SIGPIPE, and MSG_DONTWAIT
    // keeps a full socket buffer from blocking beyond the deadline. A request sent only in part
    // counts as failed.
    if (send(socket_.Get(), line.data(), line.size(), MSG_NOSIGNAL | MSG_DONTWAIT) !=
        static_cast<ssize_t>(line.size())) {
        error = CameraError::NoFrame;
    } else if (ReceiveHeader(header, deadline, error)) {
        std::istringstream fields(header);
        std::string word;
        int64_t width = 0;
        int64_t height = 0;
        std::string rest;
        // The extra read refuses a fourth field: at 640 x 480, "FRAME 640 480" passes, while
        // "FRAME 640 480 8" and "FRAME 480 640" do not.
        if (!(fields >> word >> width >> height) || word != kFrameReply || (fields >> rest) ||
            width != ImageWidth() || height != ImageHeight()) {
            error = CameraError::BadFrame;
        } else {
            // Sized from the frame this grabber announced, never from the reply's numbers.
            pixels.assign(FrameBytes(), 0);
            // The result can be ignored because a failure sets error, which is tested below.
            ReceiveAll(pixels.data(), pixels.size(), deadline, error);
        }
    }
    if (error) {
        socket_.Reset();
        return false;
    }
    return true;
}

bool SimulatedGrabber::ReceiveHeader(std::string& header,
                                     std::chrono::steady_clock::time_point deadline,
                                     std::error_code& error) {
    header.clear();
    for (;;) {
        // Read byte by byte so that no pixel after the newline is swallowed with the header.
        uint8_t byte = 0;
        if (!ReceiveAll(&byte, 1, deadline, error)) {
            return false;
        }
        if (byte == '\n') {
            return true;
        }
        // Lets 64 characters through before the newline; a 65th fails, so endless garbage is cut
        // short.
        if (header.size() >= kMaxHeaderBytes || byte == 0) {
            error = CameraError::BadFrame;
            return false;
        }
        header.push_back(static_cast<char>(byte));
    }
}

bool SimulatedGrabber::ReceiveAll(uint8_t* data, size_t size,
                                  std::chrono::steady_clock::time_point deadline,
                                  std::error_code& error) {
    size_t received = 0;
    while (received < size) {
        if (!WaitReadable(socket_.Get(), deadline, error)) {
            return false;
        }
        const ssize_t count = recv(socket_.Get(), data + received, size - received, MSG_DONTWAIT);
        if (count == 0) {
            // The camera hung up in the middle of a frame.
            error = CameraError::BadFrame;
            return false;
        }
        if (count < 0) {
            // Readiness can prove false, so these go back to waiting, still under the same
            // deadline.
            if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK) {
                continue;
            }
            error = LastOsError();
            return false;
        }
        received += static_cast<size_t>(count);
    }
    return true;
}

bool SimulatedGrabber::StartLive(std::function<void(const CameraFrame&)> onFrame,
                                 std::error_code& error) {
    if (!open_) {
        error = CameraError::NotOpen;
        return false;
    }
    // Assigning to a std::thread that is still joinable would end the program.
    StopLive();
    {
        std::lock_guard lock(liveMutex_);
        // Without this, the flag left by an earlier StopLive would end the new thread after one
        // frame.
        liveStopping_ = false;
    }
    live_ = std::thread([this, receiver = std::move(onFrame)] { RunLive(receiver); });
    error.clear();
    return true;
}

void SimulatedGrabber::StopLive() {
    if (!live_.joinable()) {
        return;
    }
    {
        // Set under the mutex so that the change cannot slip between the thread's test of the flag
        // and its sleep. The join below also waits for a fetch in progress, which may use up its
        // whole time limit.
        std::lock_guard lock(liveMutex_);
        liveStopping_ = true;
    }
    liveStop_.notify_all();
    live_.join();
}

void SimulatedGrabber::RunLive(const std::function<void(const CameraFrame&)>& onFrame) {
    CameraFrame frame;
    frame.width = ImageWidth();
    frame.height = ImageHeight();
    for (;;) {
        // A failed fetch only skips this frame; the loop goes on after the usual pause.
        std::error_code error;
        if (FetchFrame(frame.pixels, error) && onFrame) {
            onFrame(frame);
        }
        std::unique_lock lock(liveMutex_);
        // The pause follows the fetch, so frames that take 10 ms to arrive come about 50 ms apart.
        // A stop cuts the pause short.
        if (liveStop_.wait_for(lock, kLiveInterval, [this] { return liveStopping_; })) {
            return;
        }
    }
}
