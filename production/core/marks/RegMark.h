#pragma once

// One registration mark of a camera layer, in hundredths of a millimetre after the pass
// matrix: where the job expects it (nominal) and where it was found on the sheet. A mark is
// added valid with found = nominal; locating it overwrites the found position.
#include <cstdint>

#include "common/geometry/GIntPoint.h"

struct RegMark {
    GIntPoint nominal;
    GIntPoint found;
    uint8_t valid = 1;

    RegMark() = default;
    explicit RegMark(GIntPoint at) : nominal(at), found(at) {}
    RegMark(GIntPoint nominalAt, GIntPoint foundAt) : nominal(nominalAt), found(foundAt) {}
};

// Moves p (hundredths of a millimetre) from its nominal place to where it belongs on the sheet
// by one, two or three reference marks (m2 and m3 may be none, m1 none leaves p): one
// reference translates; two turn, move and scale uniformly (mode 2: turn and move only, the
// found pair taking the nominal spacing); three map affinely. Two references at one nominal
// place translate by the first, and three that fix no plane (on one line, or two at one
// place) fall back to the similarity of the first two. Each coordinate is rounded half away
// from zero.
void CorrectPoint(GVector& p, int32_t mode, const RegMark* m1, const RegMark* m2,
                  const RegMark* m3);
