#include "production/core/GFifo.h"

#include <atomic>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "tests/production/core/DrainFifo.h"

namespace {

using test::drain;

TEST(GFifo, KeepsOrderAcrossTheWrapAndDropsWhatDoesNotFit) {
    GFifo fifo(4);
    ASSERT_TRUE(fifo.Reset());
    char byte = 0;
    EXPECT_FALSE(fifo.Get(byte));

    for (char c : std::string("abc")) {
        EXPECT_TRUE(fifo.Put(c));
    }
    ASSERT_TRUE(fifo.Get(byte));
    EXPECT_EQ(byte, 'a');
    // Two more fit (the write index wraps), the third is dropped.
    EXPECT_TRUE(fifo.Put('d'));
    EXPECT_TRUE(fifo.Put('e'));
    EXPECT_FALSE(fifo.Put('f'));
    EXPECT_EQ(drain(fifo), "bcde");

    EXPECT_TRUE(fifo.Put('g'));
    EXPECT_TRUE(fifo.Reset());
    EXPECT_FALSE(fifo.Get(byte)) << "Reset empties the queue";
    EXPECT_TRUE(fifo.Put('h'));
    EXPECT_EQ(drain(fifo), "h");
}

TEST(GFifo, AQueueWithoutBufferRefusesEverything) {
    GFifo fifo(0);
    EXPECT_FALSE(fifo.Reset());
    EXPECT_FALSE(fifo.Put('x'));
    char byte = 0;
    EXPECT_FALSE(fifo.Get(byte));
}

// One thread puts while another takes, as the reader thread and the engine do: every byte
// either arrives in order or was refused, none is lost or doubled silently.
TEST(GFifo, TwoThreadsShareItSafely) {
    GFifo fifo(512);
    ASSERT_TRUE(fifo.Reset());
    constexpr int32_t kBytes = 200000;
    std::string accepted;
    std::atomic<bool> done{false};
    std::thread producer([&] {
        for (int32_t i = 0; i < kBytes; ++i) {
            char byte = static_cast<char>(i % 251);
            if (fifo.Put(byte)) {
                accepted += byte;
            }
        }
        done = true;
    });
    std::string taken;
    while (true) {
        // Done before an empty queue was seen: nothing more can come.
        bool finished = done.load();
        char byte = 0;
        if (fifo.Get(byte)) {
            taken += byte;
        } else if (finished) {
            break;
        }
    }
    producer.join();
    EXPECT_EQ(taken, accepted);
    EXPECT_GE(taken.size(), 512u);
}

}  // namespace
