#pragma once

// A value history of coordinates (micrometres): the same list as GIntHistory, kept as a
// class of its own for the offset, width and height histories of production.
#include "common/core/GIntHistory.h"

class GCoordinateHistory : public GIntHistory {
public:
    using GIntHistory::GIntHistory;
};
