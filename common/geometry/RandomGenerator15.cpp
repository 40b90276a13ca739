#include "common/geometry/RandomGenerator15.h"

#include <atomic>
#include <ctime>

namespace {
// The fixed seed in the low 32 bits, when bit 32 is set. Atomic: generators of travel blocks
// on worker threads read it at once.
constexpr uint64_t kSeedFixed = uint64_t{1} << 32;
std::atomic<uint64_t> fixedTimeSeed{0};
}  // namespace

void RandomGenerator15::SeedWithTime() {
    const uint64_t fixed = fixedTimeSeed.load();
    Seed((fixed & kSeedFixed) != 0 ? static_cast<uint32_t>(fixed)
                                   : static_cast<uint32_t>(std::time(nullptr)));
}

int32_t RandomGenerator15::Next() {
    state_ = state_ * 1103515245u + 12345u;
    return static_cast<int32_t>((state_ / 65536u) % 32768u);
}

void RandomGenerator15::FixTimeSeed(std::optional<uint32_t> seed) {
    fixedTimeSeed.store(seed ? kSeedFixed | *seed : 0);
}
