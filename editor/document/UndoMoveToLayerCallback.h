#pragma once

// The walk of UndoMoveToLayer: recording which selected curve lies on which layer, or moving
// each recorded curve back from the target layer to the layer it came from.
#include <cstdint>
#include <vector>

#include "common/geometry/GRunThroughCallback.h"

class CorvaneData;

class UndoMoveToLayerCallback : public GRunThroughCallback {
public:
    UndoMoveToLayerCallback(int32_t layer, CorvaneData* data, bool restore,
                            std::vector<uint32_t>* curves, std::vector<int32_t>* layers);

    // Record: a selected curve is noted with the walked layer. Restore: a selected curve that
    // was recorded goes back to its layer, leaving the curves nested in it on the walked
    // layer. Every visit goes on.
    bool Visit(GCurveTree* node, int32_t depth) override;

    int32_t layer;
    CorvaneData* data;
    bool restore;
    std::vector<uint32_t>* curves;
    std::vector<int32_t>* layers;
};
