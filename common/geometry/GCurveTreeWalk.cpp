// Walks over a curve tree: the plain walk, the walk in travel order, search and counting.
#include <memory>
#include <new>

#include "common/geometry/GCurve.h"
#include "common/geometry/GCurveTree.h"
#include "common/geometry/GCurveTreeWalkGuard.h"
#include "common/geometry/GIntPoint.h"
#include "common/geometry/GRunThroughCallback.h"
#include "common/geometry/Travel.h"

namespace {
// Curves of one level are ordered in blocks of this many.
constexpr int32_t kTravelBlockSize = 100;
// Up to this many curves the ring order stands.
constexpr int32_t kFewestCurvesToOrder = 4;
}  // namespace

bool GCurveTree::RunThrough(GRunThroughCallback& callback, bool childrenFirst, int32_t depth) {
    if (!IsHead()) {
        return true;
    }
    GCurveTreeWalkGuard guard;
    GCurveTree* node = next;
    while (node->Curve() != nullptr) {
        if (childrenFirst && node->children != nullptr &&
            !node->children->RunThrough(callback, true, depth + 1)) {
            return false;
        }
        // Noted before the visit, which may unlink or delete the node.
        GCurveTree* following = node->next;
        guard.Visiting(node);
        if (!callback.Visit(node, depth)) {
            return false;
        }
        if (!childrenFirst && guard.StillThere() && node->children != nullptr &&
            !node->children->RunThrough(callback, false, depth + 1)) {
            return false;
        }
        node = following;
    }
    return true;
}

bool GCurveTree::RunThroughTravelOrder(GRunThroughCallback& callback, bool childrenFirst,
                                       int32_t depth) {
    if (!IsHead()) {
        return true;
    }
    int32_t count = 0;
    for (GCurveTree* node = next; node->Curve() != nullptr; node = node->next) {
        count += node->Curve()->IsEmpty() ? 0 : 1;
    }
    std::unique_ptr<GCurveTree*[]> nodes(new (std::nothrow) GCurveTree*[count]);
    std::unique_ptr<GIntPoint[]> starts(new (std::nothrow) GIntPoint[count]);
    std::unique_ptr<GIntPoint[]> ends(new (std::nothrow) GIntPoint[count]);
    std::unique_ptr<int32_t[]> order(new (std::nothrow) int32_t[count]);
    if (!nodes || !starts || !ends || !order) {
        return false;
    }
    int32_t k = 0;
    for (GCurveTree* node = next; node->Curve() != nullptr; node = node->next) {
        const GCurve* curve = node->Curve();
        if (curve->IsEmpty()) {
            continue;
        }
        nodes[k] = node;
        starts[k] = curve->GetPoint(0);
        ends[k] = curve->IsClosed() ? curve->GetPoint(0) : curve->GetPoint(-1);
        order[k] = k;
        ++k;
    }
    if (count >= kFewestCurvesToOrder) {
        Travel travel(starts.get(), ends.get(), order.get(), count);
        travel.Optimize(kTravelBlockSize);
    }
    GCurveTreeWalkGuard guard;
    for (k = 0; k < count; ++k) {
        GCurveTree* node = nodes[order[k]];
        if (childrenFirst && node->children != nullptr &&
            !node->children->RunThroughTravelOrder(callback, true, depth + 1)) {
            return false;
        }
        guard.Visiting(node);
        if (!callback.Visit(node, depth)) {
            return false;
        }
        if (!childrenFirst && guard.StillThere() && node->children != nullptr &&
            !node->children->RunThrough(callback, false, depth + 1)) {
            return false;
        }
    }
    return true;
}

GCurveTree* GCurveTree::FindById(uint32_t wanted) {
    if (!IsHead()) {
        return nullptr;
    }
    for (GCurveTree* node = next; node->Curve() != nullptr; node = node->next) {
        if (node->id == wanted) {
            return node;
        }
        if (node->children != nullptr) {
            if (GCurveTree* found = node->children->FindById(wanted)) {
                return found;
            }
        }
    }
    return nullptr;
}

void GCurveTree::CountCurves(uint32_t* open, uint32_t* closed, uint32_t* points) const {
    if (!IsHead()) {
        return;
    }
    for (const GCurveTree* node = next; node->Curve() != nullptr; node = node->next) {
        const GCurve* curve = node->Curve();
        uint32_t* kind = curve->IsClosed() ? closed : open;
        if (kind != nullptr) {
            *kind += 1;
        }
        if (points != nullptr) {
            *points += curve->GetCount();
        }
        if (node->children != nullptr) {
            node->children->CountCurves(open, closed, points);
        }
    }
}
