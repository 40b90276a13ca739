/*
 * Tallies each visited node, even one without a curve, which adds nothing to the points.
 */
#include "editor/tools/GetCurveCountCallback.h"

#include "common/geometry/GCurve.h"
#include "common/geometry/GCurveTree.h"

bool GetCurveCountCallback::Visit(GCurveTree* node, int32_t /*depth*/) {
    ++curves;
    if (node->curve != nullptr) {
        points += node->curve->GetCount();
    }
    return true;
}
