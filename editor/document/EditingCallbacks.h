#pragma once

// The tree walkers of the editing operations (CorvaneData, CorvaneDataEditing.cpp): one visit
// per node of a layer's tree; every visit continues the walk.
#include <cstdint>
#include <unordered_set>

#include "common/geometry/GRect.h"
#include "common/geometry/GRunThroughCallback.h"

class CorvaneData;
class GCurveTree;

// Counts the points of the selected curves inside rect and, unless countOnly, deletes them,
// recording each curve (UndoCurve) before its first deletion; a curve left with fewer than 2
// points is recorded with the whole job (UndoAll) and removed, its nested curves going back
// into the tree of the layer being walked.
class DeletePointsCallback : public GRunThroughCallback {
public:
    DeletePointsCallback(CorvaneData* dataValue, const GRect& rectValue, bool countOnlyValue)
        : data(dataValue), rect(rectValue), countOnly(countOnlyValue) {}
    bool Visit(GCurveTree* node, int32_t depth) override;

    CorvaneData* data;  // none: every curve takes part
    GRect rect;
    bool countOnly;
    int32_t count = 0;
    int32_t layer = 0;  // the index of the layer being walked

private:
    // The curves seen in this walk: the nested curves of a removed one go back into the top
    // of the layer's tree and may come round again.
    std::unordered_set<uint32_t> seen_;
};

// Selects each curve (with invert: flips its selection), without its nested curves.
class SelectAllCallback : public GRunThroughCallback {
public:
    SelectAllCallback(bool invertValue, CorvaneData* dataValue)
        : invert(invertValue), data(dataValue) {}
    bool Visit(GCurveTree* node, int32_t depth) override;

    bool invert;
    CorvaneData* data;
};

// Gives each selected curve a lead-in and a lead-out from its first point.
class AddLeadinLeadoutCallback : public GRunThroughCallback {
public:
    AddLeadinLeadoutCallback(CorvaneData* dataValue, int32_t leadInValue, bool leadInRightValue,
                             int32_t leadOutValue, bool leadOutRightValue)
        : data(dataValue),
          leadIn(leadInValue),
          leadOut(leadOutValue),
          leadInRight(leadInRightValue),
          leadOutRight(leadOutRightValue) {}
    bool Visit(GCurveTree* node, int32_t depth) override;

    CorvaneData* data;
    int32_t leadIn;
    int32_t leadOut;
    bool leadInRight;
    bool leadOutRight;
};
