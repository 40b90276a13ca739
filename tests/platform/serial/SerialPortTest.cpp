/*
 * Drives SerialPort against a simulated table on a pseudo-terminal, so opening, locking, timing
 * and hang-ups run through the real terminal calls. Bytes go out through Write on the test thread
 * and come back through a handler, which the port's reader thread or ReceivePending calls;
 * Received collects them under a lock. The table can be stalled, resumed or dropped to bring about
 * full buffers and dead lines. Waits for an expected event are bounded by kHangMargin, so a fault
 * shows as a failed check instead of a test that hangs.
 */
#include "platform/serial/SerialPort.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>

#include <gtest/gtest.h>

#include "tests/support/HangMargin.h"
#include "tests/support/SimulatedTable.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// What the reader thread handed over, for the test thread to wait on.
class Received {
public:
    // The handler holds a pointer to this object, so the object must live until the port has
    // stopped calling it; closing the port ends that.
    SerialPort::ReceiveHandler handler() {
        return [this](const char* bytes, size_t count) {
            std::lock_guard lock(mutex_);
            text_.append(bytes, count);
            changed_.notify_all();
        };
    }
    // Searches all the text gathered so far, so a reply that arrives in several pieces, or before
    // this call, is still found. Returns false once the margin has run out.
    bool waitFor(const std::string& text) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, test::kHangMargin,
                                 [&] { return text_.find(text) != std::string::npos; });
    }
    // Returns a copy made under the lock, since the reader thread may append at any moment.
    std::string Text() {
        std::lock_guard lock(mutex_);
        return text_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::string text_;
};

// Only watches the flag and touches nothing on the line, so the port has to notice the hang-up by
// itself. The last look after the loop decides, which lets a change during the final sleep count.
bool waitUntilDead(const SerialPort& port) {
    auto deadline = Clock::now() + test::kHangMargin;
    while (!port.IsDead() && Clock::now() < deadline) {
        std::this_thread::sleep_for(5ms);
    }
    return port.IsDead();
}

TEST(SerialPort, TalksToTheTableBothWays) {
    test::SimulatedTable table;
    SerialPort port;
    Received received;
    std::error_code error;
    ASSERT_TRUE(port.Open(table.devicePath(), {}, received.handler(), error)) << error.message();
    EXPECT_TRUE(port.IsOpen());
    EXPECT_FALSE(port.IsDead());

    const std::string command = "IN;PU 10,20;OA;\r\n";
    EXPECT_EQ(port.Write(command.data(), command.size(), 1s, error), command.size());
    EXPECT_FALSE(error);
    // The reply comes on the reader thread, some time after Write has returned, so it has to be
    // waited for.
    ASSERT_TRUE(received.waitFor("0,0,0\r\n"));
    EXPECT_EQ(table.received(), command);

    port.Close();
    EXPECT_FALSE(port.IsOpen());
    // A closed port reports a bad descriptor, unlike a dead one, which reports io_error in the
    // hang-up tests below.
    EXPECT_EQ(port.Write("x", 1, 1s, error), 0u);
    EXPECT_EQ(error, std::errc::bad_file_descriptor);
    port.Close();  // closing twice is harmless
}

TEST(SerialPort, TheLockKeepsASecondHolderOut) {
    test::SimulatedTable table;
    SerialPort first;
    SerialPort second;
    std::error_code error;
    ASSERT_TRUE(first.Open(table.devicePath(), {}, nullptr, error));
    // Both ports live in one process, so the lock must hold between two opens of the device. A
    // lock owned by the process, as fcntl record locks are, would let the second one in.
    EXPECT_FALSE(second.Open(table.devicePath(), {}, nullptr, error));
    EXPECT_EQ(error, std::errc::operation_would_block);
    EXPECT_FALSE(second.IsOpen());

    first.Close();
    EXPECT_TRUE(second.Open(table.devicePath(), {}, nullptr, error)) << error.message();
}

TEST(SerialPort, DevicesThatCannotServeAreRefused) {
    SerialPort port;
    std::error_code error;
    EXPECT_FALSE(port.Open("/dev/velto-no-such-port", {}, nullptr, error));
    EXPECT_EQ(error, std::errc::no_such_file_or_directory);

    test::TempFolder folder;
    // A regular file opens but has no terminal settings, hence the error for an unsuitable ioctl.
    EXPECT_FALSE(port.Open(folder.write("plain.txt", "x"), {}, nullptr, error));
    EXPECT_EQ(error, std::errc::inappropriate_io_control_operation);

    test::SimulatedTable table;
    // The remaining settings are ones the next test expects to open at 9600, so it is the speed
    // 14400 that is refused here.
    EXPECT_FALSE(port.Open(table.devicePath(), {14400, 'N', 8, 1, false}, nullptr, error));
    EXPECT_EQ(error, std::errc::invalid_argument);
    EXPECT_FALSE(port.IsOpen());
    // The refused open left no lock behind.
    EXPECT_TRUE(port.Open(table.devicePath(), {}, nullptr, error)) << error.message();
}

// A pseudo-terminal carries 8 data bits without parity only; on it every other combination
// must be refused rather than opened with settings the line does not have.
TEST(SerialPort, EachCombinationOpensAsAskedOrNotAtAll) {
    test::SimulatedTable table;
    for (char parity : {'N', 'O', 'E', 'M', 'S'}) {
        for (int32_t dataBits = 5; dataBits <= 8; ++dataBits) {
            for (int32_t stopBits = 1; stopBits <= 2; ++stopBits) {
                for (bool cts : {false, true}) {
                    SCOPED_TRACE(testing::Message() << parity << dataBits << stopBits << cts);
                    const SerialSettings settings{9600, parity, dataBits, stopBits, cts};
                    // Declared inside the innermost loop so that its destructor frees the line;
                    // otherwise the lock would refuse the next combination.
                    SerialPort port;
                    std::error_code error;
                    bool opened = port.Open(table.devicePath(), settings, nullptr, error);
                    // Four combinations must open: one or two stop bits, each with and without
                    // cts. Others may be refused, but only with invalid_argument.
                    if (parity == 'N' && dataBits == 8) {
                        ASSERT_TRUE(opened) << error.message();
                    }
                    if (!opened) {
                        EXPECT_EQ(error, std::errc::invalid_argument);
                        continue;
                    }
                    // The expected settings are worked out apart from the port, starting from
                    // zeros, and then compared with what the terminal reports.
                    termios requested{};
                    ASSERT_TRUE(ApplySerialSettings(settings, requested, error));
                    // Terminal settings belong to the device and not to the descriptor, so a
                    // second descriptor reads what the port has set. O_NOCTTY keeps the terminal
                    // from becoming this process's controlling one.
                    int fd = ::open(table.devicePath().c_str(), O_RDONLY | O_NOCTTY);
                    ASSERT_GE(fd, 0);
                    termios actual{};
                    ASSERT_EQ(tcgetattr(fd, &actual), 0);
                    ::close(fd);
                    EXPECT_TRUE(SerialSettingsKept(requested, actual));
                    // With software flow control on, the terminal would take the bytes 0x11 and
                    // 0x13 out of the stream as start and stop signals.
                    EXPECT_EQ(actual.c_iflag & (IXON | IXOFF), tcflag_t{0});
                }
            }
        }
    }
}

TEST(SerialPort, WriteGivesUpAtItsDeadlineAndTheRestFollowsLater) {
    test::SimulatedTable table;
    table.stall();
    SerialPort port;
    std::error_code error;
    ASSERT_TRUE(port.Open(table.devicePath(), {}, nullptr, error));

    // More than the line holds while nobody reads it.
    std::string stream;
    // Each command carries its own number, "PD 0,0;PD 1,0;" and so on, so a lost, repeated or
    // displaced piece shows in the final comparison.
    for (int32_t i = 0; stream.size() < 256 * 1024; ++i) {
        stream += "PD " + std::to_string(i) + ",0;";
    }
    auto start = Clock::now();
    // Running out of time is no error: Write returns the count that went out and leaves error
    // clear. The caller must go on from that offset, as the calls below do.
    size_t sent = port.Write(stream.data(), stream.size(), 300ms, error);
    auto took = Clock::now() - start;
    EXPECT_FALSE(error) << error.message();
    EXPECT_LT(sent, stream.size());
    EXPECT_GE(took, 300ms);
    EXPECT_LT(took, 300ms + test::kHangMargin);

    // Nothing more goes while the table stalls; the rest goes once it reads again.
    EXPECT_EQ(port.Write(stream.data() + sent, stream.size() - sent, 50ms, error), 0u);
    EXPECT_FALSE(error);
    table.resume();
    EXPECT_EQ(port.Write(stream.data() + sent, stream.size() - sent, 10s, error),
              stream.size() - sent);
    // Write returns when the line has accepted the bytes, which can be before the table has read
    // them.
    ASSERT_TRUE(table.waitForBytes(stream.size()));
    EXPECT_EQ(table.received(), stream);
}

TEST(SerialPort, CloseWakesTheWaitingReader) {
    test::SimulatedTable table;
    SerialPort port;
    std::error_code error;
    ASSERT_TRUE(port.Open(table.devicePath(), {}, nullptr, error));
    std::this_thread::sleep_for(50ms);  // the reader is waiting for bytes by now
    auto start = Clock::now();
    port.Close();
    // Without the wake-up Close would wait for a reader that no byte ever releases, as the table
    // sends nothing here.
    EXPECT_LT(Clock::now() - start, test::kHangMargin);
    EXPECT_FALSE(port.IsOpen());
    // The line is free again.
    EXPECT_TRUE(port.Open(table.devicePath(), {}, nullptr, error));
}

// An owner that looks for a reply itself takes what came at once, in order with what the
// reader thread hands on; the reader, finding nothing left, does not take that for a hang-up.
TEST(SerialPort, WhatTheOwnerTakesItselfComesInOrderAndTheLineLives) {
    test::SimulatedTable table;
    SerialPort port;
    Received received;
    std::error_code error;
    ASSERT_TRUE(port.Open(table.devicePath(), {}, received.handler(), error));
    std::string expected;
    for (int i = 0; i < 200; ++i) {
        // A different reply in each round makes bytes that are lost, doubled or out of order
        // visible. After two rounds the expected text is "0,0,0\r\n1,0,0\r\n".
        table.setPositionReply(std::to_string(i) + ",0,0");
        ASSERT_EQ(port.Write("OA;", 3, 1s, error), 3u) << i;
        expected += std::to_string(i) + ",0,0\r\n";
        const auto giveUp = Clock::now() + test::kHangMargin;
        // This thread and the reader compete for the same bytes, and either may win. Many rounds
        // make it likely that the reader wakes to an empty line.
        while (received.Text().size() < expected.size() && Clock::now() < giveUp) {
            port.ReceivePending();
        }
        ASSERT_EQ(received.Text(), expected);
    }
    EXPECT_FALSE(port.IsDead());
    port.Close();
}

TEST(SerialPort, AHangUpMarksTheLineDead) {
    test::SimulatedTable table;
    SerialPort port;
    Received received;
    std::error_code error;
    ASSERT_TRUE(port.Open(table.devicePath(), {}, received.handler(), error));
    ASSERT_EQ(port.Write("OA;", 3, 1s, error), 3u);
    // One full exchange first shows that the line was alive and the reader running before it is
    // dropped.
    ASSERT_TRUE(received.waitFor("\r\n"));

    table.dropLine();
    ASSERT_TRUE(waitUntilDead(port));
    EXPECT_EQ(port.Write("PU;", 3, 1s, error), 0u);
    EXPECT_EQ(error, std::errc::io_error);
    port.Close();
    EXPECT_FALSE(port.IsDead()) << "a closed line is not dead, only closed";
}

TEST(SerialPort, AWriteIntoAHungUpLineFailsAndMarksItDead) {
    test::SimulatedTable table;
    // With the table not reading, the buffers fill up and Write is still waiting when the line
    // drops.
    table.stall();
    SerialPort port;
    std::error_code error;
    ASSERT_TRUE(port.Open(table.devicePath(), {}, nullptr, error));
    std::string stream(256 * 1024, 'x');
    std::thread dropper([&] {
        std::this_thread::sleep_for(200ms);
        table.dropLine();
    });
    // The write waits for room when the line hangs up under it.
    size_t sent = port.Write(stream.data(), stream.size(), 10s, error);
    // Joined before the checks and before table goes out of scope, since the thread uses table by
    // reference and a std::thread destroyed unjoined ends the program.
    dropper.join();
    EXPECT_LT(sent, stream.size());
    // The hang-up must end the wait with an error, well before the 10 s limit, and not pass for an
    // ordinary timeout, which would leave error clear.
    EXPECT_EQ(error, std::errc::io_error);
    EXPECT_TRUE(port.IsDead());
}

}  // namespace
