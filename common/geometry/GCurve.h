#pragma once

// One contour of a job: an ordered list of typed points in micrometres, open or closed.
// Every operation that takes a point index works circularly: the index is reduced into
// 0 .. count - 1, so -1 is the last point and count the first. An index operation on an
// empty curve does nothing.
#include <cstdint>
#include <memory>
#include <vector>

#include "common/geometry/GCurveObserver.h"
#include "common/geometry/GIntPoint.h"
#include "common/geometry/GMatrix.h"
#include "common/geometry/GPoint.h"
#include "common/geometry/GRect.h"

class GCurveCallback;
class GRunThroughCallback;

class GCurve {
public:
    // Which cached facts are valid. Every change of the points or of the closed flag clears
    // all three.
    static constexpr uint32_t kCacheReferencePoint = 1;
    static constexpr uint32_t kCacheRectangles = 2;  // both rectangles and the extreme indices
    static constexpr uint32_t kCacheOrientation = 4;
    static constexpr uint32_t kCacheAll = 7;
    // Set when the orientation was looked for and cannot be worked out (no inside found), so
    // that it is not looked for again until the curve changes.
    static constexpr uint32_t kCacheNoOrientation = 8;

    // Curve kinds. kTypePolyline: the point types are not interpreted. kTypeKeepRepeats: an
    // exact repeat of the last point is stored. Anything else (kTypeTyped is what importers
    // and editing create) interprets the point types.
    static constexpr int32_t kTypePolyline = 0;
    static constexpr int32_t kTypeKeepRepeats = 2;
    static constexpr int32_t kTypeTyped = 4;

    // Orientation values (y up).
    static constexpr uint8_t kClockwise = 0;
    static constexpr uint8_t kCounterClockwise = 1;

    // PointInside results.
    static constexpr int32_t kInside = 0;
    static constexpr int32_t kOutside = 1;
    static constexpr int32_t kOnOutline = 2;
    static constexpr int32_t kUndetermined = 4;

    // HitTest results.
    static constexpr int32_t kHitInside = 0;
    static constexpr int32_t kNoHit = 1;
    static constexpr int32_t kHit = 2;

    // Compare and CompareFlattened results.
    static constexpr int32_t kThisInsideOther = 0;
    static constexpr int32_t kOtherInsideThis = 1;
    static constexpr int32_t kOverlapping = 2;
    static constexpr int32_t kNotNested = 3;
    static constexpr int32_t kCompareUndetermined = 4;
    static constexpr int32_t kIdentical = 5;

    // Sides of the bounding rectangle, for GetExtremeIndex.
    static constexpr int32_t kExtremeLeft = 0;
    static constexpr int32_t kExtremeRight = 1;
    static constexpr int32_t kExtremeBottom = 2;
    static constexpr int32_t kExtremeTop = 3;

    // Storage growth and shrink steps, in point slots.
    static constexpr uint32_t kGrowthSlots = 64;
    static constexpr uint32_t kShrinkSlack = 128;

    // Points closer than this (micrometres) count as one for the clean-ups and Reverse.
    static constexpr double kNearDistance = 50.0;

    // No points, all caches invalid, rectangles, reference point and extreme indices zero,
    // orientation counter-clockwise.
    GCurve(int32_t type, bool closed);
    virtual ~GCurve();
    // A curve has exactly one owner; Clone makes an independent copy.
    GCurve(const GCurve&) = delete;
    GCurve& operator=(const GCurve&) = delete;

    int32_t GetType() const { return type_; }
    // Callers may change the kind after construction; the caches are left as they are.
    void SetType(int32_t type) { type_ = type; }
    bool IsClosed() const { return closed_ != 0; }
    void SetClosed(bool closed);
    uint32_t GetCount() const { return static_cast<uint32_t>(points_.size()); }
    bool IsEmpty() const { return points_.empty(); }
    // Point slots allocated (>= count): grows in steps of 64, shrinks only when more than
    // 128 slots are spare, or on Compact.
    uint32_t GetCapacity() const { return capacity_; }

    uint32_t GetCacheBits() const { return cacheBits_; }
    // Every change of the points or of the closed flag ends here: the cached facts become
    // invalid and the observer hears of it.
    void InvalidateCache() {
        cacheBits_ = 0;
        pointOnly_.reset();
        pointOnlyMade_ = false;
        if (observer_ != nullptr) {
            observer_->CurveChanged(*this);
        }
    }
    bool IsDirectionCached() const { return (cacheBits_ & kCacheOrientation) != 0; }

    // The one observer of the curve (null: none), set by its owner. A clone has none.
    void SetObserver(GCurveObserver* observer) { observer_ = observer; }
    GCurveObserver* GetObserver() const { return observer_; }

    // Capacity = count.
    void Compact();
    // Same type, closed flag, cached values and points; the copy's cache bits are clear.
    // Null when memory runs out.
    GCurve* Clone() const;
    // Every point through the matrix, rounded half away from zero.
    void Transform(const GMatrix& matrix);

    // Circular index into 0 .. count - 1; 0 for an empty curve.
    uint32_t Wrap(int64_t index) const;

    int32_t PointType(int32_t index) const;
    // The stored point; null for an empty curve. After moving points through it call
    // InvalidateCache. Valid until the next change of the point count.
    GPoint* PointRef(int32_t index);
    const GPoint* PointRef(int32_t index) const;
    // A copy of the point; a default point for an empty curve.
    GPoint GetPoint(int32_t index) const;
    // Overwrites all four fields of the point.
    void SetPoint(int32_t index, const GPoint& point);

    // Appends the point. An exact repeat of the last point (x, y, type, flag) is not stored
    // but reported as success, unless the curve's type is kTypeKeepRepeats. False only when
    // memory runs out; the curve is then unchanged.
    bool AddPoint(const GPoint& point);
    // Makes room for this many points in all before they are added, so that a reader that
    // knows how many come saves the step-wise growth; at least doubles the room when it grows.
    // Changes no point and no capacity the curve reports; without memory it does nothing.
    void ReservePoints(size_t count);
    // Inserts the point before the point at the circular index.
    bool InsertPoint(const GPoint& point, int32_t index);
    // Appends every point of other through AddPoint, first to last when forward, else last
    // to first; stops with false when an append fails.
    bool AppendPoints(const GCurve& other, bool forward);
    // Puts the points in place of the curve's own, as they are (no repeat dropped); the
    // capacity grows to the count when it is smaller.
    void ReplacePoints(std::vector<GPoint> points);
    void DeletePoint(int32_t index);
    // VisitPoint for every point in index order; false as soon as a call returns false.
    bool ForEachPoint(GRunThroughCallback& callback);

    // Reverses the point order. A closed curve whose last point lies 50 micrometres or more
    // from its first keeps its first point first.
    void Reverse();
    // Rotates a closed curve so that the point at the index comes first. An open curve
    // refuses any index but 0.
    bool SetStartPoint(int32_t index);
    // Drops a closing point of a closed curve that lies within 50 micrometres of the first
    // point, unless either of them is a conic or Bezier control point.
    void RemoveClosingPoint();
    // RemoveClosingPoint, then drops points closer than 50 micrometres to their successor.
    void RemoveDuplicatePoints();
    // RemoveClosingPoint, then drops the tips of fold-backs between plain or corner points.
    void RemoveCollinearPoints(double angleTolerance);

    // Recomputes the facts asked for (kCache... bits); true when all of them are then valid.
    bool UpdateCache(uint32_t bits) const;
    // Orientation and reference point of a closed curve of 3 points or more.
    bool UpdateOrientation() const;

    // Bounding rectangle of the points as they stand, control points included.
    GRect GetBoundRect() const;
    // Bounding rectangle of the flattened outline (segment length 500, tolerance 1000).
    GRect GetOutlineRect() const;
    // Index of the point that sets one side of the bounding rectangle (kExtreme...), counted
    // from the start of the segment walk: reduce it with Wrap before use.
    int32_t GetExtremeIndex(int32_t side) const;
    // kCounterClockwise or kClockwise; counter-clockwise while it cannot be worked out.
    uint8_t GetDirection() const;
    // A position strictly inside the closed contour.
    GIntPoint GetReferencePoint() const;
    // Bounding rectangle of the flattened outline through the matrix; all zero for an empty
    // curve.
    GRect GetTransformedBoundRect(const GMatrix& matrix) const;

    // kInside, kOutside, kOnOutline or kUndetermined (open curve or no decision); with
    // orientation given, the direction the outline runs around the position.
    int32_t PointInside(const GIntPoint& position, uint8_t* orientation) const;
    // kHitInside (inside a closed curve), kNoHit or kHit (the outline passes within
    // *distance, which is lowered to the distance found).
    int32_t HitTest(int32_t x, int32_t y, double* distance, double segLength,
                    bool distanceForClosed) const;
    // Index of the nearest point within distance (onSegment false), else the end index of
    // the nearest segment within distance (onSegment true); -1 when neither.
    int32_t FindPointAt(const GIntPoint& position, double distance, bool* onSegment) const;

    // Walks the curve segment by segment and hands the callback its points, cubic and conic
    // segments, three-point arcs and smooth runs. False when the curve is empty or a slot
    // returned false.
    bool RunThroughSegments(bool ignoreTypes, GCurveCallback& callback) const;
    // Emits a run of smooth points, from the point before it (from) to the point ending it
    // (to), both circular. Returns false when a slot of the callback asked to stop.
    bool InterpolateSmoothRun(int32_t from, int32_t to, GCurveCallback& callback) const;

    // Classifies the unclassified points (type 0): real corners become corners, straight runs
    // shrink to their two end points and, with findArcs, circular runs become corner, arc
    // middle point, corner. tolerance is the largest deviation in micrometres. Unclassified
    // ends of an open curve become corners, and so do both points of a curve of fewer than 3
    // points whatever their type; any other point that already has a type keeps it.
    void MarkCorners(double tolerance, bool findArcs);
    // Classifies the unclassified points first .. end - 1 between the anchors first - 1 and
    // end (the step of MarkCorners for one run of them).
    void ClassifyRun(int32_t first, int32_t end, double tolerance, bool findArcs);
    // Makes the outline tangent-continuous at the Bezier control point or arc middle point at
    // the index, by moving that point.
    void SmoothAtPoint(int32_t index);
    // Makes the point at the start index the first one, opens the curve and adds a quarter
    // circle lead-in of radius leadIn before it and a lead-out of radius leadOut after the
    // last point (0: none), each on the right-hand side of the direction of travel when its
    // flag is set, else on the left. False when the start cannot be set (an open curve
    // starts only at 0) or the curve has fewer than 2 points.
    bool AddLeadInLeadOut(int32_t start, int32_t leadIn, bool leadInRight, int32_t leadOut,
                          bool leadOutRight);

    // Nesting test between two closed curves (kThisInsideOther ... kIdentical).
    int32_t Compare(const GCurve& other, bool sampling) const;
    // The same on point-only copies of curves whose points are typed.
    int32_t CompareFlattened(const GCurve& other, bool sampling) const;
    // The point-only copy the nesting test compares (PointOnlyCopy), made on first use and kept
    // until the curve changes; null when the flattening fails. Not to be changed by anyone.
    const GCurve* PointOnlyOutline() const;
    // Every point of this curve lies on other.
    bool LiesOn(const GCurve& other) const;

private:
    enum class ProbeResult { kFound, kUndetermined, kNotFound };

    // Steps from the point at index into the angle its two neighbouring segments form.
    ProbeResult ProbeInside(int32_t index, GIntPoint& position, uint8_t& orientation) const;
    bool UpdateRectangles() const;
    // Sets the logical capacity after a size change that removed points.
    void ShrinkIfSpare();
    // Removes every point whose storage index is marked, in one pass; the capacity ends as
    // it would after deleting them one by one with DeletePoint.
    void EraseMarkedPoints(const std::vector<uint8_t>& marked);

    std::vector<GPoint> points_;
    uint32_t capacity_ = 0;
    int32_t type_ = 0;
    uint8_t closed_ = 0;

    // Cached facts, recomputed on demand by the const getters.
    mutable uint32_t cacheBits_ = 0;
    mutable GRect boundRect_;
    mutable GRect outlineRect_;
    mutable uint8_t orientation_ = kCounterClockwise;
    mutable GIntPoint referencePoint_;
    mutable int32_t extremeIndex_[4] = {0, 0, 0, 0};
    // The point-only copy, which depends on the points and the closed flag only; made says
    // whether it was tried since the last change (a failed flattening leaves it null).
    mutable std::unique_ptr<GCurve> pointOnly_;
    mutable bool pointOnlyMade_ = false;

    GCurveObserver* observer_ = nullptr;
};

// Distance from p to the segment a-b. When it is below *best, *best is lowered to it and the
// result is true. A foot outside the segment measures the distance to a only (the next
// segment of a chain covers b).
bool DistanceToSegment(double* best, const GIntPoint& p, const GIntPoint& a, const GIntPoint& b);
