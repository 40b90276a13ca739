#pragma once

// Jobs for the tests of the job document stream: one of real shape, and the text that shows
// everything a job file keeps, so that two jobs compare field by field.
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

#include "common/geometry/GCurve.h"
#include "common/geometry/GCurveTree.h"
#include "common/geometry/GRunThroughCallback.h"
#include "editor/document/CorvaneData.h"
#include "editor/document/JobFile.h"
#include "editor/document/Layer.h"
#include "platform/ui/CArchive.h"
#include "tests/support/CurveTestKit.h"

namespace jobtest {

inline Layer& AddLayer(CorvaneData& data, const std::string& name, uint32_t color) {
    return *data.layers.GetAt(data.layers.Add(std::make_unique<Layer>(name, color, 0, 0)));
}

// A job as print shops make them: three layers with their own parameters and tools, closed
// curves nested three deep and side by side, open curves, every point type, flag bytes, a name
// of 255 bytes and one with Latin-1 bytes, negative and extreme coordinates.
inline void FillRealJob(CorvaneData& data) {
    using curvetest::Polygon;
    using curvetest::Rectangle;
    data.workArea = GRect{-5000, 400000, 600000, -2000};
    Layer& cut = AddLayer(data, "Cut", 0x0000FF);
    cut.Pen = 3;
    cut.Velocity = 250;
    cut.Pressure = 120;
    cut.Tool = "Kiss cut";
    cut.LineType = 2;
    cut.Flags = -1;
    cut.Selected = 1;
    for (int32_t i = 0; i < 3; ++i) {
        const int32_t x = i * 100000;
        cut.AddCurve(Rectangle(x, 0, 90000, 90000));
        cut.AddCurve(Rectangle(x + 10000, 10000, 40000, 40000));
        cut.AddCurve(Rectangle(x + 15000, 15000, 10000, 10000));
        cut.AddCurve(Rectangle(x + 60000, 10000, 20000, 20000));
    }
    auto* typed = new GCurve(GCurve::kTypeTyped, true);
    for (const GPoint& p :
         {GPoint(400000, 0, kPointCorner, 0), GPoint(450000, 50000, kPointArc, 7),
          GPoint(400000, 100000, kPointCorner, 255), GPoint(380000, 60000, kPointBezier, 0),
          GPoint(370000, 40000, kPointBezier, 0), GPoint(360000, 20000, kPointBow, 1),
          GPoint(355000, 10000, kPointTangent, 0), GPoint(350000, 5000, kPointTrueType, 0)}) {
        typed->AddPoint(p);
    }
    cut.AddCurve(typed);

    Layer& crease = AddLayer(data, std::string(255, 'C'), 0xFFFFFFFF);
    crease.Tool =
        "Cr\xE9"
        "ase";  // Latin-1 bytes stay as they are
    crease.LaserPower = -2147483647 - 1;
    crease.LaserFrequency = 2147483647;
    crease.AddCurve(Polygon({{-5000, -2000}, {2147483647, -2000}, {0, 300000}}, false));
    auto* repeats = new GCurve(GCurve::kTypeKeepRepeats, false);
    for (const GPoint& p : {GPoint(1, 1, 0, 0), GPoint(1, 1, 0, 0), GPoint(9, 9, 0, 0)}) {
        repeats->AddPoint(p);
    }
    crease.AddCurve(repeats);

    AddLayer(data, "Empty \"quoted\" layer", 0x00FF00).Wait3 = 77;
}

// Everything a job file keeps, as text: work area, each layer's fields and its curves in
// writing order (every point with type and flag).
inline std::string JobText(const CorvaneData& data) {
    std::ostringstream text;
    text << "area " << data.workArea.left << " " << data.workArea.bottom << " "
         << data.workArea.right << " " << data.workArea.top << "\n";
    for (int32_t i = 0; i < data.layers.GetSize(); ++i) {
        const Layer& l = *data.layers.GetAt(i);
        text << "layer [" << l.Name << "] " << l.Color << " " << l.LineType << " " << l.Flags
             << " sel " << int(l.Selected) << " " << l.Pen << " " << l.Velocity << " "
             << l.Velocity2 << " " << l.Acceleration << " " << l.Acceleration2 << " " << l.Pressure
             << " " << l.ZUp << " " << l.ZDown << " " << l.Wait1 << " " << l.Wait2 << " " << l.Wait3
             << " " << l.Wait4 << " [" << l.Tool << "] " << l.LaserPower << " " << l.MinimalLaser
             << " " << l.LaserFrequency << "\n";
        if (l.CurveTree != nullptr) {
            text << "  " << curvetest::Shape(l.CurveTree.get()) << "\n";
            struct Lister : GRunThroughCallback {
                std::ostringstream* out;
                bool Visit(GCurveTree* node, int32_t depth) override {
                    if (node->curve == nullptr) {
                        return true;
                    }
                    *out << "  " << depth << " type " << node->curve->GetType() << " "
                         << curvetest::CurveText(*node->curve) << "\n";
                    return true;
                }
            } lister;
            lister.out = &text;
            l.CurveTree->RunThrough(lister, true);
        }
    }
    return text.str();
}

inline std::string JobBytes(const CorvaneData& data, JobForm form = JobForm::Normal) {
    std::ostringstream out;
    CArchive archive(out);
    WriteJob(archive, data, form);
    return out.str();
}

// Archive strings one after the other.
inline std::string Archived(const std::vector<std::string>& strings) {
    std::ostringstream out;
    CArchive archive(out);
    for (const std::string& s : strings) {
        archive << s;
    }
    return out.str();
}

}  // namespace jobtest
