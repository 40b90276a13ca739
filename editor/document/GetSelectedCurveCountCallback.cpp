/*
 * Adds up curves and points node by node during a tree walk; Visit does not reset the totals, so a
 * callback used for a second walk counts on from the first.
 */
#include "editor/document/GetSelectedCurveCountCallback.h"

#include <cstdint>
#include <limits>

#include "common/geometry/GCurve.h"
#include "common/geometry/GCurveTree.h"
#include "editor/document/CorvaneData.h"

bool GetSelectedCurveCountCallback::Visit(GCurveTree* node, int32_t depth) {
    if (node == nullptr || node->IsHead()) {
        return true;
    }
    // Relies on each node but the head holding a curve.
    const GCurve& curve = *node->curve;
    if ((data != nullptr && !data->IsCurveSelected(node->id)) || (openOnly && curve.IsClosed())) {
        return true;
    }
    ++curves;
    // Beyond two thousand million points the count stays at its largest value.
    const int64_t total = int64_t{points} + curve.GetCount();
    points = total > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max()
                                                         : static_cast<int32_t>(total);
    return true;
}
