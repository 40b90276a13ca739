#pragma once

// The importers' target for the reader tests, the fuzz target and the benchmark: per layer
// its name, the values an importer stored, and one curve tree that receives the curves by
// nesting, as a job's layer would. It also keeps the order in which curves arrived, so a test
// can compare exact point streams. A fixture, not a document model.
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
    std::optional<COLORREF> color;
    std::optional<int32_t> lineType;
    std::optional<int32_t> flags;
    std::unique_ptr<GCurveTree> tree;    // made on the first curve
    std::vector<const GCurve*> arrived;  // owned by the tree, in arrival order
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
            layers.push_back(RecordedLayer{name, {}, {}, {}, nullptr, {}});
            index = static_cast<int32_t>(layers.size()) - 1;
        }
        RecordedLayer& layer = layers[static_cast<size_t>(index)];
        if (color != nullptr) {
            layer.color = *color;
        }
        if (lineType != nullptr) {
            layer.lineType = *lineType;
        }
        if (flags != nullptr) {
            layer.flags = *flags;
        }
        return index;
    }

    bool HasCurveTree(int32_t layer) const override {
        return layers.at(static_cast<size_t>(layer)).tree != nullptr;
    }

    void AddCurve(int32_t layer, std::unique_ptr<GCurve> curve) override {
        ++curvesAdded;
        if (!keepCurves_) {
            return;
        }
        RecordedLayer& target = layers.at(static_cast<size_t>(layer));
        if (!target.tree) {
            target.tree = std::make_unique<GCurveTree>(0);
        }
        const GCurve* kept = curve.get();
        if (target.tree->AddCurve(curve.release(), 0) != nullptr) {
            target.arrived.push_back(kept);
        }
    }

    const RecordedLayer* Layer(const std::string& name) const {
        int32_t index = FindLayer(name);
        return index < 0 ? nullptr : &layers[static_cast<size_t>(index)];
    }

    std::vector<RecordedLayer> layers;
    uint64_t curvesAdded = 0;

private:
    bool keepCurves_;
};

}  // namespace test
