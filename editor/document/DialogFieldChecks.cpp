/*
 * Keeps dialog arithmetic on int32 coordinates from overflowing by computing in 64 bits and
 * clamping the result.
 */
#include "editor/document/DialogFieldChecks.h"

#include <algorithm>
#include <limits>

#include "platform/ui/CDataExchange.h"

namespace {

constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
constexpr int64_t kMax = std::numeric_limits<int32_t>::max();

int32_t Clamped(int64_t value) {
    return static_cast<int32_t>(std::clamp(value, kMin, kMax));
}

}  // namespace

void DDV_ExtentFrom(CDataExchange* dx, int32_t origin, int32_t extent) {
    // Origin 100 allows extents from -2147483648 (clamped from -2147483748) to 2147483547.
    DDV_MinMaxInt(dx, extent, Clamped(kMin - origin), Clamped(kMax - origin));
}

int32_t ClampedDifference(int32_t a, int32_t b) {
    return Clamped(static_cast<int64_t>(a) - b);
}
