#pragma once

// The matrices of the Mirror, Rotate and Move commands and the centre they turn about.
#include <cstdint>

#include "common/geometry/GIntPoint.h"
#include "common/geometry/GMatrix.h"
#include "common/geometry/GRect.h"

class CorvaneData;

// The rectangle whose centre a mirroring or rotation turns about: 0 the selected curves of the
// selected layers, 1 all curves, 3 the origin ((−1, −1) – (1, 1)), anything else the work area.
GRect TransformCenterRect(const CorvaneData& job, int32_t center);
// The centre of the rectangle, each half truncated toward zero.
GIntPoint TransformCenterPoint(const GRect& rect);

// Rotation by angle degrees about c: counter-clockwise when counterClockwise, else clockwise
// (a counter-clockwise rotation by 360 − angle).
GMatrix RotationAbout(const GIntPoint& c, double angle, bool counterClockwise);
// Mirroring about c: direction 0 up/down (y mirrored), any other left/right (x mirrored).
GMatrix MirrorAbout(const GIntPoint& c, int32_t direction);
