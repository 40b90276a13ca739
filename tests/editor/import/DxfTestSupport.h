#pragma once

// Writing small DXF files for the reader tests, and reading the curves a reader produced.
#include <cctype>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/geometry/GCurve.h"
#include "common/geometry/GPoint.h"
#include "editor/import/DxfImport.h"
#include "platform/ui/Language.h"
#include "platform/ui/headless/HeadlessHost.h"
#include "resources/editor/EditorResources.h"
#include "tests/editor/import/RecordingImportTarget.h"

namespace test {

struct Pair {
    int32_t code;
    std::string value;
};

// The pairs as DXF lines: code, line feed, value, line feed.
inline std::string DxfText(const std::vector<Pair>& pairs) {
    std::string text;
    for (const Pair& pair : pairs) {
        text += std::to_string(pair.code) + "\n" + pair.value + "\n";
    }
    return text;
}

// The pair lists one after the other.
inline std::vector<Pair> Join(const std::vector<std::vector<Pair>>& parts) {
    std::vector<Pair> all;
    for (const std::vector<Pair>& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

// A test name made of a case's description: every character but letters and digits becomes
// an underscore.
inline std::string CaseName(const char* description) {
    std::string name;
    for (const char* c = description; *c; ++c) {
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    }
    return name;
}

// A file of one ENTITIES section holding the pairs, with its ENDSEC and EOF.
inline std::string EntitiesFile(const std::vector<Pair>& entities) {
    std::vector<Pair> pairs = {{0, "SECTION"}, {2, "ENTITIES"}};
    pairs.insert(pairs.end(), entities.begin(), entities.end());
    pairs.push_back({0, "ENDSEC"});
    pairs.push_back({0, "EOF"});
    return DxfText(pairs);
}

// A curve as a test compares it: its points and its closed flag.
struct CurveShape {
    std::vector<GPoint> points;
    bool closed = false;
    bool operator==(const CurveShape&) const = default;
};

inline void PrintTo(const CurveShape& shape, std::ostream* out) {
    *out << (shape.closed ? "closed" : "open") << " {";
    for (const GPoint& p : shape.points) {
        *out << " (" << p.x << ", " << p.y << ", " << p.type << ")";
    }
    *out << " }";
}

inline CurveShape ShapeOf(const GCurve& curve) {
    CurveShape shape;
    for (uint32_t i = 0; i < curve.GetCount(); ++i) {
        shape.points.push_back(curve.GetPoint(static_cast<int32_t>(i)));
    }
    shape.closed = curve.IsClosed();
    return shape;
}

// Every curve of the layer in arrival order.
inline std::vector<CurveShape> ShapesOf(const RecordedLayer& layer) {
    std::vector<CurveShape> shapes;
    for (const GCurve* curve : layer.arrived) {
        shapes.push_back(ShapeOf(*curve));
    }
    return shapes;
}

// The curves of every layer of the target, in arrival order.
inline std::vector<CurveShape> AllShapes(const RecordingImportTarget& target) {
    std::vector<CurveShape> shapes;
    for (const RecordedLayer& layer : target.layers) {
        for (const CurveShape& shape : ShapesOf(layer)) {
            shapes.push_back(shape);
        }
    }
    return shapes;
}

inline std::vector<std::string> LayerNames(const RecordingImportTarget& target) {
    std::vector<std::string> names;
    for (const RecordedLayer& layer : target.layers) {
        names.push_back(layer.name);
    }
    return names;
}

// The texts of the message boxes the host showed, in order.
inline std::vector<std::string> Messages(const ui::HeadlessHost& host) {
    std::vector<std::string> texts;
    for (const ui::MessageBoxRecord& box : host.messageBoxes()) {
        texts.push_back(box.text);
    }
    return texts;
}

// One import of text into a recording target, with its messages caught by a headless host and
// shown in English.
class DxfRun {
public:
    explicit DxfRun(double unitFactor = 1000.0) : importer(target) {
        SetResourceLanguage(ui::kLcidEnglish);
        resources::InstallEditorResources();
        importer.SetUnitFactor(unitFactor);
    }

    bool Read(const std::string& text, const std::string& name = "test.dxf") {
        result = importer.ImportBytes(text, name);
        return result;
    }

    // The curves of every layer, in arrival order.
    std::vector<CurveShape> AllShapes() const { return test::AllShapes(target); }
    std::vector<std::string> LayerNames() const { return test::LayerNames(target); }
    std::vector<std::string> Messages() const { return test::Messages(host); }

    ui::HeadlessHost host;
    RecordingImportTarget target;
    DxfImport importer;
    bool result = false;
};

}  // namespace test
