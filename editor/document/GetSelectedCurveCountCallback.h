#pragma once

// Counts the curves of a tree walk and their points: only the curves selected in the job
// when data is given, only open curves with openOnly.
#include <cstdint>

#include "common/geometry/GRunThroughCallback.h"

class CorvaneData;

class GetSelectedCurveCountCallback : public GRunThroughCallback {
public:
    GetSelectedCurveCountCallback(const CorvaneData* dataValue, bool openOnlyValue)
        : data(dataValue), openOnly(openOnlyValue) {}

    bool Visit(GCurveTree* node, int32_t depth) override;

    const CorvaneData* data;
    bool openOnly;
    int32_t curves = 0;
    int32_t points = 0;
};
