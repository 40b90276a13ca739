/*
 * Serves rendered grey frames over a Unix stream socket from one background thread. Serve waits on
 * the wake descriptor, the listener and the clients; Accept adds connections, Answer cuts a
 * client's bytes into request lines, and Reply renders and sends the frame for a line. The client
 * list belongs to that thread until the destructor has joined it. The reply mode and the counters
 * are shared with the test's calls and guarded by the mutex.
 */
#include "tests/support/SimulatedCamera.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <numbers>
#include <random>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "platform/camera/CameraFormat.h"
#include "platform/camera/SimulatedCameraProtocol.h"

namespace test {

namespace {

// Loops because one send may take just part of the bytes. MSG_NOSIGNAL turns a peer that hung up
// into an error return; otherwise SIGPIPE would by default end the whole process.
bool SendAll(int fd, const void* data, size_t size) {
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t sent = send(fd, bytes, size, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR) {
            continue;
        }
        if (sent <= 0) {
            return false;
        }
        bytes += sent;
        size -= static_cast<size_t>(sent);
    }
    return true;
}

bool SendText(int fd, const std::string& text) {
    return SendAll(fd, text.data(), text.size());
}

}  // namespace

SimulatedCamera::SimulatedCamera(std::string socketPath, SimulatedSheet sheet,
                                 std::function<SimulatedTable::HeadPoint()> head,
                                 double cameraOffsetX, double cameraOffsetY)
    : socketPath_(std::move(socketPath)),
      sheet_(std::move(sheet)),
      head_(std::move(head)),
      cameraOffsetX_(cameraOffsetX),
      cameraOffsetY_(cameraOffsetY) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // A path as long as sun_path is refused too: one byte must remain for the closing zero, which
    // the zeroed address supplies.
    if (socketPath_.empty() || socketPath_.size() >= sizeof address.sun_path) {
        throw std::runtime_error("the simulated camera's socket path is empty or too long");
    }
    std::memcpy(address.sun_path, socketPath_.data(), socketPath_.size());
    ::unlink(socketPath_.c_str());
    listener_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (listener_ < 0 ||
        bind(listener_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener_, 8) != 0) {
        // The error text is taken before close, which may change errno.
        const std::string cause = std::strerror(errno);
        if (listener_ >= 0) {
            ::close(listener_);
        }
        throw std::runtime_error("cannot listen on \"" + socketPath_ + "\": " + cause);
    }
    wake_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    thread_ = std::thread(&SimulatedCamera::Serve, this);
}

// The write makes wake_ readable, which ends Serve's endless poll. The join must come before the
// closing: until then the thread still uses the descriptors and changes clients_ without a lock.
SimulatedCamera::~SimulatedCamera() {
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(wake_, &one, sizeof one);
    thread_.join();
    for (const Client& client : clients_) {
        ::close(client.fd);
    }
    ::close(listener_);
    ::close(wake_);
    ::unlink(socketPath_.c_str());
}

std::string SimulatedCamera::DeviceValue() const {
    return kSimulatedCameraPrefix + socketPath_;
}

void SimulatedCamera::SetReplies(Replies replies) {
    std::lock_guard lock(mutex_);
    replies_ = replies;
}

int32_t SimulatedCamera::SnapsAnswered() const {
    std::lock_guard lock(mutex_);
    return snapsAnswered_;
}

std::vector<uint8_t> SimulatedCamera::Render(const SimulatedSheet& sheet, double centreX,
                                             double centreY, int32_t width, int32_t height,
                                             uint32_t frame) {
    const double angle = sheet.rotationDegrees * std::numbers::pi / 180.0;
    const double cosine = std::cos(angle);
    const double sine = std::sin(angle);
    // Whether table point (x, y) is inked: the sheet point under it, turned back.
    const auto inked = [&](double x, double y) {
        // Undoes the shift first and the turn second, the reverse of how the sheet was laid. At 90
        // degrees with no shift, table point (0, 10) gives sx = 10 and sy = 0: the sheet's x axis
        // lies along the table's y.
        const double dx = x - sheet.offsetX;
        const double dy = y - sheet.offsetY;
        const double sx = cosine * dx + sine * dy;
        const double sy = -sine * dx + cosine * dy;
        for (const SimulatedSheet::Disc& disc : sheet.discs) {
            const double ex = sx - disc.x;
            const double ey = sy - disc.y;
            if (ex * ex + ey * ey <= disc.radius * disc.radius) {
                return true;
            }
        }
        return sheet.extraInk && sheet.extraInk(sx, sy);
    };
    // The same seed and frame number repeat the same noise, while successive frames of one sheet
    // get different generator seeds.
    std::mt19937 random(sheet.seed + frame);
    std::uniform_int_distribution<int32_t> noise(-sheet.noise, sheet.noise);
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    constexpr double kSamples[] = {0.25, 0.75};
    for (int32_t py = 0; py < height; ++py) {
        for (int32_t px = 0; px < width; ++px) {
            int32_t covered = 0;
            for (double subY : kSamples) {
                for (double subX : kSamples) {
                    // Samples are measured from the middle of the image. With a width of 4 and 4
                    // units per pixel, the first sample of pixel 0 lies (0.25 - 2) * 4 = -7 units
                    // from centreX.
                    const double x = centreX + (px + subX - width / 2.0) * sheet.unitsPerPixelX;
                    const double y = centreY + (py + subY - height / 2.0) * sheet.unitsPerPixelY;
                    covered += inked(x, y) ? 1 : 0;
                }
            }
            // Each inked sample moves the grey a quarter of the way from paper to ink: with 200
            // and 50, two samples give 200 - 2 * 150 / 4 = 125. Noise can carry the sum outside a
            // byte, so it is clamped before the cast.
            const int32_t grey = sheet.paper - covered * (sheet.paper - sheet.ink) / 4 +
                                 (sheet.noise > 0 ? noise(random) : 0);
            pixels[static_cast<size_t>(py) * static_cast<size_t>(width) + static_cast<size_t>(px)] =
                static_cast<uint8_t>(std::clamp(grey, 0, 255));
        }
    }
    return pixels;
}

void SimulatedCamera::Serve() {
    for (;;) {
        // The list is rebuilt each round with the wake descriptor and the listener first, so
        // clients_[at] is found at watch[at + 2]. Accept appends at the end and leaves that
        // pairing intact.
        std::vector<pollfd> watch{{wake_, POLLIN, 0}, {listener_, POLLIN, 0}};
        for (const Client& client : clients_) {
            watch.push_back({client.fd, POLLIN, 0});
        }
        if (poll(watch.data(), watch.size(), -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            return;
        }
        if (watch[0].revents != 0) {
            return;
        }
        // Clients accepted now were not watched yet.
        const size_t watched = watch.size() - 2;
        if (watch[1].revents != 0) {
            Accept();
        }
        std::vector<Client> staying;
        for (size_t at = 0; at < clients_.size(); ++at) {
            if (at < watched && watch[at + 2].revents != 0 && !Answer(clients_[at])) {
                ::close(clients_[at].fd);
            } else {
                // Clients with nothing to report, new ones and those answered stay; a client for
                // which Answer returned false has been closed and drops out here.
                staying.push_back(std::move(clients_[at]));
            }
        }
        clients_ = std::move(staying);
    }
}

// Takes waiting connections until accept4 fails, as it does on an empty queue because the listener
// is non-blocking. A blocking listener would hold the thread here, away from the clients and the
// wake descriptor.
void SimulatedCamera::Accept() {
    for (;;) {
        const int fd = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) {
            return;
        }
        clients_.push_back({fd, ""});
    }
}

bool SimulatedCamera::Answer(Client& client) {
    char bytes[256];
    const ssize_t count = recv(client.fd, bytes, sizeof bytes, MSG_DONTWAIT);
    // Zero means the client hung up. EINTR and EAGAIN just mean that nothing was read this time,
    // so the connection is kept.
    if (count == 0 || (count < 0 && errno != EINTR && errno != EAGAIN)) {
        return false;
    }
    if (count > 0) {
        client.request.append(bytes, static_cast<size_t>(count));
    }
    // A stream keeps no message borders: one read may bring several requests or part of one. Whole
    // lines are answered in order, and an unfinished rest waits in client.request for the next
    // read.
    for (size_t end = client.request.find('\n'); end != std::string::npos;
         end = client.request.find('\n')) {
        std::istringstream fields(client.request.substr(0, end));
        client.request.erase(0, end + 1);
        std::string word;
        int32_t width = 0;
        int32_t height = 0;
        if (!(fields >> word >> width >> height) || word != kSnapRequest || width < 1 ||
            height < 1 || width > kMaxCameraSide || height > kMaxCameraSide) {
            return false;
        }
        if (!Reply(client.fd, width, height)) {
            return false;
        }
    }
    // The rest holds no newline. Dropping the client once it exceeds the header limit keeps an
    // endless line from growing the buffer without bound.
    return client.request.size() <= kMaxHeaderBytes;
}

bool SimulatedCamera::Reply(int fd, int32_t width, int32_t height) {
    Replies replies;
    uint32_t frame = 0;
    {
        // Mode and frame number are copied together, so rendering and sending run without the
        // lock. The frame number also advances for snaps that get garbage or no answer, unlike
        // snapsAnswered_.
        std::lock_guard lock(mutex_);
        replies = replies_;
        frame = frames_++;
    }
    if (replies == Replies::Never) {
        return true;
    }
    if (replies == Replies::Garbage) {
        return SendText(fd, "HELLO\n" + std::string(64, '\x7f'));
    }
    // The header below gives this widened size too, so the frame agrees with its header and
    // differs just from the request.
    const int32_t sentWidth = replies == Replies::WrongSize ? width + 1 : width;
    const SimulatedTable::HeadPoint head = head_ ? head_() : SimulatedTable::HeadPoint();
    // A head at x = 1500 with a camera offset of 200 gives a frame centred on table x = 1300.
    const std::vector<uint8_t> pixels =
        Render(sheet_, static_cast<double>(head.x) - cameraOffsetX_,
               static_cast<double>(head.y) - cameraOffsetY_, sentWidth, height, frame);
    std::ostringstream header;
    header << kFrameReply << ' ' << sentWidth << ' ' << height << '\n';
    const size_t size = replies == Replies::ShortFrame ? pixels.size() / 2 : pixels.size();
    {
        // Counted before it goes: a caller that has the frame already sees it counted.
        std::lock_guard lock(mutex_);
        ++snapsAnswered_;
    }
    const bool sent = SendText(fd, header.str()) && SendAll(fd, pixels.data(), size);
    // Reporting failure after a short frame makes Answer return false and Serve close the
    // connection, so the reader meets the end of the stream in mid-frame.
    return sent && replies != Replies::ShortFrame;
}

}  // namespace test
