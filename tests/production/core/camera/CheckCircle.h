#pragma once

// What "/CheckCalibration" sends for a mark at (x, y): the circle of radius 423 round it as two
// arcs, started at +299, +299 from its centre (w = 423 / sqrt 2), within a tolerance of the
// camera's reading.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/production/core/EngineTestKit.h"

namespace test {

inline void ExpectCheckCircleRound(const std::vector<std::string>& sent, int32_t markX,
                                   int32_t markY, int32_t tolerance) {
    const std::vector<std::string> arcs = Only(sent, "AA ");
    ASSERT_EQ(arcs.size(), 2U);
    int32_t x = 0;
    int32_t y = 0;
    ASSERT_EQ(std::sscanf(arcs[0].c_str(), "AA %d,%d,", &x, &y), 2);
    EXPECT_NEAR(x, markX, tolerance);
    EXPECT_NEAR(y, markY, tolerance);
    const std::string start = "PU " + std::to_string(x + 299) + "," + std::to_string(y + 299);
    EXPECT_NE(std::find(sent.begin(), sent.end(), start), sent.end());
}

}  // namespace test
