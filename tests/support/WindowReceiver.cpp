/*
 * Plays a listening window on a Unix-domain socket, with a thread of its own to serve it. The
 * constructor prepares the folders, the listener and an eventfd before that thread starts. Serve
 * then takes one connection at a time, reads one packet, stores what decodes and replies as the
 * chosen behaviour says. The list of messages is shared with the test's thread under the mutex.
 * The destructor signals the eventfd and joins the thread before it closes anything.
 */
#include "tests/support/WindowReceiver.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>
#include <system_error>
#include <thread>

#include "platform/channel/WindowMessages.h"
#include "platform/files/PrivateFolder.h"

namespace test {

WindowReceiver::WindowReceiver(const std::string& title, Behaviour behaviour,
                               std::chrono::milliseconds answerDelay)
    : path_(channel::WindowSocketPath(title)), behaviour_(behaviour), answerDelay_(answerDelay) {
    std::error_code error;
    if (!EnsurePrivateFolder(PrivateRuntimeFolder(), error) ||
        !EnsurePrivateFolder(channel::WindowsFolder(), error)) {
        throw std::runtime_error("no private folder: " + error.message());
    }
    ::unlink(path_.c_str());
    // SOCK_SEQPACKET keeps packet boundaries, so the single recv in Serve gets one whole message
    // rather than a piece of a stream.
    listener_ = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path_.c_str(), sizeof address.sun_path - 1);
    if (listener_ < 0 ||
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener_, 8) != 0) {
        throw std::runtime_error("cannot listen at " + path_.string());
    }
    wake_ = ::eventfd(0, EFD_CLOEXEC);
    // Started last, because Serve reads both descriptors without a lock.
    server_ = std::thread([this] { Serve(); });
}

WindowReceiver::~WindowReceiver() {
    // An eventfd takes an 8-byte count; a non-zero one makes it readable and ends the endless poll
    // in Serve.
    const uint64_t one = 1;
    (void)!::write(wake_, &one, sizeof one);
    server_.join();
    ::close(listener_);
    ::close(wake_);
    ::unlink(path_.c_str());
}

std::vector<WindowReceiver::Message> WindowReceiver::Messages() const {
    std::lock_guard lock(mutex_);
    return messages_;
}

bool WindowReceiver::WaitForMessages(size_t count, std::chrono::milliseconds timeout) const {
    const auto giveUp = std::chrono::steady_clock::now() + timeout;
    // Messages() locks only while it copies, so Serve can add messages during the sleep. A count
    // of 0 succeeds at once.
    while (Messages().size() < count) {
        if (std::chrono::steady_clock::now() >= giveUp) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

void WindowReceiver::Serve() {
    std::vector<int> held;  // connections a hung receiver never answers
    while (true) {
        pollfd watched[2] = {{listener_, POLLIN, 0}, {wake_, POLLIN, 0}};
        if (::poll(watched, 2, -1) < 0) {
            continue;
        }
        // Checked before the listener, so shutdown wins over connections that are still waiting.
        if ((watched[1].revents & POLLIN) != 0) {
            break;
        }
        const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) {
            continue;
        }
        std::string packet(channel::kMaxMessageBytes, '\0');
        const ssize_t got = ::recv(connection, packet.data(), packet.size(), 0);
        Message message;
        if (got > 0 &&
            channel::DecodeCopyData(std::string_view(packet.data(), static_cast<size_t>(got)),
                                    message.data, message.bytes)) {
            // Stored before any answer goes out, so a sender that has its answer can already find
            // its message in Messages().
            std::lock_guard lock(mutex_);
            messages_.push_back(message);
        }
        if (behaviour_ == Behaviour::NeverAnswer) {
            // Kept open so that the sender meets silence; closing it would look like
            // CloseWithoutAnswer.
            held.push_back(connection);
            continue;
        }
        if (behaviour_ == Behaviour::AnswerLate) {
            std::this_thread::sleep_for(answerDelay_);
        }
        if (behaviour_ == Behaviour::Answer || behaviour_ == Behaviour::AnswerLate) {
            const unsigned char answer[4] = {0, 0, 0, 0};
            (void)!::send(connection, answer, sizeof answer, MSG_NOSIGNAL);
        }
        ::close(connection);
    }
    for (int connection : held) {
        ::close(connection);
    }
}

}  // namespace test
