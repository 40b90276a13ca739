// No result may depend on where memory was allocated: the release build (whose allocator hands a
// freed address out again at once) and the sanitizer build (which never does) must make the same
// trees, the same travel order and the same spool bytes of one fixed job. Both compare against
// the same recorded fingerprints, taken from our own output.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/geometry/GCurve.h"
#include "common/geometry/GCurveTree.h"
#include "common/geometry/GMatrix.h"
#include "common/geometry/GRunThroughCallback.h"
#include "common/geometry/RandomGenerator15.h"
#include "tests/common/plotter/SpoolTestJobs.h"
#include "tests/support/CurveTestKit.h"
#include "tests/support/HeadlessUiTest.h"

namespace {

constexpr int32_t kField = 200000;

// FNV-1a over the bytes: a short fingerprint of a long text.
uint64_t Fingerprint(const std::string& bytes) {
    uint64_t hash = 14695981039346656037ull;
    for (const char c : bytes) {
        hash = (hash ^ static_cast<uint8_t>(c)) * 1099511628211ull;
    }
    return hash;
}

class TagRecorder : public GRunThroughCallback {
public:
    bool Visit(GCurveTree* node, int32_t depth) override {
        order += std::to_string(node->tag) + "@" + std::to_string(depth) + " ";
        return true;
    }
    std::string order;
};

// A job of nested, overlapping, identical and open curves, then joined, cleaned and oriented
// as an import does; duplicates go to their own ring.
void BuildJob(GCurveTree& head, GCurveTree& duplicates) {
    std::mt19937 random(20261217u);
    auto uniform = [&](int32_t low, int32_t high) {
        return std::uniform_int_distribution<int32_t>(low, high)(random);
    };
    std::vector<std::vector<GIntPoint>> outlines;
    for (int32_t tag = 0; tag < 1500; ++tag) {
        const int32_t kind = uniform(0, 9);
        std::vector<GIntPoint> points;
        bool closed = true;
        if (kind < 6) {
            const int32_t size = uniform(0, 9) == 0 ? kField / 3 : uniform(50, kField / 40);
            const int32_t x = uniform(0, kField);
            const int32_t y = uniform(0, kField);
            points = {{x, y}, {x + size, y}, {x + size, y + size / 2}, {x, y + size / 2}};
        } else if (kind < 8 && !outlines.empty()) {
            points = outlines[static_cast<size_t>(
                uniform(0, static_cast<int32_t>(outlines.size()) - 1))];
        } else {
            closed = false;
            int32_t x = uniform(0, kField);
            int32_t y = uniform(0, kField);
            for (int32_t k = uniform(2, 6); k > 0; --k) {
                points.push_back({x, y});
                x += uniform(-3000, 3000);
                y += uniform(-3000, 3000);
            }
        }
        if (closed) {
            outlines.push_back(points);
        }
        auto* curve = new GCurve(GCurve::kTypePolyline, closed);
        for (const GIntPoint& p : points) {
            curve->AddPoint(GPoint(p.x, p.y, kPointCorner));
        }
        head.AddCurve(curve, tag, uniform(0, 1) == 0 ? &duplicates : nullptr);
    }
    head.ConnectCurves(500);
    head.RemoveSmallCurves(120);
    head.OrientContours(0, true);
}

class ReproducibleJobTest : public test::HeadlessUiTest {
protected:
    ReproducibleJobTest() { RandomGenerator15::FixTimeSeed(20261217u); }
    ~ReproducibleJobTest() override { RandomGenerator15::FixTimeSeed(std::nullopt); }
};

TEST_F(ReproducibleJobTest, TreesTravelOrderAndSpoolBytesAreTheRecordedOnes) {
    std::vector<spooltest::TestLayer> layers;
    layers.emplace_back("Cut");
    GCurveTree duplicates;
    BuildJob(*layers[0].curves, duplicates);

    const std::string trees =
        curvetest::Shape(layers[0].curves.get()) + " | " + curvetest::Shape(&duplicates);
    TagRecorder travel;
    layers[0].curves->RunThroughTravelOrder(travel, true);
    const std::string spool = spooltest::WriteJob(*spooltest::DefaultWriter(), layers);
    ASSERT_FALSE(spool.empty());

    // Recorded from our own output; sizes beside them tell what changed when one differs.
    EXPECT_EQ(Fingerprint(trees), 14795402102914215377u) << trees.size() << " bytes of trees";
    EXPECT_EQ(Fingerprint(travel.order), 17831645522158840126u)
        << travel.order.size() << " bytes of order";
    EXPECT_EQ(Fingerprint(spool), 4461113346054905103u) << spool.size() << " bytes of spool";
}

}  // namespace
