/*
 * Joins open curves at the top level of a tree where their ends lie close together, and writes a
 * tree as text so that results can be compared. ConnectCurves moves the open curves into a waiting
 * ring and takes them off its front one by one, while ClosestEnds keeps the nearest end pair
 * offered for the curve taken. That pair decides whether the curve is appended to a partner still
 * waiting, closed on itself, or put back as it was. A partner that has grown takes its own turn
 * later, so chains build up over several passes.
 */
#pragma once

// The joining of open curves as it was before the end points were found through a grid: every
// waiting curve's ends offered in ring order. Kept only as the yardstick of the comparison
// tests, which check that the faster form joins the same curves in the same order.
#include <cmath>
#include <cstdint>
#include <string>

#include "common/geometry/GCurve.h"
#include "common/geometry/GCurveTree.h"
#include "common/geometry/Rounding.h"

namespace pairwise {

// The first end named belongs to the other curve, the second to the curve being placed.
enum class Join {
    kNone,
    kClose,
    kOtherFirstLast,
    kOtherFirstFirst,
    kOtherLastLast,
    kOtherLastFirst
};

class ClosestEnds {
public:
    // The reach is one unit more than distance: for 5, a gap of (6, 0) passes with 36 <= 36, but
    // (6, 1) fails with 37.
    explicit ClosestEnds(int32_t distance) : best_(distance + 1.0), bestSquared_(best_ * best_) {}

    void Offer(const GIntPoint& p, const GIntPoint& q, Join join, GCurveTree* other) {
        const double dx = static_cast<double>(p.x) - static_cast<double>(q.x);
        const double dy = static_cast<double>(p.y) - static_cast<double>(q.y);
        if (std::fabs(dx) > best_ || std::fabs(dy) > best_) {
            return;
        }
        const double squared = dx * dx + dy * dy;
        // An equal gap is let through, so among ties the pair offered last wins.
        if (squared > bestSquared_) {
            return;
        }
        bestSquared_ = squared;
        best_ = RoundHalfAwayWhole(std::sqrt(squared));
        join_ = join;
        other_ = other;
    }

    Join join_ = Join::kNone;
    GCurveTree* other_ = nullptr;

private:
    double best_;
    double bestSquared_;
};

// Index -1 gives the last point.
inline GIntPoint End(const GCurve& curve, int32_t index) {
    const GPoint p = curve.GetPoint(index);
    return GIntPoint(p.x, p.y);
}

inline void ConnectCurves(GCurveTree& head, int32_t distance) {
    GCurveTree waiting;
    for (GCurveTree* node = head.next; node->curve != nullptr;) {
        // Read before the node moves, since relinking it changes next.
        GCurveTree* following = node->next;
        if (!node->curve->IsClosed() && !node->curve->IsEmpty()) {
            node->Unlink();
            waiting.InsertSorted(node);
        }
        node = following;
    }
    while (waiting.next != &waiting) {
        GCurveTree* a = waiting.next;
        a->Unlink();
        GCurve* curveA = a->curve;
        const GIntPoint aFirst = End(*curveA, 0);
        const GIntPoint aLast = End(*curveA, -1);
        ClosestEnds closest(distance);
        // Offered first, so a neighbour at the same gap is preferred to closing.
        closest.Offer(aLast, aFirst, Join::kClose, nullptr);
        for (GCurveTree* b = waiting.next; b != &waiting; b = b->next) {
            const GIntPoint bFirst = End(*b->curve, 0);
            const GIntPoint bLast = End(*b->curve, -1);
            closest.Offer(bFirst, aLast, Join::kOtherFirstLast, b);
            closest.Offer(bFirst, aFirst, Join::kOtherFirstFirst, b);
            closest.Offer(bLast, aLast, Join::kOtherLastLast, b);
            closest.Offer(bLast, aFirst, Join::kOtherLastFirst, b);
        }
        if (GCurveTree* b = closest.other_) {
            const Join join = closest.join_;
            // Reversing puts the matched end of b last, where the points of a are appended.
            if (join == Join::kOtherFirstLast || join == Join::kOtherFirstFirst) {
                b->curve->Reverse();
            }
            b->curve->AppendPoints(*curveA,
                                   join == Join::kOtherFirstFirst || join == Join::kOtherLastFirst);
            // The children must pass to head before a is deleted.
            if (a->children != nullptr) {
                head.InsertAll(a->children);
            }
            delete a;
            continue;
        }
        if (closest.join_ == Join::kClose) {
            curveA->SetClosed(true);
        }
        head.Reinsert(a, nullptr, nullptr);
    }
}

// Everything a join can change, level by level in ring order: each node's tag, closed flag
// and points, its children in brackets.
inline std::string TreeText(const GCurveTree* head) {
    std::string text;
    for (const GCurveTree* node = head->next; node != head; node = node->next) {
        // An open curve tagged 1 from (0, 0) to (5, 0), both of type 2, gives "1o:0,0,2 5,0,2 ".
        text += std::to_string(node->tag) + (node->curve->IsClosed() ? "c" : "o") + ":";
        for (uint32_t k = 0; k < node->curve->GetCount(); ++k) {
            const GPoint p = node->curve->GetPoint(static_cast<int32_t>(k));
            text += std::to_string(p.x) + "," + std::to_string(p.y) + "," + std::to_string(p.type) +
                    " ";
        }
        if (node->children != nullptr) {
            text += "(" + TreeText(node->children) + ")";
        }
        text += "\n";
    }
    return text;
}

}  // namespace pairwise
