// Large rings keep a sibling index to insert quickly. Whatever happens to the tree or to its
// curves, through whatever pointer, it must come out exactly as the plain walk along the ring
// builds it.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/geometry/GCurve.h"
#include "common/geometry/GCurveTree.h"
#include "common/geometry/GMatrix.h"
#include "common/geometry/GPoint.h"
#include "common/geometry/GRunThroughCallback.h"
#include "tests/support/CurveTestKit.h"

using curvetest::LinkFault;
using curvetest::Polygon;
using curvetest::Rectangle;
using curvetest::Shape;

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

// A curve as its maker kept it: the pointer and the tag it was inserted with. The pointer alone
// is no identity: once the curve is deleted (a duplicate, a small curve, one connected to
// another) the allocator may place a newer curve at the same address, and where it does so
// differs between runs and builds.
struct KeptCurve {
    GCurve* curve;
    int32_t tag;
    auto operator<=>(const KeptCurve&) const = default;
};

class CollectCurves : public GRunThroughCallback {
public:
    bool Visit(GCurveTree* node, int32_t) override {
        if (node->curve != nullptr) {
            held.insert(KeptCurve{node->curve, node->tag});
        }
        return true;
    }
    std::set<KeptCurve> held;
};

// Drops every kept curve that no node of the trees holds under its tag any more (deleted with
// its node, or merged into another), before a newer curve could take its address.
void ForgetDeleted(std::vector<KeptCurve>& kept, GCurveTree& head, GCurveTree& duplicates) {
    CollectCurves collector;
    head.RunThrough(collector, false);
    duplicates.RunThrough(collector, false);
    std::erase_if(kept, [&](const KeptCurve& k) { return !collector.held.contains(k); });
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
            ForgetDeleted(kept_, head, duplicates);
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

    // A curve inserted some steps ago that the trees still hold, through the pointer its
    // maker kept.
    GCurve* SomeKeptCurve() {
        if (kept_.empty()) {
            return nullptr;
        }
        return kept_[Uniform(0, static_cast<int32_t>(kept_.size()) - 1)].curve;
    }

    // Changes the curve in one of the ways that move its rectangle or open or close it.
    void EditInPlace(GCurve& curve) {
        const int32_t count = static_cast<int32_t>(curve.GetCount());
        switch (Uniform(0, 5)) {
            case 0: {
                GMatrix shift;
                shift.SetTranslation(Uniform(-3000, 3000), Uniform(-3000, 3000));
                curve.Transform(shift);
                break;
            }
            case 1:
                curve.AddPoint(GPoint(Uniform(0, kField), Uniform(0, kField), kPointCorner));
                break;
            case 2:
                curve.DeletePoint(Uniform(0, count));
                break;
            case 3:
                curve.SetClosed(!curve.IsClosed());
                break;
            case 4:
                curve.SetPoint(Uniform(0, count),
                               GPoint(Uniform(0, kField), Uniform(0, kField), kPointCorner));
                break;
            default:
                if (GPoint* point = curve.PointRef(Uniform(0, count))) {
                    point->x += Uniform(-5000, 5000);
                    point->y += Uniform(-5000, 5000);
                    curve.InvalidateCache();
                }
                break;
        }
    }

    void PlayStep(GCurveTree& head, GCurveTree& duplicates, int32_t step) {
        const int32_t action = Uniform(0, 109);
        if (action >= 100) {
            // Change a curve in place through a pointer kept across later insertions.
            if (GCurve* curve = SomeKeptCurve()) {
                EditInPlace(*curve);
            }
        } else if (action < 70) {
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
        kept_.push_back(KeptCurve{curve, tag});
        head.AddCurve(curve, tag, Uniform(0, 1) == 0 ? &duplicates : nullptr);
    }

    std::mt19937 random_;
    std::vector<Box> boxes_;
    std::vector<int32_t> tags_;
    std::vector<KeptCurve> kept_;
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

TEST_F(GCurveTreeIndexTest, CurvesSwappedDeletedOrReleasedThroughNodesStayExact) {
    std::string plain;
    for (uint32_t threshold : {kNoIndex, 1u}) {
        GCurveTree::SetSiblingIndexThreshold(threshold);
        GCurveTree head;
        std::vector<GCurveTree*> nodes;
        for (int32_t k = 0; k < 40; ++k) {
            nodes.push_back(head.AddCurve(Rectangle(k * 1000, 0, 800, 800), k));
        }
        // Swapped: the old curve no longer belongs to the node, so deleting it changes nothing.
        GCurve* old = nodes[5]->curve;
        nodes[5]->curve = Rectangle(-500, -500, 100000, 2000);
        delete old;
        EXPECT_NE(nodes[5]->curve, nullptr);
        // Released, then its node deleted: the curve outlives the node it was in.
        GCurve* released = nodes[7]->curve;
        nodes[7]->curve = Rectangle(7000, 0, 800, 800);
        delete nodes[7];
        GMatrix shift;
        shift.SetTranslation(50000, 0);
        released->Transform(shift);
        delete released;
        // Deleted through the node's pointer: the node no longer points at it.
        delete nodes[9]->curve;
        EXPECT_EQ(nodes[9]->curve, nullptr);
        nodes[9]->curve = Rectangle(9000, 0, 800, 800);
        head.AddCurve(Rectangle(20100, 100, 300, 300), 100);
        head.AddCurve(Rectangle(-400, -400, 99000, 1900), 101);
        if (threshold == kNoIndex) {
            plain = Shape(&head);
        } else {
            EXPECT_EQ(Shape(&head), plain);
        }
        EXPECT_EQ(LinkFault(&head, nullptr), "");
    }
}

}  // namespace
