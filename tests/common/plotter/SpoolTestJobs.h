#pragma once

// The jobs behind the spool fixtures of tests/data/spool: each builds layers of curves that,
// written with the spool writer, give the fixture's bytes.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/geometry/GCurve.h"
#include "common/geometry/GCurveTree.h"
#include "common/geometry/Rounding.h"
#include "common/plotter/ProduceHPGLCallback.h"
#include "tests/support/TempFolder.h"

namespace spooltest {

struct TestLayer {
    std::string name;
    std::unique_ptr<GCurveTree> curves = std::make_unique<GCurveTree>();
    bool camera = false;
    std::string start;
    std::string end;
    std::string beforeCurve;
    std::string afterCurve;
    bool first = false;
    bool last = false;

    explicit TestLayer(std::string layerName) : name(std::move(layerName)) {}

    void Add(const std::vector<GPoint>& points, bool closed, int32_t type = GCurve::kTypeTyped) {
        auto* curve = new GCurve(type, closed);
        for (const GPoint& p : points) {
            curve->AddPoint(p);
        }
        curves->AddCurve(curve, 0);
    }
    // A closed square with corners, from (left, bottom) to (right, top).
    void AddSquare(int32_t left, int32_t bottom, int32_t right, int32_t top) {
        Add({{left, bottom, kPointCorner},
             {right, bottom, kPointCorner},
             {right, top, kPointCorner},
             {left, top, kPointCorner}},
            true);
    }
};

// Sets the layer's texts and camera flag on the writer, as the production manager does, and
// writes it.
inline bool ProduceTestLayer(ProduceHPGLCallback& job, TestLayer& layer) {
    job.layerStart = layer.start;
    job.layerEnd = layer.end;
    job.beforeCurve = layer.beforeCurve;
    job.afterCurve = layer.afterCurve;
    job.cameraLayer = layer.camera ? 1 : 0;
    return job.ProduceLayer(layer.name, layer.curves.get(), layer.first, layer.last);
}

// Writes the whole job and returns the spool file's bytes; the file is removed. Empty when
// any step failed. planned: the travel order of every layer is planned ahead, as the
// production manager does.
inline std::string WriteJob(ProduceHPGLCallback& job, std::vector<TestLayer>& layers,
                            bool planned = false) {
    bool ok = job.OpenJob();
    if (planned) {
        std::vector<const GCurveTree*> trees;
        for (const TestLayer& layer : layers) {
            trees.push_back(layer.curves.get());
        }
        job.PlanTravelOrder(trees);
    }
    for (TestLayer& layer : layers) {
        ok = ok && ProduceTestLayer(job, layer);
    }
    ok = ok && job.CloseJob();
    if (!ok) {
        return {};
    }
    std::filesystem::path path = job.GetJobPath();
    std::string bytes = test::readFile(path);
    std::filesystem::remove(path);
    return bytes;
}

// The writer of the fixtures made with the defaults: no language, segment length 100,
// tolerance 1000, no matrix.
inline std::unique_ptr<ProduceHPGLCallback> DefaultWriter() {
    return std::make_unique<ProduceHPGLCallback>(nullptr, false, 100.0, 1000.0, nullptr);
}

// "closed-three-points.spool": one closed curve of three corners.
inline std::vector<TestLayer> ClosedThreePointsLayers() {
    std::vector<TestLayer> layers;
    layers.emplace_back("Cut");
    layers[0].Add({{0, 0, kPointCorner}, {10000, 0, kPointCorner}, {0, 10000, kPointCorner}}, true);
    return layers;
}

// "camera-layer.spool": two marks, the first holding a nested curve, end text "PU;".
inline std::vector<TestLayer> CameraLayers() {
    std::vector<TestLayer> layers;
    layers.emplace_back("Regmarks");
    TestLayer& marks = layers[0];
    marks.camera = true;
    marks.end = "PU;";
    marks.AddSquare(0, 10000, 20000, 30000);
    marks.AddSquare(5000, 15000, 15000, 25000);
    marks.AddSquare(30001, 10000, 50000, 30000);
    return layers;
}

// "every-record.spool": every record kind the writer has (with SetEveryRecordHeader).
inline std::vector<TestLayer> EveryRecordLayers() {
    std::vector<TestLayer> layers;
    layers.emplace_back("Regmarks");
    layers[0].camera = true;
    layers[0].AddSquare(1000, 1000, 3000, 3000);
    layers[0].AddSquare(57000, 1000, 59000, 3000);

    layers.emplace_back("Cut");
    TestLayer& cut = layers[1];
    cut.first = true;
    cut.start = "SP 1;V-MP 2,1.5,-2;";
    cut.end = "SP 0;";
    cut.beforeCurve = "PD;";
    cut.afterCurve = "PU;";
    cut.Add(
        {{5000, 20000, kPointCorner}, {20000, 40000, kPointArc, 1}, {35000, 20000, kPointCorner}},
        false);
    cut.Add({{25000, 10000, kPointCorner},
             {45000, 10000, kPointBezier},
             {45000, 30000, kPointBezier},
             {25000, 30000, kPointCorner}},
            true);

    layers.emplace_back("Crease");
    layers[2].last = true;
    layers[2].Add({{0, 45000, kPointUnclassified}, {60000, 45000, kPointUnclassified}}, false,
                  GCurve::kTypePolyline);
    return layers;
}

inline std::unique_ptr<ProduceHPGLCallback> EveryRecordWriter(
    const std::vector<int32_t>& positions) {
    GMatrix translation;
    translation.SetTranslation(100.0, 200.0);
    auto job = std::make_unique<ProduceHPGLCallback>(nullptr, false, 50.0, 500.0, &translation);
    job->copies = 3;
    job->columns = 2;
    job->rows = 2;
    job->xBeforeY = 1;
    job->stepX = 5000;
    job->stepY = 6000;
    job->feedOverlap = 20000;
    job->sheetPositions = &positions;
    job->registrationMode = 1;
    job->sourceRect = GRect(0, 50000, 60000, 0);
    job->feedAfterLast = 0;
    job->furthestMarkFirst = 1;
    job->extendedLevel = 2;
    job->extendedRadius = 5000;
    job->trackDeviation = 1;
    job->afterLastTable = "PU;V-LS;";
    job->beforeTable = "LB\\065\\\\x\\256;";
    job->afterTable = "PU;V-ZP 100,200;";
    return job;
}

// A point on a circle, from the rational parametrisation of its quarter (t from 0 to 1 gives
// 0 to 90 degrees): plain arithmetic, so the same on every machine.
inline GPoint CirclePoint(int32_t cx, int32_t cy, int32_t r, int32_t step, int32_t stepsPerQuarter,
                          int32_t type) {
    int32_t quarter = step / stepsPerQuarter;
    double t = static_cast<double>(step % stepsPerQuarter) / stepsPerQuarter;
    double u = r * (1.0 - t * t) / (1.0 + t * t);
    double v = r * 2.0 * t / (1.0 + t * t);
    double x = u;
    double y = v;
    switch (quarter % 4) {
        case 1:
            x = -v;
            y = u;
            break;
        case 2:
            x = -u;
            y = -v;
            break;
        case 3:
            x = v;
            y = -u;
            break;
        default:
            break;
    }
    return GPoint(cx + RoundHalfAway(x), cy + RoundHalfAway(y), type);
}

// "realistic.spool": registration marks, contours with arcs, Beziers and a 360-point circle
// holding a hole, creases with a long open zigzag.
inline std::vector<TestLayer> RealisticLayers() {
    std::vector<TestLayer> layers;
    layers.emplace_back("Print marks");
    TestLayer& marks = layers[0];
    marks.camera = true;
    for (GIntPoint c : {GIntPoint(10000, 10000), GIntPoint(210000, 10000), GIntPoint(10000, 160000),
                        GIntPoint(210000, 160000)}) {
        marks.Add({{c.x - 2500, c.y, kPointCorner},
                   {c.x, c.y + 2500, kPointArc},
                   {c.x + 2500, c.y, kPointCorner},
                   {c.x, c.y - 2500, kPointArc}},
                  true);
    }

    layers.emplace_back("Contour");
    TestLayer& contour = layers[1];
    contour.first = true;
    contour.start = "SP 1;VS 20;";
    contour.end = "PU;SP 0;";
    contour.beforeCurve = "PU;";
    std::vector<GPoint> circle;
    for (int32_t step = 0; step < 360; ++step) {
        circle.push_back(CirclePoint(110000, 85000, 40000, step, 90, kPointBow));
    }
    contour.Add(circle, true);
    // A hole in the circle: a rounded square with arcs at its corners.
    contour.Add({{95000, 75000, kPointCorner},
                 {125000, 75000, kPointCorner},
                 {128000, 76000, kPointArc},
                 {130000, 80000, kPointCorner},
                 {130000, 95000, kPointCorner},
                 {95000, 95000, kPointCorner}},
                true);
    // A heart of Bezier segments.
    contour.Add({{40000, 30000, kPointCorner},
                 {60000, 40000, kPointBezier},
                 {60000, 60000, kPointBezier},
                 {40000, 55000, kPointCorner},
                 {20000, 60000, kPointBezier},
                 {20000, 40000, kPointBezier}},
                true);
    contour.AddSquare(170000, 20000, 190000, 40000);
    contour.AddSquare(170000, 130000, 200000, 150000);
    contour.AddSquare(30000, 120000, 50000, 140000);

    layers.emplace_back("Crease");
    TestLayer& crease = layers[2];
    crease.last = true;
    crease.start = "SP 2;";
    crease.end = "PU;";
    crease.Add({{20000, 100000, kPointCorner}, {200000, 100000, kPointCorner}}, false);
    crease.Add({{110000, 20000, kPointCorner}, {110000, 40000, kPointCorner}}, false);
    std::vector<GPoint> zigzag;
    for (int32_t k = 0; k < 200; ++k) {
        zigzag.push_back(GPoint(15000 + 1000 * k, k % 2 == 0 ? 165000 : 168000, kPointCorner));
    }
    crease.Add(zigzag, false);
    return layers;
}

}  // namespace spooltest
