/*
 * Supplies the default steps of a curve-tree walk: nodes without a curve are passed over, and
 * points are accepted unseen.
 */
#include "common/geometry/GRunThroughCallback.h"

#include "common/geometry/GCurve.h"
#include "common/geometry/GCurveTree.h"

bool GRunThroughCallback::Visit(GCurveTree* node, int32_t depth) {
    if (!visitPoints || node == nullptr || node->curve == nullptr) {
        return true;
    }
    return node->curve->ForEachPoint(*this);
}

bool GRunThroughCallback::VisitPoint(GPoint* point) {
    return true;
}
