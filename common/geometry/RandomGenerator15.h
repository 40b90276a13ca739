#pragma once

// A small pseudo-random generator of the classic linear congruential kind, giving 15-bit
// values (0 .. 32767) whatever the platform's own generator does. The travel optimiser draws
// its random restarts from it, seeded with the time, so that its results keep their range and
// spread on every system.
#include <cstdint>
#include <optional>

class RandomGenerator15 {
public:
    static constexpr int32_t kMaximum = 32767;

    explicit RandomGenerator15(uint32_t seed = 1) : state_(seed) {}

    void Seed(uint32_t seed) { state_ = seed; }
    // Seeds with the current time in seconds, or with the fixed seed while one is set.
    void SeedWithTime();
    // The next value, 0 .. 32767.
    int32_t Next();

    // Makes every SeedWithTime use this seed instead of the time (none: the time again), so
    // that a test can repeat a run exactly.
    static void FixTimeSeed(std::optional<uint32_t> seed);

private:
    uint32_t state_;
};
