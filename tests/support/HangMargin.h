// How long past its own limit a bounded wait may run before a test calls it hung. A loaded
// two-core machine running the sanitizer build can be seconds late; only a hang is later. Tests
// assert that waits end, never how fast something is: figures go to the log or a benchmark.
#pragma once

#include <chrono>

namespace test {

inline constexpr std::chrono::seconds kHangMargin{20};

}  // namespace test
