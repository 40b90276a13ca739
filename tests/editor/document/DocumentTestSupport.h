#pragma once

// Jobs, curves and checks shared by the job-model tests.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/geometry/GCurve.h"
#include "common/geometry/GCurveTree.h"
#include "editor/document/CorvaneData.h"
#include "editor/document/Layer.h"
#include "platform/ui/CView.h"
#include "platform/ui/Exceptions.h"
#include "tests/support/CurveTestKit.h"

namespace doctest {

// Two command languages: 1 "HPGL" (pens 1 to 8, the HPGL camera layer command) and
// 3 "Router".
inline std::string PlotterFile() {
    return std::string(VELTO_TEST_DATA) + "/document/Plotters.xml";
}

// A view that notes the hints it is told.
class HintView : public CView {
public:
    void OnUpdate(CView*, intptr_t hint, void*) override { hints.push_back(hint); }
    std::vector<intptr_t> hints;
};

// A job with the settings of a first start (each test has its own, empty settings store).
inline std::unique_ptr<CorvaneData> NewJob() {
    return std::make_unique<CorvaneData>(PlotterFile());
}

// Whether the call raised the framework's invalid-argument error (which is then deleted).
inline bool RaisesInvalidArgument(const std::function<void()>& call) {
    try {
        call();
    } catch (CInvalidArgException* e) {
        e->Delete();
        return true;
    }
    return false;
}

// The layer's tree as text: each curve by the left and bottom of its point rectangle, nested
// curves in brackets; "-" for a layer without a tree.
inline std::string TreeText(const GCurveTree* head) {
    std::string text;
    for (const GCurveTree* node = head->next; node != head; node = node->next) {
        if (!text.empty()) {
            text += ' ';
        }
        const GRect r = node->curve->GetBoundRect();
        text += std::to_string(r.left) + "," + std::to_string(r.bottom);
        if (node->children != nullptr && node->children->next != node->children) {
            text += "(" + TreeText(node->children) + ")";
        }
    }
    return text;
}

inline std::string TreeText(const Layer& layer) {
    return layer.CurveTree == nullptr ? "-" : TreeText(layer.CurveTree.get());
}

// The nodes of a layer's tree, parents before their nested nodes.
inline std::vector<GCurveTree*> NodesOf(const Layer& layer) {
    std::vector<GCurveTree*> nodes;
    std::vector<GCurveTree*> heads;
    if (layer.CurveTree != nullptr) {
        heads.push_back(layer.CurveTree.get());
    }
    while (!heads.empty()) {
        GCurveTree* head = heads.back();
        heads.pop_back();
        for (GCurveTree* node = head->next; node != head; node = node->next) {
            nodes.push_back(node);
            if (node->children != nullptr) {
                heads.push_back(node->children);
            }
        }
    }
    return nodes;
}

// The node whose curve has that lower left corner.
inline GCurveTree* NodeAt(const Layer& layer, int32_t left, int32_t bottom) {
    for (GCurveTree* node : NodesOf(layer)) {
        const GRect r = node->curve->GetBoundRect();
        if (r.left == left && r.bottom == bottom) {
            return node;
        }
    }
    return nullptr;
}

}  // namespace doctest
