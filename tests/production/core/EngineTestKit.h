#pragma once

// What the tests of the production engine share: the shipped plotter definitions, jobs written
// record by record, and a fixture with the simulated table on port 1.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/core/ProgramDirectory.h"
#include "common/core/SharedSettingAccess.h"
#include "common/geometry/GMatrix.h"
#include "common/plotter/SpoolFormat.h"
#include "common/plotter/SpoolRecordWriter.h"
#include "common/plotter/SpoolSink.h"
#include "production/core/GSerialPort.h"
#include "production/core/Plotter.h"
#include "production/core/statistics/ProductionStatistic.h"
#include "tests/support/HeadlessUiTest.h"
#include "tests/support/SimulatedTable.h"
#include "tests/support/TempFolder.h"

namespace test {

// Language Ids of the shipped definitions.
inline constexpr int32_t kHpgl = 1;
inline constexpr int32_t kGCode = 2;

inline std::string ShippedDefinitionFile() {
    const char* bin = std::getenv("VELTO_TEST_BIN");
    std::filesystem::path folder =
        bin ? std::filesystem::path(bin) : std::filesystem::path(GetProgramDirectory()) / "../bin";
    return (folder / "PlotterMenu.xml").string();
}

// A job written record by record: the magic, then what the test adds.
class JobWriter {
public:
    JobWriter() : out_(sink_) { out_.Magic(); }

    SpoolRecordWriter& Out() { return out_; }
    void Header(uint16_t item, int32_t a) { out_.Int32Record(spool_type::kHeader, item, a); }
    void Header(uint16_t item, int32_t a, int32_t b) {
        out_.PairRecord(spool_type::kHeader, item, a, b);
    }
    void Text(uint16_t type, uint16_t item, const std::string& text) {
        out_.StringRecord(type, item, text);
    }
    void Control(uint16_t item) { out_.EmptyRecord(spool_type::kControl, item); }
    // The header's matrix from micrometres to hundredths of a millimetre, as the job editor's
    // writer puts it.
    void HundredthsMatrix() {
        GMatrix tenth;
        tenth.SetScale(0.1, 0.1);
        out_.Head(spool_type::kHeader, spool_header::kMatrix, 72);
        out_.Matrix(tenth);
    }
    // A curve: its head (closed or open, of the typed kind) and its points.
    void Curve(const std::vector<GPoint>& points, bool closed) {
        out_.Int32Record(spool_type::kControl,
                         closed ? spool_control::kClosedCurve : spool_control::kOpenCurve, 4);
        out_.Head(spool_type::kControl, spool_control::kPoints,
                  static_cast<uint32_t>(points.size() * kSpoolPointSize));
        for (const GPoint& point : points) {
            out_.Point(point);
        }
    }
    // A layer's rectangle with its curve texts before it, as the writer puts them.
    void Layer(const std::string& beforeCurve, const std::string& afterCurve) {
        Text(spool_type::kControl, spool_control::kBeforeCurve, beforeCurve);
        Text(spool_type::kControl, spool_control::kAfterCurve, afterCurve);
        out_.RectRecord(spool_type::kControl, spool_control::kLayerRect, GRect(0, 100, 100, 0));
    }
    void End() { out_.EmptyRecord(spool_type::kEnd, kSpoolEndItem); }

    // The job so far as a file in folder.
    std::filesystem::path Write(const TempFolder& folder, const std::string& name = "job.tmp") {
        out_.Flush();
        return folder.write(name, sink_.bytes);
    }
    std::string Bytes() {
        out_.Flush();
        return sink_.bytes;
    }

private:
    SpoolMemorySink sink_;
    SpoolRecordWriter out_;
};

// A job of one closed square from (x, y) with side 10 mm in a layer with the given texts; the
// header maps micrometres to hundredths of a millimetre, as the writer's does.
inline void AddSquareJob(JobWriter& job, int32_t x = 10000, int32_t y = 10000,
                         const std::string& before = "", const std::string& after = "") {
    job.HundredthsMatrix();
    job.Control(spool_control::kBodyStart);
    job.Layer(before, after);
    job.Curve({{x, y, kPointCorner},
               {x + 10000, y, kPointCorner},
               {x + 10000, y + 10000, kPointCorner},
               {x, y + 10000, kPointCorner}},
              true);
}

// A long open zigzag of 30,000 corners: more than the line holds while the table does not
// read.
inline void AddZigzag(JobWriter& job) {
    std::vector<GPoint> zigzag;
    for (int32_t i = 0; i < 30000; ++i) {
        zigzag.emplace_back(10000 + 10 * i, 30000 + (i % 2) * 5000, kPointCorner);
    }
    job.Curve(zigzag, false);
}

// Three copies of a square, each on a table of its own, its one layer a cutting layer (so that
// a run with the feeder link asks for each next sheet) with its begin and end texts; the table
// texts when given.
inline std::filesystem::path ThreeTablesJob(const TempFolder& folder,
                                            const std::string& afterTable = "",
                                            const std::string& afterLastTable = "") {
    JobWriter job;
    if (!afterTable.empty()) {
        job.Text(spool_type::kTableText, spool_text::kAfterTable, afterTable);
    }
    if (!afterLastTable.empty()) {
        job.Text(spool_type::kTableText, spool_text::kAfterLastTable, afterLastTable);
    }
    job.Header(spool_header::kCopies, 3);
    job.Header(spool_header::kGrid, 1, 1);
    job.Header(spool_header::kStepYFirst, 50000, 60000);
    job.HundredthsMatrix();
    job.Control(spool_control::kBodyStart);
    job.Text(spool_type::kControl, spool_control::kLayerBegin, "Layer \"Cut\" Begin, MP = 1");
    job.Control(spool_control::kFirstCutting);
    job.Layer("", "");
    job.Curve({{10000, 10000, kPointCorner},
               {20000, 10000, kPointCorner},
               {20000, 20000, kPointCorner},
               {10000, 20000, kPointCorner}},
              true);
    job.Control(spool_control::kLastCutting);
    job.Text(spool_type::kControl, spool_control::kLayerEnd, "Layer \"Cut\" End");
    job.End();
    return job.Write(folder);
}

// How often part occurs in text.
inline int32_t CountOf(const std::string& text, const std::string& part) {
    int32_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++n;
    }
    return n;
}

// Every command the table got, in order, without its ";" and line end.
inline std::vector<std::string> CommandsOf(const std::string& stream) {
    std::vector<std::string> commands;
    size_t start = 0;
    for (size_t end = stream.find(";\r\n"); end != std::string::npos;
         end = stream.find(";\r\n", start)) {
        commands.push_back(stream.substr(start, end - start));
        start = end + 3;
    }
    return commands;
}

inline std::vector<std::string> Only(const std::vector<std::string>& commands,
                                     const std::string& prefix) {
    std::vector<std::string> found;
    for (const std::string& command : commands) {
        if (command.rfind(prefix, 0) == 0) {
            found.push_back(command);
        }
    }
    return found;
}

// The engine under the headless host with the production program's resources, the shipped
// HPGL language and the simulated table on port 1.
class EngineTest : public HeadlessUiTestWith<> {
protected:
    EngineTest() {
        useProgram(Program::Production);
        WriteSetting(shared_settings::kPlotterLanguage, kHpgl);
        WriteSetting(shared_settings::kPortDevice, 1, table.devicePath());
    }
    ~EngineTest() override {
        GSerialPort::SetWriteToFile(false);
        GSerialPort::SetWriteLog(false);
    }

    // Builds the engine for the job (or mode) and runs it.
    bool Run(const std::string& jobPath) {
        engine = std::make_unique<Plotter>(jobPath, ShippedDefinitionFile());
        // The statistics log and database go to the test's folder, not beside the tests.
        engine->GetStatistic().SetProgramFolder(folder.path());
        engine->SetProgramFolder(folder.path());
        engine->SetStallLimit(stallLimit);
        return engine->Run();
    }
    std::string Error() const { return engine->GetErrorText(); }

    SimulatedTable table;
    TempFolder folder;
    std::unique_ptr<Plotter> engine;
    std::chrono::milliseconds stallLimit{30000};
};

}  // namespace test
