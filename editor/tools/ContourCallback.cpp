/*
 * Offsets source curves one at a time during a tree walk. Visit makes a point-only copy,
 * OffsetCurve shifts its segments and joins them at the corners, and SplitLoops cuts the result
 * into pieces that EnterContourCallback judges against the source. BeginProgress has to run before
 * the walk, because it builds the source finder that the clearance tests share and sets the totals
 * for the progress report. Coordinates are computed in doubles or 64 bits and checked on the way
 * back to int32; a curve that does not fit is dropped whole. MakeWeedingFrame stands apart from
 * the walk and builds a frame curve from the bounds of the layers.
 */
#include "editor/tools/ContourCallback.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "common/geometry/FindDistCallback.h"
#include "common/geometry/GCurve.h"
#include "common/geometry/GCurveTree.h"
#include "common/geometry/GeometryRoutines.h"
#include "common/geometry/Progress.h"
#include "common/geometry/Rounding.h"
#include "common/geometry/VectorizeCallback.h"
#include "editor/document/CorvaneData.h"
#include "editor/document/Layer.h"
#include "editor/document/ThreeQuarterCircle.h"
#include "editor/tools/EnterContourCallback.h"
#include "editor/tools/GetCurveCountCallback.h"
#include "editor/tools/LoopCutter.h"
#include "editor/tools/SourceCurveFinder.h"
#include "editor/tools/WeedingBow.h"
#include "resources/editor/EditorIds.h"

namespace {

// Shared by all instances; each SplitLoops call reads it anew.
std::atomic<bool> blockSkipping{true};

// Collinear points of a finished piece: turns below 5 degrees go.
constexpr double kCollinearAngle = std::numbers::pi / 36.0;
// More bows than this (tiny bows on a huge frame; at the usual bow distance a side of some
// 300 m) would only fill memory and time: the side is then the single arc.
constexpr int64_t kMostBows = 10000;
// The miter stays while its point lies within this many offsets of the corner.
constexpr double kMiterLimit = 3.0;

GVector ToVector(const GIntPoint& p) {
    return {static_cast<double>(p.x), static_cast<double>(p.y)};
}

// From one point to another, in doubles: the difference of two coordinates may exceed int32.
GVector Between(const GIntPoint& from, const GIntPoint& to) {
    return {static_cast<double>(to.x) - from.x, static_cast<double>(to.y) - from.y};
}

// The offset point where it fits the coordinate range.
bool Rounded(const GVector& v, int32_t type, uint8_t flag, GPoint& out) {
    int32_t x = 0;
    int32_t y = 0;
    if (!TryRoundHalfAway(v.x, x) || !TryRoundHalfAway(v.y, y)) {
        return false;
    }
    out = GPoint(x, y, type, flag);
    return true;
}

// P + the vector rounded coordinate by coordinate.
GVector PlusRounded(const GIntPoint& p, const GVector& v) {
    // A segment's two ends get the same whole-number shift when both are built this way, so the
    // shifted segment stays exactly parallel to its source.
    return {p.x + RoundHalfAwayWhole(v.x), p.y + RoundHalfAwayWhole(v.y)};
}

// One correction is enough, since the difference of two atan2 results lies within a full turn
// either way. From -170 to 170 degrees the difference is 340, which becomes -20.
double WrapAngle(double angle) {
    if (angle < -std::numbers::pi) {
        return angle + 2.0 * std::numbers::pi;
    }
    if (angle > std::numbers::pi) {
        return angle - 2.0 * std::numbers::pi;
    }
    return angle;
}

}  // namespace

void ContourCallback::SetBlockSkipping(bool enabled) {
    blockSkipping = enabled;
}

// The finder is built for this distance in BeginProgress and asked with it in IsClearOfSourceTree,
// so both must take it from here. It reaches slightly beyond the step, so a curve at exactly the
// step is still looked at.
double ClearanceSearchDistance(double step) {
    return step + 0.01;
}

// Cheap answers come first: no finder means clear, then the nearest hit decides, and a walk over
// the whole found curve is made when that hit leaves the question open.
bool IsClearOfSourceTree(const SourceCurveFinder* sourceFinder, double d, double step,
                         const GIntPoint& position) {
    if (sourceFinder == nullptr) {
        return true;
    }
    // A position that can no longer be checked is not taken as clear.
    if (sourceFinder->WorkLeft() == 0) {
        return false;
    }
    double distance = ClearanceSearchDistance(step);
    int32_t kind = GCurve::kNoHit;
    GCurveTree* found =
        sourceFinder->FindCurveAt(position.x, position.y, &distance, 500.0, true, &kind);
    if (found == nullptr) {
        return true;
    }
    // The search has replaced the limit in distance by what it found, so this compares the real
    // distance.
    if (distance < step) {
        return false;
    }
    // For d > 0 the offset runs to the left, which is the inner side of a counter-clockwise curve;
    // a position inside a clockwise one is therefore on the wrong side.
    const uint8_t wanted = d > 0 ? GCurve::kCounterClockwise : GCurve::kClockwise;
    if (kind == GCurve::kHitInside && found->curve->GetDirection() != wanted) {
        return false;
    }
    sourceFinder->CountWalk(*found->curve);
    FindDistCallback walk(position.x, position.y, &distance, 500.0);
    return found->curve->RunThroughSegments(false, walk);
}

// step_ is the clearance asked of a finished piece and is smaller than the offset, so points at
// the full distance pass despite rounding: d = -1000 gives 800, or 900 in glue mode.
ContourCallback::ContourCallback(CorvaneData* data, GCurveTree* sourceTree, int32_t targetLayer,
                                 int32_t helperLayer, double d, double vectorSegment, bool glueMode,
                                 double angleLimit, int32_t minimumSize)
    : GCurveCallback(false, 500.0, 1000.0, nullptr),
      angleLimit_(angleLimit),
      data_(data),
      targetLayer_(targetLayer),
      helperLayer_(helperLayer),
      d_(d),
      vectorSegment_(vectorSegment),
      glueMode_(glueMode),
      step_(std::abs(d) * (glueMode ? 0.9 : 0.8)),
      minimumSize_(minimumSize) {
    if (sourceTree != nullptr) {
        BeginProgress(sourceTree);
    }
}

ContourCallback::~ContourCallback() = default;

void ContourCallback::BeginProgress(GCurveTree* tree, GCurveTree* alsoWalked) {
    sourceFinder_.reset();
    if (tree != nullptr) {
        sourceFinder_ = std::make_unique<SourceCurveFinder>(tree, ClearanceSearchDistance(step_));
    }
    GetCurveCountCallback count;
    if (tree != nullptr && tree->RunThrough(count, true)) {
        curveCount_ = count.curves;
        int64_t points = count.points;
        GetCurveCountCallback more;
        if (alsoWalked != nullptr && alsoWalked->RunThrough(more, true)) {
            points += more.points;
        }
        // The sum is made in 64 bits and capped, as the total is kept in an int32.
        totalPoints_ = static_cast<int32_t>(std::min<int64_t>(points, INT32_MAX));
    }
    // The curves of alsoWalked add points but do not count here. Without a progress window there
    // is nothing to cancel, so cancelled_ stays false.
    if (curveCount_ < 2) {
        return;
    }
    progress_ = std::make_unique<ProgressScope>(
        glueMode_ ? editor_ids::kStrGlueLine : editor_ids::kStrToolCompensation, 100);
    lastPercentage_ = 0;
    progress_->SetPosition(0);
}

void ContourCallback::ReportProgress(const GCurve& source) {
    ++curvesDone_;
    pointsDone_ += source.GetCount();
    if (totalPoints_ <= 0) {
        return;
    }
    // The product is formed in 64 bits. Cancel is polled when the whole percentage changes, not
    // for every curve: with 3000 points in total, 1000 done give 33, and nothing happens again
    // until 34.
    const auto percentage = static_cast<int32_t>(pointsDone_ * 100 / totalPoints_);
    if (progress_ != nullptr && percentage != lastPercentage_) {
        lastPercentage_ = percentage;
        progress_->SetPosition(percentage);
        cancelled_ = progress_->IsCancelled();
    }
}

// Returning false ends the whole walk, so curves that are merely skipped return true.
bool ContourCallback::Visit(GCurveTree* node, int32_t /*depth*/) {
    const GCurve* source = node->curve;
    if (cancelled_) {
        return false;
    }
    if (source == nullptr || (glueMode_ && !source->IsClosed())) {
        return true;
    }
    bool result = true;
    GCurve* copy = nullptr;
    // OffsetCurve consumes what it gets, so even a curve that is already a polyline is cloned and
    // the source tree stays untouched.
    if (source->GetType() != GCurve::kTypePolyline) {
        VectorizeCallback vectorize(*source, vectorSegment_, true);
        result = source->RunThroughSegments(false, vectorize);
        copy = vectorize.TakeResult();
    } else {
        copy = source->Clone();
    }
    if (copy != nullptr) {
        // Two equal neighbours would make a segment of zero length, which has no direction to
        // offset from.
        copy->RemoveDuplicatePoints();
        OffsetCurve(copy);
    }
    ReportProgress(*source);
    return result && !cancelled_;
}

void ContourCallback::OffsetCurve(GCurve* curve) {
    std::unique_ptr<GCurve> c(curve);
    const auto n = static_cast<int32_t>(c->GetCount());
    if (n < 2) {
        return;
    }
    // Must see the curve before it is offset, since the spikes are looked for in the source
    // outline.
    if (glueMode_) {
        AddSpikeCircles(*c);
    }
    const uint8_t direction = c->GetDirection();
    auto r = std::make_unique<GCurve>(c->GetType(), c->IsClosed());
    const bool closed = c->IsClosed();
    const double absD = std::abs(d_);

    // The offset vector of the segment into P(0): from the last point of a closed curve, or
    // the first segment continued straight backwards.
    GVector before = closed ? Between(c->GetPoint(n - 1), c->GetPoint(0))
                            : Between(c->GetPoint(0), c->GetPoint(1));
    GVector normalPrev;
    double anglePrev = 0.0;
    if (d_ != 0.0) {
        // The unit direction turned 90 degrees to the left, times d: travelling along (1, 0) with
        // d = 1000 gives (0, 1000), and a negative d puts it on the right.
        const GVector u = before.Unit();
        normalPrev = GVector(-u.y * d_, u.x * d_);
        anglePrev = std::atan2(normalPrev.y, normalPrev.x);
    }
    bool fits = true;
    for (int32_t i = 0; i < n && fits; ++i) {
        const GPoint p = c->GetPoint(i);
        const GVector pv = ToVector(p);
        // At the last point of a closed curve, index i + 1 relies on GetPoint wrapping round to
        // point 0. An open curve has no segment there and reuses its last one, so its end is
        // offset squarely.
        const GVector along = (!closed && i == n - 1) ? Between(c->GetPoint(i - 1), p)
                                                      : Between(p, c->GetPoint(i + 1));
        GVector normal;
        double angle = 0.0;
        if (d_ != 0.0) {
            const GVector u = along.Unit();
            normal = GVector(-u.y * d_, u.x * d_);
            angle = std::atan2(normal.y, normal.x);
        }
        const double turn = WrapAngle(angle - anglePrev);
        // The offset side is the inside of the corner when the curve turns toward it: a left turn
        // for d > 0, a right turn for d < 0.
        const bool inner = (d_ < 0.0) == (turn < 0.0);
        GVector crossing;
        IntersectNormalLines(pv.Plus(normalPrev), pv.Plus(normal), normalPrev, normal, crossing);
        const GVector fromCorner = crossing.Minus(pv);
        // This length is |d| / cos(turn / 2). For |d| = 1000 a turn of 90 degrees gives 1414 and
        // keeps the miter; 150 degrees give 3864, beyond the limit of 3000, and get the arc. The
        // change comes at about 141 degrees.
        const double miterLength = std::hypot(fromCorner.x, fromCorner.y);

        GPoint point;
        // A point that does not fit clears fits, which ends the loop over the corners.
        const auto append = [&](const GVector& v, int32_t type) {
            if (!Rounded(v, type, p.flag, point)) {
                fits = false;
                return;
            }
            r->AddPoint(point);
        };
        const bool miter = d_ == 0.0 || (!inner && miterLength <= kMiterLimit * absD) ||
                           (inner && glueMode_ && std::abs(turn) <= std::numbers::pi / 4.0);
        if (miter) {
            append(crossing, p.type);
        } else if (inner) {
            // Both segments keep their full shifted length and so may cross each other; SplitLoops
            // cuts off the loop this leaves.
            append(PlusRounded(p, normalPrev), p.type);
            append(PlusRounded(p, normal), p.type);
        } else {
            // The crossing lies on the bisector of the corner, so its direction, taken at length
            // |d|, gives the middle of an arc of radius |d| around p between the two shifted ends.
            const GVector u = fromCorner.Unit();
            append(PlusRounded(p, normalPrev), p.type);
            append(PlusRounded(p, GVector(u.x * absD, u.y * absD)), kPointArc);
            append(PlusRounded(p, normal), p.type);
        }
        normalPrev = normal;
        anglePrev = angle;
    }
    // The copy is no longer needed and is freed before the loop cutting; direction was read
    // beforehand for that reason.
    c.reset();
    if (!fits) {
        return;  // the offset leaves the coordinate range: no contour for this curve
    }
    SplitLoops(r.release(), direction);
}

void ContourCallback::SplitLoops(GCurve* raw, uint8_t direction) {
    std::unique_ptr<GCurve> r(raw);
    const uint32_t n = r->GetCount();
    if (n < 2) {
        return;
    }
    const int32_t type = r->GetType();
    const bool closed = r->IsClosed();
    std::vector<GPoint> points;
    points.reserve(n);
    for (uint32_t i = 0; i < n; ++i) {
        points.push_back(*r->PointRef(static_cast<int32_t>(i)));
    }
    r.reset();

    auto pieces = std::make_unique<GCurveTree>();
    // The order matters: corners are marked on the points that remain once the collinear ones are
    // gone. The tree takes the piece over.
    const auto finish = [&](GCurve* piece) {
        piece->RemoveCollinearPoints(kCollinearAngle);
        piece->MarkCorners(0.1 * vectorSegment_, !glueMode_);
        piece->Compact();
        pieces->AddCurve(piece, -1);
    };
    // What is cut off comes back as closed loops even when the curve is open; rest is the line
    // without them and keeps the curve's own open or closed state.
    std::vector<GPoint> rest =
        CutLoops(points, closed, blockSkipping, [&](std::vector<GPoint>&& loop) {
            auto* piece = new GCurve(type, true);
            piece->ReservePoints(loop.size());
            for (const GPoint& point : loop) {
                piece->AddPoint(point);
            }
            finish(piece);
        });
    auto* remainder = new GCurve(type, closed);
    remainder->ReservePoints(rest.size());
    for (const GPoint& point : rest) {
        remainder->AddPoint(point);
    }
    finish(remainder);

    // Small pieces go first, so that no clearance test is spent on them. The direction handed on
    // is that of the source curve, not of a piece.
    pieces->RemoveSmallCurves(data_->RejectThreshold);
    EnterContourCallback enter(data_, sourceFinder_.get(), targetLayer_, d_, direction, glueMode_,
                               angleLimit_, minimumSize_);
    pieces->RunThrough(enter, true);
}

// The corners are laid out counter-clockwise, y growing upwards, and reversed for d < 0, so that
// the offset falls on the inner side of the frame for either sign. The caller owns the result.
GCurve* ContourCallback::MakeWeedingFrame(int32_t distance, int32_t bowRadius, int32_t bowDistance,
                                          bool onlySelected) const {
    GRect rect;
    data_->layers.GetOutsideRect(&rect, onlySelected, onlySelected, data_);
    // Stored values are not range-checked: negative lengths count as none.
    const int64_t grow = std::max(distance, 0);
    const int64_t b = std::max(bowRadius, 0);
    const int64_t gapWanted = std::max(bowDistance, 0);
    // Kept in 64 bits, because a grown edge may leave the int32 range; AddFramePoint then reports
    // it and the frame is given up.
    const int64_t left = rect.left - grow;
    const int64_t right = rect.right + grow;
    const int64_t top = rect.top + grow;
    const int64_t bottom = rect.bottom - grow;

    auto frame = std::make_unique<GCurve>(GCurve::kTypeTyped, true);
    bool fits = true;
    if (d_ < 0.0) {
        fits = fits && AddFramePoint(*frame, right, bottom, kPointCorner);
    }
    fits = fits && AddFramePoint(*frame, right, top, kPointCorner);
    fits = fits && AddFramePoint(*frame, left, top, kPointCorner);

    const int64_t f = b / 10;
    const int64_t height = top - bottom;
    const int64_t perBow = 2 * (b + f) + gapWanted;
    // perBow is 0 when radius and distance are both 0, and testing it first keeps it from being a
    // divisor. Passing the height test means height - 2 * b is at least perBow, so count below is
    // at least 1.
    if (perBow <= 0 || height < gapWanted + 4 * b + 2 * f ||
        (height - 2 * b) / perBow > kMostBows) {
        fits = fits && AddFramePoint(*frame, left - b, (top + bottom) / 2, kPointArc);
    } else {
        // The remainder is spread over the gaps, which never get smaller than asked for. With b =
        // 5000, a wanted gap of 100000 and a height of 500000, perBow is 111000, count 4, step
        // 122500 and gap 111500; the loop then makes five calls, as it includes both ends.
        const int64_t count = (height - 2 * b) / perBow;
        const int64_t step = (height - 2 * b) / count;
        const int64_t gap = step - 2 * (b + f);
        WeedingCursor cursor{left, top};
        for (int64_t i = 0; i <= count && fits; ++i) {
            fits = AddWeedingBow(*frame, cursor, b, f, gap, i == 0, i == count);
        }
    }
    fits = fits && AddFramePoint(*frame, left, bottom, kPointCorner);
    if (d_ >= 0.0) {
        fits = fits && AddFramePoint(*frame, right, bottom, kPointCorner);
    }
    if (!fits) {
        return nullptr;
    }
    if (d_ < 0.0) {
        frame->Reverse();
    }
    frame->Compact();
    return frame.release();
}

// Tips that pass IsSpikeTip get a circle, unless MakeThreeQuarterCircle returns null, for which it
// is given the clearance test.
void ContourCallback::AddSpikeCircles(const GCurve& curve) {
    const auto n = static_cast<int32_t>(curve.GetCount());
    Layer* helper = data_->layers.GetAt(helperLayer_);
    for (int32_t i = 0; i < n; ++i) {
        if (!IsSpikeTip(curve, i, kSpikeWidth)) {
            continue;
        }
        const GPoint tip = curve.GetPoint(i);
        // A flat tip is handled once, at its last point.
        for (int32_t steps = 0; steps < n - 1 && curve.GetPoint(i + 1).x == tip.x; ++steps) {
            ++i;
        }
        // The middle between the first and last point of a flat tip, summed in 64 bits: heights
        // 1000 and 1600 give 1300. A pointed tip gives its own y.
        const auto y = static_cast<int32_t>((int64_t{curve.GetPoint(i).y} + int64_t{tip.y}) / 2);
        GCurve* circle =
            MakeThreeQuarterCircle(tip.x, y, tip.flag, kSpikeWidth,
                                   [this](const GIntPoint& p) { return IsClearOfSource(p); });
        if (circle != nullptr) {
            helper->AddCurve(circle);
        }
    }
}

bool ContourCallback::IsSpikeTip(const GCurve& curve, int32_t index, int32_t width) const {
    const auto n = static_cast<int32_t>(curve.GetCount());
    const GPoint tip = curve.GetPoint(index);
    const GPoint before = curve.GetPoint(index - 1);
    const GPoint after = curve.GetPoint(index + 1);
    if (tip.x > before.x || tip.x > after.x) {
        return false;
    }
    // The curve must pass the tip so that the offset side faces smaller x: upwards for d > 0,
    // downwards for d < 0. Neighbours of equal height pass for both.
    if (d_ < 0.0 ? before.y < after.y : before.y > after.y) {
        return false;
    }
    const int64_t strip = int64_t{tip.x} + 2 * int64_t{width};
    // The height of the outline within the strip, over both walks.
    int64_t low = tip.y;
    // Both walks widen the same low and high, so the limit holds for the two flanks together and
    // not for each alone.
    int64_t high = tip.y;
    // Walks from the tip one way round; false when the outline leaves the strip toward
    // smaller x or spreads higher than width inside it.
    const auto staysNarrow = [&](int32_t stepSign) {
        const auto include = [&](int64_t y) {
            low = std::min(low, y);
            high = std::max(high, y);
            return high - low <= width;
        };
        GPoint inside = tip;
        // At most once round; a curve that never leaves the strip and stays low enough counts as
        // narrow.
        for (int32_t s = 1; s <= n - 1; ++s) {
            const GPoint q = curve.GetPoint(index + stepSign * s);
            if (q.x < tip.x) {
                return false;
            }
            if (q.x > strip) {
                // Where the segment from the last point inside crosses the strip's edge.
                const __int128 rise =
                    static_cast<__int128>(strip - inside.x) * (int64_t{q.y} - inside.y);
                // The divisor is positive, as q lies beyond the strip and inside does not. From
                // (3000, 100) to (4640, 500) with the strip's edge at 3820, rise is 820 * 400 and
                // y is 100 + 200 = 300. The outline past the edge has no say.
                const auto y = static_cast<int64_t>(inside.y + rise / (int64_t{q.x} - inside.x));
                return include(y);
            }
            if (!include(q.y)) {
                return false;
            }
            inside = q;
        }
        return true;
    };
    return staysNarrow(-1) && staysNarrow(1);
}

// Before BeginProgress has been given a tree there is no finder, and every position counts as
// clear.
bool ContourCallback::IsClearOfSource(const GIntPoint& position) const {
    return IsClearOfSourceTree(sourceFinder_.get(), d_, step_, position);
}
