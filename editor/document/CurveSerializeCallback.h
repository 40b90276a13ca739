#pragma once

// Writes the curves of a curve tree as curve blocks of the job document stream, node by node
// in the order of the walk: "Block Curve Begin", "Type", "Closed", in the undo form "Selected"
// and "CurveNo", one "Point" per point, "Block Curve End". Walk the tree with its nested
// curves first (GCurveTree::RunThrough with childrenFirst), so that reading inserts each
// outer curve after the curves it contains.
#include <cstdint>
#include <functional>

#include "common/geometry/GRunThroughCallback.h"

class CArchive;

class CurveSerializeCallback : public GRunThroughCallback {
public:
    // The normal form when isSelected is empty; else the undo form, each curve's "Selected"
    // from isSelected(its number).
    CurveSerializeCallback(CArchive& archive, std::function<bool(uint32_t)> isSelected = {});

    // Writes the node's curve block (a node without a curve writes nothing); goes on.
    bool Visit(GCurveTree* node, int32_t depth) override;
    // Writes the point's "Point" pair; goes on.
    bool VisitPoint(GPoint* point) override;

    CArchive& archive;

private:
    std::function<bool(uint32_t)> isSelected_;
};
