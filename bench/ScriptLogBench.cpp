// Loading the production program's script log of the large job back into the editor: the
// 500,000 points of bench/LargeJob.h as Dravon logs them while it cuts, one "MoveTo" line for
// each of the 5,000 curves, a "LineTo" line for each further point and one back to the start,
// with the comment lines it writes around every curve. The command-script interpreter reads it
// into the job of a main window (headless) as 5,000 open curves in the layer "Log".
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "bench/LargeJob.h"
#include "common/geometry/GCurve.h"
#include "common/geometry/GCurveTree.h"
#include "common/geometry/GRunThroughCallback.h"
#include "editor/document/CCorvaneDoc.h"
#include "editor/document/CorvaneData.h"
#include "editor/document/mySpecialDocManager.h"
#include "editor/shell/CMainFrame.h"
#include "editor/shell/script/Quillo.h"
#include "platform/ui/headless/HeadlessHost.h"
#include "resources/editor/EditorResources.h"

namespace {

// A point in the log's millimetres with two decimals, as the production program writes it.
std::string Millimetres(const GPoint& p) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f, %.2f", p.x * 0.001, p.y * 0.001);
    return text;
}

// Writes the log of every curve of the job; returns its size in bytes.
uintmax_t WriteLog(const CorvaneData& job, const std::filesystem::path& path) {
    class LogWriter : public GRunThroughCallback {
    public:
        explicit LogWriter(std::ofstream& out) : out_(out) {}
        bool Visit(GCurveTree* node, int32_t) override {
            if (node->curve == nullptr) {
                return true;
            }
            const GCurve& curve = *node->curve;
            out_ << "MoveTo " << Millimetres(curve.GetPoint(0)) << ", Open, Log\n"
                 << "// BeforeCurve: \"\"\n";
            for (uint32_t i = 1; i < curve.GetCount(); ++i) {
                out_ << "LineTo " << Millimetres(curve.GetPoint(static_cast<int32_t>(i)))
                     << " Corner\n";
            }
            out_ << "LineTo " << Millimetres(curve.GetPoint(0)) << " Corner\n"
                 << "// AfterCurve: \"\"\n"
                 << "// PenUp\n";
            return true;
        }

    private:
        std::ofstream& out_;
    };
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << "Qax velto script\n\nSystemUnits mm\nSystemImportUnits mm\n\n// Init\n";
        LogWriter writer(out);
        for (int32_t l = 0; l < job.layers.GetSize(); ++l) {
            if (job.layers.GetAt(l)->CurveTree != nullptr) {
                job.layers.GetAt(l)->CurveTree->RunThrough(writer, false);
            }
        }
    }
    return std::filesystem::file_size(path);
}

int32_t CurvesIn(CorvaneData& job, const std::string& layerName) {
    const int32_t index = job.layers.FindLayer(layerName);
    if (index < 0 || job.layers.GetAt(index)->CurveTree == nullptr) {
        return 0;
    }
    int32_t count = 0;
    class Counter : public GRunThroughCallback {
    public:
        explicit Counter(int32_t& count) : count_(count) {}
        bool Visit(GCurveTree* node, int32_t) override {
            count_ += node->curve != nullptr ? 1 : 0;
            return true;
        }

    private:
        int32_t& count_;
    };
    Counter counter(count);
    job.layers.GetAt(index)->CurveTree->RunThrough(counter, false);
    return count;
}

void BM_LoadScriptLogOfLargeJob(benchmark::State& state) {
    const std::filesystem::path path = bench::Folder() / "large-log.txt";
    const uintmax_t bytes = WriteLog(*benchjob::MakeJob(), path);
    resources::InstallEditorResources();
    ui::HeadlessHost host;
    mySpecialDocManager manager;
    CCorvaneDoc document;  // the plotter definitions beside the program
    manager.SetDocument(&document);
    CMainFrame frame;
    if (!frame.LoadFrame(document)) {
        state.SkipWithError("no main window");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        document.data.layers.RemoveAll(false);
        state.ResumeTiming();
        {
            Quillo script(&frame, path);
            benchmark::DoNotOptimize(script.Run());
        }  // the last curve is finished as the interpreter goes
    }
    if (CurvesIn(document.data, "Log") !=
            benchjob::kLayers * benchjob::kNestsPerLayer * benchjob::kCurvesPerNest ||
        !host.messageBoxes().empty()) {
        state.SkipWithError("the log did not load as one curve for each of the job's curves");
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_LoadScriptLogOfLargeJob)->Unit(benchmark::kMillisecond);

}  // namespace
