// Large rings keep a sibling index to insert quickly. Whatever happens to the tree, it must
// come out exactly as the plain walk along the ring builds it.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/geometry/GCurve.h"
#include "common/geometry/GCurveTree.h"
#include "common/geometry/GMatrix.h"
#include "common/geometry/GRunThroughCallback.h"
#include "tests/common/geometry/GCurveTreeTestShapes.h"

using treetest::LinkFault;
using treetest::Polygon;
using treetest::Rectangle;
using treetest::Shape;

namespace {

constexpr uint32_t kNoIndex = std::numeric_limits<uint32_t>::max();
constexpr int32_t kField = 20000;

class FindTag : public GRunThroughCallback {
public:
    explicit FindTag(int32_t wanted) : wanted_(wanted) {}
    bool Visit(GCurveTree* node, int32_t) override {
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

GCurveTree* FindByTag(GCurveTree& head, int32_t tag) {
    FindTag finder(tag);
    head.RunThrough(finder, false);
    return finder.found;
}

struct Box {
    int32_t left, bottom, width, height;
};

// Plays one random history of insertions and edits and returns the resulting trees as text.
class Scenario {
public:
    explicit Scenario(uint32_t seed) : random_(seed) {}

    std::string Play(int32_t steps) {
        GCurveTree head;
        GCurveTree duplicates;
        for (int32_t step = 0; step < steps; ++step) {
            PlayStep(head, duplicates, step);
        }
        return Shape(&head) + " | " + Shape(&duplicates) + " | " + LinkFault(&head, nullptr);
    }

private:
    int32_t Uniform(int32_t low, int32_t high) {
        return std::uniform_int_distribution<int32_t>(low, high)(random_);
    }

    Box RandomBox() {
        // Mostly small boxes, some large ones that take many in.
        const int32_t limit = Uniform(0, 9) == 0 ? kField / 2 : kField / 20;
        return Box{Uniform(0, kField), Uniform(0, kField), Uniform(20, limit), Uniform(20, limit)};
    }

    GCurve* Curve(const Box& b) {
        if (Uniform(0, 4) == 0) {
            // A diamond: its rectangle says little about what it contains.
            return Polygon({{b.left + b.width / 2, b.bottom},
                            {b.left + b.width, b.bottom + b.height / 2},
                            {b.left + b.width / 2, b.bottom + b.height},
                            {b.left, b.bottom + b.height / 2}},
                           true, GCurve::kTypePolyline);
        }
        return Rectangle(b.left, b.bottom, b.width, b.height, GCurve::kTypePolyline);
    }

    GCurveTree* SomeNode(GCurveTree& head) {
        if (tags_.empty()) {
            return nullptr;
        }
        return FindByTag(head, tags_[Uniform(0, static_cast<int32_t>(tags_.size()) - 1)]);
    }

    void PlayStep(GCurveTree& head, GCurveTree& duplicates, int32_t step) {
        const int32_t action = Uniform(0, 99);
        if (action < 70) {
            const Box b = RandomBox();
            boxes_.push_back(b);
            Insert(head, Curve(b), step, duplicates);
        } else if (action < 76 && !boxes_.empty()) {
            // The same rectangle again: identical to an earlier curve.
            const Box b = boxes_[Uniform(0, static_cast<int32_t>(boxes_.size()) - 1)];
            Insert(head, Rectangle(b.left, b.bottom, b.width, b.height, GCurve::kTypePolyline),
                   step, duplicates);
        } else if (action < 82) {
            const int32_t x = Uniform(0, kField);
            const int32_t y = Uniform(0, kField);
            Insert(head, Polygon({{x, y}, {x + Uniform(-900, 900), y + Uniform(-900, 900)}}, false),
                   step, duplicates);
        } else if (action < 90) {
            // Change a curve in place, through its node.
            if (GCurveTree* node = SomeNode(head)) {
                GMatrix shift;
                shift.SetTranslation(Uniform(-3000, 3000), Uniform(-3000, 3000));
                node->curve->Transform(shift);
            }
        } else if (action < 94) {
            if (GCurveTree* node = SomeNode(head)) {
                head.Reinsert(node, nullptr, nullptr);
            }
        } else if (action < 96) {
            // Mirrors the whole tree: every ring now runs against its sort order.
            GMatrix mirror;
            mirror.SetScale(-1.0, 1.0);
            GMatrix back;
            back.SetTranslation(kField, 0);
            mirror.Multiply(back);
            head.Transform(mirror);
        } else if (action < 97) {
            head.RemoveSmallCurves(Uniform(30, 200));
        } else if (action < 98) {
            head.ConnectCurves(Uniform(0, 2000));
        } else if (action < 99) {
            head.OrientContours(Uniform(0, 1), Uniform(0, 1) == 1);
        } else {
            // Every curve once more: each meets an identical one.
            GCurveTree* copy = head.Copy(nullptr);
            head.InsertAll(copy, Uniform(0, 1) == 0 ? &duplicates : nullptr);
            delete copy;
        }
    }

    void Insert(GCurveTree& head, GCurve* curve, int32_t tag, GCurveTree& duplicates) {
        tags_.push_back(tag);
        head.AddCurve(curve, tag, Uniform(0, 1) == 0 ? &duplicates : nullptr);
    }

    std::mt19937 random_;
    std::vector<Box> boxes_;
    std::vector<int32_t> tags_;
};

class GCurveTreeIndexTest : public ::testing::Test {
protected:
    void TearDown() override { GCurveTree::SetSiblingIndexThreshold(32); }

    static std::string PlayWithThreshold(uint32_t seed, int32_t steps, uint32_t threshold) {
        GCurveTree::SetSiblingIndexThreshold(threshold);
        return Scenario(seed).Play(steps);
    }
};

TEST_F(GCurveTreeIndexTest, IndexedRingsGiveExactlyThePlainTree) {
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        const std::string plain = PlayWithThreshold(seed, 400, kNoIndex);
        EXPECT_EQ(PlayWithThreshold(seed, 400, 1), plain);
        EXPECT_EQ(PlayWithThreshold(seed, 400, 6), plain);
    }
}

TEST_F(GCurveTreeIndexTest, SideBySideAndNestedLayoutsMatchThePlainTree) {
    for (uint32_t threshold : {kNoIndex, 1u}) {
        GCurveTree::SetSiblingIndexThreshold(threshold);
        GCurveTree head;
        // A grid of cells, each with a contour inside, then frames around blocks of cells, in
        // shuffled order so that frames arrive both before and after what they take in.
        std::vector<std::pair<GCurve*, int32_t>> curves;
        int32_t tag = 0;
        for (int32_t row = 0; row < 12; ++row) {
            for (int32_t column = 0; column < 12; ++column) {
                curves.push_back({Rectangle(column * 1000, row * 1000, 800, 800), tag++});
                curves.push_back(
                    {Rectangle(column * 1000 + 100, row * 1000 + 100, 600, 600), tag++});
            }
        }
        for (int32_t block = 0; block < 4; ++block) {
            curves.push_back({Rectangle(block * 3000 - 50, -50, 2900, 12000), tag++});
        }
        std::mt19937 random(7);
        std::shuffle(curves.begin(), curves.end(), random);
        for (auto& [curve, curveTag] : curves) {
            head.AddCurve(curve, curveTag);
        }
        static std::string plain;
        if (threshold == kNoIndex) {
            plain = Shape(&head);
        } else {
            EXPECT_EQ(Shape(&head), plain);
        }
        EXPECT_EQ(LinkFault(&head, nullptr), "");
    }
}

}  // namespace
