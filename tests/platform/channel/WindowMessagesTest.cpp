/*
 * Checks messages sent between windows that are found by title through sockets in a private
 * folder. A title is encoded into a file name, the name gives a socket path, and a send to that
 * path carries a data word and bytes in one packet and waits for an answer up to a limit. The
 * first two tests pin the name and packet formats without a receiver. The others run a test
 * receiver, or put a plain file in the socket's place, to check lookup, delivery and failure.
 */
#include "platform/channel/WindowMessages.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <fstream>

#include "platform/files/PrivateFolder.h"
#include "tests/support/HangMargin.h"
#include "tests/support/WindowReceiver.h"

namespace {

using namespace std::chrono_literals;

TEST(WindowMessages, TitlesBecomeSocketNames) {
    struct Case {
        const char* title;
        const char* name;
    };
    // Bytes outside the plain set become a percent sign and two hex digits. In "../up" the dots
    // become %2E and the slash %2F, so the title stays a single name inside the windows folder.
    // The percent sign is escaped too, so "a%b" cannot be confused with an already encoded title.
    const Case cases[] = {
        {"Brancor", "Brancor"}, {"My Window_2-b", "My Window_2-b"}, {"../up", "%2E%2E%2Fup"},
        {"a%b", "a%25b"},       {"\xe9t\xe9", "%E9t%E9"},
    };
    for (const Case& one : cases) {
        EXPECT_EQ(channel::EncodeWindowTitle(one.title), one.name);
    }
    EXPECT_EQ(channel::WindowSocketPath("Wardel"), PrivateRuntimeFolder() / "windows" / "Wardel");
}

TEST(WindowMessages, APacketHoldsTheDataWordTheLengthAndTheBytes) {
    // The explicit length keeps the trailing NUL, which a plain C string conversion would drop.
    const std::string bytes("ab\0", 3);
    const std::string packet = channel::EncodeCopyData(0x0102030405060708ull, bytes);
    // The layout is 8 bytes of data word, lowest byte first, then 4 bytes of length, here 3, then
    // the bytes: 8 + 4 + 3 = 15.
    EXPECT_EQ(packet, std::string("\x08\x07\x06\x05\x04\x03\x02\x01\x03\x00\x00\x00"
                                  "ab\0",
                                  15));
    uint64_t data = 0;
    std::string read;
    ASSERT_TRUE(channel::DecodeCopyData(packet, data, read));
    EXPECT_EQ(data, 0x0102030405060708ull);
    EXPECT_EQ(read, bytes);
    // A length that disagrees with the packet, or a packet shorter than its head, is refused.
    EXPECT_FALSE(channel::DecodeCopyData(packet.substr(0, 14), data, read));
    // The length field says 3 but 4 bytes follow, so surplus bytes are refused as well as missing
    // ones.
    EXPECT_FALSE(channel::DecodeCopyData(packet + "x", data, read));
    // Eleven bytes are one short of the 12-byte head, so the length field itself is incomplete.
    EXPECT_FALSE(channel::DecodeCopyData(packet.substr(0, 11), data, read));
}

TEST(WindowMessages, AListeningWindowIsFoundAndAnswers) {
    EXPECT_FALSE(channel::FindWindowByTitle("Brancor"));
    test::WindowReceiver receiver("Brancor");
    auto window = channel::FindWindowByTitle("Brancor");
    ASSERT_TRUE(window);
    std::error_code error;
    auto answer = channel::SendCopyData(*window, 42, std::string("Layer\n\0", 7), 2s, error);
    ASSERT_TRUE(answer) << error.message();
    EXPECT_EQ(*answer, 0);
    ASSERT_TRUE(receiver.WaitForMessages(1));
    EXPECT_EQ(receiver.Messages()[0].data, 42u);
    EXPECT_EQ(receiver.Messages()[0].bytes, std::string("Layer\n\0", 7));
    // Another title is another window.
    EXPECT_FALSE(channel::FindWindowByTitle("brancor"));
}

TEST(WindowMessages, APathThatIsNoSocketIsNoWindow) {
    std::error_code error;
    ASSERT_TRUE(EnsurePrivateFolder(PrivateRuntimeFolder(), error));
    ASSERT_TRUE(EnsurePrivateFolder(channel::WindowsFolder(), error));
    // Both folders must exist before this stream can create the file, since opening a stream
    // creates no folders.
    std::ofstream(channel::WindowSocketPath("Wardel")) << "a file";
    EXPECT_FALSE(channel::FindWindowByTitle("Wardel"));
    // A stale path that was a socket: the send fails at once.
    auto answer = channel::SendCopyData(channel::WindowSocketPath("Wardel"), 1, "x", 2s, error);
    EXPECT_FALSE(answer);
    EXPECT_TRUE(error);
}

TEST(WindowMessages, AReceiverThatHangsOrClosesCostsTheSendAtMostItsLimit) {
    struct Case {
        test::WindowReceiver::Behaviour behaviour;
        // The silent receiver must use up nearly the whole 300ms limit, with 50ms of slack for
        // timing. A receiver that closes may end the send at once, hence zero.
        std::chrono::milliseconds atLeast;
    };
    const Case cases[] = {
        {test::WindowReceiver::Behaviour::NeverAnswer, 250ms},
        {test::WindowReceiver::Behaviour::CloseWithoutAnswer, 0ms},
    };
    for (const Case& one : cases) {
        test::WindowReceiver receiver("Hung", one.behaviour);
        auto window = channel::FindWindowByTitle("Hung");
        ASSERT_TRUE(window);
        const auto start = std::chrono::steady_clock::now();
        std::error_code error;
        EXPECT_FALSE(channel::SendCopyData(*window, 7, "text", 300ms, error));
        const auto took = std::chrono::steady_clock::now() - start;
        EXPECT_TRUE(error);
        EXPECT_GE(took, one.atLeast);
        EXPECT_LT(took, 300ms + test::kHangMargin);
        // The message arrived although the send failed, so an error from SendCopyData does not
        // prove that nothing was delivered.
        EXPECT_TRUE(receiver.WaitForMessages(1));
    }
}

}  // namespace
