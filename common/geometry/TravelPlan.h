#pragma once

// The travel orders a children-first walk of whole curve trees will ask for, made ahead: every
// level of four curves or more of every tree, all their blocks in one batch on the worker
// threads, while the walk writes the levels it already has. The walk takes each level's order
// when it enters the level, with the progress the optimiser always showed there; a level whose
// curves are no longer those planned is ordered by the walk itself, so what the walk visits is
// what it would have visited without the plan.
//
// Memory: the start and end points and the order of every planned curve (20 bytes a curve),
// plus one block's cost matrix per worker thread.
#include <cstdint>
#include <deque>
#include <memory>
#include <unordered_map>
#include <vector>

#include "common/geometry/GIntPoint.h"

class GCurve;
class GCurveTree;
class TravelBatch;

class TravelPlan {
public:
    // The walk orders the curves of a level in blocks of this many...
    static constexpr int32_t kBlockSize = 100;
    // ...and only levels of this many curves or more; fewer keep their ring order.
    static constexpr int32_t kFewestCurvesToOrder = 4;

    TravelPlan();
    // Waits for the blocks being ordered; those not begun are dropped.
    ~TravelPlan();
    TravelPlan(const TravelPlan&) = delete;
    TravelPlan& operator=(const TravelPlan&) = delete;

    // Plans every level the children-first travel-order walk of the tree (a ring head) orders:
    // its own ring first, then the rings below in ring order. Only before Start.
    void AddTree(const GCurveTree* tree);
    // Starts ordering everything planned on the worker threads.
    void Start();
    // The order of the ring under head, whose curves (count of them) start and end at these
    // points: true with order written when that ring was planned with these very points,
    // after waiting for it on this thread; false when the walk has to order it itself.
    bool TakeOrder(const GCurveTree* head, const GIntPoint* starts, const GIntPoint* ends,
                   int32_t count, int32_t* order);

    // Where the travel order goes into and comes out of a curve: its first point, and its
    // last unless it is closed.
    static void CurveEnds(const GCurve& curve, GIntPoint& start, GIntPoint& end);

private:
    struct Level {
        std::vector<GIntPoint> starts;
        std::vector<GIntPoint> ends;
        std::vector<int32_t> order;
        int32_t batchLevel = -1;
    };
    // Plans the ring of head when the walk will order it; adds the heads of the rings below
    // its curves to below.
    void AddRing(const GCurveTree* head, std::vector<const GCurveTree*>& below);

    // A deque: the batch holds pointers into the levels' arrays.
    std::deque<Level> levels_;
    std::unordered_map<const GCurveTree*, size_t> byHead_;
    bool started_ = false;
    // Declared last, so destroyed first: no worker writes into a level that is gone.
    std::unique_ptr<TravelBatch> batch_;
};
