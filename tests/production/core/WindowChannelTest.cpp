#include "production/core/WindowChannel.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/HangMargin.h"
#include "tests/support/HeadlessUiTest.h"
#include "tests/support/WindowReceiver.h"

namespace {

using namespace std::chrono_literals;

TEST(WindowChannel, SendsTextsWithTheProcessIdAndSaysGoodbye) {
    test::WindowReceiver brancor("Brancor");
    {
        WindowChannel channel("Brancor");
        ASSERT_TRUE(channel.IsConnected());
        channel.Printf("%s\n", "Layer \"Cut\" Begin, MP = 1");
        channel.Printf("%s", "");  // an empty text sends nothing
        channel.Printf("%s", std::string(1500, 'x').c_str());
    }
    ASSERT_TRUE(brancor.WaitForMessages(3));
    const auto messages = brancor.Messages();
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0].data, static_cast<uint64_t>(::getpid()));
    EXPECT_EQ(messages[0].bytes, std::string("Layer \"Cut\" Begin, MP = 1\n\0", 27));
    // A longer text is cut to the buffer, its end zero kept.
    EXPECT_EQ(messages[1].bytes, std::string(1023, 'x') + '\0');
    EXPECT_EQ(messages[2].data, 0u);  // the goodbye
    EXPECT_EQ(messages[2].bytes, "");
}

TEST(WindowChannel, WithoutTheWindowEveryCallDoesNothing) {
    WindowChannel channel("Brancor");
    EXPECT_FALSE(channel.IsConnected());
    // A window that starts later is not heard of until the channel connects again.
    test::WindowReceiver brancor("Brancor");
    channel.Printf("%s\n", "Layer");
    channel.Disconnect();
    EXPECT_TRUE(channel.Connect("Brancor"));
    channel.Disconnect();
    ASSERT_TRUE(brancor.WaitForMessages(1));
    std::this_thread::sleep_for(50ms);
    ASSERT_EQ(brancor.Messages().size(), 1u);
    EXPECT_EQ(brancor.Messages()[0].data, 0u);
}

TEST(WindowChannel, AHungWindowHoldsTheSenderAtMostTheLimit) {
    test::WindowReceiver hung("Brancor", test::WindowReceiver::Behaviour::NeverAnswer);
    WindowChannel channel("Brancor");
    const auto start = std::chrono::steady_clock::now();
    channel.Printf("%s\n", "Layer");
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_GE(took, WindowChannel::kSendTimeLimit - 50ms);
    EXPECT_LT(took, WindowChannel::kSendTimeLimit + test::kHangMargin);
    channel.Disconnect();
}

TEST(WindowChannel, AHungWindowIsDroppedAfterItsFirstLateAnswer) {
    // Five layer comments of a job to a window that takes messages and never answers: only the
    // first is sent, the rest and the goodbye are skipped instead of waiting the limit each.
    test::WindowReceiver hung("Brancor", test::WindowReceiver::Behaviour::NeverAnswer);
    WindowChannel channel("Brancor");
    ASSERT_TRUE(channel.IsConnected());
    for (int layer = 1; layer <= 5; ++layer) {
        channel.Printf("Layer \"%d\" Begin, MP = 1\n", layer);
    }
    EXPECT_FALSE(channel.IsConnected());
    channel.Disconnect();
    ASSERT_TRUE(hung.WaitForMessages(1));
    EXPECT_EQ(hung.Messages().size(), 1u);
}

TEST(WindowChannel, AWindowThatClosesWithoutAnsweringKeepsGettingMessages) {
    // Not answering at all is a hang; closing at once is not, and costs nothing.
    test::WindowReceiver rude("Brancor", test::WindowReceiver::Behaviour::CloseWithoutAnswer);
    WindowChannel channel("Brancor");
    for (int layer = 1; layer <= 5; ++layer) {
        channel.Printf("Layer \"%d\" End\n", layer);
    }
    EXPECT_TRUE(channel.IsConnected());
    channel.Disconnect();
    ASSERT_TRUE(rude.WaitForMessages(6));
    EXPECT_EQ(rude.Messages().back().data, 0u);
}

// A window that answers every message just inside the limit would hold the run that long at
// every layer: once it has held the channel for the channel's share in all, it is dropped as a
// hung one is, and that is said once.
class WindowChannelShare : public test::HeadlessUiTest {
protected:
    WindowChannelShare() { useProgram(test::Program::Production); }
};

TEST_F(WindowChannelShare, AWindowAnsweringLateEveryTimeIsDroppedOnceItUsedItsShare) {
    test::WindowReceiver slow("Brancor", 500ms);
    WindowChannel channel("Brancor");
    ASSERT_TRUE(channel.IsConnected());
    channel.SetTotalWaitLimit(2000ms);
    std::vector<std::string> said;
    channel.SetReporter([&said](const std::string& text) { said.push_back(text); });
    for (int layer = 1; layer <= 10; ++layer) {
        channel.Printf("Layer \"%d\" Begin, MP = 1\n", layer);
    }
    EXPECT_FALSE(channel.IsConnected());
    channel.Disconnect();
    // A few messages within the share, none after it, no goodbye.
    EXPECT_LE(slow.Messages().size(), 5u);
    EXPECT_GE(slow.Messages().size(), 1u);
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0],
              "The window \"Brancor\" held this run 2 seconds in all with its answers: it hears "
              "nothing more from this run");
}

TEST_F(WindowChannelShare, AHungWindowIsSaidOnce) {
    test::WindowReceiver hung("Brancor", test::WindowReceiver::Behaviour::NeverAnswer);
    WindowChannel channel("Brancor");
    std::vector<std::string> said;
    channel.SetReporter([&said](const std::string& text) { said.push_back(text); });
    channel.Printf("%s\n", "Layer");
    channel.Printf("%s\n", "Layer");
    channel.Disconnect();
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0],
              "The window \"Brancor\" did not answer within 2 seconds: it hears nothing more "
              "from this run");
}

}  // namespace
