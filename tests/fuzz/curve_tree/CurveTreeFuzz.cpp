// Curve trees built from fuzzed curves, once with plain rings and once with every ring keeping
// a sibling index: both must come out as the same tree, through insertion and the tree
// operations, and every inserted curve must be in its tree (or its duplicates ring) exactly
// once.
//
// Input: a curve count byte (modulo 25), then per curve a byte (bit 0: identical curves go to
// the duplicates ring) and the curve (see FuzzCurves.h); then operations, each an operation
// byte (modulo 8) and its arguments:
//   0 OrientContours     value byte, alternate byte
//   1 RemoveSmallCurves  size int32
//   2 ConnectCurves      distance int32
//   3 FindCurveAt        x int32, y int32, distance byte, distanceForClosed byte
//   4 Reinsert           tag byte (a node found by tag)
//   5 Copy and InsertAll duplicates byte
//   6 RunThroughTravelOrder  childrenFirst byte
//   7 Transform          dx int16, dy int16 (times 1000)
#include <cstddef>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/geometry/GCurve.h"
#include "common/geometry/GCurveTree.h"
#include "common/geometry/GMatrix.h"
#include "common/geometry/GRunThroughCallback.h"
#include "tests/fuzz/support/FuzzCheck.h"
#include "tests/fuzz/support/FuzzCurves.h"
#include "tests/fuzz/support/FuzzInput.h"
#include "tests/support/CurveTestKit.h"

namespace {

constexpr uint32_t kMaxCurves = 24;
constexpr uint32_t kMaxPoints = 24;
constexpr int kMaxOperations = 6;
constexpr uint32_t kNoIndex = std::numeric_limits<uint32_t>::max();

// Every node below a head with its tag, depth and points, in walk order.
class TreeText : public GRunThroughCallback {
public:
    bool Visit(GCurveTree* node, int32_t depth) override {
        text += std::to_string(depth) + ":" + std::to_string(node->tag) + "[" +
                curvetest::CurveText(*node->curve) + "] ";
        ++tags[node->tag];
        return true;
    }

    std::string text;
    std::map<int32_t, int32_t> tags;
};

class CountVisits : public GRunThroughCallback {
public:
    bool Visit(GCurveTree* node, int32_t depth) override {
        ++visits;
        return true;
    }
    int32_t visits = 0;
};

class FindTag : public GRunThroughCallback {
public:
    explicit FindTag(int32_t wanted) : wanted_(wanted) {}
    bool Visit(GCurveTree* node, int32_t depth) override {
        if (node->tag != wanted_) {
            return true;
        }
        found = node;
        return false;
    }
    GCurveTree* found = nullptr;

private:
    int32_t wanted_;
};

// One tree and its duplicates ring, built and changed under one sibling-index threshold.
struct World {
    explicit World(uint32_t thresholdValue) : threshold(thresholdValue) {}

    std::string Text() {
        TreeText tree;
        head.RunThrough(tree, false);
        TreeText diverted;
        duplicates.RunThrough(diverted, false);
        return curvetest::Shape(&head) + " | " + curvetest::Shape(&duplicates) + " | " +
               curvetest::LinkFault(&head, nullptr) + " | " + tree.text + " | " + diverted.text;
    }

    // How often each tag is in the tree and in the duplicates ring together.
    std::map<int32_t, int32_t> Tags() {
        TreeText tree;
        head.RunThrough(tree, false);
        duplicates.RunThrough(tree, false);
        return tree.tags;
    }

    uint32_t threshold;
    GCurveTree head;
    GCurveTree duplicates;
};

void Operate(World& world, uint8_t operation, fuzz::FuzzInput in) {
    GCurveTree::SetSiblingIndexThreshold(world.threshold);
    GCurveTree& head = world.head;
    switch (operation % 8) {
        case 0: {
            const int32_t value = in.Byte() & 1;
            head.OrientContours(value, in.Bool());
            break;
        }
        case 1:
            head.RemoveSmallCurves(in.I32());
            break;
        case 2:
            head.ConnectCurves(in.I32());
            break;
        case 3: {
            const int32_t x = in.I32();
            const int32_t y = in.I32();
            double distance = in.Byte() * 10.0;
            int32_t code = 0;
            head.FindCurveAt(x, y, &distance, 500.0, in.Bool(), &code);
            break;
        }
        case 4: {
            FindTag finder(in.Byte());
            head.RunThrough(finder, false);
            if (finder.found != nullptr) {
                head.Reinsert(finder.found, nullptr, nullptr);
            }
            break;
        }
        case 5: {
            GCurveTree* copy = head.Copy(nullptr);
            head.InsertAll(copy, in.Bool() ? &world.duplicates : nullptr);
            delete copy;
            break;
        }
        case 6: {
            CountVisits visits;
            head.RunThroughTravelOrder(visits, in.Bool());
            break;
        }
        default: {
            GMatrix shift;
            shift.SetTranslation(in.I16() * 1000.0, in.I16() * 1000.0);
            head.Transform(shift);
            break;
        }
    }
}

// The bytes an operation reads, so both worlds read the same arguments.
size_t ArgumentSize(uint8_t operation) {
    static constexpr size_t kSizes[] = {2, 4, 4, 10, 1, 1, 1, 4};
    return kSizes[operation % 8];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::FuzzInput in(data, size);
    World plain(kNoIndex);
    World indexed(1);
    const uint32_t count = in.Byte() % (kMaxCurves + 1);
    std::map<int32_t, int32_t> expected;
    for (uint32_t i = 0; i < count && !in.Empty(); ++i) {
        const bool divert = in.Bool();
        std::unique_ptr<GCurve> curve = fuzz::ReadCurve(in, kMaxPoints);
        const auto tag = static_cast<int32_t>(i);
        if (!curve->IsEmpty()) {
            expected[tag] = 1;
        }
        for (World* world : {&plain, &indexed}) {
            GCurveTree::SetSiblingIndexThreshold(world->threshold);
            world->head.AddCurve(curve->Clone(), tag, divert ? &world->duplicates : nullptr);
        }
    }
    fuzz::Require(plain.Tags() == expected, "every inserted curve is in the tree exactly once");
    fuzz::Require(plain.Text() == indexed.Text(), "the sibling index gives the same tree");

    bool copied = false;
    for (int step = 0; step < kMaxOperations && !in.Empty(); ++step) {
        const uint8_t operation = in.Byte();
        const std::string arguments = in.Bytes(ArgumentSize(operation));
        const auto* bytes = reinterpret_cast<const uint8_t*>(arguments.data());
        Operate(plain, operation, fuzz::FuzzInput(bytes, arguments.size()));
        Operate(indexed, operation, fuzz::FuzzInput(bytes, arguments.size()));
        copied = copied || operation % 8 == 5;
        fuzz::Require(plain.Text() == indexed.Text(), "the sibling index gives the same tree");
        if (!copied) {
            for (const auto& [tag, times] : plain.Tags()) {
                fuzz::Require(times == 1, "no curve is in the tree twice");
            }
        }
    }
    GCurveTree::SetSiblingIndexThreshold(32);
    return 0;
}
