/*
 * Serves both directions of a move between layers, one node at a time. Recording appends to two
 * parallel vectors owned by the caller; restoring looks a curve up in them and rehangs its node.
 * Both directions pass over curves that are not selected at the time of the walk.
 */
#include "editor/document/UndoMoveToLayerCallback.h"

#include <algorithm>

#include "common/geometry/GCurveTree.h"
#include "editor/document/CorvaneData.h"

UndoMoveToLayerCallback::UndoMoveToLayerCallback(int32_t layerValue, CorvaneData* dataValue,
                                                 bool restoreValue,
                                                 std::vector<uint32_t>* curvesValue,
                                                 std::vector<int32_t>* layersValue)
    : layer(layerValue),
      data(dataValue),
      restore(restoreValue),
      curves(curvesValue),
      layers(layersValue) {}

bool UndoMoveToLayerCallback::Visit(GCurveTree* node, int32_t depth) {
    if (node == nullptr || node->curve == nullptr || !data->IsCurveSelected(node->id)) {
        return true;
    }
    if (!restore) {
        layers->push_back(layer);
        curves->push_back(node->id);
        return true;
    }
    const auto found = std::find(curves->begin(), curves->end(), node->id);
    if (found == curves->end()) {
        return true;
    }
    // The offset of the id picks the layer: with curves {7, 12} and layers {0, 2}, curve 12 goes
    // to layer 2.
    const int32_t source = (*layers)[static_cast<size_t>(found - curves->begin())];
    if (source < 0 || source >= data->layers.GetSize()) {
        return true;  // its layer is gone: the curve stays where it is
    }
    Layer* target = data->layers.GetAt(layer);
    node->Unlink();
    // The curves nested in it that did not move with it stay on the walked layer.
    if (node->children != nullptr) {
        GCurveTree* nested = node->children;
        // Detached first, so the moved node keeps no pointer to the tree deleted below.
        node->children = nullptr;
        target->CurveTree->InsertAll(nested);
        delete nested;
    }
    data->layers.GetAt(source)->AddCurveTree(node);
    return true;
}
