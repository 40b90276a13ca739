#pragma once

// A walk's callback that only counts the curves it is shown, for the benchmarks of the
// travel-order walk.
#include <cstdint>

#include "common/geometry/GRunThroughCallback.h"

class GCurveTree;

class VisitCounter : public GRunThroughCallback {
public:
    bool Visit(GCurveTree* /*node*/, int32_t /*depth*/) override {
        ++visits;
        return true;
    }
    int64_t visits = 0;
};
