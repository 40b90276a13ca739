#pragma once

// The tree walkers of the layer-list operations (Layers.h): one visit per curve of a layer's
// tree. Each one's data, when given, limits it to the curves selected in that job.
#include <cstdint>
#include <vector>

#include "common/geometry/GCurveTree.h"
#include "common/geometry/GRect.h"
#include "common/geometry/GRunThroughCallback.h"

class CorvaneData;

// Reverses the curves (all of them without data).
class InvertCurveDirectionCallback : public GRunThroughCallback {
public:
    explicit InvertCurveDirectionCallback(const CorvaneData* dataValue) : data(dataValue) {}
    bool Visit(GCurveTree* node, int32_t depth) override;

    const CorvaneData* data;
};

// Unites *rect with the point rectangles of the selected curves.
class GetOutsideRectCallback : public GRunThroughCallback {
public:
    GetOutsideRectCallback(const CorvaneData* dataValue, GRect* rectValue)
        : data(dataValue), rect(rectValue) {}
    bool Visit(GCurveTree* node, int32_t depth) override;

    const CorvaneData* data;
    GRect* rect;
};

// Adds a point-only copy of each curve (flattened with segment length 1) to target, by
// nesting.
class VectorCopyCurveCallback : public GRunThroughCallback {
public:
    VectorCopyCurveCallback(const CorvaneData* dataValue, GCurveTree* targetValue)
        : data(dataValue), target(targetValue) {}
    bool Visit(GCurveTree* node, int32_t depth) override;

    const CorvaneData* data;
    GCurveTree* target;
};

// Selects each curve whose point rectangle lies inside rect, with the curves nested in it;
// with toggle, flips the selection of each such curve instead.
class SelectWithinCallback : public GRunThroughCallback {
public:
    SelectWithinCallback(CorvaneData* dataValue, const GRect& rectValue, bool toggleValue)
        : data(dataValue), rect(rectValue), toggle(toggleValue) {}
    bool Visit(GCurveTree* node, int32_t depth) override;

    CorvaneData* data;
    GRect rect;
    bool toggle;
};

// Notes, children before parents, the nodes of the source layer whose curves are selected:
// Layers::MoveToLayer moves them once the walk is over, so that the walk never runs along a
// ring that the moves are changing.
class MoveToLayerCallback : public GRunThroughCallback {
public:
    MoveToLayerCallback(int32_t sourceValue, int32_t targetValue, const CorvaneData* dataValue)
        : source(sourceValue), target(targetValue), data(dataValue) {}
    bool Visit(GCurveTree* node, int32_t depth) override;

    int32_t source;
    int32_t target;  // −1: the curves are deleted
    const CorvaneData* data;
    std::vector<GCurveTree*> moving;
};
