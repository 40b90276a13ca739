#pragma once

// Messages to the windows of other local programs, found by title. A program's window "with
// title T" is a Unix seqpacket socket listening at WindowsFolder() / EncodeWindowTitle(T), in the
// user's private folder. One message is one packet: the 64-bit little-endian data word, the
// 32-bit little-endian length of the bytes, the bytes; the receiver answers with 4 bytes (its
// result, little-endian). Only a peer that runs as the same user is talked to, and every send
// gives up after its time limit, so a hung receiver cannot stop the sender.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace channel {

// The longest packet a receiver has to take (data word, length and bytes).
constexpr size_t kHeaderBytes = 12;
constexpr size_t kMaxMessageBytes = 64 * 1024;

std::filesystem::path WindowsFolder();
// Letters, digits, blank, "_" and "-" stay; every other byte is written as "%XX".
std::string EncodeWindowTitle(std::string_view title);
std::filesystem::path WindowSocketPath(std::string_view title);

// The window's socket when a window with exactly that title listens, else nothing. A path that
// is no socket, or belongs to another user, is no window.
std::optional<std::filesystem::path> FindWindowByTitle(std::string_view title);

// Sends one message and waits for the answer, at most limit in all. Returns the receiver's
// answer; nothing with error set when the window is gone, belongs to another user
// (errc::permission_denied), closed without answering or did not answer in time.
std::optional<int32_t> SendCopyData(const std::filesystem::path& window, uint64_t data,
                                    std::string_view bytes, std::chrono::milliseconds limit,
                                    std::error_code& error);

// The packet of one message, and its reading (false for a packet of another length).
std::string EncodeCopyData(uint64_t data, std::string_view bytes);
bool DecodeCopyData(std::string_view packet, uint64_t& data, std::string& bytes);

}  // namespace channel
