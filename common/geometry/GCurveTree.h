#pragma once

// The containment tree of the curves of one layer. A closed contour that lies inside another
// closed contour is its child, so production can cut inner contours before outer ones and the
// editor can hit-test the innermost curve.
//
// Each level is a circular doubly linked ring of sibling nodes hanging from a head node that
// carries no curve; a node's children form their own ring under their own head. A head owns
// every node of its ring; a node owns its children head and its curve. Siblings stand in the
// order of their insertion by bounding rectangle (left edge, then bottom edge); the tree has
// no other order. Rings change only through the operations of this class (never by setting
// next or prev from outside).
//
// Large rings keep a sibling index so that inserting a curve does not compare it with every
// sibling. Each node observes its curve, so the index hears of every change of a curve and
// reads its rectangle again before the next insertion: curves may be changed in place at any
// time, through any pointer to them.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/geometry/GCurveObserver.h"
#include "common/geometry/GMatrix.h"
#include "common/geometry/GRect.h"

class GCurve;
class GRunThroughCallback;
class GCurveTreeIndex;
class TravelPlan;

class GCurveTree : private GCurveObserver {
public:
    // The curve a node owns (none in a ring head), used like a GCurve*. Putting a curve in
    // makes the node its observer.
    class OwnedCurve {
    public:
        explicit OwnedCurve(GCurveTree& owner) : owner_(&owner) {}
        OwnedCurve(const OwnedCurve&) = delete;

        operator GCurve*() const { return curve_; }
        GCurve* operator->() const { return curve_; }
        GCurve& operator*() const { return *curve_; }
        GCurve* get() const { return curve_; }

        // Puts another curve in the node; the one held before is not deleted.
        OwnedCurve& operator=(GCurve* curve) {
            owner_->HoldCurve(curve);
            return *this;
        }
        OwnedCurve& operator=(const OwnedCurve& other) { return *this = other.get(); }

        friend bool operator==(const OwnedCurve& a, std::nullptr_t) { return a.curve_ == nullptr; }
        friend bool operator==(const OwnedCurve& a, const GCurve* b) { return a.curve_ == b; }
        friend bool operator==(const OwnedCurve& a, GCurve* b) { return a.curve_ == b; }

    private:
        friend class GCurveTree;

        GCurve* curve_ = nullptr;
        GCurveTree* owner_;
    };

    // A ring of one without curve, children or parent, tags -1, identity matrix. Id 0 takes
    // the next value of the process-wide counter; any other id is kept (a job document
    // restores its stored ids that way) and leaves the counter alone.
    explicit GCurveTree(uint32_t idValue = 0);
    // A head deletes every node of its ring; a node unlinks itself and deletes its children
    // (with their subtrees) and its curve.
    virtual ~GCurveTree();
    GCurveTree(const GCurveTree&) = delete;
    GCurveTree& operator=(const GCurveTree&) = delete;

    // Takes the node out of its ring; it becomes a ring of one.
    void Unlink();

    // Wraps the curve in a new node (counter id, tagValue) and inserts it by nesting. A curve
    // without points is refused: it is deleted and none is returned. A null curve gives a
    // node that is linked nowhere.
    GCurveTree* AddCurve(GCurve* curveValue, int32_t tagValue, GCurveTree* duplicates = nullptr);
    // Inserts a node that has a curve (and keeps its subtree) by nesting, at no parent.
    void Insert(GCurveTree* node, GCurveTree* duplicates = nullptr);
    // Moves every node of the ring of the head other, with its subtree, into this tree by
    // nesting.
    void InsertAll(GCurveTree* other, GCurveTree* duplicates = nullptr);
    // Links the node into this ring in front of the first sibling with a greater left edge, or
    // an equal left and a greater bottom edge; at the end when there is none. A node without a
    // curve, or with a curve without points, is not linked.
    void InsertSorted(GCurveTree* node);
    // Inserts the node into this ring by nesting: inside the first closed sibling that
    // contains it (one level further down), taking in the closed siblings it contains. A curve
    // identical to a sibling goes to the duplicates ring when one is given (the sibling's
    // duplicateTag becomes the node's tag).
    void InsertByNesting(GCurveTree* node, GCurveTree* duplicates, GCurveTree* parentNode);
    // Unlinks the node and inserts it again by nesting; its old children are nested again
    // under it when siblings moved in, else they stay as they were.
    void Reinsert(GCurveTree* node, GCurveTree* duplicates, GCurveTree* parentNode);

    // Visits every node of this ring and below: children before their parent with
    // childrenFirst, else after it, depth + 1 per level. A visit may unlink or delete the node
    // it is given. False as soon as a visit returns false.
    bool RunThrough(GRunThroughCallback& callback, bool childrenFirst, int32_t depth = 0);
    // The same with the curves of each level in travel-optimised order; curves without points
    // are not visited. With childrenFirst the children are walked in travel order too, else
    // with the plain walk. The orders of the levels the plan holds are taken from it.
    bool RunThroughTravelOrder(GRunThroughCallback& callback, bool childrenFirst, int32_t depth = 0,
                               TravelPlan* plan = nullptr);

    // Depth first, each node before its children, in ring order: the first node with that id.
    GCurveTree* FindById(uint32_t wanted);
    // Adds the numbers of open and of closed curves and of their points below this head (the
    // counters are not reset).
    void CountCurves(uint32_t* open, uint32_t* closed, uint32_t* points) const;
    // A deep copy of this ring with new ids under a new head whose parent is parentNode; null
    // when memory runs out.
    GCurveTree* Copy(GCurveTree* parentNode) const;
    // Every curve of this level and of all nested levels through the matrix.
    void Transform(const GMatrix& m);
    // Union of the bounding (outline) rectangles of the curves of this ring, not of their
    // children; all zero for an empty ring or when called on a node.
    GRect GetBoundRect() const;
    GRect GetOutlineRect() const;
    // Deletes every node, with its subtree, whose curve is both narrower and lower than size.
    void RemoveSmallCurves(int32_t size);
    // Reverses every closed curve whose orientation equals value; with alternate the value
    // flips from level to level. Open curves and everything below them are left alone.
    bool OrientContours(int32_t value, bool alternate);
    // The innermost curve that contains (code 0) or whose outline passes within *distance of
    // (code 2) the position; *distance is lowered to each hit. Null (code 1) when none.
    GCurveTree* FindCurveAt(int32_t x, int32_t y, double* distance, double segLength,
                            bool distanceForClosed, int32_t* code);
    // Joins open curves whose ends lie within distance (+1) of each other, and closes open
    // curves whose own ends do.
    bool ConnectCurves(int32_t distance);

    // True for a ring head (a node without curve).
    bool IsHead() const { return curve.curve_ == nullptr; }

    // The process-wide id counter: the id the next node built with id 0 takes. Setting 0
    // sets 1, as 0 is never handed out.
    static uint32_t GetNextId();
    static void SetNextId(uint32_t value);
    // Rings of at least this many nodes keep a sibling index (UINT32_MAX: never). The
    // result of every operation is the same either way; only the time differs.
    static void SetSiblingIndexThreshold(uint32_t members);

    uint32_t id;
    GCurveTree* next;
    GCurveTree* prev;
    GCurveTree* children = nullptr;
    GCurveTree* parent = nullptr;
    // Deleting the curve through this pointer leaves it null.
    OwnedCurve curve;
    int32_t tag = -1;
    // The tag of an identical curve that was diverted to a duplicates ring.
    int32_t duplicateTag = -1;
    // Carried along for the callers; no operation here reads or changes it.
    GMatrix matrix;
    int32_t reserved[4] = {0, 0, 0, 0};

private:
    friend class GCurveTreeIndex;

    // What the sibling index keeps per member node.
    struct IndexEntry {
        GCurveTreeIndex* ring = nullptr;  // the index of the ring the node is in, if any
        GCurveTree* left = nullptr;
        GCurveTree* right = nullptr;
        GCurveTree* up = nullptr;
        uint32_t priority = 0;
        bool stale = false;  // the curve changed since its rectangle was read
        uint32_t staleSlot = 0;
        bool closed = false;
        GRect rect;
        // Over the node's index subtree: the greatest (left, bottom) key, and the union of
        // the rectangles of its closed curves.
        int32_t maxLeft = 0;
        int32_t maxBottom = 0;
        bool hasClosed = false;
        GRect closedBox;
    };

    GCurve* Curve() const { return curve.curve_; }
    // Puts the curve in this node and observes it instead of the one held before.
    void HoldCurve(GCurve* held);
    // The curve's rectangle must be read again before the ring's index answers.
    void NoteCurveChanged();
    void CurveChanged(GCurve& changed) override;
    void CurveDestroyed(GCurve& destroyed) override;

    // Links node in front of position (a member of this node's ring, or its head for the end).
    static void LinkBefore(GCurveTree* position, GCurveTree* node);
    // The sibling index of this head's ring, brought up to date; created first when
    // memberCount (the members known to be in the ring) reaches the threshold. Null when the
    // ring has none.
    GCurveTreeIndex* SiblingIndex(size_t memberCount);
    void DropSiblingIndex();
    // The first sibling, walking from the node after this one, whose key is greater than
    // key's; this node when there is none. *steps: the siblings looked at.
    GCurveTree* FirstGreaterByWalk(const GRect& key, size_t* steps);
    // The closed siblings of this ring, in ring order, that the nesting test of a curve with
    // that bounding rectangle must look at.
    void CollectClosedSiblings(const GRect& rect, std::vector<GCurveTree*>& out);
    // InsertSorted; a node whose curve has no points is linked at the end instead of being
    // left in no ring.
    void LinkSortedOrAtEnd(GCurveTree* node);
    // Builds the children head of this node when it has none; false when memory runs out.
    bool EnsureChildrenHead();

    mutable IndexEntry index_;
    GCurveTreeIndex* ownIndex_ = nullptr;  // heads only: the index of their ring
};
