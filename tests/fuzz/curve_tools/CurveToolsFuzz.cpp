// The preparation tools on curves built from fuzzed bytes: the offset engine (contour and glue
// mode, with spike circles and glue lines), the weeding frame and curve smoothing with its
// corner work, each with fuzzed settings. Besides never crashing or hanging: every curve the
// tools leave in the job has points, smoothing in place leaves no layer behind, and the same
// input gives the same job twice.
//
// Input: a settings block, then up to three curves (see FuzzCurves.h):
//   offset       int16 times the scale byte's power of ten (0 to 6) micrometres, signed
//   mode         byte: bit 0 glue mode, bit 1 frame around the selection, bit 2 replace when
//                smoothing, bit 3 sharp (else round) corners
//   angle gap    byte, degrees
//   minimum size int16
//   frame        distance, bow radius, bow distance: three int16 (negative ones too)
//   tolerance    int16 (micrometres, any sign)
//   break length int32
//   radius       int16
//   columns      count byte (modulo 4), then an int32 x per mark column
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "common/geometry/GCurve.h"
#include "common/geometry/GCurveTree.h"
#include "common/geometry/GRunThroughCallback.h"
#include "editor/document/CorvaneData.h"
#include "editor/document/Layer.h"
#include "editor/tools/ContourCallback.h"
#include "editor/tools/SmoothCallback.h"
#include "tests/fuzz/support/FuzzCheck.h"
#include "tests/fuzz/support/FuzzCurves.h"
#include "tests/fuzz/support/FuzzEnvironment.h"
#include "tests/fuzz/support/FuzzInput.h"

namespace {

constexpr uint32_t kMaxPoints = 40;
constexpr int kMaxCurves = 3;

struct Settings {
    double d = 0.0;
    bool glue = false;
    bool frameAroundSelection = false;
    bool replace = false;
    bool sharp = false;
    double angleGap = 0.0;
    int32_t minimumSize = 0;
    int32_t frameDistance = 0;
    int32_t bowRadius = 0;
    int32_t bowDistance = 0;
    double tolerance = 0.0;
    int32_t breakLength = 0;
    int32_t radius = 0;
};

Settings ReadSettings(fuzz::FuzzInput& in) {
    Settings s;
    const double offset = in.I16();
    s.d = offset * std::pow(10.0, in.Byte() % 7);
    const uint8_t mode = in.Byte();
    s.glue = (mode & 1) != 0;
    s.frameAroundSelection = (mode & 2) != 0;
    s.replace = (mode & 4) != 0;
    s.sharp = (mode & 8) != 0;
    s.angleGap = in.Byte() * std::numbers::pi / 180.0;
    s.minimumSize = in.I16();
    s.frameDistance = in.I16();
    s.bowRadius = in.I16();
    s.bowDistance = in.I16();
    s.tolerance = in.I16();
    s.breakLength = in.I32();
    s.radius = in.I16();
    return s;
}

// Every curve of every layer, as point lists, for the comparison of two runs.
class Snapshot : public GRunThroughCallback {
public:
    bool Visit(GCurveTree* node, int32_t) override {
        const GCurve& curve = *node->curve;
        fuzz::Require(curve.GetCount() > 0, "every curve left in the job has points");
        points.push_back(static_cast<int64_t>(curve.GetCount()));
        for (uint32_t i = 0; i < curve.GetCount(); ++i) {
            const GPoint p = curve.GetPoint(static_cast<int32_t>(i));
            points.push_back(p.x);
            points.push_back(p.y);
            points.push_back(p.type);
        }
        return true;
    }
    std::vector<int64_t> points;
};

std::vector<int64_t> Run(const uint8_t* data, size_t size) {
    fuzz::FuzzInput in(data, size);
    const Settings s = ReadSettings(in);
    std::vector<int32_t> columns;
    for (int c = in.Byte() % 4; c > 0; --c) {
        columns.push_back(in.I32());
    }
    CorvaneData job("no plotter definitions");
    Layer& source = *job.layers.GetAt(job.layers.Add(std::make_unique<Layer>("Cut", 0u, 0, 0)));
    for (int c = 0; c < kMaxCurves && !in.Empty(); ++c) {
        GCurveTree* node = source.AddCurve(fuzz::ReadCurve(in, kMaxPoints).release());
        if (node != nullptr) {
            job.SelectCurve(node, true, false);
        }
    }
    if (!columns.empty()) {
        Layer& marks =
            *job.layers.GetAt(job.layers.Add(std::make_unique<Layer>("Marks", 0u, 0, 0)));
        marks.Tool = job.tools.back()->Name;
        for (int32_t x : columns) {
            marks.AddCircle(x, 0, 6000);
        }
    }
    const int32_t target = job.layers.GetLayer("Target", nullptr, nullptr, nullptr);
    const int32_t helper = job.layers.GetLayer("Helper", nullptr, nullptr, nullptr);

    std::unique_ptr<GCurveTree> copies(job.layers.VectorCopyCurves(true, true, &job));
    {
        ContourCallback engine(&job, nullptr, target, helper, s.d, s.glue ? 100.0 : 10.0, s.glue,
                               s.angleGap, s.minimumSize);
        if (s.glue) {
            std::unique_ptr<GCurve> frame(engine.MakeWeedingFrame(
                s.frameDistance, s.bowRadius, s.bowDistance, s.frameAroundSelection));
            if (frame != nullptr) {
                job.layers.GetAt(helper)->AddCurve(frame.release());
            }
        }
        engine.BeginProgress(copies.get());
        copies->RunThrough(engine, true);
    }
    copies.reset();

    const int32_t layersBefore = job.layers.GetSize();
    const int32_t corner = s.radius <= 0 ? 0 : (s.sharp ? s.radius : -s.radius);
    SmoothLayers(job, s.tolerance, s.breakLength, !s.replace, "Smooth", corner);
    if (s.replace) {
        fuzz::Require(job.layers.GetSize() == layersBefore, "smoothing in place adds no layer");
    }
    Snapshot snapshot;
    for (int32_t i = 0; i < job.layers.GetSize(); ++i) {
        if (job.layers.GetAt(i)->CurveTree != nullptr) {
            job.layers.GetAt(i)->CurveTree->RunThrough(snapshot, false);
        }
        snapshot.points.push_back(-1);
    }
    return snapshot.points;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::ScratchFolder();
    const std::vector<int64_t> first = Run(data, size);
    fuzz::Require(Run(data, size) == first, "the same input gives the same job");
    return 0;
}
