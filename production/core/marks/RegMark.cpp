#include "production/core/marks/RegMark.h"

#include <cmath>
#include <utility>

#include "common/geometry/Rounding.h"

namespace {

GVector AsVector(GIntPoint p) {
    return GVector(p.x, p.y);
}

GVector Scaled(const GVector& v, double factor) {
    return GVector(v.x * factor, v.y * factor);
}

GVector Perpendicular(const GVector& v) {
    return GVector(-v.y, v.x);
}

struct Pair {
    GVector nominal;
    GVector found;
};

// Solves d = beta * q + alpha * t for the three pairs and maps p; false when the pairs fix
// no plane (the solution would divide by zero).
bool MapByThreePairs(GVector& p, Pair first, Pair second, Pair third) {
    const GVector step = second.nominal.Minus(first.nominal);
    const GVector foundStep = second.found.Minus(first.found);
    // The formula divides by both coordinates of t: a third nominal place level with the first
    // is shifted along the first two by whole steps, which keeps the map. Two steps make any
    // such place good unless the three lie on one line.
    for (int32_t steps = 0;
         third.nominal.x == first.nominal.x || third.nominal.y == first.nominal.y; ++steps) {
        if (steps == 2) {
            return false;
        }
        third.nominal.AddInPlace(step);
        third.found.AddInPlace(foundStep);
    }
    const auto squared = [](const GVector& a, const GVector& b) {
        return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
    };
    if (squared(third.nominal, p) < squared(first.nominal, p)) {
        std::swap(first, third);
    }
    const GVector q = second.nominal.Minus(first.nominal);
    const GVector t = third.nominal.Minus(first.nominal);
    const GVector d = p.Minus(first.nominal);
    const double denominator = q.x / t.x - q.y / t.y;
    if (denominator == 0.0 || !std::isfinite(denominator)) {
        return false;
    }
    const double beta = (d.x / t.x - d.y / t.y) / denominator;
    const double alpha = (d.x - beta * q.x) / t.x;
    const GVector alongT = third.found.Minus(first.found);
    const GVector alongQ = second.found.Minus(first.found);
    p = GVector(RoundHalfAwayClamped(first.found.x + alpha * alongT.x + beta * alongQ.x),
                RoundHalfAwayClamped(first.found.y + alpha * alongT.y + beta * alongQ.y));
    return true;
}

Pair Synthetic(const Pair& first, const Pair& second) {
    return {first.nominal.Plus(Perpendicular(second.nominal.Minus(first.nominal))),
            first.found.Plus(Perpendicular(second.found.Minus(first.found)))};
}

void Translate(GVector& p, const RegMark& mark) {
    p = GVector(RoundHalfAwayClamped(p.x + (static_cast<double>(mark.found.x) - mark.nominal.x)),
                RoundHalfAwayClamped(p.y + (static_cast<double>(mark.found.y) - mark.nominal.y)));
}

}  // namespace

void CorrectPoint(GVector& p, int32_t mode, const RegMark* m1, const RegMark* m2,
                  const RegMark* m3) {
    if (m1 == nullptr) {
        return;
    }
    // Two references at one place say nothing about a turn: the first one's offset.
    if (m2 == nullptr || m2->nominal == m1->nominal) {
        Translate(p, *m1);
        return;
    }
    Pair first{AsVector(m1->nominal), AsVector(m1->found)};
    Pair second{AsVector(m2->nominal), AsVector(m2->found)};
    if (mode == 2) {
        // Turned and moved, not stretched: the found pair keeps its direction and takes the
        // nominal spacing about the middle of both.
        first.nominal = Scaled(first.nominal.Plus(second.nominal), 0.5);
        first.found = Scaled(first.found.Plus(second.found), 0.5);
        const GVector half = second.nominal.Minus(first.nominal);
        second.found = first.found.Plus(
            Scaled(second.found.Minus(first.found).Unit(), std::hypot(half.x, half.y)));
    }
    const Pair third =
        m3 != nullptr ? Pair{AsVector(m3->nominal), AsVector(m3->found)} : Synthetic(first, second);
    if (MapByThreePairs(p, first, second, third)) {
        return;
    }
    // Three references on one line: the similarity of the first two.
    if (m3 != nullptr && MapByThreePairs(p, first, second, Synthetic(first, second))) {
        return;
    }
    Translate(p, *m1);
}
