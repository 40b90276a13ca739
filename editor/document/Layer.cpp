/*
 * Fills a layer with settings and curves and looks up its tool by name. The curve operations share
 * one path: the tree head is made on demand, the tree takes the curve or node, and a last check
 * drops the head if nothing was kept. Ownership passes in with the call, so the exits for lack of
 * memory delete what they were given. Copying settings touches neither the name nor the selection,
 * which lets it serve both new and existing layers.
 */
#include "editor/document/Layer.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <utility>

#include "common/geometry/GCurve.h"
#include "common/geometry/Rounding.h"
#include "common/plotter/Tool.h"
#include "editor/document/CorvaneData.h"
#include "platform/text/Latin1Case.h"

namespace {

// A coordinate moved by an offset, kept within the 32-bit range at its ends.
int32_t SaturatingAdd(int32_t value, int64_t offset) {
    // The sum is formed in 64 bits first: 2147483640 + 100 gives 2147483740 without overflow and
    // is only then cut to 2147483647.
    return ClampToInt32(int64_t{value} + offset);
}

}  // namespace

bool SameLayerName(const std::string& a, const std::string& b) {
    return EqualIgnoringLatin1Case(a, b);
}

Layer::Layer(std::string name, uint32_t color, int32_t lineType, int32_t flags)
    : Name(std::move(name)), Color(color), LineType(lineType), Flags(flags) {}

Layer::Layer(const Layer& source, std::string name, bool withCurves)
    : Name(std::move(name)), Color(0), LineType(0), Flags(0) {
    CopyFrom(source, withCurves);
}

Layer::~Layer() = default;

void Layer::CopyFrom(const Layer& source, bool withCurves) {
    Color = source.Color;
    LineType = source.LineType;
    Flags = source.Flags;
    Pen = source.Pen;
    Velocity = source.Velocity;
    Velocity2 = source.Velocity2;
    Acceleration = source.Acceleration;
    Acceleration2 = source.Acceleration2;
    Pressure = source.Pressure;
    ZUp = source.ZUp;
    ZDown = source.ZDown;
    Wait1 = source.Wait1;
    Wait2 = source.Wait2;
    Wait3 = source.Wait3;
    Wait4 = source.Wait4;
    Tool = source.Tool;
    LaserPower = source.LaserPower;
    MinimalLaser = source.MinimalLaser;
    LaserFrequency = source.LaserFrequency;
    // In the other cases the curves this layer already has stay. Copy runs before reset deletes
    // the old tree.
    if (withCurves && source.CurveTree != nullptr) {
        CurveTree.reset(source.CurveTree->Copy(nullptr));
        DeleteTreeIfEmpty();
    }
}

GCurveTree* Layer::EnsureTree() {
    if (CurveTree == nullptr) {
        // Running out of memory for the head gives null here instead of an exception, so callers
        // must test the result.
        CurveTree.reset(new (std::nothrow) GCurveTree(0));
    }
    return CurveTree.get();
}

void Layer::DeleteTreeIfEmpty() {
    // The nodes form a ring, so a head whose next is itself has no curves beside it.
    if (CurveTree != nullptr && CurveTree->next == CurveTree.get()) {
        CurveTree.reset();
    }
}

GCurveTree* Layer::AddCurve(GCurve* curve) {
    if (curve == nullptr) {
        return nullptr;
    }
    GCurveTree* tree = EnsureTree();
    if (tree == nullptr) {
        delete curve;
        return nullptr;
    }
    // The tree refuses (and deletes) a curve without points.
    GCurveTree* node = tree->AddCurve(curve, 0);
    // A head just made for a refused curve goes away again; once a curve is in, the ring is not
    // empty and node stays valid.
    DeleteTreeIfEmpty();
    return node;
}

void Layer::AddCurveTree(GCurveTree* node) {
    if (node == nullptr) {
        return;
    }
    GCurveTree* tree = EnsureTree();
    if (tree == nullptr) {
        delete node;
        return;
    }
    // InsertAll moves the ring's nodes over one tree level at a time by nesting, leaving a bare
    // head to delete.
    if (node->IsHead()) {
        tree->InsertAll(node);
        delete node;
    } else {
        tree->Insert(node);
    }
    DeleteTreeIfEmpty();
}

GCurveTree* Layer::AddCircle(int32_t x, int32_t y, int32_t size) {
    // The division drops the remainder, so size 5 gives radius 2. For (100, 50) and size 20 the
    // points are (110, 50), (100, 60), (90, 50) and (100, 40).
    const int32_t r = size / 2;
    auto* circle = new GCurve(GCurve::kTypeTyped, true);
    circle->AddPoint(GPoint(SaturatingAdd(x, r), y, kPointCorner, 0));
    circle->AddPoint(GPoint(x, SaturatingAdd(y, r), kPointArc, 0));
    circle->AddPoint(GPoint(SaturatingAdd(x, -int64_t{r}), y, kPointCorner, 0));
    circle->AddPoint(GPoint(x, SaturatingAdd(y, -int64_t{r}), kPointArc, 0));
    circle->Compact();
    return AddCurve(circle);
}

Tool* FindToolNamed(const CorvaneData* data, const std::string& name) {
    if (data == nullptr) {
        return nullptr;
    }
    for (const auto& tool : data->tools) {
        if (tool != nullptr && SameLayerName(tool->Name, name)) {
            return tool.get();
        }
    }
    return nullptr;
}

::Tool* Layer::FindTool(const CorvaneData* data) const {
    // Inside the class, Tool means the string member, which is why the return type needs the
    // leading colons.
    return FindToolNamed(data, Tool);
}
