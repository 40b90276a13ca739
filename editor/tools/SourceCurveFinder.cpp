/*
 * Answers position searches on a curve tree through a hierarchy of boxes instead of a full walk.
 * The constructor copies the top ring's rectangles into entries_ and Build groups them into nested
 * boxes; FindCurveAt lets Collect pick the entries near the position, puts them back into ring
 * order and hit-tests them one after another. Rings below a hit are searched by the tree itself,
 * not by the index. The searches add to a tally of work that is weighed against a budget. The
 * scratch lists and size caches change even in const methods, so two threads must not share one
 * finder.
 */
#include "editor/tools/SourceCurveFinder.h"

#include <algorithm>

#include "common/geometry/GCurve.h"
#include "common/geometry/GCurveCallback.h"
#include "common/geometry/GCurveTree.h"
#include "common/geometry/GRunThroughCallback.h"

namespace {

// Entries a box holds before it is split.
constexpr uint32_t kLeafSize = 8;

// Whether the rectangle, grown by d on every side, holds (x, y): the test a curve's hit test
// begins with.
bool Reaches(const GRect& r, int32_t x, int32_t y, double d) {
    // The edges count as inside: with left 100 and d 25, x = 75 is held and x = 74 is not. The
    // sums are doubles, so growing a rectangle near the end of the integer range does not
    // overflow.
    return !(x < r.left - d || x > r.right + d || y < r.bottom - d || y > r.top + d);
}

// Counts the points of a flattened outline, as the searches' walks flatten it.
class OutlinePointCounter : public GCurveCallback {
public:
    OutlinePointCounter() : GCurveCallback(false, 500.0, 1000.0, nullptr) {}
    bool Point(const GVector& p, int32_t /*kind*/) override {
        ++points;
        current = p;
        return true;
    }
    uint64_t points = 0;
};

// Counts the curves of a tree.
class CurveCounter : public GRunThroughCallback {
public:
    CurveCounter() : GRunThroughCallback(false) {}
    bool Visit(GCurveTree* node, int32_t /*depth*/) override {
        if (node->curve.get() != nullptr) {
            ++curves;
        }
        return true;
    }
    uint64_t curves = 0;
};

}  // namespace

SourceCurveFinder::SourceCurveFinder(GCurveTree* tree, double reach) : tree_(tree), reach_(reach) {
    if (tree_ == nullptr || !tree_->IsHead()) {
        return;
    }
    CurveCounter sourceCurves;
    tree_->RunThrough(sourceCurves, true);
    // Three counted curves, for instance, raise the budget to 1048576 + 3 * 131072 = 1441792.
    budget_ += sourceCurves.curves * kWorkPerSourceCurve;
    ringRect_ = tree_->GetOutlineRect();
    for (GCurveTree* node = tree_->next; node->curve.get() != nullptr; node = node->next) {
        entries_.push_back(
            {node->curve.get()->GetOutlineRect(), static_cast<uint32_t>(ring_.size()), node});
        // ring_ keeps the ring order for good, while Build shuffles entries_; order leads from an
        // entry back to its place here.
        ring_.push_back(node);
    }
    if (!entries_.empty()) {
        boxes_.reserve(2 * entries_.size() / kLeafSize + 2);
        Build(0, static_cast<uint32_t>(entries_.size()));
    }
}

// Flattens the curve on the first call and answers from the cache afterwards. The key is the
// address, so a curve must neither change nor give way to another at the same address while the
// finder is used.
uint64_t SourceCurveFinder::WalkSize(const GCurve& curve) const {
    auto [found, added] = walkSizes_.try_emplace(&curve, 0);
    if (added) {
        OutlinePointCounter counter;
        curve.RunThroughSegments(false, counter);
        // Even a curve of no points costs its test.
        found->second = counter.points + 1;
    }
    return found->second;
}

// Goes down through the child rings with its own stack of heads and caches the sum under the first
// head. found stays valid meanwhile because WalkSize inserts only into walkSizes_.
uint64_t SourceCurveFinder::RingsWalkSize(GCurveTree* head) const {
    auto [found, added] = ringsWalkSizes_.try_emplace(head, 0);
    if (added) {
        uint64_t points = 0;
        std::vector<GCurveTree*> heads{head};
        while (!heads.empty()) {
            GCurveTree* ring = heads.back();
            heads.pop_back();
            for (GCurveTree* node = ring->next; node->curve.get() != nullptr; node = node->next) {
                points += WalkSize(*node->curve.get());
                if (node->children != nullptr && node->children->IsHead()) {
                    heads.push_back(node->children);
                }
            }
        }
        found->second = points;
    }
    return found->second;
}

void SourceCurveFinder::CountWalk(const GCurve& curve) const {
    work_ += WalkSize(curve);
}

// Returns the index of the new box. count must be at least 1, as the box starts from the first
// entry's rectangle; halving a count above 8 leaves at least 4 on each side, so the recursion
// keeps to that.
int32_t SourceCurveFinder::Build(uint32_t first, uint32_t count) {
    const auto begin = entries_.begin() + first;
    const auto end = begin + count;
    Box box{static_cast<double>(begin->rect.left),
            static_cast<double>(begin->rect.bottom),
            static_cast<double>(begin->rect.right),
            static_cast<double>(begin->rect.top),
            first,
            count};
    for (auto e = begin; e != end; ++e) {
        box.left = std::min<double>(box.left, e->rect.left);
        box.bottom = std::min<double>(box.bottom, e->rect.bottom);
        box.right = std::max<double>(box.right, e->rect.right);
        box.top = std::max<double>(box.top, e->rect.top);
    }
    const auto index = static_cast<int32_t>(boxes_.size());
    boxes_.push_back(box);
    if (count <= kLeafSize) {
        return index;
    }
    // Halves by the middles of the rectangles along the box's longer side.
    const bool alongX = box.right - box.left >= box.top - box.bottom;
    // The sum is twice the middle, which orders the rectangles just the same, and in double it
    // cannot overflow: 0 ... 10 gives 10 and comes before 4 ... 8 with 12.
    const auto middle = [alongX](const Entry& e) {
        return alongX ? static_cast<double>(e.rect.left) + e.rect.right
                      : static_cast<double>(e.rect.bottom) + e.rect.top;
    };
    const uint32_t half = count / 2;
    // Splitting by count means that even rectangles lying all on one spot are halved and the
    // recursion ends. Only entries inside this box's range move, so the ranges of the boxes above
    // stay right.
    std::nth_element(begin, begin + half, end,
                     [&](const Entry& a, const Entry& b) { return middle(a) < middle(b); });
    const int32_t below = Build(first, half);
    const int32_t above = Build(first + half, count - half);
    // Written through the index because the recursive calls push into boxes_ and may move it: 36
    // entries end in 15 boxes, while the constructor reserves room for 11.
    boxes_[static_cast<size_t>(index)].below = below;
    boxes_[static_cast<size_t>(index)].above = above;
    return index;
}

// Walks the boxes from the root with an explicit stack, dropping a whole subtree when its grown
// box misses the position. The results come out in no particular ring order, so the caller has to
// sort them.
void SourceCurveFinder::Collect(int32_t x, int32_t y, std::vector<uint32_t>& out) const {
    if (boxes_.empty()) {
        return;
    }
    std::vector<int32_t>& pending = pending_;
    pending.assign(1, 0);
    while (!pending.empty()) {
        const Box& box = boxes_[static_cast<size_t>(pending.back())];
        pending.pop_back();
        if (x < box.left - reach_ || x > box.right + reach_ || y < box.bottom - reach_ ||
            y > box.top + reach_) {
            continue;
        }
        if (box.below >= 0) {
            pending.push_back(box.below);
            pending.push_back(box.above);
            continue;
        }
        for (uint32_t i = box.first; i < box.first + box.count; ++i) {
            if (Reaches(entries_[i].rect, x, y, reach_)) {
                out.push_back(entries_[i].order);
            }
        }
    }
}

GCurveTree* SourceCurveFinder::FindCurveAt(int32_t x, int32_t y, double* distance, double segLength,
                                           bool distanceForClosed, int32_t* code) const {
    int32_t ignoredCode = 0;
    if (code == nullptr) {
        code = &ignoredCode;
    }
    *code = GCurve::kNoHit;
    if (tree_ == nullptr || !tree_->IsHead()) {
        return nullptr;
    }
    // The index looks no further than reach_, so a wider search could miss curves there and goes
    // to the tree's full walk.
    if (*distance > reach_) {
        work_ += RingsWalkSize(tree_);
        return tree_->FindCurveAt(x, y, distance, segLength, distanceForClosed, code);
    }
    if (!Reaches(ringRect_, x, y, *distance)) {
        return nullptr;
    }
    // The curves whose rectangle does not reach the position miss it in the walk too, without
    // changing the distance; the others are asked as the walk asks them, in ring order.
    work_ += kSearchWork;
    std::vector<uint32_t>& candidates = candidates_;
    candidates.clear();
    Collect(x, y, candidates);
    // Ring order decides the answer, since a hit lowers *distance for the curves after it and
    // shuts out later closed ones. If Collect delivers 7 before 2, 2 still has to be asked first.
    std::sort(candidates.begin(), candidates.end());
    GCurveTree* result = nullptr;
    int32_t resultCode = GCurve::kNoHit;
    for (uint32_t order : candidates) {
        GCurveTree* node = ring_[order];
        const GCurve* candidate = node->curve.get();
        // Once something is hit, only an open curve can still take over (when closer).
        if (result != nullptr && candidate->IsClosed()) {
            continue;
        }
        // The inside test and the distance walk.
        work_ += 2 * WalkSize(*candidate);
        const int32_t hit = candidate->HitTest(x, y, distance, segLength, distanceForClosed);
        if (hit != GCurve::kHitInside && hit != GCurve::kHit) {
            continue;
        }
        result = node;
        resultCode = hit;
        // A hit inside a curve gives way to a hit in its child rings. codeBelow is separate so
        // that a miss down there leaves the outer curve and its code as the result.
        if (hit == GCurve::kHitInside && node->children != nullptr && node->children->IsHead()) {
            int32_t codeBelow = GCurve::kNoHit;
            work_ += 2 * RingsWalkSize(node->children);
            GCurveTree* below = node->children->FindCurveAt(x, y, distance, segLength,
                                                            distanceForClosed, &codeBelow);
            if (below != nullptr) {
                result = below;
                resultCode = codeBelow;
            }
        }
    }
    *code = resultCode;
    return result;
}
