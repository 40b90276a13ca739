// Joining open curves whose ends meet.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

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

// The ends of the waiting curves on a grid of square cells as wide as the greatest distance a
// join may span, so that the curves whose ends can lie near an end are found in its nine
// cells rather than by a look at every waiting curve. Curves are known by their rank in the
// waiting ring.
class EndGrid {
public:
    explicit EndGrid(int32_t distance)
        : reach_(int64_t{distance} + 1), cellSize_(std::max<int64_t>(reach_, 1)) {}

    // No end lies close enough to any other: nothing can join.
    bool Empty() const { return reach_ < 0; }

    void Add(uint32_t rank, const GIntPoint& first, const GIntPoint& last) {
        if (Empty()) {
            return;
        }
        cells_[KeyOf(first)].push_back(Entry{rank, first});
        cells_[KeyOf(last)].push_back(Entry{rank, last});
    }

    void Remove(uint32_t rank, const GIntPoint& first, const GIntPoint& last) {
        if (Empty()) {
            return;
        }
        RemoveEntry(rank, first);
        RemoveEntry(rank, last);
    }

    // Appends the rank of every curve other than skip with an end within reach of p in both
    // axes (a curve may be appended more than once).
    void CollectNear(const GIntPoint& p, uint32_t skip, std::vector<uint32_t>& ranks) const {
        if (Empty()) {
            return;
        }
        const int64_t column = CellOf(p.x);
        const int64_t row = CellOf(p.y);
        for (int64_t x = column - 1; x <= column + 1; ++x) {
            for (int64_t y = row - 1; y <= row + 1; ++y) {
                auto found = cells_.find(Key(x, y));
                if (found == cells_.end()) {
                    continue;
                }
                for (const Entry& entry : found->second) {
                    if (entry.rank != skip && Within(entry.end.x, p.x) &&
                        Within(entry.end.y, p.y)) {
                        ranks.push_back(entry.rank);
                    }
                }
            }
        }
    }

private:
    struct Entry {
        uint32_t rank;
        GIntPoint end;
    };

    bool Within(int32_t a, int32_t b) const {
        const int64_t difference = int64_t{a} - int64_t{b};
        return difference <= reach_ && -difference <= reach_;
    }
    int64_t CellOf(int32_t coordinate) const {
        const int64_t value = coordinate;
        const int64_t cell = value / cellSize_;
        return value % cellSize_ < 0 ? cell - 1 : cell;
    }
    static uint64_t Key(int64_t column, int64_t row) {
        return (static_cast<uint64_t>(column) << 32) ^ static_cast<uint64_t>(row & 0xFFFFFFFF);
    }
    uint64_t KeyOf(const GIntPoint& p) const { return Key(CellOf(p.x), CellOf(p.y)); }

    void RemoveEntry(uint32_t rank, const GIntPoint& end) {
        auto found = cells_.find(KeyOf(end));
        if (found == cells_.end()) {
            return;
        }
        std::vector<Entry>& entries = found->second;
        for (size_t i = 0; i < entries.size(); ++i) {
            if (entries[i].rank == rank && entries[i].end.x == end.x && entries[i].end.y == end.y) {
                entries[i] = entries.back();
                entries.pop_back();
                return;
            }
        }
    }

    int64_t reach_;
    int64_t cellSize_;
    std::unordered_map<uint64_t, std::vector<Entry>> cells_;
};

// The rank of b, one of the curves offered.
uint32_t RankOf(const std::vector<GCurveTree*>& ranked, const GCurveTree* b,
                const std::vector<uint32_t>& offered) {
    for (uint32_t rank : offered) {
        if (ranked[rank] == b) {
            return rank;
        }
    }
    return 0;
}

GIntPoint FirstEnd(const GCurve& curve) {
    const GPoint p = curve.GetPoint(0);
    return GIntPoint(p.x, p.y);
}

GIntPoint LastEnd(const GCurve& curve) {
    const GPoint p = curve.GetPoint(-1);
    return GIntPoint(p.x, p.y);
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
    // Nothing joins the waiting ring once it is made and joined curves stay where they stand,
    // so ring order is rank order. An end further from a than the distance allowed in either
    // axis never passes (the best distance only shrinks), so only the curves the grid finds
    // near a's ends are offered, in ring order, as a walk over the whole ring would offer them.
    std::vector<GCurveTree*> ranked;
    for (GCurveTree* node = waiting.next; node != &waiting; node = node->next) {
        ranked.push_back(node);
    }
    EndGrid grid(distance);
    for (size_t rank = 0; rank < ranked.size(); ++rank) {
        const GCurve& ends = *ranked[rank]->Curve();
        grid.Add(static_cast<uint32_t>(rank), FirstEnd(ends), LastEnd(ends));
    }
    std::vector<uint32_t> near;
    size_t front = 0;
    while (waiting.next != &waiting) {
        GCurveTree* a = waiting.next;
        while (ranked[front] != a) {
            ++front;
        }
        const auto aRank = static_cast<uint32_t>(front);
        a->Unlink();
        GCurve* curveA = a->curve;
        const GIntPoint aFirst = FirstEnd(*curveA);
        const GIntPoint aLast = LastEnd(*curveA);
        grid.Remove(aRank, aFirst, aLast);
        ranked[front] = nullptr;  // a leaves the ring: its ends are off the grid
        near.clear();
        grid.CollectNear(aFirst, aRank, near);
        grid.CollectNear(aLast, aRank, near);
        std::sort(near.begin(), near.end());
        near.erase(std::unique(near.begin(), near.end()), near.end());
        ClosestEnds closest(distance);
        closest.Offer(aLast, aFirst, Join::kClose, nullptr);
        for (uint32_t rank : near) {
            GCurveTree* b = ranked[rank];
            const GIntPoint bFirst = FirstEnd(*b->Curve());
            const GIntPoint bLast = LastEnd(*b->Curve());
            closest.Offer(bFirst, aLast, Join::kOtherFirstLast, b);
            closest.Offer(bFirst, aFirst, Join::kOtherFirstFirst, b);
            closest.Offer(bLast, aLast, Join::kOtherLastLast, b);
            closest.Offer(bLast, aFirst, Join::kOtherLastFirst, b);
        }
        if (GCurveTree* b = closest.other()) {
            GCurve* curveB = b->curve;
            const uint32_t bRank = RankOf(ranked, b, near);
            grid.Remove(bRank, FirstEnd(*curveB), LastEnd(*curveB));
            if (JoinsOthersFirst(closest.join())) {
                curveB->Reverse();
            }
            curveB->AppendPoints(*curveA, JoinsThisFirst(closest.join()));
            grid.Add(bRank, FirstEnd(*curveB), LastEnd(*curveB));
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
