/*
 * Sends one message to another program of the same user and brings back its 32-bit answer, over a
 * socket found by title. The title becomes a file name, FindWindowByTitle checks what lies at that
 * path, and SendCopyData connects there, checks the peer, sends one packet and reads the reply.
 * EncodeCopyData and DecodeCopyData share one byte layout and have to change together. No state is
 * kept between calls: each send opens its own socket and measures all its waits against one
 * deadline.
 */
#include "platform/channel/WindowMessages.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/files/FileDescriptor.h"
#include "platform/files/PrivateFolder.h"

namespace channel {

namespace {

// Plain range checks keep the result independent of the locale. "/", "." and "%" are not kept, so
// a title cannot lead out of the folder.
bool KeptInTitle(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' ||
           c == '_' || c == '-';
}

std::error_code LastError() {
    return {errno, std::generic_category()};
}

// Never negative, because poll takes a negative timeout as "wait forever". A rest below one
// millisecond becomes 0, and poll then only looks once.
int RemainingMs(std::chrono::steady_clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

// Waits for the events on the socket until the deadline; false with error when they did not come.
bool WaitFor(int fd, short events, std::chrono::steady_clock::time_point deadline,
             std::error_code& error) {
    // The remaining time is worked out anew on each round, so signals cannot stretch the wait.
    while (true) {
        pollfd one{fd, events, 0};
        const int ready = ::poll(&one, 1, RemainingMs(deadline));
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready < 0) {
            error = LastError();
            return false;
        }
        if (ready == 0) {
            error = std::make_error_code(std::errc::timed_out);
            return false;
        }
        // poll also reports errors and hang-ups that were not asked for, so true means only that
        // the next socket call has something to tell.
        return true;
    }
}

}  // namespace

std::filesystem::path WindowsFolder() {
    return PrivateRuntimeFolder() / "windows";
}

// "a/b" becomes "a%2Fb". As "%" itself turns into "%25", two different titles cannot share a name.
std::string EncodeWindowTitle(std::string_view title) {
    std::string name;
    for (char c : title) {
        // Where char is signed, a byte such as 0xE9 would be negative and print as more than two
        // hex digits.
        const auto byte = static_cast<unsigned char>(c);
        if (KeptInTitle(byte)) {
            name += c;
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned>(byte));
            name += escaped;
        }
    }
    return name;
}

std::filesystem::path WindowSocketPath(std::string_view title) {
    return WindowsFolder() / EncodeWindowTitle(title);
}

std::optional<std::filesystem::path> FindWindowByTitle(std::string_view title) {
    std::error_code error;
    // Both folders must be the user's own: a socket placed by someone else is never talked to.
    if (!EnsurePrivateFolder(PrivateRuntimeFolder(), error) ||
        !EnsurePrivateFolder(WindowsFolder(), error)) {
        return std::nullopt;
    }
    std::filesystem::path path = WindowSocketPath(title);
    struct stat info {};
    // lstat does not follow links, so a symbolic link to a socket is refused. An empty title leads
    // to the folder itself and fails here too.
    if (::lstat(path.c_str(), &info) != 0 || !S_ISSOCK(info.st_mode) ||
        info.st_uid != ::geteuid()) {
        return std::nullopt;
    }
    return path;
}

// Shifting makes the byte order independent of the machine: a length of 5 is written as 05 00 00
// 00.
std::string EncodeCopyData(uint64_t data, std::string_view bytes) {
    std::string packet;
    packet.reserve(kHeaderBytes + bytes.size());
    for (int i = 0; i < 8; ++i) {
        packet += static_cast<char>((data >> (8 * i)) & 0xFF);
    }
    const auto length = static_cast<uint32_t>(bytes.size());
    for (int i = 0; i < 4; ++i) {
        packet += static_cast<char>((length >> (8 * i)) & 0xFF);
    }
    packet += bytes;
    return packet;
}

// On false, bytes is untouched, but data may already be overwritten.
bool DecodeCopyData(std::string_view packet, uint64_t& data, std::string& bytes) {
    if (packet.size() < kHeaderBytes) {
        return false;
    }
    data = 0;
    for (int i = 7; i >= 0; --i) {
        data = (data << 8) | static_cast<unsigned char>(packet[static_cast<size_t>(i)]);
    }
    uint32_t length = 0;
    for (int i = 11; i >= 8; --i) {
        length = (length << 8) | static_cast<unsigned char>(packet[static_cast<size_t>(i)]);
    }
    // The size check above keeps this subtraction from wrapping. A packet of 15 bytes carries 3,
    // so a stated length of 5 is refused; 12 bytes with length 0 are a valid empty message.
    if (packet.size() - kHeaderBytes != length) {
        return false;
    }
    bytes.assign(packet.substr(kHeaderBytes));
    return true;
}

std::optional<int32_t> SendCopyData(const std::filesystem::path& window, uint64_t data,
                                    std::string_view bytes, std::chrono::milliseconds limit,
                                    std::error_code& error) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string& path = window.native();
    // The path must leave room for its closing NUL, which the memcpy below copies along.
    if (path.size() >= sizeof address.sun_path || bytes.size() + kHeaderBytes > kMaxMessageBytes) {
        error = std::make_error_code(std::errc::invalid_argument);
        return std::nullopt;
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    // Non-blocking, so that waiting happens in WaitFor alone, under the deadline.
    FileDescriptor socket(::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (!socket.IsOpen()) {
        error = LastError();
        return std::nullopt;
    }
    if (::connect(socket.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        if (errno != EINPROGRESS && errno != EAGAIN) {
            error = LastError();
            return std::nullopt;
        }
        if (!WaitFor(socket.Get(), POLLOUT, deadline, error)) {
            return std::nullopt;
        }
        int result = 0;
        socklen_t size = sizeof result;
        ::getsockopt(socket.Get(), SOL_SOCKET, SO_ERROR, &result, &size);
        if (result != 0) {
            error.assign(result, std::generic_category());
            return std::nullopt;
        }
    }
    ucred peer{};
    socklen_t peerSize = sizeof peer;
    // Asked before the send, so no byte of the message reaches a peer with another user id.
    if (::getsockopt(socket.Get(), SOL_SOCKET, SO_PEERCRED, &peer, &peerSize) != 0 ||
        peer.uid != ::geteuid()) {
        error = std::make_error_code(std::errc::permission_denied);
        return std::nullopt;
    }
    const std::string packet = EncodeCopyData(data, bytes);
    // A seqpacket send takes the whole packet or nothing, so there is no rest to send.
    // MSG_NOSIGNAL turns a closed peer into an error instead of a SIGPIPE.
    while (::send(socket.Get(), packet.data(), packet.size(), MSG_NOSIGNAL) < 0) {
        if (errno != EAGAIN && errno != EINTR) {
            error = LastError();
            return std::nullopt;
        }
        if (!WaitFor(socket.Get(), POLLOUT, deadline, error)) {
            return std::nullopt;
        }
    }
    unsigned char answer[4] = {};
    while (true) {
        if (!WaitFor(socket.Get(), POLLIN, deadline, error)) {
            return std::nullopt;
        }
        const ssize_t got = ::recv(socket.Get(), answer, sizeof answer, 0);
        if (got < 0 && (errno == EAGAIN || errno == EINTR)) {
            continue;
        }
        // 0 means that the peer closed without answering; a short answer is treated the same way.
        if (got != static_cast<ssize_t>(sizeof answer)) {
            error = got < 0 ? LastError() : std::make_error_code(std::errc::connection_reset);
            return std::nullopt;
        }
        break;
    }
    error.clear();
    // The bytes are widened before the shift, so a high bit in the last one is no signed overflow:
    // FE FF FF FF gives -2.
    return static_cast<int32_t>(
        static_cast<uint32_t>(answer[0]) | (static_cast<uint32_t>(answer[1]) << 8) |
        (static_cast<uint32_t>(answer[2]) << 16) | (static_cast<uint32_t>(answer[3]) << 24));
}

}  // namespace channel
