// Joining open curves whose ends meet.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <limits>
#include <map>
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
// cells rather than by a look at every waiting curve. Ends at the same point are kept
// together, with the ranks (in the waiting ring) of the curves that end there, so that a
// drawing whose curves all end in one point (a hatch, an entity repeated in place) costs one
// look at that point, not one at each of its curves.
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
        AddEnd(rank, first);
        AddEnd(rank, last);
    }

    void Remove(uint32_t rank, const GIntPoint& first, const GIntPoint& last) {
        if (Empty()) {
            return;
        }
        RemoveEnd(rank, first);
        RemoveEnd(rank, last);
    }

    // The points within reach of p in both axes that waiting curves end at, each passed with
    // its squared distance from p and the curves ending there to visit(squared, ranks).
    template <typename Visit>
    void VisitNear(const GIntPoint& p, Visit visit) const {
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
                for (const GIntPoint& end : found->second) {
                    if (!Within(end.x, p.x) || !Within(end.y, p.y)) {
                        continue;
                    }
                    const double dx = static_cast<double>(end.x) - static_cast<double>(p.x);
                    const double dy = static_cast<double>(end.y) - static_cast<double>(p.y);
                    visit(dx * dx + dy * dy, ends_.at(PointKey(end)).ranks);
                }
            }
        }
    }

private:
    // The curves that end at one point; a curve whose two ends meet there counts twice.
    struct EndPoint {
        std::map<uint32_t, uint32_t> ranks;  // rank: how many of its ends lie here
        size_t slot = 0;                     // its place in its cell's list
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
    static uint64_t PointKey(const GIntPoint& p) {
        return (static_cast<uint64_t>(static_cast<uint32_t>(p.x)) << 32) |
               static_cast<uint32_t>(p.y);
    }
    uint64_t KeyOf(const GIntPoint& p) const { return Key(CellOf(p.x), CellOf(p.y)); }

    void AddEnd(uint32_t rank, const GIntPoint& end) {
        auto [found, added] = ends_.try_emplace(PointKey(end));
        if (added) {
            std::vector<GIntPoint>& cell = cells_[KeyOf(end)];
            found->second.slot = cell.size();
            cell.push_back(end);
        }
        ++found->second.ranks[rank];
    }

    void RemoveEnd(uint32_t rank, const GIntPoint& end) {
        auto found = ends_.find(PointKey(end));
        if (found == ends_.end()) {
            return;
        }
        auto entry = found->second.ranks.find(rank);
        if (entry == found->second.ranks.end()) {
            return;
        }
        if (--entry->second == 0) {
            found->second.ranks.erase(entry);
        }
        if (!found->second.ranks.empty()) {
            return;
        }
        // No curve ends at the point any more: it leaves its cell.
        std::vector<GIntPoint>& cell = cells_[KeyOf(end)];
        const size_t slot = found->second.slot;
        cell[slot] = cell.back();
        cell.pop_back();
        if (slot < cell.size()) {
            ends_.at(PointKey(cell[slot])).slot = slot;
        }
        ends_.erase(found);
    }

    int64_t reach_;
    int64_t cellSize_;
    std::unordered_map<uint64_t, std::vector<GIntPoint>> cells_;
    std::unordered_map<uint64_t, EndPoint> ends_;
};

GIntPoint FirstEnd(const GCurve& curve) {
    const GPoint p = curve.GetPoint(0);
    return GIntPoint(p.x, p.y);
}

GIntPoint EndOf(const GPoint& p) {
    return GIntPoint(p.x, p.y);
}

GIntPoint LastEnd(const GCurve& curve) {
    const GPoint p = curve.GetPoint(-1);
    return GIntPoint(p.x, p.y);
}

// The points of a waiting curve once a join has touched it: curves joined onto either end
// grow it without moving the points it holds, and a reversal only turns the reading
// direction, so that a chain of thousands of short lines costs each join its short line, not
// the whole chain. The curve gets the points back when it leaves the waiting ring.
class Chain {
public:
    bool Loaded() const { return loaded_; }
    void Load(const GCurve& curve) {
        if (loaded_) {
            return;
        }
        loaded_ = true;
        for (uint32_t i = 0; i < curve.GetCount(); ++i) {
            PushBack(curve.GetPoint(static_cast<int32_t>(i)));
        }
    }
    size_t Size() const { return points_.size(); }
    const GPoint& At(size_t i) const {
        return flipped_ ? points_[points_.size() - 1 - i] : points_[i];
    }
    const GPoint& Front() const { return flipped_ ? points_.back() : points_.front(); }
    const GPoint& Back() const { return flipped_ ? points_.front() : points_.back(); }
    void Reverse() { flipped_ = !flipped_; }
    // Neighbouring points that are exactly equal (a curve that keeps repeats holds them).
    uint64_t Repeats() const { return repeats_; }

    void PushBack(const GPoint& point) {
        if (!points_.empty() && Back() == point) {
            ++repeats_;
        }
        if (flipped_) {
            points_.push_front(point);
        } else {
            points_.push_back(point);
        }
    }
    void PushFront(const GPoint& point) {
        if (!points_.empty() && Front() == point) {
            ++repeats_;
        }
        if (flipped_) {
            points_.push_back(point);
        } else {
            points_.push_front(point);
        }
    }
    void PopFront() {
        if (points_.size() > 1 && At(0) == At(1)) {
            --repeats_;
        }
        if (flipped_) {
            points_.pop_back();
        } else {
            points_.pop_front();
        }
    }

    // The points in reading order, for the curve; the chain is empty afterwards.
    std::vector<GPoint> Take() {
        std::vector<GPoint> points(points_.begin(), points_.end());
        if (flipped_) {
            std::reverse(points.begin(), points.end());
        }
        *this = Chain();
        return points;
    }

private:
    std::deque<GPoint> points_;
    bool flipped_ = false;
    bool loaded_ = false;
    uint64_t repeats_ = 0;
};

// Joins the other curve's points (other, read forward or backward) onto the end of the
// receiving one as GCurve::AppendPoints does: each point that repeats the last one is dropped
// unless the receiver keeps repeats. The result is left in receiver.
void AppendChain(Chain& receiver, Chain& other, bool forward, bool keepRepeats) {
    if (!forward) {
        other.Reverse();
    }
    if (other.Size() <= receiver.Size() || (!keepRepeats && other.Repeats() > 0)) {
        for (size_t i = 0; i < other.Size(); ++i) {
            const GPoint& point = other.At(i);
            if (keepRepeats || receiver.Size() == 0 || !(receiver.Back() == point)) {
                receiver.PushBack(point);
            }
        }
        return;
    }
    // The longer other keeps its points and the receiver's go in front of them; without
    // repeats inside other only the point where they meet can be one.
    if (!keepRepeats && receiver.Size() > 0 && receiver.Back() == other.Front()) {
        other.PopFront();
    }
    for (size_t i = receiver.Size(); i > 0; --i) {
        other.PushFront(receiver.At(i - 1));
    }
    std::swap(receiver, other);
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
    std::vector<Chain> chains(ranked.size());
    const auto firstOf = [&chains](uint32_t rank, const GCurve& curve) {
        return chains[rank].Loaded() ? EndOf(chains[rank].Front()) : FirstEnd(curve);
    };
    const auto lastOf = [&chains](uint32_t rank, const GCurve& curve) {
        return chains[rank].Loaded() ? EndOf(chains[rank].Back()) : LastEnd(curve);
    };
    size_t front = 0;
    while (waiting.next != &waiting) {
        GCurveTree* a = waiting.next;
        while (ranked[front] != a) {
            ++front;
        }
        const auto aRank = static_cast<uint32_t>(front);
        a->Unlink();
        GCurve* curveA = a->curve;
        const GIntPoint aFirst = firstOf(aRank, *curveA);
        const GIntPoint aLast = lastOf(aRank, *curveA);
        grid.Remove(aRank, aFirst, aLast);
        ranked[front] = nullptr;  // a leaves the ring: its ends are off the grid
        // Offered in ring order, four pairs of ends to a curve, the last of the closest pairs
        // wins: so the closest distance decides, then the highest rank among the curves that
        // reach it, then the last of that curve's four pairs. Only that curve is offered.
        double nearest = std::numeric_limits<double>::infinity();
        bool anyNear = false;
        uint32_t bRank = 0;
        const auto consider = [&](double squared, const std::map<uint32_t, uint32_t>& ranks) {
            if (ranks.empty() || squared > nearest) {
                return;
            }
            const uint32_t highest = ranks.rbegin()->first;
            if (squared < nearest || highest > bRank) {
                bRank = highest;
            }
            nearest = squared;
            anyNear = true;
        };
        grid.VisitNear(aFirst, consider);
        grid.VisitNear(aLast, consider);
        ClosestEnds closest(distance);
        closest.Offer(aLast, aFirst, Join::kClose, nullptr);
        GIntPoint bFirst;
        GIntPoint bLast;
        if (anyNear) {
            GCurveTree* b = ranked[bRank];
            bFirst = firstOf(bRank, *b->Curve());
            bLast = lastOf(bRank, *b->Curve());
            closest.Offer(bFirst, aLast, Join::kOtherFirstLast, b);
            closest.Offer(bFirst, aFirst, Join::kOtherFirstFirst, b);
            closest.Offer(bLast, aLast, Join::kOtherLastLast, b);
            closest.Offer(bLast, aFirst, Join::kOtherLastFirst, b);
        }
        if (GCurveTree* b = closest.other()) {
            GCurve* curveB = b->curve;
            grid.Remove(bRank, bFirst, bLast);
            Chain& joined = chains[bRank];
            joined.Load(*curveB);
            chains[aRank].Load(*curveA);
            if (JoinsOthersFirst(closest.join())) {
                joined.Reverse();
            }
            AppendChain(joined, chains[aRank], JoinsThisFirst(closest.join()),
                        curveB->GetType() == GCurve::kTypeKeepRepeats);
            chains[aRank] = Chain();
            grid.Add(bRank, EndOf(joined.Front()), EndOf(joined.Back()));
            // Whatever was nested under the absorbed curve stays in the tree.
            if (a->children != nullptr) {
                InsertAll(a->children);
            }
            delete a;
            continue;
        }
        // a leaves the ring: its curve takes the points its joins gave it.
        if (chains[aRank].Loaded()) {
            curveA->ReplacePoints(chains[aRank].Take());
        }
        if (closest.join() == Join::kClose) {
            curveA->SetClosed(true);
        }
        Reinsert(a, nullptr, nullptr);
    }
    return true;
}
