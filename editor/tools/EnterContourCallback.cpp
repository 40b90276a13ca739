/*
 * Sorts the pieces of an offset curve one tree node at a time. Visit takes each node out of its
 * tree and either deletes it, files it in the target layer or, in glue mode, hands it to
 * MakeGlueLine. That method walks the segments and feeds samples to AddGluePoint, which grows
 * line_ while samples are good and ends it through FinishGlueLine at the first bad one.
 * IsClearSample notes what each search cost, and SampleSpacing uses that cost to space the samples
 * of the next segment.
 */
#include "editor/tools/EnterContourCallback.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "common/geometry/GCurve.h"
#include "common/geometry/GCurveTree.h"
#include "common/geometry/GRect.h"
#include "common/geometry/Rounding.h"
#include "editor/document/CorvaneData.h"
#include "editor/document/Layer.h"
#include "editor/tools/ContourCallback.h"
#include "editor/tools/SourceCurveFinder.h"

namespace {

// Samples along one segment at most: a glue distance of a few micrometres beside segments
// hundreds of metres long would otherwise take billions of samples, each a search over the
// source curves, and the command would not end. Below this (a segment shorter than 50,000
// times twice the step: 114 m at the default glue distance) the samples lie the step apart.
constexpr double kMostSamplesPerSegment = 50000.0;

}  // namespace

// The sign of d only picks the glue heading; the step uses its size. In glue mode a d of -1000
// gives a step of 900, samples 1800 apart and a heading straight up.
EnterContourCallback::EnterContourCallback(CorvaneData* data, const SourceCurveFinder* sourceFinder,
                                           int32_t targetLayer, double d, uint8_t direction,
                                           bool glueMode, double angleLimit, int32_t minimumSize)
    : GRunThroughCallback(false),
      data_(data),
      sourceFinder_(sourceFinder),
      targetLayer_(targetLayer),
      direction_(direction),
      glueMode_(glueMode),
      d_(d),
      step_(std::abs(d) * (glueMode ? 0.9 : 0.8)),
      glueAngle_(d >= 0.0 ? -std::numbers::pi / 2.0 : std::numbers::pi / 2.0),
      angleLimit_(angleLimit),
      minimumSize_(minimumSize) {}

EnterContourCallback::~EnterContourCallback() = default;

bool EnterContourCallback::IsLargeEnough(const GCurve& piece, int32_t minimumSize) {
    const auto n = static_cast<int32_t>(piece.GetCount());
    double width = 0.0;
    double height = 0.0;
    if (n >= 2 && n <= 4) {
        // The box aligned with the longest edge (the first of equal ones).
        double longest = -1.0;
        double angle = 0.0;
        for (int32_t i = 0; i < n; ++i) {
            // For i = 0 the index -1 means the last point, so the closing edge is measured too.
            const GPoint a = piece.GetPoint(i - 1);
            const GPoint b = piece.GetPoint(i);
            const double dx = static_cast<double>(b.x) - a.x;
            const double dy = static_cast<double>(b.y) - a.y;
            const double length = std::hypot(dx, dy);
            if (length > longest) {
                longest = length;
                angle = std::atan2(dy, dx);
            }
        }
        // Turning by the negative angle lays the longest edge along the x axis, so the extremes
        // below are the sides of the aligned box.
        const double cosine = std::cos(-angle);
        const double sine = std::sin(-angle);
        double minX = std::numeric_limits<double>::max();
        double maxX = std::numeric_limits<double>::lowest();
        double minY = minX;
        double maxY = maxX;
        for (int32_t i = 0; i < n; ++i) {
            const GPoint p = piece.GetPoint(i);
            const double x = p.x * cosine - p.y * sine;
            const double y = p.x * sine + p.y * cosine;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
        width = maxX - minX;
        height = maxY - minY;
    } else {
        const GRect box = piece.GetBoundRect();
        width = static_cast<double>(box.right) - box.left;
        height = static_cast<double>(box.top) - box.bottom;
    }
    const double size = minimumSize;
    // The area decides, not the single sides: with a minimum of 2000, a box of 1000 by 5000
    // passes, as 5,000,000 is at least 4,000,000. Doubles keep the products from overflowing.
    return width * height >= size * size;
}

bool EnterContourCallback::Visit(GCurveTree* node, int32_t depth) {
    // The node must leave the tree before owned takes it, because the early returns below delete
    // it.
    node->Unlink();
    std::unique_ptr<GCurveTree> owned(node);
    const GCurve* piece = node->curve;
    if (piece == nullptr) {
        return true;
    }
    // The order of the tests matters: the direction is read only after UpdateCache has succeeded
    // for the orientation.
    const bool accepted =
        !piece->IsClosed() ||
        (depth == 0 && piece->UpdateCache(GCurve::kCacheOrientation) &&
         piece->GetDirection() == direction_ && IsLargeEnough(*piece, minimumSize_));
    if (!accepted) {
        return true;
    }
    if (glueMode_) {
        MakeGlueLine(owned.release());
    } else {
        data_->layers.GetAt(targetLayer_)->AddCurveTree(owned.release());
    }
    return true;
}

bool EnterContourCallback::IsClearOfSource(const GIntPoint& position) const {
    return IsClearOfSourceTree(sourceFinder_, d_, step_, position);
}

// The difference of the angles is not wrapped. Up to a limit of pi / 2 that makes no difference,
// since headings so near to straight up or down stay clear of the jump at pi. With d >= 0 and a
// limit of 0.5, a heading of -1.3 is 0.27 off and passes.
bool EnterContourCallback::IsGlueDirection(const GCurve& curve, int32_t index) const {
    const GPoint a = curve.GetPoint(index);
    const GPoint b = curve.GetPoint(index + 1);
    const double heading =
        std::atan2(static_cast<double>(b.y) - a.y, static_cast<double>(b.x) - a.x);
    return std::abs(heading - glueAngle_) < angleLimit_;
}

// The piece serves only as a path to sample: it is deleted with its node on return, and the glue
// lines are new curves.
void EnterContourCallback::MakeGlueLine(GCurveTree* node) {
    std::unique_ptr<GCurveTree> owned(node);
    GCurve* piece = node->curve;
    const double spacing = 2.0 * step_;
    // Without a glue distance every sample would lie on its own source outline.
    if (piece == nullptr || !(spacing > 0.0)) {
        return;
    }
    if (piece->IsClosed()) {
        const auto n = static_cast<int32_t>(piece->GetCount());
        int32_t first = 0;
        // Looks for a segment that makes no glue and opens the piece at its end, so that a glue
        // run across the old start point stays in one line. If segment 2 is the first such one,
        // the piece now starts at point 3.
        while (first < n && IsGlueDirection(*piece, first)) {
            ++first;
        }
        piece->SetStartPoint(static_cast<int32_t>(piece->Wrap(int64_t{first} + 1)));
        piece->SetClosed(false);
    }
    const auto n = static_cast<int32_t>(piece->GetCount());
    for (int32_t i = 0; i + 1 < n; ++i) {
        GIntPoint p = piece->GetPoint(i);
        const GIntPoint q = piece->GetPoint(i + 1);
        const bool ok = IsGlueDirection(*piece, i);
        // On a segment with the wrong heading this call ends the line in progress; otherwise it
        // starts or extends one at the vertex.
        AddGluePoint(p.x, p.y, ok, false);
        if (!ok) {
            continue;
        }
        const GVector v(static_cast<double>(q.x) - p.x, static_cast<double>(q.y) - p.y);
        double length = std::hypot(v.x, v.y);
        if (length > spacing) {
            // The larger of the two spacings wins, so neither the search budget nor the sample
            // limit is exceeded by a long segment.
            const double along =
                std::max(SampleSpacing(length, spacing), length / kMostSamplesPerSegment);
            const GVector stepVector(v.x * along / length, v.y * along / length);
            // Stops once no more than one spacing is left, as the end point is added separately. A
            // length of 5000 at a spacing of 1800 gives samples at 1800 and 3600, then the end
            // point.
            do {
                p = GIntPoint(RoundHalfAway(p.x + stepVector.x), RoundHalfAway(p.y + stepVector.y));
                length -= along;
                AddGluePoint(p.x, p.y, ok, true);
            } while (length > along);
        }
        AddGluePoint(q.x, q.y, ok, false);
    }
    // A bad sample on purpose: it finishes a line that reaches the end of the piece. Its
    // coordinates are not used.
    AddGluePoint(0, 0, false, false);
}

double EnterContourCallback::SampleSpacing(double length, double spacing) const {
    if (sourceFinder_ == nullptr) {
        return spacing;
    }
    if (sourceFinder_->WorkLeft() == 0) {
        return length;  // nothing more is checked: no sample would be clear
    }
    // No cost has been measured yet, and the division below needs a divisor other than zero.
    if (lastTestWork_ == 0) {
        return spacing;
    }
    // The samples the work left affords at what the last test took, spread over the segment.
    const double affordable = static_cast<double>(sourceFinder_->WorkLeft() / lastTestWork_);
    // With 1000 units of work left and 300 for the last test, 3 samples are affordable. At a
    // spacing of 1800 they reach 5400, so a segment of 9000 is sampled every 3000 instead.
    if (length <= spacing * affordable) {
        return spacing;
    }
    return affordable >= 1.0 ? length / affordable : length;
}

bool EnterContourCallback::IsClearSample(const GIntPoint& position) {
    if (sourceFinder_ == nullptr) {
        return true;
    }
    // Work() is a running total, so the cost of this one test is the difference before and after
    // it.
    const uint64_t before = sourceFinder_->Work();
    const bool clear = IsClearOfSource(position);
    lastTestWork_ = sourceFinder_->Work() - before;
    return clear;
}

void EnterContourCallback::AddGluePoint(int32_t x, int32_t y, bool ok, bool middle) {
    const GIntPoint position(x, y);
    // The heading is tested first, so no search is spent on a sample that cannot be used anyway.
    if (ok && IsClearSample(position)) {
        if (line_ == nullptr) {
            line_ = std::make_unique<GCurve>(GCurve::kTypePolyline, false);
            hasPending_ = false;
            AddLinePoint(position);
        } else if (middle) {
            // Samples inside a straight segment are only remembered, each replacing the one
            // before, so the line does not fill up with points between its corners.
            pending_ = position;
            hasPending_ = true;
        } else {
            // The segment's end point lies beyond the remembered sample and makes it superfluous.
            hasPending_ = false;
            AddLinePoint(position);
        }
        return;
    }
    if (line_ != nullptr) {
        FinishGlueLine();
    }
}

void EnterContourCallback::AddLinePoint(const GIntPoint& position) {
    line_->AddPoint(GPoint(position, kPointCorner, 0));
    // What a glue line makes earns the searches that check it.
    if (sourceFinder_ != nullptr) {
        sourceFinder_->AllowWork(1);
    }
}

// Needs a line in progress; AddGluePoint checks that before the call.
void EnterContourCallback::FinishGlueLine() {
    // The line broke off inside a segment, so the last clear sample becomes its end.
    if (hasPending_) {
        AddLinePoint(pending_);
        hasPending_ = false;
    }
    // Moving the line out leaves line_ null, so the next clear sample starts a new one, and a line
    // rejected below is deleted on return.
    std::unique_ptr<GCurve> line = std::move(line_);
    if (line->GetCount() <= 1) {
        return;
    }
    const GRect box = line->GetBoundRect();
    const int64_t width = int64_t{box.right} - box.left;
    const int64_t height = int64_t{box.top} - box.bottom;
    // Only a line that is short both ways is dropped: with a minimum of 1000, one that is 500 wide
    // and 3000 high stays.
    if (width < minimumSize_ && height < minimumSize_) {
        return;
    }
    const GPoint first = line->GetPoint(0);
    const GPoint last = line->GetPoint(-1);
    // The ends meet, so the last point would repeat the first; it goes and the line is closed
    // instead.
    if (std::hypot(static_cast<double>(last.x) - first.x, static_cast<double>(last.y) - first.y) <
        GCurve::kNearDistance) {
        line->DeletePoint(-1);
        line->SetClosed(true);
    }
    line->Compact();
    data_->layers.GetAt(targetLayer_)->AddCurve(line.release());
}
