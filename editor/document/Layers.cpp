/*
 * Keeps the layer list and runs curve operations across it. Operations limited to a choice of
 * layers first get their indices from LayersInScope, which leaves out layers without a tree, so
 * they use CurveTree unchecked. Most then send one visitor through the trees in turn, and it
 * gathers its result across layers. Handing such a visitor null instead of the job data lifts the
 * limit to selected curves. Where curves are taken out of a tree, DeleteTreeIfEmpty must follow,
 * because the scope test reads a present tree as a layer with curves.
 */
#include "editor/document/Layers.h"

#include <cstdio>
#include <utility>

#include "common/geometry/GCurve.h"
#include "common/geometry/GCurveTree.h"
#include "editor/document/CorvaneData.h"
#include "editor/document/GetSelectedCurveCountCallback.h"
#include "editor/document/LayerCallbacks.h"
#include "platform/ui/Exceptions.h"

void Layers::CheckIndex(int32_t index) const {
    if (index < 0 || index >= GetSize()) {
        throw new CInvalidArgException;
    }
}

Layer* Layers::GetAt(int32_t index) const {
    CheckIndex(index);
    return layers_[static_cast<size_t>(index)].get();
}

int32_t Layers::Add(std::unique_ptr<Layer> layer) {
    // The loops below use the entries without a null check, so the layer must not be null.
    layers_.push_back(std::move(layer));
    return GetSize() - 1;
}

void Layers::InsertAt(int32_t index, std::unique_ptr<Layer> layer) {
    // The count itself is a valid place to insert but not a valid element, so it has to bypass
    // CheckIndex.
    if (index != GetSize()) {
        CheckIndex(index);
    }
    layers_.insert(layers_.begin() + index, std::move(layer));
}

void Layers::RemoveAt(int32_t index) {
    CheckIndex(index);
    layers_.erase(layers_.begin() + index);
}

std::unique_ptr<Layer> Layers::Detach(int32_t index) {
    CheckIndex(index);
    // The move leaves a null entry in the list, which must be erased before another method walks
    // it.
    std::unique_ptr<Layer> layer = std::move(layers_[static_cast<size_t>(index)]);
    layers_.erase(layers_.begin() + index);
    return layer;
}

int32_t Layers::FindLayer(const std::string& name) const {
    for (size_t i = 0; i < layers_.size(); ++i) {
        if (SameLayerName(layers_[i]->Name, name)) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

int32_t Layers::GetLayer(const std::string& name, const uint32_t* color, const int32_t* lineType,
                         const int32_t* flags) {
    int32_t index = FindLayer(name);
    if (index < 0) {
        index = Add(std::make_unique<Layer>(name, 0, 0, 0));
    }
    Layer& layer = *layers_[static_cast<size_t>(index)];
    // A null argument leaves the field alone: 0 in a layer just made, the present value in one
    // that was found.
    if (color != nullptr) {
        layer.Color = *color;
    }
    if (lineType != nullptr) {
        layer.LineType = *lineType;
    }
    if (flags != nullptr) {
        layer.Flags = *flags;
    }
    return index;
}

int32_t Layers::AddUniqueLayer(const std::string& name, const uint32_t* color,
                               const int32_t* lineType, const int32_t* flags) {
    std::string candidate = name;
    // The number is always put after the original name, not after the last try. With "Cut" and
    // "cut 1" in the list, "Cut" and "Cut 1" are both taken, since case is ignored, and "Cut 2" is
    // used. The free name makes GetLayer append a layer instead of changing one.
    for (int64_t n = 1; FindLayer(candidate) >= 0; ++n) {
        char number[24];
        std::snprintf(number, sizeof number, " %lld", static_cast<long long>(n));
        candidate = name + number;
    }
    return GetLayer(candidate, color, lineType, flags);
}

void Layers::RemoveAll(bool curvesOnly) {
    if (!curvesOnly) {
        layers_.clear();
        return;
    }
    for (auto& layer : layers_) {
        layer->DeleteCurves();
    }
}

void Layers::RemoveSmallCurves(int32_t size) {
    for (auto& layer : layers_) {
        if (layer->CurveTree != nullptr) {
            layer->CurveTree->RemoveSmallCurves(size);
            // The tree may have lost its last curve, and a bare head must not stay behind.
            layer->DeleteTreeIfEmpty();
        }
    }
}

void Layers::ConnectCurves(int32_t distance) {
    for (auto& layer : layers_) {
        if (layer->CurveTree != nullptr) {
            layer->CurveTree->ConnectCurves(distance);
            layer->DeleteTreeIfEmpty();
        }
    }
}

void Layers::OrientContours(int32_t value, bool alternate) {
    for (auto& layer : layers_) {
        if (layer->CurveTree != nullptr) {
            layer->CurveTree->OrientContours(value, alternate);
        }
    }
}

int32_t Layers::GetSelectedLayerCount() const {
    int32_t count = 0;
    for (const auto& layer : layers_) {
        count += layer->Selected != 0 ? 1 : 0;
    }
    return count;
}

std::vector<int32_t> Layers::LayersInScope(bool selectedLayersOnly) const {
    // The count includes selected layers without curves. If layer 0 has curves and only the empty
    // layer 1 is selected, the limit applies and the scope is empty; it does not fall back to
    // layer 0.
    const bool onlySelected = selectedLayersOnly && GetSelectedLayerCount() > 0;
    std::vector<int32_t> scope;
    for (size_t i = 0; i < layers_.size(); ++i) {
        const Layer& layer = *layers_[i];
        if (layer.CurveTree != nullptr && (!onlySelected || layer.Selected != 0)) {
            scope.push_back(static_cast<int32_t>(i));
        }
    }
    return scope;
}

int32_t Layers::GetSelectedCurveCount(bool selectedLayersOnly, bool selectedCurvesOnly,
                                      bool openOnly, const CorvaneData* data,
                                      int32_t* pointsOut) const {
    GetSelectedCurveCountCallback count(selectedCurvesOnly ? data : nullptr, openOnly);
    for (int32_t i : LayersInScope(selectedLayersOnly)) {
        layers_[static_cast<size_t>(i)]->CurveTree->RunThrough(count, false);
    }
    if (pointsOut != nullptr) {
        *pointsOut = count.points;
    }
    return count.curves;
}

GCurveTree* Layers::VectorCopyCurves(bool selectedLayersOnly, bool selectedCurvesOnly,
                                     const CorvaneData* data) const {
    auto* copies = new GCurveTree(0);
    VectorCopyCurveCallback copy(selectedCurvesOnly ? data : nullptr, copies);
    for (int32_t i : LayersInScope(selectedLayersOnly)) {
        layers_[static_cast<size_t>(i)]->CurveTree->RunThrough(copy, false);
    }
    // When no curve was chosen this is a head with an empty ring, not null, and the caller still
    // has to delete it.
    return copies;
}

GCurveTree* Layers::FindCurve(int32_t x, int32_t y, double* distance, double tolerance) const {
    GCurveTree* best = nullptr;
    for (int32_t i : LayersInScope(true)) {
        // The same distance goes to each layer in turn, so a later layer's search starts from the
        // best value so far.
        GCurveTree* hit = layers_[static_cast<size_t>(i)]->CurveTree->FindCurveAt(
            x, y, distance, tolerance, true, nullptr);
        if (hit == nullptr) {
            continue;
        }
        if (best == nullptr) {
            best = hit;
            continue;
        }
        const GCurve& bestCurve = *best->curve;
        const GCurve& hitCurve = *hit->curve;
        if (!bestCurve.IsClosed()) {
            continue;  // an open curve hit first stays
        }
        // A closed best gives way to any later hit, open ones included, unless that hit is a
        // closed curve around it.
        if (hitCurve.IsClosed() &&
            bestCurve.CompareFlattened(hitCurve, false) == GCurve::kThisInsideOther) {
            continue;  // the inner closed curve wins
        }
        best = hit;
    }
    return best;
}

GCurveTree* Layers::FindCurveById(uint32_t number) const {
    // Goes through all layers and ignores the layer selection, unlike FindCurve.
    for (const auto& layer : layers_) {
        if (layer->CurveTree != nullptr) {
            if (GCurveTree* found = layer->CurveTree->FindById(number)) {
                return found;
            }
        }
    }
    return nullptr;
}

// The selection is kept in data, so this can be const although it changes what is selected.
void Layers::SelectWithin(const GRect& rect, bool toggle, CorvaneData* data) const {
    SelectWithinCallback select(data, rect, toggle);
    for (int32_t i : LayersInScope(true)) {
        layers_[static_cast<size_t>(i)]->CurveTree->RunThrough(select, false);
    }
}

void Layers::MoveToLayer(int32_t source, int32_t target, const CorvaneData* data) {
    Layer* from = GetAt(source);
    // Both indices are checked before anything moves, so a bad one throws with the layers
    // unchanged.
    Layer* to = target >= 0 ? GetAt(target) : nullptr;
    if (from->CurveTree == nullptr) {
        return;
    }
    MoveToLayerCallback collect(source, target, data);
    // The walk lists children before parents, so when a node's turn comes, the selected curves
    // inside it have already been taken out and only unselected ones remain. Null data collects
    // nothing here, whereas the other visitors then take every curve.
    from->CurveTree->RunThrough(collect, true);
    for (GCurveTree* node : collect.moving) {
        node->Unlink();
        if (node->children != nullptr) {
            // Unselected curves inside a moved one stay on the source layer.
            from->CurveTree->InsertAll(node->children);
            delete node->children;
            // Cleared so that the node does not carry a pointer to the deleted ring head into its
            // new tree or its own deletion.
            node->children = nullptr;
        }
        if (to != nullptr) {
            to->AddCurveTree(node);
        } else {
            delete node;
        }
    }
    // This waits until after the loop, which needs the source tree's head to put unselected curves
    // back.
    from->DeleteTreeIfEmpty();
}

void Layers::MoveSelectedToLayer(int32_t target, const CorvaneData* data) {
    if (target >= 0) {
        // Checked here as well so that a bad target throws even when no layer is in scope.
        CheckIndex(target);
    }
    // The scope is a list made before the first move. Moves neither add nor remove layers, so its
    // indices stay right. A negative target equals no index, so every layer in scope is handled.
    for (int32_t i : LayersInScope(true)) {
        if (i != target) {
            MoveToLayer(i, target, data);
        }
    }
}

void Layers::InvertCurveDirection(bool selectedLayersOnly, bool selectedCurvesOnly,
                                  const CorvaneData* data) {
    InvertCurveDirectionCallback invert(selectedCurvesOnly ? data : nullptr);
    for (int32_t i : LayersInScope(selectedLayersOnly)) {
        layers_[static_cast<size_t>(i)]->CurveTree->RunThrough(invert, false);
    }
}

GRect Layers::GetOutsideRect(GRect* out, bool selectedLayersOnly, bool selectedCurvesOnly,
                             const CorvaneData* data) const {
    GRect result;
    GetOutsideRectCallback unite(data, &result);
    for (int32_t i : LayersInScope(selectedLayersOnly)) {
        GCurveTree& tree = *layers_[static_cast<size_t>(i)]->CurveTree;
        // Only this branch uses the visitor, which is why it can be given data unconditionally;
        // otherwise the tree supplies one rectangle for all its curves.
        if (selectedCurvesOnly) {
            tree.RunThrough(unite, false);
        } else {
            result.UnionWith(tree.GetBoundRect());
        }
    }
    if (out != nullptr) {
        *out = result;
    }
    return result;
}
