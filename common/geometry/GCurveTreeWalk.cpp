// Walks over a curve tree: the plain walk, the walk in travel order, search and counting.
#include <memory>
#include <new>
#include <vector>

#include "common/geometry/GCurve.h"
#include "common/geometry/GCurveTree.h"
#include "common/geometry/GCurveTreePreorder.h"
#include "common/geometry/GCurveTreeWalkGuard.h"
#include "common/geometry/GIntPoint.h"
#include "common/geometry/GRunThroughCallback.h"
#include "common/geometry/Travel.h"
#include "common/geometry/TravelPlan.h"

bool GCurveTree::RunThrough(GRunThroughCallback& callback, bool childrenFirst, int32_t depth) {
    if (!IsHead()) {
        return true;
    }
    GCurveTreeWalkGuard guard;
    if (!childrenFirst) {
        return WalkPreorder(this, depth, [&](GCurveTree* node, int32_t level) {
            guard.Visiting(node);
            if (!callback.Visit(node, level)) {
                return PreorderStep::kStop;
            }
            // The visit may have deleted the node; then its subtree went with it.
            return guard.StillThere() ? PreorderStep::kDescend : PreorderStep::kSkipChildren;
        });
    }
    // Children first, each node visited once its subtree is done; the levels on a stack of
    // their own, as trees from files nest deeper than the call stack reaches.
    struct Level {
        GCurveTree* node;
        bool childrenDone;
    };
    std::vector<Level> levels;
    levels.push_back(Level{next, false});
    while (!levels.empty()) {
        Level& level = levels.back();
        GCurveTree* node = level.node;
        if (node->Curve() == nullptr) {
            levels.pop_back();
            continue;
        }
        if (!level.childrenDone) {
            level.childrenDone = true;
            if (node->children != nullptr && node->children->IsHead()) {
                levels.push_back(Level{node->children->next, false});
                continue;
            }
        }
        // Noted before the visit, which may unlink or delete the node.
        level.node = node->next;
        level.childrenDone = false;
        guard.Visiting(node);
        if (!callback.Visit(node, depth + static_cast<int32_t>(levels.size()) - 1)) {
            return false;
        }
    }
    return true;
}

namespace {

// One ring of a walk in travel order: its nodes with curves and the order to visit them in.
struct TravelLevel {
    std::unique_ptr<GCurveTree*[]> nodes;
    std::unique_ptr<int32_t[]> order;
    int32_t count = 0;
    int32_t visited = 0;        // the nodes of the order already done
    bool childrenDone = false;  // the subtree of the node next in order is done
};

// Collects the ring's curves and orders them, or takes their order from the plan; false when
// there was no memory for it.
bool OrderRing(GCurveTree* head, TravelLevel& level, TravelPlan* plan) {
    int32_t count = 0;
    for (GCurveTree* node = head->next; !node->IsHead(); node = node->next) {
        count += node->curve->IsEmpty() ? 0 : 1;
    }
    level.nodes.reset(new (std::nothrow) GCurveTree*[count]);
    std::unique_ptr<GIntPoint[]> starts(new (std::nothrow) GIntPoint[count]);
    std::unique_ptr<GIntPoint[]> ends(new (std::nothrow) GIntPoint[count]);
    level.order.reset(new (std::nothrow) int32_t[count]);
    if (!level.nodes || !starts || !ends || !level.order) {
        return false;
    }
    int32_t k = 0;
    for (GCurveTree* node = head->next; !node->IsHead(); node = node->next) {
        const GCurve* curve = node->curve.get();
        if (curve->IsEmpty()) {
            continue;
        }
        level.nodes[k] = node;
        TravelPlan::CurveEnds(*curve, starts[k], ends[k]);
        level.order[k] = k;
        ++k;
    }
    level.count = count;
    if (count >= TravelPlan::kFewestCurvesToOrder &&
        (plan == nullptr ||
         !plan->TakeOrder(head, starts.get(), ends.get(), count, level.order.get()))) {
        Travel travel(starts.get(), ends.get(), level.order.get(), count);
        travel.Optimize(TravelPlan::kBlockSize);
    }
    return true;
}

}  // namespace

bool GCurveTree::RunThroughTravelOrder(GRunThroughCallback& callback, bool childrenFirst,
                                       int32_t depth, TravelPlan* plan) {
    if (!IsHead()) {
        return true;
    }
    // Every level's order is made as the walk enters it, as the recursive walk would; the
    // levels are kept on a stack of their own (trees from files nest very deep).
    std::vector<TravelLevel> levels(1);
    if (!OrderRing(this, levels.back(), plan)) {
        return false;
    }
    GCurveTreeWalkGuard guard;
    while (!levels.empty()) {
        TravelLevel& level = levels.back();
        if (level.visited == level.count) {
            levels.pop_back();
            continue;
        }
        GCurveTree* node = level.nodes[level.order[level.visited]];
        const int32_t levelDepth = depth + static_cast<int32_t>(levels.size()) - 1;
        if (childrenFirst && !level.childrenDone) {
            level.childrenDone = true;
            if (node->children != nullptr && node->children->IsHead()) {
                GCurveTree* below = node->children;
                levels.emplace_back();
                if (!OrderRing(below, levels.back(), plan)) {
                    return false;
                }
                continue;
            }
        }
        ++level.visited;
        level.childrenDone = false;
        guard.Visiting(node);
        if (!callback.Visit(node, levelDepth)) {
            return false;
        }
        if (!childrenFirst && guard.StillThere() && node->children != nullptr &&
            !node->children->RunThrough(callback, false, levelDepth + 1)) {
            return false;
        }
    }
    return true;
}

GCurveTree* GCurveTree::FindById(uint32_t wanted) {
    if (!IsHead()) {
        return nullptr;
    }
    GCurveTree* found = nullptr;
    WalkPreorder(this, 0, [&](GCurveTree* node, int32_t) {
        if (node->id != wanted) {
            return PreorderStep::kDescend;
        }
        found = node;
        return PreorderStep::kStop;
    });
    return found;
}

void GCurveTree::CountCurves(uint32_t* open, uint32_t* closed, uint32_t* points) const {
    if (!IsHead()) {
        return;
    }
    WalkPreorder(this, 0, [&](const GCurveTree* node, int32_t) {
        const GCurve* curve = node->Curve();
        uint32_t* kind = curve->IsClosed() ? closed : open;
        if (kind != nullptr) {
            *kind += 1;
        }
        if (points != nullptr) {
            *points += curve->GetCount();
        }
        return PreorderStep::kDescend;
    });
}
