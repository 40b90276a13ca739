#pragma once

// The curve search of the glue lines (GCurveTree::FindCurveAt on the source tree) for many
// positions over one tree that does not change meanwhile. The search walks the whole top ring
// for every position, so glue lines round thousands of curves took time that grew with the
// square of their number; this finder indexes the top ring's outline rectangles once and hands
// the search only the curves whose rectangle reaches the position, in ring order, with the same
// answer as the walk.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "common/geometry/GRect.h"

class GCurve;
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

    // The work of the searches, counted as the outline points their walks visit: every curve
    // asked counts the points of its flattened outline, a ring searched below a hit all of its
    // curves. One search asks a few curves, but a curve of kilometre-long arcs has hundreds of
    // thousands of outline points, and a glue line beside it searches every few millimetres.
    uint64_t Work() const { return work_; }
    // Counts one more walk of the curve's outline (a search's caller walking it again).
    void CountWalk(const GCurve& curve) const;
    // The work the searches of one run may still do: kWorkAllowance, kWorkPerSourceCurve for
    // every source curve read and kWorkPerMadePoint for every point made from the answers
    // (AllowWork), less the work done. A glue line beside a shape of a thousand outline points
    // earns about what it searches; glue lines beside curves of kilometre-long arcs, hundreds
    // of thousands of outline points searched every few millimetres, would take days. A caller
    // with many positions to try stops asking when none is left.
    uint64_t WorkLeft() const { return budget_ > work_ ? budget_ - work_ : 0; }
    // More work allowed for that many points made.
    void AllowWork(uint64_t points) const { budget_ += points * kWorkPerMadePoint; }

    // A search counts kSearchWork besides the outline points it walks.
    static constexpr uint64_t kSearchWork = 32;
    static constexpr uint64_t kWorkAllowance = uint64_t{1} << 20;
    static constexpr uint64_t kWorkPerSourceCurve = uint64_t{1} << 17;
    static constexpr uint64_t kWorkPerMadePoint = uint64_t{1} << 12;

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

    // The points of the curve's flattened outline, walked once and remembered.
    uint64_t WalkSize(const GCurve& curve) const;
    // The same for every curve of the rings below the head, in all.
    uint64_t RingsWalkSize(GCurveTree* head) const;

    GCurveTree* tree_;
    double reach_;
    mutable uint64_t work_ = 0;
    mutable uint64_t budget_ = kWorkAllowance;
    mutable std::unordered_map<const GCurve*, uint64_t> walkSizes_;
    mutable std::unordered_map<const GCurveTree*, uint64_t> ringsWalkSizes_;
    // The lists of one search, kept for the next: a glue line searches millions of times.
    mutable std::vector<uint32_t> candidates_;
    mutable std::vector<int32_t> pending_;
    GRect ringRect_;
    std::vector<Entry> entries_;
    std::vector<GCurveTree*> ring_;
    std::vector<Box> boxes_;
};
