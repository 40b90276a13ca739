#pragma once

// Turns a curve into a point-only copy: walked over a source curve with
// GCurve::RunThroughSegments, it collects the flattened stream into a new curve of type 0,
// merging nearly straight runs of flattened points.
#include <memory>

#include "common/geometry/GCurve.h"
#include "common/geometry/GCurveCallback.h"

class VectorizeCallback : public GCurveCallback {
public:
    // The result takes the source's closed flag. With keepKinds the source's own points are
    // stored as corners (type 2) and the flattened ones as type 0; without it all as type 0.
    VectorizeCallback(const GCurve& source, double segLengthValue, bool keepKindsValue);
    ~VectorizeCallback() override;

    bool Point(const GVector& p, int32_t kind) override;

    // The result curve, still owned by the walker.
    GCurve* GetResult() const { return result_.get(); }
    // Hands the result curve to the caller; the walker keeps none afterwards.
    GCurve* TakeResult() { return result_.release(); }

    bool keepKinds;

private:
    // True when p' continues the nearly straight run of the last two result points, so the
    // last point can move to p' instead of a new point being added.
    bool ContinuesStraightRun(const GIntPoint& p) const;

    std::unique_ptr<GCurve> result_;
};
