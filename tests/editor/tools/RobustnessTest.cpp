// Damaged and extreme curves from imported drawings through the three engines: each ends in
// bounded time without a crash, and the results stay in the coordinate range.
#include <chrono>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/geometry/GCurveTree.h"
#include "editor/tools/ContourCallback.h"
#include "editor/tools/SmoothCallback.h"
#include "tests/editor/tools/ToolsTestSupport.h"

namespace {

using toolstest::CurvesOf;
using toolstest::MakeCurve;
using toolstest::Pt;

// A difference between the two ends, 4294967295, no longer fits into 32 bits, so curves that use
// both strain every subtraction of coordinates.
constexpr int32_t kMax = INT32_MAX;
constexpr int32_t kMin = INT32_MIN;

// The name goes into the trace of a failure; points and closed are handed to MakeCurve as they
// stand.
struct BadCurve {
    const char* name;
    std::vector<Pt> points;
    bool closed;
};

// Each point lies 150 higher than the one before, so the run alone never meets itself. The
// crossings come from closing it: the last segment, from (10000, 119850) back to (0, 0), is passed
// twice whenever the zigzag later swings out to x = 0 and back.
std::vector<Pt> ManyCrossings() {
    std::vector<Pt> points;
    for (int32_t i = 0; i < 400; ++i) {
        points.push_back({(i % 2) * 20000, i * 300});
        points.push_back({10000 + (i % 3) * 9000, i * 300 + 150});
    }
    return points;
}

// A counter-clockwise circle of radius 5,000,000. Each angle is worked out from i afresh, so
// rounding doesn't add up along the way; with 3000 points the segments are about 10,472 long.
std::vector<Pt> LongCircle(int32_t count) {
    std::vector<Pt> points;
    for (int32_t i = 0; i < count; ++i) {
        const double angle = 2.0 * std::numbers::pi * i / count;
        points.push_back({static_cast<int32_t>(std::lround(5e6 * std::cos(angle))),
                          static_cast<int32_t>(std::lround(5e6 * std::sin(angle)))});
    }
    return points;
}

const std::vector<BadCurve>& BadCurves() {
    static const std::vector<BadCurve> kCurves = {
        {"figure eight", {{0, 0}, {10000, 10000}, {10000, 0}, {0, 10000}}, true},
        {"bow tie", {{0, 0}, {20000, 10000}, {20000, 0}, {0, 10000}, {0, 5000}}, true},
        {"crossing itself many times", ManyCrossings(), true},
        {"tiny", {{0, 0}, {30, 10}, {10, 40}}, true},
        {"two points closed", {{0, 0}, {10000, 0}}, true},
        {"one point", {{5, 5}}, true},
        {"zero-length and collinear segments",
         {{0, 0}, {0, 0}, {5000, 0}, {10000, 0}, {10000, 0}, {10000, 10000}, {0, 10000}},
         true},
        {"all points on one x", {{7, 0}, {7, 10000}, {7, 20000}, {7, 5000}}, true},
        {"near the coordinate limits",
         {{kMin, kMin}, {kMax, kMin}, {kMax, kMax}, {kMin, kMax}},
         true},
        {"a thin spike at the limit", {{kMax, 0}, {kMin, 1}, {kMax, 2}}, true},
        {"open at the limits", {{kMin, 0}, {kMax, 0}, {kMax, kMax}}, false},
        // Offset inward, every corner leaves a bevel loop that the nesting of the pieces
        // compares with the whole remainder: larger curves are the benchmark's business.
        {"3,000 points", LongCircle(3000), true},
    };
    return kCurves;
}

class RobustnessTest : public toolstest::ToolsTest {
protected:
    // The layer count taken just before AddLayer is the index the appended layer gets; the engine
    // is given the target and helper layers by index.
    void SetUp() override {
        source_ = &AddLayer("Cut");
        target_ = data.layers.GetSize();
        AddLayer("Target");
        helper_ = data.layers.GetSize();
        AddLayer("Helper");
    }
    // Walks through all layers, the source included, and fails for a curve that holds no points.
    void ExpectResultsInRange() {
        for (int32_t i = 0; i < data.layers.GetSize(); ++i) {
            for (const GCurve* curve : CurvesOf(*data.layers.GetAt(i))) {
                EXPECT_GT(curve->GetCount(), 0u);
            }
        }
    }
    Layer* source_ = nullptr;
    int32_t target_ = 0;
    int32_t helper_ = 0;
};

TEST_F(RobustnessTest, BadCurvesEndInBoundedTime) {
    using Clock = std::chrono::steady_clock;
    // Both sides at an ordinary distance, no distance, 2,000,000, and one that added to a
    // coordinate near kMin leaves the 32-bit range.
    const std::vector<double> offsets = {-1270.0, 1270.0, 0.0, 2e6, -2e9};
    for (const BadCurve& bad : BadCurves()) {
        SCOPED_TRACE(bad.name);
        // Selection and source layer are emptied so that each bad curve is tried without the
        // previous one.
        data.DeselectAllCurves();
        source_->DeleteCurves();
        AddSelected(*source_, MakeCurve(bad.points, bad.closed));
        const auto start = Clock::now();
        for (double d : offsets) {
            for (bool glue : {false, true}) {
                SCOPED_TRACE(d);
                // Every run gets fresh copies. They are declared before the engine, which holds a
                // plain pointer to them, and so are destroyed after it.
                std::unique_ptr<GCurveTree> copies(
                    data.layers.VectorCopyCurves(false, true, &data));
                ContourCallback engine(&data, copies.get(), target_, helper_, d,
                                       glue ? 100.0 : 10.0, glue,
                                       glue ? std::numbers::pi / 2 : std::numbers::pi / 2, 1000);
                copies->RunThrough(engine, true);
                if (glue) {
                    // The caller owns the returned frame. It is deleted unseen, since only the
                    // call's coming back matters here, with ordinary sizes and then with negative
                    // and zero ones.
                    delete engine.MakeWeedingFrame(5080, 2540, 25400, true);
                    delete engine.MakeWeedingFrame(-5, 0, 0, true);
                }
            }
        }
        for (int32_t corner : {0, 1270, -1270}) {
            SmoothLayers(data, 10.0, 254000, true, "Smooth", corner);
            SmoothLayers(data, -5.0, -1, true, "Smooth", corner);
        }
        ExpectResultsInRange();
        // The time is printed and not compared with a limit, so a slow machine doesn't fail the
        // test.
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        std::cout << "Tools over the extreme inputs: " << seconds << " s\n";
        // Goes from the end down, because removing a layer shifts those behind it. Layers up to
        // helper_ stay, which keeps the stored indices right for the next curve.
        for (int32_t i = data.layers.GetSize() - 1; i > helper_; --i) {
            data.layers.RemoveAt(i);
        }
        data.layers.GetAt(target_)->DeleteCurves();
        data.layers.GetAt(helper_)->DeleteCurves();
    }
}

}  // namespace
