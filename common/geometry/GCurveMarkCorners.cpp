// Corner classification: runs of unclassified points (type 0) become corners, straight runs
// shrink to their end points and circular runs, when asked, to three-point arcs.
#include <cmath>
#include <numbers>
#include <vector>

#include "common/geometry/GCurve.h"
#include "common/geometry/GCurveMath.h"
#include "common/geometry/GeometryRoutines.h"

using namespace curvemath;

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2.0 * kPi;

// The outline turns at a point when its direction changes by more than 5 degrees there.
constexpr double kTurnLimit = kPi / 36.0;

struct RunPiece {
    int32_t first;  // first point to classify; first - 1 is the left anchor
    int32_t end;    // the right anchor, one behind the last point to classify
};

// One piece of a run being classified. Points to delete are only marked (by storage index)
// and taken out when the whole run is done: the pieces still waiting all lie to the left of
// the ones done, so their indices stay as they were either way.
class RunClassifier {
public:
    RunClassifier(GCurve& curve, double tolerance, bool findArcs)
        : curve_(curve), tolerance_(tolerance), findArcs_(findArcs) {}

    // Classifies the piece, or splits it: then left and right are the two halves, the right
    // one to be done first. True on a split.
    bool Classify(RunPiece piece, RunPiece& left, RunPiece& right);

    const std::vector<uint8_t>& Marked() const { return marked_; }

private:
    const GPoint& At(int32_t index) const { return *curve_.PointRef(index); }

    // An unclassified point becomes a corner. A point that already has a type keeps it: an
    // anchor may be an arc middle point or a Bezier control of the outline next to the run.
    void MakeCorner(int32_t index) {
        GPoint& point = *curve_.PointRef(index);
        if (point.type == kPointUnclassified) {
            point.type = kPointCorner;
        }
    }

    void MarkDeleted(int32_t first, int32_t count) {
        if (count <= 0) {
            return;
        }
        if (marked_.empty()) {
            marked_.assign(curve_.GetCount(), 0);
        }
        for (int32_t k = first; k < first + count; ++k) {
            marked_[curve_.Wrap(k)] = 1;
        }
    }

    bool IsStraight(int32_t s, int32_t e) const;
    bool IsArc(int32_t s, int32_t e, int32_t mid) const;

    GCurve& curve_;
    const double tolerance_;
    const bool findArcs_;
    std::vector<uint8_t> marked_;
};

double DirectionOf(const GPoint& from, const GPoint& to) {
    return Angle(Difference(to, from));
}

// An angle in [0, 2*pi).
double FullTurnAngle(const GVector& v) {
    const double angle = Angle(v);
    return angle < 0.0 ? angle + kTwoPi : angle;
}

bool RunClassifier::Classify(RunPiece piece, RunPiece& left, RunPiece& right) {
    int32_t s = piece.first;
    const int32_t e = piece.end;

    // Where the outline turns at a point, that point is a corner and anchors the pieces on
    // either side of it.
    double previousDirection = DirectionOf(At(s - 1), At(s));
    for (int32_t i = s + 1; i < e; ++i) {
        const double direction = DirectionOf(At(i - 1), At(i));
        double turn = previousDirection - direction;
        if (turn < -kPi) {
            turn += kTwoPi;
        } else if (turn > kPi) {
            turn -= kTwoPi;
        }
        if (std::fabs(turn) > kTurnLimit) {
            const int32_t turnPoint = i - 1;
            if (i > s + 2) {
                right = {i, e};
                left = {s, turnPoint};
                return true;
            }
            // Too few points before the turn to be worth a piece of their own.
            for (int32_t k = s - 1; k <= turnPoint; ++k) {
                MakeCorner(k);
            }
            s = i;
        }
        previousDirection = direction;
    }

    if (e - s < 3) {
        for (int32_t k = s; k <= e; ++k) {
            MakeCorner(k);
        }
        return false;
    }
    if (IsStraight(s, e)) {
        MakeCorner(s - 1);
        MakeCorner(e);
        MarkDeleted(s, e - s);
        return false;
    }
    const int32_t mid = (s + e) / 2;
    if (findArcs_ && IsArc(s, e, mid)) {
        MakeCorner(s - 1);
        curve_.PointRef(mid)->type = kPointArc;
        MakeCorner(e);
        MarkDeleted(s, mid - s);
        MarkDeleted(mid + 1, e - mid - 1);
        return false;
    }
    right = {mid + 1, e};
    left = {s, mid};
    return true;
}

// Every point of the run lies within the tolerance of the line from the left anchor towards
// the right one, at its own distance from the left anchor.
bool RunClassifier::IsStraight(int32_t s, int32_t e) const {
    const GPoint& a = At(s - 1);
    const GVector u = Difference(At(e), a).Unit();
    for (int32_t i = s; i < e; ++i) {
        const GVector offset = Difference(At(i), a);
        const GVector onLine = Scaled(u, Length(offset));
        if (Length(offset.Minus(onLine)) >= tolerance_) {
            return false;
        }
    }
    return true;
}

// The run follows the circle through the two anchors and its middle point, in the circle's
// direction and without going back, and so do the midpoints of its chords.
bool RunClassifier::IsArc(int32_t s, int32_t e, int32_t mid) const {
    const GPoint& a = At(s - 1);
    const GPoint& b = At(e);
    GVector centre;
    bool ccw = false;
    if (!CircleCentreThroughThreePoints(ToVector(a), ToVector(At(mid)), ToVector(b), centre, ccw)) {
        return false;
    }
    // The centre of a nearly straight run lies far beyond the int32 range: it stays a vector.
    const GVector roundedCentre = RoundedWhole(centre);
    const double radius = Length(roundedCentre.Minus(ToVector(a)));
    double previousAngle = FullTurnAngle(ToVector(a).Minus(roundedCentre));
    for (int32_t i = s; i < e; ++i) {
        const GVector r = ToVector(At(i)).Minus(roundedCentre);
        const double angle = FullTurnAngle(r);
        const bool onCircle = std::fabs(Length(r) - radius) < tolerance_;
        const bool onward = ccw ? angle > previousAngle : angle < previousAngle;
        if (!onCircle || !onward) {
            return false;
        }
        previousAngle = angle;
    }
    for (int32_t j = s; j <= e; ++j) {
        const GVector p = ToVector(At(j - 1));
        const GVector q = ToVector(At(j));
        const GVector middle((p.x + q.x) / 2.0, (p.y + q.y) / 2.0);
        if (!(std::fabs(Length(middle.Minus(centre)) - radius) < tolerance_)) {
            return false;
        }
    }
    return true;
}

}  // namespace

void GCurve::MarkCorners(double tolerance, bool findArcs) {
    if (points_.empty()) {
        return;
    }
    const bool closed = IsClosed();
    if (GetCount() < 3) {
        points_[Wrap(0)].type = kPointCorner;
        points_[Wrap(1)].type = kPointCorner;
        InvalidateCache();
        return;
    }
    auto runEnd = [&] { return static_cast<int32_t>(closed ? GetCount() : GetCount() - 1); };
    int32_t s = 0;
    if (!closed) {
        if (points_.front().type == kPointUnclassified) {
            points_.front().type = kPointCorner;
        }
        s = 1;
    }
    int32_t end = runEnd();
    while (s < end) {
        while (s < end && PointType(s) != kPointUnclassified) {
            ++s;
        }
        if (s == end) {
            if (!closed && PointType(s) == kPointUnclassified) {
                PointRef(s)->type = kPointCorner;
            }
            break;
        }
        int32_t e = s + 1;
        while (e < end && PointType(e) == kPointUnclassified) {
            ++e;
        }
        // A closed curve of unclassified points only: point 0 anchors the run on both sides.
        if (s == 0 && e == end) {
            s = 1;
        }
        ClassifyRun(s, e, tolerance, findArcs);
        // Points may have gone; s stays, and the next round skips what is classified now.
        end = runEnd();
    }
    InvalidateCache();
}

void GCurve::ClassifyRun(int32_t first, int32_t end, double tolerance, bool findArcs) {
    if (points_.empty()) {
        return;
    }
    // The pieces wait on a stack rather than in nested calls, so a long outline with many
    // turns cannot exhaust the call stack. The right piece of a split is done first, as the
    // left piece's indices must not move before it is done.
    RunClassifier classifier(*this, tolerance, findArcs);
    std::vector<RunPiece> pending{{first, end}};
    while (!pending.empty()) {
        const RunPiece piece = pending.back();
        pending.pop_back();
        RunPiece left{};
        RunPiece right{};
        if (classifier.Classify(piece, left, right)) {
            pending.push_back(left);
            pending.push_back(right);
        }
    }
    if (!classifier.Marked().empty()) {
        EraseMarkedPoints(classifier.Marked());
    }
    InvalidateCache();
}

void GCurve::EraseMarkedPoints(const std::vector<uint8_t>& marked) {
    size_t kept = 0;
    uint32_t removed = 0;
    for (size_t k = 0; k < points_.size(); ++k) {
        if (k < marked.size() && marked[k] != 0) {
            ++removed;
            continue;
        }
        points_[kept++] = points_[k];
    }
    points_.resize(kept);
    // The capacity steps of as many single deletions.
    uint32_t count = static_cast<uint32_t>(kept) + removed;
    for (uint32_t k = 0; k < removed; ++k) {
        --count;
        if (capacity_ > count + kShrinkSlack) {
            capacity_ = count;
        }
    }
    if (points_.capacity() > 2 * points_.size() + kShrinkSlack) {
        points_.shrink_to_fit();
    }
    InvalidateCache();
}
