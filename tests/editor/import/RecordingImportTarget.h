#pragma once

// The importers' target for the reader tests, the fuzz targets and the benchmarks: per layer
// its name, the values an importer stored, and one curve tree that receives the curves by
// nesting, as a job's layer would. It also keeps the order in which curves arrived, so a test
// can compare exact point streams. A fixture, not a document model.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/core/TextCompare.h"
#include "common/geometry/GCurve.h"
#include "common/geometry/GCurveTree.h"
#include "editor/import/ImportTarget.h"

namespace test {

struct RecordedLayer {
    std::string name;
    // The values the importer gave GetLayer (none: never given).
    std::optional<COLORREF> color;
    std::optional<int32_t> lineType;
    std::optional<int32_t> flags;
    // All of the layer's values, as a new layer's at first; GetLayer's values land here too.
    ImportLayerSettings settings;
    std::unique_ptr<GCurveTree> tree;    // made on the first curve
    std::vector<const GCurve*> arrived;  // owned by the tree, in arrival order
    bool receivedCurve = false;          // also when the target drops curves
};

class RecordingImportTarget : public ImportTarget {
public:
    // With keepCurves false every curve is deleted on arrival (reading speed alone).
    explicit RecordingImportTarget(bool keepCurves = true) : keepCurves_(keepCurves) {}

    int32_t FindLayer(const std::string& name) const override {
        for (size_t i = 0; i < layers.size(); ++i) {
            if (EqualsIgnoringCase(layers[i].name, name)) {
                return static_cast<int32_t>(i);
            }
        }
        return -1;
    }

    int32_t GetLayer(const std::string& name, const COLORREF* color, const int32_t* lineType,
                     const int32_t* flags) override {
        int32_t index = FindLayer(name);
        if (index < 0) {
            layers.push_back(RecordedLayer{name, {}, {}, {}, {}, nullptr, {}, false});
            index = static_cast<int32_t>(layers.size()) - 1;
        }
        RecordedLayer& layer = layers[static_cast<size_t>(index)];
        if (color != nullptr) {
            layer.color = *color;
            layer.settings.Color = *color;
        }
        if (lineType != nullptr) {
            layer.lineType = *lineType;
            layer.settings.LineType = *lineType;
        }
        if (flags != nullptr) {
            layer.flags = *flags;
            layer.settings.Flags = *flags;
        }
        return index;
    }

    bool HasCurveTree(int32_t layer) const override {
        const RecordedLayer& recorded = layers.at(static_cast<size_t>(layer));
        return recorded.tree != nullptr || recorded.receivedCurve;
    }

    void AddCurve(int32_t layer, std::unique_ptr<GCurve> curve) override {
        ++curvesAdded;
        RecordedLayer& target = layers.at(static_cast<size_t>(layer));
        target.receivedCurve = true;
        if (!keepCurves_) {
            return;
        }
        if (!target.tree) {
            target.tree = std::make_unique<GCurveTree>(0);
        }
        const GCurve* kept = curve.get();
        if (target.tree->AddCurve(curve.release(), 0) != nullptr) {
            target.arrived.push_back(kept);
        }
    }

    ImportLayerSettings GetLayerSettings(int32_t layer) const override {
        return layers.at(static_cast<size_t>(layer)).settings;
    }

    void SetLayerSettings(int32_t layer, const ImportLayerSettings& settings) override {
        layers.at(static_cast<size_t>(layer)).settings = settings;
    }

    const ToolList& Tools() const override { return tools; }

    // As a job's layer makes a registration mark: four points, two of them arc middles.
    void AddCircle(int32_t layer, int32_t x, int32_t y, int32_t size) override {
        const int64_t r = size / 2;
        auto at = [](int32_t value, int64_t offset) {
            return static_cast<int32_t>(std::clamp<int64_t>(value + offset, INT32_MIN, INT32_MAX));
        };
        auto circle = std::make_unique<GCurve>(GCurve::kTypeTyped, true);
        circle->AddPoint(GPoint(at(x, r), y, kPointCorner, 0));
        circle->AddPoint(GPoint(x, at(y, r), kPointArc, 0));
        circle->AddPoint(GPoint(at(x, -r), y, kPointCorner, 0));
        circle->AddPoint(GPoint(x, at(y, -r), kPointArc, 0));
        ++circlesAdded;
        AddCurve(layer, std::move(circle));
    }

    void RemoveLayer(int32_t layer) override {
        removedLayers.push_back(layers.at(static_cast<size_t>(layer)).name);
        layers.erase(layers.begin() + layer);
    }

    const RecordedLayer* Layer(const std::string& name) const {
        int32_t index = FindLayer(name);
        return index < 0 ? nullptr : &layers[static_cast<size_t>(index)];
    }

    std::vector<RecordedLayer> layers;
    ToolList tools;
    uint64_t curvesAdded = 0;
    uint64_t circlesAdded = 0;
    std::vector<std::string> removedLayers;  // in the order they went

private:
    bool keepCurves_;
};

}  // namespace test
