/*
 * Builds synthetic DXF drawings as text in memory, writes each to disk once, and gives benchmarks
 * its path and a timed read loop. A request goes through Files() to a cache, which on a miss has a
 * DrawingGenerator fill a DxfWriter and then saves the text. The generator writes header, layer
 * table and numbered units until the byte target is reached. The unit number decides position,
 * layer and small variations, so equal requests give equal bytes. Text and handles accumulate in
 * the generator, so one object makes one drawing.
 */
#pragma once

// Generated DXF drawings for the benchmarks: 1 MB and 20 MB, R12 (POLYLINE with VERTEX, LINE,
// ARC, CIRCLE) and R2000 with handles and subclass markers (closed bulged LWPOLYLINE, POLYLINE
// with VERTEX, LINE, ARC, CIRCLE, full and partial ELLIPSE, cubic SPLINE), each with LF and
// with CR LF line ends, the entities spread over 20 layers. The files are made once per run in
// the benchmark's private folder.
#include <benchmark/benchmark.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "bench/BenchFolder.h"
#include "editor/import/DxfImport.h"
#include "tests/editor/import/RecordingImportTarget.h"

namespace dxfbench {

// The layer table and the entities both take their names from this count, so each entity lies on a
// declared layer whatever the value.
constexpr int kLayers = 20;

// A unit holds four entities in R12 and seven in R2000, so files of equal size differ in their mix
// of entities.
enum class Version { kR12, kR2000 };

// Writes group pairs the way drawing programs do: codes right-aligned in three columns.
class DxfWriter {
public:
    explicit DxfWriter(bool crlf) : lineEnd_(crlf ? "\r\n" : "\n") {}

    // A pair is two lines: code 0 with LINE becomes "  0" and "LINE", each followed by the chosen
    // line end. Line ends count towards Size(), so a CR LF file reaches its target with fewer
    // units than an LF file.
    void Pair(int code, const std::string& value) {
        char codeText[16];
        std::snprintf(codeText, sizeof codeText, "%3d", code);
        text_ += codeText;
        text_ += lineEnd_;
        text_ += value;
        text_ += lineEnd_;
    }
    // Six fixed decimals, so 0.41421356 is written as 0.414214. Values that need more digits go
    // through Pair() as ready text.
    void Real(int code, double value) {
        char valueText[32];
        std::snprintf(valueText, sizeof valueText, "%.6f", value);
        Pair(code, valueText);
    }
    void Int(int code, int value) { Pair(code, std::to_string(value)); }
    size_t Size() const { return text_.size(); }
    const std::string& Text() const { return text_; }

private:
    std::string lineEnd_;
    std::string text_;
};

// The index wraps, so unit numbers can be passed directly: unit 23 lands on "Layer 3".
inline std::string LayerName(int index) {
    return "Layer " + std::to_string(index % kLayers);
}

class DrawingGenerator {
public:
    DrawingGenerator(Version version, bool crlf) : version_(version), out_(crlf) {}

    std::string Generate(size_t targetBytes) {
        Header();
        Tables();
        out_.Pair(0, "SECTION");
        out_.Pair(2, "ENTITIES");
        // The size is tested before each unit and a unit is never cut short, so the drawing ends
        // slightly above the target, by at most one unit and the closing pairs.
        for (int unit = 0; out_.Size() < targetBytes; ++unit) {
            EntitiesOfUnit(unit);
        }
        out_.Pair(0, "ENDSEC");
        out_.Pair(0, "EOF");
        return out_.Text();
    }

private:
    bool R2000() const { return version_ == Version::kR2000; }

    void Header() {
        out_.Pair(0, "SECTION");
        out_.Pair(2, "HEADER");
        out_.Pair(9, "$ACADVER");
        out_.Pair(1, R2000() ? "AC1015" : "AC1009");
        out_.Pair(9, "$EXTMIN");
        out_.Real(10, 0.0);
        out_.Real(20, 0.0);
        out_.Real(30, 0.0);
        out_.Pair(9, "$INSUNITS");
        // Drawing unit 4 stands for millimetres in DXF.
        out_.Int(70, 4);
        out_.Pair(0, "ENDSEC");
    }

    void Tables() {
        out_.Pair(0, "SECTION");
        out_.Pair(2, "TABLES");
        out_.Pair(0, "TABLE");
        out_.Pair(2, "LAYER");
        if (R2000()) {
            Handle();
            out_.Pair(100, "AcDbSymbolTable");
        }
        out_.Int(70, kLayers);
        for (int i = 0; i < kLayers; ++i) {
            out_.Pair(0, "LAYER");
            if (R2000()) {
                Handle();
                out_.Pair(100, "AcDbSymbolTableRecord");
                out_.Pair(100, "AcDbLayerTableRecord");
            }
            out_.Pair(2, LayerName(i));
            out_.Int(70, 0);
            // Colours run from 1 to 7 and start again: layer 6 gets 7, layer 7 gets 1.
            out_.Int(62, 1 + i % 7);
            out_.Pair(6, "CONTINUOUS");
        }
        out_.Pair(0, "ENDTAB");
        out_.Pair(0, "ENDSEC");
    }

    // Handles are hexadecimal and must be unique in a drawing, so each call uses up one number.
    // The layer table takes 30, its twenty layers 31 to 44, and the first entity 45.
    void Handle() {
        char text[16];
        std::snprintf(text, sizeof text, "%X", nextHandle_++);
        out_.Pair(5, text);
    }

    // Starts each entity with its common pairs. Their order matters in R2000: handle and owner
    // come before the AcDbEntity marker, the layer belongs to that marker's section, and the
    // entity's own marker comes last, so that the pairs the caller adds next fall under it.
    void begin(const char* entity, const char* subclass, int unit) {
        out_.Pair(0, entity);
        if (R2000()) {
            Handle();
            // The same owner for each entity; it lies below the first generated handle, 30, and so
            // cannot collide with one.
            out_.Pair(330, "1F");
            out_.Pair(100, "AcDbEntity");
        }
        out_.Pair(8, LayerName(unit));
        if (R2000() && subclass != nullptr) {
            out_.Pair(100, subclass);
        }
    }

    // One cell of a grid: an outline with rounded corners, shapes nested inside it.
    void EntitiesOfUnit(int unit) {
        // Rows of 100 cells, 120 apart; the outline is 100 wide, which leaves a gap of 20. Unit
        // 250 starts at x = 6000, y = 240.
        double x = 120.0 * (unit % 100);
        double y = 120.0 * (unit / 100);
        if (R2000()) {
            LightweightOutline(unit, x, y);
        }
        Polyline(unit, x + 10, y + 10);
        Line(unit, x + 60, y + 10, x + 90, y + 40);
        // The start angle runs from 350 down to 321 and the end stays at 100, so each arc passes
        // through zero degrees: unit 0 sweeps 110 degrees, unit 29 sweeps 139.
        Arc(unit, x + 30, y + 70, 8.0, 350.0 - unit % 30, 100.0);
        Circle(unit, x + 75, y + 75, 6.0);
        if (R2000()) {
            Ellipse(unit, x + 75, y + 30, unit % 2 == 0);
            Spline(unit, x + 10, y + 88);
        }
    }

    void LightweightOutline(int unit, double x, double y) {
        begin("LWPOLYLINE", "AcDbPolyline", unit);
        // The vertex count must match the rows of the corners array; flag 70 = 1 closes the
        // outline.
        out_.Int(90, 8);
        out_.Int(70, 1);
        out_.Real(43, 0.0);
        const double r = 5.0;
        // The third value is the bulge of the segment from this vertex to the next, the tangent of
        // a quarter of its angle. 0.41421356 is tan(22.5°), a quarter circle: from (x + 95, y) to
        // (x + 100, y + 5) it rounds a corner with radius 5. The last row's bulge belongs to the
        // closing segment back to the first vertex.
        const double corners[8][3] = {
            {x + r, y, 0.0},
            {x + 100 - r, y, 0.41421356},
            {x + 100, y + r, 0.0},
            {x + 100, y + 100 - r, 0.41421356},
            {x + 100 - r, y + 100, 0.0},
            {x + r, y + 100, 0.41421356},
            {x, y + 100 - r, 0.0},
            {x, y + r, 0.41421356},
        };
        for (const auto& corner : corners) {
            out_.Real(10, corner[0]);
            out_.Real(20, corner[1]);
            if (corner[2] != 0.0) {
                out_.Real(42, corner[2]);
            }
        }
    }

    void Polyline(int unit, double x, double y) {
        begin("POLYLINE", "AcDb2dPolyline", unit);
        // Announces that VERTEX entities follow; they run until the SEQEND below. The point after
        // it is only a placeholder, as the real coordinates are in the vertices.
        out_.Int(66, 1);
        out_.Real(10, 0.0);
        out_.Real(20, 0.0);
        out_.Real(30, 0.0);
        out_.Int(70, 1);
        // The two bulges have opposite signs: 0.5 bows the top edge outwards, -0.3 bends the
        // closing edge inwards.
        const double vertices[6][3] = {{x, y, 0.0},           {x + 30, y, 0.0},
                                       {x + 40, y + 15, 0.0}, {x + 30, y + 30, 0.5},
                                       {x, y + 30, 0.0},      {x - 5, y + 15, -0.3}};
        for (const auto& vertex : vertices) {
            begin("VERTEX", "AcDbVertex", unit);
            if (R2000()) {
                out_.Pair(100, "AcDb2dVertex");
            }
            out_.Real(10, vertex[0]);
            out_.Real(20, vertex[1]);
            out_.Real(30, 0.0);
            if (vertex[2] != 0.0) {
                out_.Real(42, vertex[2]);
            }
        }
        begin("SEQEND", nullptr, unit);
    }

    void Line(int unit, double x0, double y0, double x1, double y1) {
        begin("LINE", "AcDbLine", unit);
        out_.Real(10, x0);
        out_.Real(20, y0);
        out_.Real(30, 0.0);
        out_.Real(11, x1);
        out_.Real(21, y1);
        out_.Real(31, 0.0);
    }

    void Arc(int unit, double cx, double cy, double r, double a0, double a1) {
        begin("ARC", "AcDbCircle", unit);
        out_.Real(10, cx);
        out_.Real(20, cy);
        out_.Real(30, 0.0);
        out_.Real(40, r);
        // In R2000 an arc is a circle section with centre and radius, followed by an arc section
        // with the angles, so the second marker has to stand between them.
        if (R2000()) {
            out_.Pair(100, "AcDbArc");
        }
        out_.Real(50, a0);
        out_.Real(51, a1);
    }

    void Circle(int unit, double cx, double cy, double r) {
        begin("CIRCLE", "AcDbCircle", unit);
        out_.Real(10, cx);
        out_.Real(20, cy);
        out_.Real(30, 0.0);
        out_.Real(40, r);
    }

    void Ellipse(int unit, double cx, double cy, bool full) {
        begin("ELLIPSE", "AcDbEllipse", unit);
        out_.Real(10, cx);
        out_.Real(20, cy);
        out_.Real(30, 0.0);
        // The end of the major axis relative to the centre, not a point in the drawing; code 40
        // below is the ratio of minor to major axis.
        out_.Real(11, 12.0);
        out_.Real(21, 4.0);
        out_.Real(31, 0.0);
        out_.Real(210, 0.0);
        out_.Real(220, 0.0);
        out_.Real(230, 1.0);
        out_.Real(40, 0.5);
        out_.Real(41, full ? 0.0 : 0.5);
        // Given as text because six decimals would cut the full turn to 6.283185, just short of
        // two pi, and leave a tiny gap in the ellipse.
        out_.Pair(42, full ? "6.283185307179586" : "4.000000");
    }

    void Spline(int unit, double x, double y) {
        begin("SPLINE", "AcDbSpline", unit);
        out_.Real(210, 0.0);
        out_.Real(220, 0.0);
        out_.Real(230, 1.0);
        out_.Int(70, 8);
        out_.Int(71, 3);
        // The counts must agree with the loops below: 7 control points of degree 3 need 7 + 3 + 1
        // = 11 knots.
        out_.Int(72, 11);
        out_.Int(73, 7);
        out_.Int(74, 0);
        // Real() would round these tolerances to zero.
        out_.Pair(42, "0.0000000001");
        out_.Pair(43, "0.0000000001");
        // Four equal knots at each end make the cubic begin and end exactly on its first and last
        // control points.
        for (double knot : {0.0, 0.0, 0.0, 0.0, 0.25, 0.5, 0.75, 1.0, 1.0, 1.0, 1.0}) {
            out_.Real(40, knot);
        }
        for (int i = 0; i < 7; ++i) {
            out_.Real(10, x + 12.0 * i);
            out_.Real(20, y + (i % 2 == 0 ? 0.0 : 8.0));
            out_.Real(30, 0.0);
        }
    }

    Version version_;
    DxfWriter out_;
    int nextHandle_ = 0x30;
};

// The generated files, made on first use and removed at the end of the run.
class BenchFiles {
public:
    // The name made from all three parameters, such as "r2000-crlf-20mb.dxf", is both cache key
    // and file name. The returned reference stays valid while further files are added, because a
    // std::map does not move its elements.
    const std::filesystem::path& Get(Version version, bool crlf, size_t megabytes) {
        std::string name = std::string(version == Version::kR12 ? "r12" : "r2000") +
                           (crlf ? "-crlf-" : "-lf-") + std::to_string(megabytes) + "mb.dxf";
        auto found = paths_.find(name);
        if (found != paths_.end()) {
            return found->second;
        }
        if (folder_.empty()) {
            folder_ = bench::Folder() / "dxf";
            std::filesystem::create_directories(folder_);
        }
        std::filesystem::path path = folder_ / name;
        std::string text = DrawingGenerator(version, crlf).Generate(megabytes << 20);
        // Binary mode keeps the line ends as generated. The temporary stream is closed at the end
        // of this statement, before the path is handed out.
        std::ofstream(path, std::ios::binary)
            .write(text.data(), static_cast<std::streamsize>(text.size()));
        return paths_[name] = path;
    }

private:
    std::filesystem::path folder_;
    std::map<std::string, std::filesystem::path> paths_;
};

inline BenchFiles& Files() {
    // Being an inline function's static, this is one cache for the whole program, shared by all
    // source files that include this header.
    static BenchFiles instance;
    return instance;
}

// The rate of a benchmark that read the whole file once per iteration.
inline void SetBytesOfFile(benchmark::State& state, const std::filesystem::path& path) {
    // Uses the size on disk, since the file is a little larger than the megabytes asked for. Call
    // it after the timing loop, when the iteration count is final.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(std::filesystem::file_size(path)));
}

// Our reader's parse of the file into a target that drops the curves, with the rate in bytes.
inline void RunDxfImportParse(benchmark::State& state, const std::filesystem::path& path) {
    // Target and importer are new in each pass, so no state carries over; making them is part of
    // the measured time.
    for (auto _ : state) {
        test::RecordingImportTarget target(false);
        DxfImport importer(target);
        importer.SetUnitFactor(1000.0);
        importer.Import(path);
        benchmark::DoNotOptimize(target.curvesAdded);
    }
    SetBytesOfFile(state, path);
}

}  // namespace dxfbench
