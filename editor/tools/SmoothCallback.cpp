/*
 * Copies the selected curves into a target layer, smoothed and, on request, split and with rebuilt
 * corners. SmoothLayers walks the layers in index order with a single SmoothCallback, which
 * carries the progress, the cancel state and the range flag from layer to layer. Layers with a
 * camera tool are walked in collecting mode and only leave the columns that SplitSegments takes
 * into account for the layers after them. For the others, Visit flattens, splits, marks corners
 * and rounds, in that order, on a copy, and the source curve stays as it is.
 */
#include "editor/tools/SmoothCallback.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "common/geometry/GCurve.h"
#include "common/geometry/GCurveTree.h"
#include "common/geometry/GeometryRoutines.h"
#include "common/geometry/Progress.h"
#include "common/geometry/Rounding.h"
#include "common/geometry/VectorizeCallback.h"
#include "common/plotter/Tool.h"
#include "editor/document/CorvaneData.h"
#include "editor/document/Layer.h"
#include "resources/editor/EditorIds.h"

namespace {

// A curve is split into at most this many points (1.6 MB): a break length of 0.1 mm along 10 m
// of outline. Far more would only fill memory and time: every later step walks every point.
constexpr size_t kMostSplitPoints = 100000;

// How far a vector may move when both its coordinates are rounded to whole micrometres.
constexpr double kHalfDiagonalStep = 0.7072;

// The point-only copy never flattens finer than this, whatever tolerance was entered.
constexpr double kFinestSegment = 1.0;

// One correction is enough because the callers pass the difference of two atan2 angles, which is
// at most a full turn. Headings of 3.0 and -3.0 differ by 6.0, which becomes -0.28.
double WrapAngle(double angle) {
    if (angle < -std::numbers::pi) {
        return angle + 2.0 * std::numbers::pi;
    }
    if (angle > std::numbers::pi) {
        return angle - 2.0 * std::numbers::pi;
    }
    return angle;
}

// Converts before subtracting, since the difference of two 32-bit coordinates may not fit into 32
// bits.
GVector Difference(const GPoint& to, const GPoint& from) {
    return {static_cast<double>(to.x) - from.x, static_cast<double>(to.y) - from.y};
}

GVector Scaled(const GVector& v, double factor) {
    return {v.x * factor, v.y * factor};
}

// Returns false and leaves out untouched when a rounded coordinate does not fit. The type is the
// caller's, so arc points are made here too.
bool ToCorner(const GVector& v, int32_t type, GPoint& out) {
    int32_t x = 0;
    int32_t y = 0;
    if (!TryRoundHalfAway(v.x, x) || !TryRoundHalfAway(v.y, y)) {
        return false;
    }
    out = GPoint(x, y, type, 0);
    return true;
}

}  // namespace

SmoothCallback::SmoothCallback(CorvaneData* data, int32_t targetLayer, double tolerance,
                               bool keepVertices, int32_t breakLength, int32_t corner)
    : GRunThroughCallback(false),
      data_(data),
      targetLayer_(targetLayer),
      tolerance_(tolerance),
      keepVertices_(keepVertices),
      breakLength_(std::max(breakLength, 0)),
      corner_(corner) {
    int32_t points = 0;
    selectedCurves_ = data_->layers.GetSelectedCurveCount(true, true, false, data_, &points);
    totalPoints_ = points;
    data_->layers.GetOutsideRect(&selectedRect_, true, true, data_);
    // A single curve gets no progress window and with it no way to cancel, so Visit tests
    // progress_ before using it.
    if (selectedCurves_ > 1) {
        progress_ = std::make_unique<ProgressScope>(editor_ids::kStrOptimizeCurves, 100);
        lastPercentage_ = 0;
        progress_->SetPosition(0);
    }
}

SmoothCallback::~SmoothCallback() = default;

bool SmoothCallback::Visit(GCurveTree* node, int32_t depth) {
    const GCurve* source = node->curve;
    if (cancelled_) {
        return false;
    }
    if (source == nullptr) {
        return true;
    }
    // In this mode nothing is copied and the selection is not asked; only the outlines at the top
    // level count.
    if (collecting_) {
        if (depth > 0) {
            return true;
        }
        const GRect box = source->GetBoundRect();
        // The sum is taken in 64 bits, as two large coordinates could overflow. A box from 1000 to
        // 3001 gives 2000.
        const auto x = static_cast<int32_t>((int64_t{box.left} + box.right) / 2);
        // Inserting at the lower bound keeps the columns sorted and free of duplicates, which the
        // binary search in SplitSegments relies on.
        const auto at = std::lower_bound(markColumns_.begin(), markColumns_.end(), x);
        if (at == markColumns_.end() || *at != x) {
            markColumns_.insert(at, x);
        }
        return true;
    }
    if (!data_->IsCurveSelected(node->id)) {
        return true;
    }
    std::unique_ptr<GCurve> copy;
    // The later steps work on points and straight segments, so other curve types are flattened
    // first.
    if (source->GetType() != GCurve::kTypePolyline) {
        VectorizeCallback vectorize(*source, std::max(tolerance_, kFinestSegment), keepVertices_);
        source->RunThroughSegments(false, vectorize);
        copy.reset(vectorize.TakeResult());
    } else {
        copy.reset(source->Clone());
    }
    if (copy != nullptr) {
        // Segments of length zero go first, as they have no direction for the later steps.
        copy->RemoveDuplicatePoints();
        if (breakLength_ > 0) {
            SplitSegments(*copy);
        }
        copy->MarkCorners(std::max(tolerance_, 0.0), true);
        if (corner_ != 0) {
            RoundCorners(*copy);
        }
        copy->Compact();
        data_->layers.GetAt(targetLayer_)->AddCurve(copy.release());
    }
    ++curvesDone_;
    // Counts the points of the source, not of the copy, because totalPoints_ was taken from the
    // selection before any splitting.
    pointsDone_ += source->GetCount();
    if (totalPoints_ > 0) {
        const auto percentage = static_cast<int32_t>(pointsDone_ * 100 / totalPoints_);
        // The window is updated and asked about cancelling only when the whole percentage changes,
        // not for each curve.
        if (progress_ != nullptr && percentage != lastPercentage_) {
            lastPercentage_ = percentage;
            progress_->SetPosition(percentage);
            cancelled_ = progress_->IsCancelled();
        }
    }
    return !cancelled_;
}

void SmoothCallback::SplitSegments(GCurve& curve) {
    const auto count = static_cast<int32_t>(curve.GetCount());
    if (count < 2) {
        return;
    }
    const std::vector<int32_t>& columns = markColumns_;
    const auto columnCount = static_cast<int32_t>(columns.size());
    const double longest = breakLength_;
    const bool breaking = breakLength_ > 0;
    // The curve is built anew, segment by segment: inserting into it point by point would
    // move its tail once per split.
    std::vector<GPoint> out;
    out.reserve(static_cast<size_t>(count));
    GPoint a = curve.GetPoint(0);
    out.push_back(a);
    // Starts as the number of columns to the left of the first point: with columns at 100 and 500
    // and a.x at 300 it is 1.
    auto idx = static_cast<int32_t>(std::lower_bound(columns.begin(), columns.end(), a.x) -
                                    columns.begin());
    const int32_t segments = curve.IsClosed() ? count : count - 1;
    for (int32_t s = 0; s < segments; ++s) {
        const GPoint p = curve.GetPoint(s + 1);
        // Every split passes a column or a piece along the segment; the guard keeps a rounding
        // quirk from cutting one segment without end, and a tiny break length on a long
        // segment from filling memory. A piece rounded to whole micrometres may be shorter
        // than the break length by up to half a diagonal step, but never shorter than 1.
        const double segmentLength = std::hypot(Difference(p, a).x, Difference(p, a).y);
        // For a break length of 1000 this is 999.29, so a segment of 10,000 allows 10 splits for
        // its length. With two columns, 8 more are added.
        const double shortestPiece = std::max(1.0, longest - kHalfDiagonalStep);
        int64_t splitsLeft =
            2 * int64_t{columnCount} + 4 +
            (breaking ? static_cast<int64_t>(std::min(segmentLength / shortestPiece, 1e7)) : 0);
        while (splitsLeft-- > 0 && out.size() < kMostSplitPoints) {
            // Measured anew from the last split to the segment's true end, so the rounding of the
            // pieces does not add up.
            GVector v = Difference(p, a);
            const double length = std::hypot(v.x, v.y);
            const bool isLong = breaking && length > longest;
            if (isLong) {
                const GVector piece = Scaled(v, longest / length);
                // Rounded here so that the tests below see the point that will really be stored.
                v = GVector(RoundHalfAwayWhole(piece.x), RoundHalfAwayWhole(piece.y));
            }
            const double pieceLength = std::hypot(v.x, v.y);
            GVector end(a.x + v.x, a.y + v.y);
            if (idx > 0 && end.x < columns[idx - 1] && pieceLength > 0.0) {
                v = Scaled(v, (static_cast<double>(a.x) - columns[idx - 1]) / pieceLength);
                end = GVector(a.x + RoundHalfAwayWhole(v.x), a.y + RoundHalfAwayWhole(v.y));
                --idx;
            } else if (idx < columnCount && end.x > columns[idx] && pieceLength > 0.0) {
                v = Scaled(v, (static_cast<double>(columns[idx]) - a.x) / pieceLength);
                end = GVector(a.x + RoundHalfAwayWhole(v.x), a.y + RoundHalfAwayWhole(v.y));
                ++idx;
            } else if (!isLong) {
                break;
            }
            GPoint split;
            // The split does not fit the coordinates: the rest of this segment stays uncut, and
            // the flag makes SmoothLayers return false.
            if (!ToCorner(end, kPointCorner, split)) {
                leftRange_ = true;
                break;
            }
            out.push_back(split);
            a = split;
        }
        // The closing segment ends at the first point, which is already in the list.
        if (s + 1 < count) {
            out.push_back(p);
        }
        a = p;
    }
    // Without a split, open and closed curves alike give exactly count points: the first one and
    // count - 1 segment ends.
    if (out.size() == static_cast<size_t>(count)) {
        return;  // nothing was split
    }
    // Emptied from the end, so no deletion has to move the points behind it.
    while (curve.GetCount() > 0) {
        curve.DeletePoint(-1);
    }
    curve.ReservePoints(out.size());
    for (const GPoint& point : out) {
        curve.AddPoint(point);
    }
}

// Moves k on to the next segment that is longer than twice the radius and has corner points at
// both ends, and adds up the length passed over. With a radius of 500 and segments of 300, 200 and
// 2000, k moves on by 2 and length is 500. Returns false when no such segment is left.
bool SmoothCallback::NextLongSegment(const GCurve& curve, int32_t& k, double& angle,
                                     double& length) const {
    const auto count = static_cast<int32_t>(curve.GetCount());
    // Fixed on entry, so a closed curve is searched for less than one lap. There k may run past
    // the point count; GetPoint then wraps round.
    const int64_t limit = curve.IsClosed() ? int64_t{k} + count - 1 : int64_t{count} - 1;
    const double twoR = 2.0 * std::abs(static_cast<double>(corner_));
    length = 0.0;
    angle = 0.0;
    while (k < limit) {
        const GPoint a = curve.GetPoint(k);
        const GPoint b = curve.GetPoint(k + 1);
        const GVector v = Difference(b, a);
        const double segment = std::hypot(v.x, v.y);
        if (a.type == kPointCorner && b.type == kPointCorner && segment > twoR) {
            angle = std::atan2(v.y, v.x);
            return true;
        }
        length += segment;
        ++k;
    }
    return false;
}

void SmoothCallback::RoundCorners(GCurve& curve) {
    const double radius = std::abs(static_cast<double>(corner_));
    if (curve.IsClosed() && curve.GetCount() > 1) {
        const GVector closing = Difference(curve.GetPoint(-1), curve.GetPoint(0));
        // A last point on top of the first would put a tiny segment into the corner at the start.
        if (std::hypot(closing.x, closing.y) < GCurve::kNearDistance) {
            curve.DeletePoint(-1);
        }
    }
    if (curve.GetCount() < 3) {
        return;
    }
    int32_t k = 0;
    double angle = 0.0;
    double skipped = 0.0;
    if (!NextLongSegment(curve, k, angle, skipped)) {
        return;
    }
    // From here on i is the long segment that leads into a corner and k the one that leads out of
    // it; everything between them belongs to the corner.
    int32_t i = k;
    while (i < static_cast<int32_t>(curve.GetCount())) {
        const double incoming = angle;
        k = i + 1;
        if (!NextLongSegment(curve, k, angle, skipped)) {
            return;
        }
        const double turn = std::abs(WrapAngle(angle - incoming));
        // Turns from 30 to 150 degrees are rebuilt, provided the short stretch between the two
        // long segments is at most three radii: 1500 for a radius of 500. Flatter and sharper
        // turns stay as they are.
        if (skipped <= 3.0 * radius && turn >= std::numbers::pi / 6.0 &&
            turn <= 5.0 * std::numbers::pi / 6.0) {
            // The outgoing segment was found past the end, so this corner spans the start point.
            // It must be worked out before ReplaceCorner changes the point count.
            const bool lastCorner = k >= static_cast<int32_t>(curve.GetCount());
            ReplaceCorner(curve, i + 1, k);
            if (lastCorner) {
                return;
            }
            // A round corner puts in three points, a sharp one a single point. Either way i stops
            // just before the outgoing segment, which is then measured again at its new length;
            // its heading has hardly changed, so the corner is not rebuilt twice.
            i = IsRound() ? i + 2 : i;
        } else {
            i = k;
        }
    }
}

// Replaces the points first to last, both included, by the crossing of the two long segments or by
// the three points of an arc. The indices may run past the end of a closed curve.
void SmoothCallback::ReplaceCorner(GCurve& curve, int32_t first, int32_t last) {
    const GPoint before = curve.GetPoint(first - 1);
    const GPoint regionStart = curve.GetPoint(first);
    const GPoint outStart = curve.GetPoint(last);
    const GPoint outEnd = curve.GetPoint(last + 1);
    const GVector u1 = Difference(regionStart, before);
    const GVector u2 = Difference(outEnd, outStart);
    const GVector beforeV(before.x, before.y);
    const GVector outStartV(outStart.x, outStart.y);

    // Work out the new points before anything changes.
    std::vector<GPoint> replacement;
    bool fits = true;
    if (!IsRound()) {
        GVector crossing;
        // Each line is given by a point on it and its normal, the segment turned by 90 degrees. A
        // segment along y = 0 and one along x = 1000 cross at (1000, 0).
        if (IntersectNormalLines(beforeV, outStartV, GVector(-u1.y, u1.x), GVector(-u2.y, u2.x),
                                 crossing)) {
            GPoint x;
            fits = ToCorner(crossing, kPointCorner, x);
            replacement.push_back(x);
        }
    } else {
        const double radius = std::abs(static_cast<double>(corner_));
        const double turn = WrapAngle(std::atan2(u2.y, u2.x) - std::atan2(u1.y, u1.x));
        GVector e1 = Scaled(u1.Unit(), radius);
        GVector e2 = Scaled(u2.Unit(), radius);
        GVector w = Scaled(e1.Plus(e2).Unit(), radius);
        // For a right turn the vectors are reversed, so that the normals made from them point to
        // the inner side of the corner, where the centre lies.
        if (turn < 0.0) {
            e1 = Scaled(e1, -1.0);
            e2 = Scaled(e2, -1.0);
            w = Scaled(w, -1.0);
        }
        const GVector g1(-e1.y, e1.x);
        const GVector g2(-e2.y, e2.x);
        const GVector gm(-w.y, w.x);
        GVector centre;
        // The centre lies one radius inside both lines. Coming along y = 0 to the right and
        // leaving upwards on x = 1000 with a radius of 200, it is (800, 200); the arc starts at
        // (800, 0), passes (941, 59) and ends at (1000, 200).
        if (IntersectNormalLines(beforeV.Plus(g1), outStartV.Plus(g2), g1, g2, centre)) {
            GPoint p;
            fits = fits && ToCorner(centre.Minus(g1), kPointCorner, p);
            replacement.push_back(p);
            fits = fits && ToCorner(centre.Minus(gm), kPointArc, p);
            replacement.push_back(p);
            fits = fits && ToCorner(centre.Minus(g2), kPointCorner, p);
            replacement.push_back(p);
        }
    }
    if (!fits) {
        leftRange_ = true;
        return;  // the corner stays as it was
    }

    // Delete first ... last, wrapping round the end of a closed curve; at least one point
    // stays.
    int64_t remove = int64_t{last} - first + 1;
    remove = std::min<int64_t>(remove, int64_t{curve.GetCount()} - 1);
    int32_t at = first;
    for (int64_t n = 0; n < remove; ++n) {
        // Deleting at the same index pulls the next point into place. Once the end is reached, the
        // rest of the range lies at the front: with 6 points and a range of 5 to 7, the points 5,
        // 0 and 1 go.
        if (at < static_cast<int32_t>(curve.GetCount())) {
            curve.DeletePoint(at);
        } else {
            curve.DeletePoint(0);
        }
    }
    // The range reached the end of the curve, so the new points are appended there.
    if (at >= static_cast<int32_t>(curve.GetCount())) {
        for (const GPoint& p : replacement) {
            curve.AddPoint(p);
        }
        return;
    }
    for (const GPoint& p : replacement) {
        curve.InsertPoint(p, at++);
    }
}

// Returns false when a new point did not fit the coordinate range and a split or corner was
// therefore left out. With newLayer false the results go back into the layers they came from, by
// way of a temporary layer.
bool SmoothLayers(CorvaneData& data, double tolerance, int32_t breakLength, bool newLayer,
                  std::string layerName, int32_t corner, bool* cancelled) {
    if (!newLayer) {
        layerName = "$$$$TempSmooth####";
    }
    Layers& layers = data.layers;
    const int32_t target = layers.AddUniqueLayer(layerName, nullptr, nullptr, nullptr);
    const int32_t layerCount = layers.GetSize();
    // When no layer is selected, all layers take part.
    const bool anySelected = layers.GetSelectedLayerCount() > 0;
    const int32_t breaking = std::max(breakLength, 0);
    bool leftRange = false;
    {
        // Lives in its own block, so that its progress window is gone before the temporary layer
        // is removed.
        SmoothCallback smooth(&data, target, tolerance, false, breaking, corner);
        bool settingsTaken = false;
        for (int32_t i = 0; i < layerCount; ++i) {
            // The target holds the results; walking it would process them again.
            if (i == target) {
                continue;
            }
            Layer* layer = layers.GetAt(i);
            const Tool* tool = layer->FindTool(&data);
            if (tool != nullptr && tool->IsCameraTool()) {
                // The marks only matter for splitting, so without a break length the layer is
                // passed over.
                if (breaking == 0) {
                    continue;
                }
                // Each camera layer replaces the columns of the one before, so a layer is split by
                // the marks of the nearest camera layer ahead of it.
                smooth.ClearMarkColumns();
                smooth.SetCollecting(true);
                if (layer->CurveTree != nullptr) {
                    layer->CurveTree->RunThrough(smooth, true);
                }
                smooth.SetCollecting(false);
                continue;
            }
            if (anySelected && layer->Selected == 0) {
                continue;
            }
            if (layer->CurveTree != nullptr) {
                layer->CurveTree->RunThrough(smooth, true);
            }
            if (newLayer) {
                // The new layer takes its settings from the first layer that has contributed a
                // curve, and only once.
                if (!settingsTaken && smooth.GetCurvesDone() > 0) {
                    layers.GetAt(target)->CopyFrom(*layer, false);
                    settingsTaken = true;
                }
            } else {
                // The order matters: the originals leave layer i first, then the results are
                // selected in the target and moved into their place. That also clears the target
                // for the next layer.
                layers.MoveToLayer(i, -1, &data);
                data.SelectLayerCurves(target, false);
                layers.MoveToLayer(target, i, &data);
            }
        }
        leftRange = smooth.LeftCoordinateRange();
        if (cancelled != nullptr) {
            *cancelled = smooth.Cancelled();
        }
    }
    // Done after the loop, because removing a layer earlier could shift the indices it runs over.
    if (!newLayer) {
        layers.RemoveAt(target);
    }
    return !leftRange;
}
