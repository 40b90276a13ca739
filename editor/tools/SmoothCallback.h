#pragma once

// Curve smoothing, the engine of Optimize Curves: every selected curve is rebuilt as a
// polyline for production. A point-only copy at the tolerance, without near-duplicate points;
// optionally long segments cut at the break length and at the x centres of the registration
// marks (the mark columns); corners classified; optionally each clear corner between two long
// straight segments made sharp or rounded with a radius.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/geometry/GRect.h"
#include "common/geometry/GRunThroughCallback.h"

class CorvaneData;
class GCurve;
class ProgressScope;

class SmoothCallback : public GRunThroughCallback {
public:
    // corner: 0 leaves corners, > 0 makes them sharp, < 0 round with radius |corner|. A break
    // length of 0 or below breaks nothing.
    SmoothCallback(CorvaneData* data, int32_t targetLayer, double tolerance, bool keepVertices,
                   int32_t breakLength, int32_t corner);
    ~SmoothCallback() override;

    // Collecting: a top-level curve's x centre becomes a mark column. Otherwise: a selected
    // curve's smoothed copy goes into the target layer.
    bool Visit(GCurveTree* node, int32_t depth) override;
    // Cuts long segments at the break length and segments crossing a mark column.
    void SplitSegments(GCurve& curve);
    // Replaces every clear corner between two long segments.
    void RoundCorners(GCurve& curve);
    // From segment k on, the next segment between two corner points that is longer than 2R:
    // its start index (k), its angle, and the length of the segments passed on the way.
    bool NextLongSegment(const GCurve& curve, int32_t& k, double& angle, double& length) const;
    // Replaces the points first ... last between the long segments ending at first and
    // starting at last by the sharp corner or the fillet.
    void ReplaceCorner(GCurve& curve, int32_t first, int32_t last);

    void SetCollecting(bool collecting) { collecting_ = collecting; }
    void ClearMarkColumns() { markColumns_.clear(); }
    void SetMarkColumns(std::vector<int32_t> columns) { markColumns_ = std::move(columns); }
    const std::vector<int32_t>& GetMarkColumns() const { return markColumns_; }
    int32_t GetCurvesDone() const { return curvesDone_; }
    // Whether Cancel was pressed in the progress window: no curve is visited any more.
    bool Cancelled() const { return cancelled_; }
    // A computed point would have left the coordinate range (that corner or split was left
    // out).
    bool LeftCoordinateRange() const { return leftRange_; }

private:
    bool IsRound() const { return corner_ < 0; }

    int32_t curvesDone_ = 0;
    CorvaneData* data_;
    int32_t targetLayer_;
    double tolerance_;
    int32_t totalPoints_ = 0;
    int32_t selectedCurves_ = 0;
    int64_t pointsDone_ = 0;
    GRect selectedRect_;
    std::unique_ptr<ProgressScope> progress_;
    int32_t lastPercentage_ = -1;
    bool cancelled_ = false;
    bool keepVertices_;
    std::vector<int32_t> markColumns_;
    int32_t breakLength_;
    int32_t corner_;
    bool collecting_ = false;
    bool leftRange_ = false;
};

// Smooths the selected curves of the selected layers (all layers when none is selected) into
// a new layer of that name (made unique), or, without newLayer, in place of the source curves
// in their own layers. False when a computed point left the coordinate range. cancelled (when
// given) tells whether Cancel was pressed in the progress window: the work then stopped part
// way, and the caller takes the job back as it was.
bool SmoothLayers(CorvaneData& data, double tolerance, int32_t breakLength, bool newLayer,
                  std::string layerName, int32_t corner, bool* cancelled = nullptr);
