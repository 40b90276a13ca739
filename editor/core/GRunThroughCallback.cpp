/*
 * Passes itself to a node's curve to run through its points; without a curve, or with visitPoints
 * off, Visit answers true.
 */
#include "editor/core/GRunThroughCallback.h"

#include "editor/core/GCurve.h"
#include "editor/core/GCurveTree.h"

bool GRunThroughCallback::Visit(GCurveTree* node, int32_t depth) {
    if (!visitPoints || node == nullptr || node->curve == nullptr) {
        return true;
    }
    return node->curve->ForEachPoint(*this);
}

bool GRunThroughCallback::VisitPoint(GPoint* point) {
    return true;
}
