#pragma once

// Accepts the pieces of one cut offset polyline that belong to the offset outline: every open
// piece, and a closed piece at the top level that runs the same way round as its source curve
// and is not too small. The accepted pieces go into the target layer; in glue mode they are
// sampled into glue lines instead, which keep the step's distance from every source curve.
#include <cstdint>
#include <memory>

#include "common/geometry/GIntPoint.h"
#include "common/geometry/GRunThroughCallback.h"

class CorvaneData;
class GCurve;
class GCurveTree;
class SourceCurveFinder;

class EnterContourCallback : public GRunThroughCallback {
public:
    // sourceFinder: the search over the source curves that glue lines keep clear of.
    EnterContourCallback(CorvaneData* data, const SourceCurveFinder* sourceFinder,
                         int32_t targetLayer, double d, uint8_t direction, bool glueMode,
                         double angleLimit, int32_t minimumSize);
    ~EnterContourCallback() override;

    // Unlinks the node and files or deletes it; continues the walk.
    bool Visit(GCurveTree* node, int32_t depth) override;
    bool IsClearOfSource(const GIntPoint& position) const;
    // Whether segment index of the curve heads within the angle limit of the glue direction
    // (straight down for d >= 0, straight up for d < 0).
    bool IsGlueDirection(const GCurve& curve, int32_t index) const;
    // Samples an accepted piece (node taken over) into glue lines.
    void MakeGlueLine(GCurveTree* node);
    // One sample of the glue-line builder: ok when it lies on a glue-direction segment; middle
    // for the samples between a segment's end points.
    void AddGluePoint(int32_t x, int32_t y, bool ok, bool middle);

    // The closed piece passes the size test: the box around it (for 2 to 4 points, aligned with
    // its longest edge) holds at least minimum size squared.
    static bool IsLargeEnough(const GCurve& piece, int32_t minimumSize);

private:
    void FinishGlueLine();
    // Appends the position to the glue line being made.
    void AddLinePoint(const GIntPoint& position);
    // IsClearOfSource, noting the work the test took.
    bool IsClearSample(const GIntPoint& position);
    // The distance between the samples inside a segment of that length: spacing, or more when
    // the searches' work left does not reach for that many samples at what the last one took.
    // One glue line's work is bounded by the points it reads and makes, whatever the lengths.
    double SampleSpacing(double length, double spacing) const;

    CorvaneData* data_;
    const SourceCurveFinder* sourceFinder_;
    int32_t targetLayer_;
    uint8_t direction_;
    bool glueMode_;
    double d_;
    double step_;
    double glueAngle_;
    double angleLimit_;
    int32_t minimumSize_;
    // The glue-line builder: the line being made, and the last clear middle sample not yet
    // taken into it.
    std::unique_ptr<GCurve> line_;
    GIntPoint pending_;
    bool hasPending_ = false;
    // The work (SourceCurveFinder::Work) of the last clearance test.
    uint64_t lastTestWork_ = 0;
};
