#pragma once

// Curves and tree read-outs shared by the curve tree tests.
#include <cstdint>
#include <initializer_list>
#include <string>

#include "common/geometry/GCurve.h"
#include "common/geometry/GCurveTree.h"
#include "common/geometry/GIntPoint.h"
#include "common/geometry/GPoint.h"

namespace treetest {

// A curve through the positions, each a corner point.
inline GCurve* Polygon(std::initializer_list<GIntPoint> positions, bool closed = true,
                       int32_t type = GCurve::kTypeTyped) {
    GCurve* curve = new GCurve(type, closed);
    for (const GIntPoint& p : positions) {
        curve->AddPoint(GPoint(p, kPointCorner));
    }
    return curve;
}

// A closed counter-clockwise square with its lower left corner at (left, bottom).
inline GCurve* Square(int32_t left, int32_t bottom, int32_t size,
                      int32_t type = GCurve::kTypeTyped) {
    return Polygon({{left, bottom},
                    {left + size, bottom},
                    {left + size, bottom + size},
                    {left, bottom + size}},
                   true, type);
}

inline GCurve* Rectangle(int32_t left, int32_t bottom, int32_t width, int32_t height,
                         int32_t type = GCurve::kTypeTyped) {
    return Polygon({{left, bottom},
                    {left + width, bottom},
                    {left + width, bottom + height},
                    {left, bottom + height}},
                   true, type);
}

// The tree below a head as text: each node's tag in ring order, its children in brackets,
// "=t" after a node whose duplicateTag is t.
inline std::string Shape(const GCurveTree* head) {
    std::string text;
    for (const GCurveTree* node = head->next; node != head; node = node->next) {
        if (!text.empty()) {
            text += ' ';
        }
        text += std::to_string(node->tag);
        if (node->duplicateTag != -1) {
            text += "=" + std::to_string(node->duplicateTag);
        }
        if (node->children != nullptr && node->children->next != node->children) {
            text += "(" + Shape(node->children) + ")";
        }
    }
    return text;
}

// Empty when every ring below head is consistently linked and every node's parent is the
// node that owns its ring; else a description of the first fault.
inline std::string LinkFault(const GCurveTree* head, const GCurveTree* owner) {
    if (!head->IsHead()) {
        return "ring without head";
    }
    for (const GCurveTree* node = head->next; node != head; node = node->next) {
        if (node->next->prev != node || node->prev->next != node) {
            return "broken ring at " + std::to_string(node->tag);
        }
        if (node->IsHead()) {
            return "second head in a ring";
        }
        if (node->parent != owner) {
            return "wrong parent of " + std::to_string(node->tag);
        }
        if (node->children != nullptr) {
            if (node->children->parent != node) {
                return "wrong owner of the children of " + std::to_string(node->tag);
            }
            const std::string fault = LinkFault(node->children, node);
            if (!fault.empty()) {
                return fault;
            }
        }
    }
    return {};
}

// Adds the curve with its tag and returns the node.
inline GCurveTree* Add(GCurveTree& head, GCurve* curve, int32_t tag,
                       GCurveTree* duplicates = nullptr) {
    return head.AddCurve(curve, tag, duplicates);
}

}  // namespace treetest
