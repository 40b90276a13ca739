#pragma once

// The visitor of curve-tree walks: one Visit per tree node and, when visitPoints is set, one
// VisitPoint per point of the node's curve. Subclasses override what they need.
#include <cstdint>

#include "common/geometry/GPoint.h"

class GCurveTree;

class GRunThroughCallback {
public:
    explicit GRunThroughCallback(bool visitPointsValue = false)
        : visitPoints(visitPointsValue ? 1 : 0) {}
    virtual ~GRunThroughCallback() = default;

    // Called per node of a walk; false ends the walk. By default walks the node's points with
    // VisitPoint when visitPoints is set, else continues.
    virtual bool Visit(GCurveTree* node, int32_t depth);
    // Called per point; false ends the walk.
    virtual bool VisitPoint(GPoint* point);

    // When set, the default Visit walks the node's points.
    uint8_t visitPoints;
};
