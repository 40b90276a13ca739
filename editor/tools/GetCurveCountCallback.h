#pragma once

// Counts the nodes of a walk and the points of their curves.
#include <cstdint>

#include "common/geometry/GRunThroughCallback.h"

class GetCurveCountCallback : public GRunThroughCallback {
public:
    bool Visit(GCurveTree* node, int32_t depth) override;

    int32_t curves = 0;
    int64_t points = 0;
};
