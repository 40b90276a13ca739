#pragma once

// Free geometric routines on points in micrometres. Failure is reported by the result.
#include "common/geometry/GIntPoint.h"
#include "common/geometry/GVector.h"

// The crossing point of the segments a1-a2 and b1-b2 (end points count); out is (0, 0) when
// they do not cross or are parallel.
bool IntersectSegments(const GIntPoint& a1, const GIntPoint& a2, const GIntPoint& b1,
                       const GIntPoint& b2, GIntPoint& out);

// The crossing of the line through a with normal n and the line through b with normal m.
// Parallel lines give false and the midpoint of a and b.
bool IntersectNormalLines(const GVector& a, const GVector& b, const GVector& n, const GVector& m,
                          GVector& out);

// Centre of the circle through a, b and c, and whether a -> b -> c runs counter-clockwise.
// False for collinear points (the centre is then the midpoint of the two chord midpoints).
bool CircleCentreThroughThreePoints(const GVector& a, const GVector& b, const GVector& c,
                                    GVector& centre, bool& ccw);

// Centre, radius and signed sweep (counter-clockwise positive) of the arc from start through
// middle to end: 0 <= sweep < 2*pi counter-clockwise, -2*pi <= sweep < 0 clockwise. With
// start == end only the clockwise direction gives a full circle (-2*pi); counter-clockwise 0.
void ArcThroughThreePoints(const GVector& start, const GVector& middle, const GVector& end,
                           GVector& centre, double& radius, double& sweep);
