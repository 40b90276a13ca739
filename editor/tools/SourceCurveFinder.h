#pragma once

// The curve search of the glue lines (GCurveTree::FindCurveAt on the source tree) for many
// positions over one tree that does not change meanwhile. The search walks the whole top ring
// for every position, so glue lines round thousands of curves took time that grew with the
// square of their number; this finder indexes the top ring's outline rectangles once and hands
// the search only the curves whose rectangle reaches the position, in ring order, with the same
// answer as the walk.
#include <cstdint>
#include <vector>

#include "common/geometry/GRect.h"

class GCurveTree;

class SourceCurveFinder {
public:
    // Indexes the top ring of tree (none: every search finds nothing); reach: the largest
    // search distance the searches will start with. The tree must stay as it is while the
    // finder is used.
    SourceCurveFinder(GCurveTree* tree, double reach);

    // The answer of tree->FindCurveAt with the same arguments (*distance lowered to each hit,
    // *code set).
    GCurveTree* FindCurveAt(int32_t x, int32_t y, double* distance, double segLength,
                            bool distanceForClosed, int32_t* code) const;

private:
    struct Entry {
        GRect rect;
        uint32_t order;  // position in the ring
        GCurveTree* node;
    };
    // A box of the hierarchy over the entries [first, first + count): a leaf when it has no
    // children, else its two halves follow as boxes below and above.
    struct Box {
        double left;
        double bottom;
        double right;
        double top;
        uint32_t first;
        uint32_t count;
        int32_t below = -1;
        int32_t above = -1;
    };

    int32_t Build(uint32_t first, uint32_t count);
    // Appends the ring positions of the entries whose rectangle, grown by reach, holds (x, y).
    void Collect(int32_t x, int32_t y, std::vector<uint32_t>& out) const;

    GCurveTree* tree_;
    double reach_;
    GRect ringRect_;
    std::vector<Entry> entries_;
    std::vector<GCurveTree*> ring_;
    std::vector<Box> boxes_;
};
