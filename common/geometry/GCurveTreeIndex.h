#pragma once

// The sibling index of one large ring of a curve tree: a randomised balanced tree over the
// ring's nodes in ring order (the ring order is the index's in-order), each subtree knowing its
// greatest sort key and the rectangle around its closed curves. It answers the two questions
// that insertion asks of a ring without walking it:
//  - which node is the first, in ring order, whose key (left, then bottom edge) is greater
//    than a given key (where a node is linked by its sort order), and
//  - which closed nodes, in ring order, have a bounding rectangle that meets a given one (the
//    only siblings whose nesting test can say anything but "not nested").
// Both answers are exact for any ring order, sorted or not. The index reads a node's curve
// again when the node reports that its curve changed.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/geometry/GRect.h"

class GCurveTree;

class GCurveTreeIndex {
public:
    // Indexes the current ring of head.
    explicit GCurveTreeIndex(GCurveTree& head);
    // Forgets every node; the ring itself stays as it is.
    ~GCurveTreeIndex();
    GCurveTreeIndex(const GCurveTreeIndex&) = delete;
    GCurveTreeIndex& operator=(const GCurveTreeIndex&) = delete;

    // Takes in a node just linked in front of position (a member), or at the end (null).
    void InsertBefore(GCurveTree* position, GCurveTree* node);
    // Forgets a node that is being unlinked.
    void Remove(GCurveTree* node);
    // The node's curve may have changed: read it again before the next question.
    void MarkStale(GCurveTree* node);
    // Reads the curves of all nodes marked stale.
    void Refresh();

    // The first node in ring order whose key is greater than (left, bottom); null for none.
    GCurveTree* FirstGreater(int32_t left, int32_t bottom) const;
    // Appends, in ring order, every node with a closed curve whose bounding rectangle is not
    // disjoint from rect.
    void CollectClosedMeeting(const GRect& rect, std::vector<GCurveTree*>& out) const;

    size_t Size() const { return size_; }

private:
    static void ReadCurve(GCurveTree* node);
    static void Pull(GCurveTree* node);
    void PullToRoot(GCurveTree* node);
    void RotateUp(GCurveTree* node);
    void ReplaceChild(GCurveTree* parentNode, GCurveTree* oldChild, GCurveTree* newChild);
    void CollectFrom(const GCurveTree* node, const GRect& rect,
                     std::vector<GCurveTree*>& out) const;
    uint32_t NextPriority();

    GCurveTree& head_;
    GCurveTree* root_ = nullptr;
    std::vector<GCurveTree*> stale_;
    size_t size_ = 0;
    uint32_t priorityState_ = 0x9E3779B9u;
};
