/*
 * Keeps one entry per layer in settings_ and curves_, both indexed like the job's layers, and
 * Restore puts them back by that index. Without a call to Restore, the kept curves go with this
 * object.
 */
#include "editor/import/JobBeforeImport.h"

#include "common/geometry/GCurveTree.h"
#include "editor/document/Layer.h"
#include "editor/document/Layers.h"

JobBeforeImport::JobBeforeImport(Layers& layers, bool takeCurves)
    : layers_(layers), curvesTaken_(takeCurves) {
    const int32_t count = layers.GetSize();
    settings_.reserve(static_cast<size_t>(count));
    curves_.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        Layer& layer = *layers.GetAt(i);
        settings_.push_back(std::make_unique<Layer>(layer, layer.Name, false));
        // A null entry keeps curves_ in step with settings_.
        curves_.push_back(takeCurves ? std::move(layer.CurveTree) : nullptr);
    }
}

JobBeforeImport::~JobBeforeImport() = default;

void JobBeforeImport::Restore() {
    const auto kept = static_cast<int32_t>(settings_.size());
    while (layers_.GetSize() > kept) {
        layers_.RemoveAt(layers_.GetSize() - 1);
    }
    // An importer deletes only layers it made, so every kept layer is still at its index.
    for (int32_t i = 0; i < layers_.GetSize(); ++i) {
        Layer& layer = *layers_.GetAt(i);
        const auto index = static_cast<size_t>(i);
        layer.CopyFrom(*settings_[index], false);
        // With curves not taken the entries are null, and moving one in would delete the layer's
        // tree.
        if (curvesTaken_) {
            layer.CurveTree = std::move(curves_[index]);
        }
    }
    // Restore may run only once: a second call would find no kept settings and remove every layer.
    settings_.clear();
    curves_.clear();
}
