#pragma once

// Interpolation of smooth runs (Bow and Tangent points). The outline passes through every
// point of a run with a continuous tangent: the tangents come from a cubic-spline system with
// chord-length weights, are corrected where neighbouring spans bend the same way, and each span
// between two points is drawn as a biarc, two circular arcs meeting with a common tangent,
// through the visitor's ArcAround slot. A span that cannot be such a pair of arcs is a straight
// line. Callers see only arcs and points, never a spline.
//
// The routines work on a temporary array of SplinePoint records: the points of the run, the
// point before it and the point ending it, and their outer neighbours. Indices into it are
// entry numbers; first and last bound what the solve may look at.
#include <cstdint>

#include "common/geometry/GPoint.h"
#include "common/geometry/GVector.h"

class GCurveCallback;

struct SplinePoint {
    int32_t x;
    int32_t y;
    int32_t type;
    uint8_t flag;
    // Unit length after the solve.
    GVector tangent;
    // Elimination coefficient of the tangent solve.
    double weight;
    // Unit direction to the next entry, (1, 0) when they coincide, and its length.
    GVector chord;
    double chordLength;
    // For a corner that ends a run: the tangent with which the run arrives at it. The
    // correction pass of that run reads it in place of the corner's own tangent.
    GVector arrivingTangent;

    // Left uninitialised, so a buffer of records costs nothing until entries are made.
    SplinePoint() = default;
    // Position, type and flag from the point, everything else 0.
    explicit SplinePoint(const GPoint& point)
        : x(point.x),
          y(point.y),
          type(point.type),
          flag(point.flag),
          tangent(),
          weight(0.0),
          chord(),
          chordLength(0.0),
          arrivingTangent() {}

    GVector Position() const { return GVector(x, y); }
    // chord and chordLength from this entry to next.
    void SetChord(const SplinePoint& next);
};

// The sines and cosines of the angles between a span's chord and its end tangents, as
// BiarcShape leaves them: a, b the sines (made positive for a biarc), c, d the cosines.
struct BiarcAngles {
    double a = 0.0;
    double b = 0.0;
    double c = 0.0;
    double d = 0.0;
};

// Emits entries pad .. n: the start anchor first (it coincides with the pen), then every
// entry, each smooth run solved and drawn as biarcs. callback.currentIndex is the curve index
// of entry pad + 1 on entry and advances by one per entry. False as soon as a slot of the
// callback returns false: the walk that asked must stop there too.
bool InterpolateSmoothPoints(int32_t pad, int32_t n, int32_t first, int32_t last,
                             SplinePoint* array, GCurveCallback& callback);

// Tangents of entries a .. b, with the end conditions taken from the types of entries a and b.
void SolveTangents(SplinePoint* array, int32_t a, int32_t b, int32_t first, int32_t last);

// Chords of entries a .. b (and of the entry before a when a is a Tangent point).
void SetChords(SplinePoint* array, int32_t a, int32_t b, int32_t first, int32_t last);

// Correction pass over the tangents of a .. b where neighbouring spans bend the same way.
void SmoothTangents(SplinePoint* array, int32_t a, int32_t b);

// Rotates the tangent shared by two spans turning the same way (sign) to even out their end
// angles (sines a0, b0 of the span before, a1, b1 of the span after). False when the
// difference is too small to correct; the tangent is then unchanged.
bool CorrectTangent(int32_t sign, double a0, double b0, double a1, double b1, GVector& tangent);

// +1 when the span with chord direction u and end tangents t0, t1 can be drawn as a biarc
// turning counter-clockwise, -1 clockwise, 0 when it must be straight (an S-shaped span, or
// tangents too close to or too far from the chord).
int32_t BiarcShape(const GVector& u, const GVector& t0, const GVector& t1, BiarcAngles& angles);

// Emits the spans start -> start + 1 ... end - 1 -> end. False as soon as a slot returns
// false.
bool EmitBiarcs(int32_t start, int32_t end, const SplinePoint* array, GCurveCallback& callback);
