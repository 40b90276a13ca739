#pragma once

// The sample job of the production program's end-to-end tests: a job made in the job editor's
// document data and written by the spool writer as the production manager writes it, without
// its dialog. A registration-mark layer with four marks, a kiss-cut layer
// (a square, a circle of arcs and a shape of Bezier segments) with texts before and after each
// curve, and a crease layer with one open line and no curve texts.
// With the tools of AddSampleTools the production manager writes the same job from the same
// layers, but for the mark layer's texts: the camera tool has none after a layer or around a
// curve.
//
// tests/data/production/sample-job.spool holds the writer's bytes for it; a test fails when the
// writer's output changes (then check the new bytes and the expected streams, and copy them).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "common/geometry/GCurve.h"
#include "common/geometry/GPoint.h"
#include "common/geometry/RandomGenerator15.h"
#include "common/plotter/ProduceHPGLCallback.h"
#include "common/plotter/Tool.h"
#include "editor/document/CorvaneData.h"
#include "editor/document/Layer.h"

namespace test {

inline constexpr const char* kSampleJobFixture = "production/sample-job.spool";
// The fixed start of the travel order's random generator while the sample job is written.
inline constexpr uint32_t kSampleJobSeed = 20240601u;

// The layer texts as the production manager takes them from the layers' tools.
struct SampleLayerTexts {
    std::string start;
    std::string end;
    std::string beforeCurve;
    std::string afterCurve;
};

inline void AddSampleLayers(CorvaneData& job) {
    auto marks = std::make_unique<Layer>("Marks", 0x000000FFu, 0, 0);
    marks->Tool = CameraToolName();
    for (GIntPoint centre : {GIntPoint(10000, 10000), GIntPoint(190000, 10000),
                             GIntPoint(10000, 140000), GIntPoint(190000, 140000)}) {
        marks->AddCircle(centre.x, centre.y, 5000);
    }
    job.layers.Add(std::move(marks));

    auto kissCut = std::make_unique<Layer>("Kiss cut", 0x00FF0000u, 0, 0);
    kissCut->Tool = "Knife";
    auto* square = new GCurve(GCurve::kTypeTyped, true);
    for (GPoint corner : {GPoint(30000, 30000, kPointCorner), GPoint(70000, 30000, kPointCorner),
                          GPoint(70000, 70000, kPointCorner), GPoint(30000, 70000, kPointCorner)}) {
        square->AddPoint(corner);
    }
    kissCut->AddCurve(square);
    kissCut->AddCircle(120000, 50000, 40000);
    auto* drop = new GCurve(GCurve::kTypeTyped, true);
    for (GPoint point :
         {GPoint(150000, 30000, kPointCorner), GPoint(180000, 30000, kPointBezier),
          GPoint(180000, 80000, kPointBezier), GPoint(150000, 80000, kPointCorner)}) {
        drop->AddPoint(point);
    }
    kissCut->AddCurve(drop);
    job.layers.Add(std::move(kissCut));

    auto crease = std::make_unique<Layer>("Crease", 0x0000FF00u, 0, 0);
    crease->Tool = "Crease";
    crease->Pen = 2;
    auto* line = new GCurve(GCurve::kTypeTyped, false);
    for (GPoint point : {GPoint(30000, 110000, kPointCorner), GPoint(100000, 110000, kPointCorner),
                         GPoint(100000, 125000, kPointCorner)}) {
        line->AddPoint(point);
    }
    crease->AddCurve(line);
    job.layers.Add(std::move(crease));
}

inline SampleLayerTexts SampleTextsOf(const Layer& layer) {
    if (layer.Tool == CameraToolName()) {
        // A mark layer's curve text is the camera tool's name.
        return {"VS 100,100; AS 4,4;", "PU;", CameraToolName(), ""};
    }
    if (layer.Name == "Kiss cut") {
        return {"SP 1;VS 200,200;", "PU;", "FS 80;", "PU;"};
    }
    return {"SP 2;", "PU;", "", ""};
}

// The tools the sample layers name, whose texts the production manager turns into those of
// SampleTextsOf: the knife's as they are; the crease's pen select from the layer's pen (2) by
// its Use flag; the camera's set-up from the shipped language, selecting no pen.
inline void AddSampleTools(CorvaneData& job) {
    auto knife = std::make_unique<Tool>("Knife", "SP 1;VS 200,200;", "PU;", "FS 80;", "PU;");
    auto crease = std::make_unique<Tool>("Crease", "", "PU;", "", "");
    for (Tool* tool : {knife.get(), crease.get()}) {
        tool->UseSP = tool->UseVS = tool->UseAS = tool->UseFS = tool->UsePW = 0;
    }
    crease->UseSP = 1;
    // The camera tool stays last.
    job.tools.insert(job.tools.end() - 1, std::move(knife));
    job.tools.insert(job.tools.end() - 1, std::move(crease));
    job.LocatorUseSelectPen = 0;
    job.UpdateCameraTool();
}

// Writes the job's spool file (into the temporary folder) and returns its path; none when the
// writer failed. The travel order's random start is fixed, so the bytes are always the same.
inline std::optional<std::filesystem::path> WriteSampleJob(CorvaneData& job) {
    RandomGenerator15::FixTimeSeed(kSampleJobSeed);
    GMatrix identity;
    ProduceHPGLCallback writer(&job.plotterLanguage, false, 100.0, 1000.0, &identity);
    writer.beforeFirstTable = "IN;PU;PA;";
    writer.afterLastTable = "PU;SP 0;";
    writer.afterTable = "PU;";
    writer.sourceRect = GRect(0, 150000, 200000, 0);
    bool ok = writer.OpenJob();
    const int32_t count = job.layers.GetSize();
    for (int32_t i = 0; ok && i < count; ++i) {
        Layer& layer = *job.layers.GetAt(i);
        const SampleLayerTexts texts = SampleTextsOf(layer);
        writer.layerStart = texts.start;
        writer.layerEnd = texts.end;
        writer.beforeCurve = texts.beforeCurve;
        writer.afterCurve = texts.afterCurve;
        writer.cameraLayer = layer.Tool == CameraToolName() ? 1 : 0;
        ok = writer.ProduceLayer(layer.Name, layer.CurveTree.get(), i == 1, i == count - 1);
    }
    ok = ok && writer.CloseJob();
    RandomGenerator15::FixTimeSeed(std::nullopt);
    if (!ok) {
        return std::nullopt;
    }
    return writer.GetJobPath();
}

}  // namespace test
