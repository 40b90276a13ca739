#pragma once

// The offset engine: for every source curve it walks, the curve that runs at a fixed distance
// beside it, to the left (d > 0) or to the right (d < 0) of its direction of travel. Each
// source curve is copied point-only, offset into a raw polyline (miters at ordinary corners,
// bevels or arcs at sharp ones), its self-intersection loops are cut off, and the pieces that
// belong to the outline are filed into the target layer (EnterContourCallback).
//
// In glue mode the same engine makes the glue lines and weeding aids: the pieces are sampled
// into glue lines instead, spike circles go to the Helper layer, and the weeding frame is made
// here too.
#include <cstdint>
#include <memory>

#include "common/geometry/GCurveCallback.h"
#include "common/geometry/GIntPoint.h"

class CorvaneData;
class GCurve;
class GCurveTree;
class ProgressScope;
class SourceCurveFinder;

class ContourCallback : public GCurveCallback {
public:
    // Without a source tree the caller hands one to BeginProgress before the walk.
    ContourCallback(CorvaneData* data, GCurveTree* sourceTree, int32_t targetLayer,
                    int32_t helperLayer, double d, double vectorSegment, bool glueMode,
                    double angleLimit, int32_t minimumSize);
    ~ContourCallback() override;

    // Takes the tree as the source tree (which stays as it is from now on: the searches of the
    // glue lines index it here) and counts its curves and points; two or more curves
    // open the progress report (captioned "Glue Line" in glue mode, else "Tool Compensation").
    // alsoWalked: curves the callback walks besides the source tree (the Glue Line command's
    // weeding frame), counted into the total so that the bar ends at 100 %.
    void BeginProgress(GCurveTree* tree, GCurveTree* alsoWalked = nullptr);
    // One source curve; continues the walk unless Cancel was pressed in the progress window.
    bool Visit(GCurveTree* node, int32_t depth) override;
    // Whether the user cancelled the work: the walk stopped, what it added is incomplete.
    bool Cancelled() const { return cancelled_; }
    // The raw offset polyline of a point-only curve (taken over), handed on to SplitLoops.
    void OffsetCurve(GCurve* curve);
    // Cuts the self-intersection loops of a raw offset polyline (taken over) into closed
    // pieces and lets EnterContourCallback accept the pieces of the outline.
    void SplitLoops(GCurve* raw, uint8_t direction);

    // The weeding frame around the selected curves (onlySelected) or all curves, grown by
    // distance, with bows on its left side; null when a corner or bow would leave the
    // coordinate range.
    GCurve* MakeWeedingFrame(int32_t distance, int32_t bowRadius, int32_t bowDistance,
                             bool onlySelected) const;
    // A 3/4 circle of radius 1910 around the tip of every narrow spike of the point-only
    // curve that points toward smaller x, into the Helper layer.
    void AddSpikeCircles(const GCurve& curve);
    // Whether point index of the curve is the tip of a spike no higher than width over the
    // first 2 × width from the tip.
    bool IsSpikeTip(const GCurve& curve, int32_t index, int32_t width) const;
    // Whether the position keeps the step's distance from the source curves.
    bool IsClearOfSource(const GIntPoint& position) const;

    double GetAngleLimit() const { return angleLimit_; }
    void SetAngleLimit(double limit) { angleLimit_ = limit; }
    double GetOffset() const { return d_; }

    // The loop cutting skips blocks of segments by their common bounding box; the results are
    // the same without (for the tests that compare both).
    static void SetBlockSkipping(bool enabled);

    // The spike width of the spike circles, and their radius.
    static constexpr int32_t kSpikeWidth = 1910;

private:
    void ReportProgress(const GCurve& source);

    double angleLimit_;
    CorvaneData* data_;
    std::unique_ptr<SourceCurveFinder> sourceFinder_;
    int32_t targetLayer_;
    int32_t helperLayer_;
    double d_;
    double vectorSegment_;
    bool glueMode_;
    double step_;
    int32_t minimumSize_;
    int32_t totalPoints_ = 0;
    int32_t curveCount_ = 0;
    int64_t pointsDone_ = 0;
    int32_t curvesDone_ = 0;
    std::unique_ptr<ProgressScope> progress_;
    int32_t lastPercentage_ = -1;
    bool cancelled_ = false;
};

// Whether the position keeps the distance step from every source curve (searched through the
// finder; none: there are none): no outline within step, and not inside a closed curve that
// runs against the side of d.
bool IsClearOfSourceTree(const SourceCurveFinder* sourceFinder, double d, double step,
                         const GIntPoint& position);
// The search distance of that test, for a finder made for it.
double ClearanceSearchDistance(double step);
