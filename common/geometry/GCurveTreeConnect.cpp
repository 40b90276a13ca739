// Joining open curves whose ends meet.
#include <cmath>
#include <cstdint>

#include "common/geometry/GCurve.h"
#include "common/geometry/GCurveTree.h"
#include "common/geometry/Rounding.h"

namespace {

// Which two ends the closest match so far joins.
enum class Join {
    kNone,
    kClose,            // the curve's own last point to its first: it closes
    kOtherFirstLast,   // the other curve's first point to this one's last
    kOtherFirstFirst,  // the other's first to this one's first
    kOtherLastLast,    // the other's last to this one's last
    kOtherLastFirst,   // the other's last to this one's first
};

// The closest pair of ends so far. A pair passes when it lies within best in both axes and
// within best in distance; later pairs pass at equal distance too, and so take over.
class ClosestEnds {
public:
    explicit ClosestEnds(int32_t distance) : best_(distance + 1.0), bestSquared_(best_ * best_) {}

    bool CloserThan(const GIntPoint& p, const GIntPoint& q) {
        const double dx = static_cast<double>(p.x) - static_cast<double>(q.x);
        const double dy = static_cast<double>(p.y) - static_cast<double>(q.y);
        if (std::fabs(dx) > best_ || std::fabs(dy) > best_) {
            return false;
        }
        const double squared = dx * dx + dy * dy;
        if (squared > bestSquared_) {
            return false;
        }
        bestSquared_ = squared;
        // Two ends far apart lie further than int32 reaches: the distance stays a double.
        best_ = RoundHalfAwayWhole(std::sqrt(squared));
        return true;
    }

    void Offer(const GIntPoint& p, const GIntPoint& q, Join join, GCurveTree* other) {
        if (CloserThan(p, q)) {
            join_ = join;
            other_ = other;
        }
    }

    Join join() const { return join_; }
    GCurveTree* other() const { return other_; }

private:
    double best_;
    double bestSquared_;
    Join join_ = Join::kNone;
    GCurveTree* other_ = nullptr;
};

bool JoinsOthersFirst(Join join) {
    return join == Join::kOtherFirstLast || join == Join::kOtherFirstFirst;
}

bool JoinsThisFirst(Join join) {
    return join == Join::kOtherFirstFirst || join == Join::kOtherLastFirst;
}

}  // namespace

bool GCurveTree::ConnectCurves(int32_t distance) {
    if (!IsHead()) {
        return true;
    }
    // The open curves wait in a ring of their own (sorted; open curves never nest). A curve
    // without points has no ends to join and stays where it is.
    GCurveTree waiting;
    for (GCurveTree* node = next; node->Curve() != nullptr;) {
        GCurveTree* following = node->next;
        if (!node->Curve()->IsClosed() && !node->Curve()->IsEmpty()) {
            node->Unlink();
            waiting.InsertSorted(node);
        }
        node = following;
    }
    while (waiting.next != &waiting) {
        GCurveTree* a = waiting.next;
        a->Unlink();
        GCurve* curveA = a->curve;
        const GIntPoint aFirst = curveA->GetPoint(0);
        const GIntPoint aLast = curveA->GetPoint(-1);
        ClosestEnds closest(distance);
        closest.Offer(aLast, aFirst, Join::kClose, nullptr);
        for (GCurveTree* b = waiting.next; b != &waiting; b = b->next) {
            const GIntPoint bFirst = b->Curve()->GetPoint(0);
            const GIntPoint bLast = b->Curve()->GetPoint(-1);
            closest.Offer(bFirst, aLast, Join::kOtherFirstLast, b);
            closest.Offer(bFirst, aFirst, Join::kOtherFirstFirst, b);
            closest.Offer(bLast, aLast, Join::kOtherLastLast, b);
            closest.Offer(bLast, aFirst, Join::kOtherLastFirst, b);
        }
        if (GCurveTree* b = closest.other()) {
            GCurve* curveB = b->curve;
            if (JoinsOthersFirst(closest.join())) {
                curveB->Reverse();
            }
            curveB->AppendPoints(*curveA, JoinsThisFirst(closest.join()));
            // Whatever was nested under the absorbed curve stays in the tree.
            if (a->children != nullptr) {
                InsertAll(a->children);
            }
            delete a;
            continue;
        }
        if (closest.join() == Join::kClose) {
            curveA->SetClosed(true);
        }
        Reinsert(a, nullptr, nullptr);
    }
    return true;
}
