#pragma once

// What the tests of the preparation tools share: curves from point lists, point lists of the
// curves a layer holds, and the editing fixture with a cutting layer.
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "common/geometry/GCurve.h"
#include "common/geometry/GCurveTree.h"
#include "common/geometry/GRunThroughCallback.h"
#include "editor/document/Layer.h"
#include "tests/editor/document/EditingTestFixture.h"

namespace toolstest {

struct Pt {
    int32_t x;
    int32_t y;
    int32_t type = kPointCorner;
    bool operator==(const Pt& other) const {
        return std::tie(x, y, type) == std::tie(other.x, other.y, other.type);
    }
};

inline std::ostream& operator<<(std::ostream& out, const Pt& p) {
    return out << "(" << p.x << ", " << p.y << ", t" << p.type << ")";
}

inline GCurve* MakeCurve(const std::vector<Pt>& points, bool closed,
                         int32_t type = GCurve::kTypeTyped) {
    auto* curve = new GCurve(type, closed);
    for (const Pt& p : points) {
        curve->AddPoint(GPoint(p.x, p.y, p.type, 0));
    }
    return curve;
}

inline std::vector<Pt> PointsOf(const GCurve& curve) {
    std::vector<Pt> points;
    for (uint32_t i = 0; i < curve.GetCount(); ++i) {
        const GPoint p = curve.GetPoint(static_cast<int32_t>(i));
        points.push_back({p.x, p.y, p.type});
    }
    return points;
}

// The same cycle of points, from any start.
inline bool SameCycle(const std::vector<Pt>& actual, const std::vector<Pt>& expected) {
    if (actual.size() != expected.size()) {
        return false;
    }
    for (size_t start = 0; start < actual.size(); ++start) {
        bool same = true;
        for (size_t i = 0; i < actual.size() && same; ++i) {
            same = actual[(start + i) % actual.size()] == expected[i];
        }
        if (same) {
            return true;
        }
    }
    return expected.empty();
}

// The curves of a layer's tree, every level, in walk order.
inline std::vector<const GCurve*> CurvesOf(const Layer& layer) {
    struct Collect : GRunThroughCallback {
        bool Visit(GCurveTree* node, int32_t) override {
            curves.push_back(node->curve);
            return true;
        }
        std::vector<const GCurve*> curves;
    } collect;
    if (layer.CurveTree != nullptr) {
        layer.CurveTree->RunThrough(collect, false);
    }
    return collect.curves;
}

class ToolsTest : public edittest::EditingTest {
protected:
    // A curve on the layer, selected.
    GCurveTree* AddSelected(Layer& layer, GCurve* curve) {
        GCurveTree* node = layer.AddCurve(curve);
        data.SelectCurve(node, true, false);
        return node;
    }
    Layer* LayerNamed(const std::string& name) {
        const int32_t index = data.layers.FindLayer(name);
        return index < 0 ? nullptr : data.layers.GetAt(index);
    }
};

}  // namespace toolstest
