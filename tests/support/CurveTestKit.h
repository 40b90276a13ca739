#pragma once

// What the tests of curves and curve trees share: builders of curves, read-outs of curves and
// trees, readable printing of the geometry types and a check that a position lies near another.
#include <gmock/gmock.h>

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "common/geometry/GCurve.h"
#include "common/geometry/GCurveTree.h"
#include "common/geometry/GIntPoint.h"
#include "common/geometry/GPoint.h"
#include "common/geometry/GRect.h"
#include "common/geometry/GVector.h"

// Readable failure messages: without these gtest dumps the bytes of the value. They live in
// the namespace of the types, where gtest looks for them.
inline void PrintTo(const GIntPoint& p, std::ostream* out) {
    *out << "(" << p.x << ", " << p.y << ")";
}

inline void PrintTo(const GPoint& p, std::ostream* out) {
    *out << "(" << p.x << ", " << p.y << " type " << p.type << " flag " << int{p.flag} << ")";
}

inline void PrintTo(const GVector& v, std::ostream* out) {
    *out << "(" << v.x << ", " << v.y << ")";
}

inline void PrintTo(const GRect& r, std::ostream* out) {
    *out << "[left " << r.left << " top " << r.top << " right " << r.right << " bottom " << r.bottom
         << "]";
}

namespace curvetest {

// ---- Building curves ----

// A curve of these points, owned by the caller.
inline std::unique_ptr<GCurve> MakeCurve(const std::vector<GPoint>& points, bool closed,
                                         int32_t type = GCurve::kTypeTyped) {
    auto curve = std::make_unique<GCurve>(type, closed);
    for (const GPoint& p : points) {
        curve->AddPoint(p);
    }
    return curve;
}

// A curve through the positions, each a corner point; the caller (or the tree it is added
// to) owns it.
inline GCurve* Polygon(std::initializer_list<GIntPoint> positions, bool closed = true,
                       int32_t type = GCurve::kTypeTyped) {
    GCurve* curve = new GCurve(type, closed);
    for (const GIntPoint& p : positions) {
        curve->AddPoint(GPoint(p, kPointCorner));
    }
    return curve;
}

// A closed counter-clockwise rectangle with its lower left corner at (left, bottom).
inline GCurve* Rectangle(int32_t left, int32_t bottom, int32_t width, int32_t height,
                         int32_t type = GCurve::kTypeTyped) {
    return Polygon({{left, bottom},
                    {left + width, bottom},
                    {left + width, bottom + height},
                    {left, bottom + height}},
                   true, type);
}

inline GCurve* Square(int32_t left, int32_t bottom, int32_t size,
                      int32_t type = GCurve::kTypeTyped) {
    return Rectangle(left, bottom, size, size, type);
}

inline std::unique_ptr<GCurve> Own(GCurve* curve) {
    return std::unique_ptr<GCurve>(curve);
}

// The point nearest to (x, y).
inline GPoint RoundedPoint(double x, double y, int32_t type = kPointUnclassified) {
    return GPoint(static_cast<int32_t>(std::lround(x)), static_cast<int32_t>(std::lround(y)), type);
}

// ---- Reading curves ----

inline std::vector<GPoint> PointsOf(const GCurve& curve) {
    std::vector<GPoint> points;
    for (uint32_t k = 0; k < curve.GetCount(); ++k) {
        points.push_back(curve.GetPoint(static_cast<int32_t>(k)));
    }
    return points;
}

// The positions as "x,y x,y ...".
inline std::string PositionsText(const GCurve& curve) {
    std::string text;
    for (const GPoint& p : PointsOf(curve)) {
        text += (text.empty() ? "" : " ") + std::to_string(p.x) + "," + std::to_string(p.y);
    }
    return text;
}

// Every field of every point and the closed flag, as "x,y,type,flag ... closed".
inline std::string CurveText(const GCurve& curve) {
    std::string text;
    for (const GPoint& p : PointsOf(curve)) {
        text += std::to_string(p.x) + "," + std::to_string(p.y) + "," + std::to_string(p.type) +
                "," + std::to_string(p.flag) + " ";
    }
    return text + (curve.IsClosed() ? "closed" : "open");
}

// ---- Curve trees ----

// Adds the curve with its tag and returns the node.
inline GCurveTree* Add(GCurveTree& head, GCurve* curve, int32_t tag,
                       GCurveTree* duplicates = nullptr) {
    return head.AddCurve(curve, tag, duplicates);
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

// ---- Nearness ----

// Matches a position (anything with x and y: GVector, GIntPoint, GPoint) that lies within
// tolerance of the expected one in each axis, as EXPECT_NEAR on x and on y would.
MATCHER_P2(IsNear, expected, tolerance,
           std::string(negation ? "is not" : "is") + " within " +
               ::testing::PrintToString(tolerance) + " of " + ::testing::PrintToString(expected) +
               " in each axis") {
    const double dx = static_cast<double>(arg.x) - static_cast<double>(expected.x);
    const double dy = static_cast<double>(arg.y) - static_cast<double>(expected.y);
    return std::fabs(dx) <= tolerance && std::fabs(dy) <= tolerance;
}

}  // namespace curvetest
