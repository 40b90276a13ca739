#pragma once

// The nesting test of a curve being inserted into a tree against one sibling after another.
// It gives exactly what GCurve::CompareFlattened gives. Each curve keeps its point-only copy
// (GCurve::PointOnlyOutline) until it changes, so a curve is flattened once however many
// curves are tested against it.
#include <cstdint>
#include <memory>

class GCurve;

// A point-only copy of a curve whose point types count: its own points become corners
// (type 2), the points made by flattening plain points (type 0). Null when the flattening
// fails.
std::unique_ptr<GCurve> PointOnlyCopy(const GCurve& curve);

class NestingProbe {
public:
    explicit NestingProbe(const GCurve& curve);
    ~NestingProbe();
    NestingProbe(const NestingProbe&) = delete;
    NestingProbe& operator=(const NestingProbe&) = delete;

    // GCurve::CompareFlattened (probed curve, other, sampling).
    int32_t CompareWith(const GCurve& other, bool sampling);

private:
    // The probed curve as the comparison needs it, or null when its flattening failed.
    const GCurve* Flattened();

    const GCurve& curve_;
};
