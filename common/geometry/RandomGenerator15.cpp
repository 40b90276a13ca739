#include "common/geometry/RandomGenerator15.h"

#include <ctime>

namespace {
std::optional<uint32_t> fixedTimeSeed;
}  // namespace

void RandomGenerator15::SeedWithTime() {
    Seed(fixedTimeSeed ? *fixedTimeSeed : static_cast<uint32_t>(std::time(nullptr)));
}

int32_t RandomGenerator15::Next() {
    state_ = state_ * 1103515245u + 12345u;
    return static_cast<int32_t>((state_ / 65536u) % 32768u);
}

void RandomGenerator15::FixTimeSeed(std::optional<uint32_t> seed) {
    fixedTimeSeed = seed;
}
