// Reading HPGL plot files: a generated 20 MB file through the whole import (the pen dialog
// answered at once by the headless host, the file read from disk) into a target that drops the
// curves, beside the DXF reader on its 20 MB files (bench/DxfBenchFiles.h) in the same run, so
// that the two rates compare.
//
// The plot file is written as cutting programs write them: CR LF after each command, long
// pen-down lists, absolute and relative plotting, arcs and circles, a pen change every 300
// curves and a speed change every 500.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/BenchFolder.h"
#include "bench/DxfBenchFiles.h"
#include "editor/import/HPGLImport.h"
#include "platform/ui/headless/HeadlessHost.h"
#include "resources/editor/EditorIds.h"
#include "resources/editor/EditorResources.h"
#include "tests/editor/import/RecordingImportTarget.h"

namespace {

class PlotGenerator {
public:
    std::string Generate(size_t targetBytes) {
        text_ = "\x1b.(;\x1b.I81;;17:IN;\r\n";
        for (int curve = 0; text_.size() < targetBytes; ++curve) {
            if (curve % 300 == 0) {
                Add("SP" + std::to_string(1 + (curve / 300) % 4) + ";");
            }
            if (curve % 500 == 250) {
                Add("VS" + std::to_string(10 + curve % 40) + ";");
            }
            const int x = 1000 * (curve % 40);
            const int y = 1000 * ((curve / 40) % 40);
            switch (curve % 4) {
                case 0:
                    Polyline(x, y);
                    break;
                case 1:
                    Relative(x, y);
                    break;
                case 2:
                    Add("PU" + Point(x + 400, y) + ";AA" + Point(x, y) + ",270;");
                    break;
                default:
                    Add("PU" + Point(x + 500, y + 500) + ";CI" + std::to_string(300 + curve % 97) +
                        ";");
                    break;
            }
        }
        return text_;
    }

private:
    static std::string Point(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }

    void Add(const std::string& command) {
        text_ += command;
        text_ += "\r\n";
    }

    void Polyline(int x, int y) {
        std::string list = "PU" + Point(x, y) + ";PD";
        for (int i = 1; i <= 40; ++i) {
            list += (i > 1 ? "," : "") + Point(x + 20 * i, y + (i % 2 == 0 ? 0 : 37 + i));
        }
        Add(list + ";");
    }

    void Relative(int x, int y) {
        std::string list = "PU" + Point(x, y) + ";PR;PD";
        for (int i = 1; i <= 30; ++i) {
            list += (i > 1 ? "," : "") + Point(i % 3 == 0 ? -15 : 25, i % 2 == 0 ? 18 : -11);
        }
        Add(list + ";PA;");
    }

    std::string text_;
};

const std::filesystem::path& PlotFile() {
    static struct File {
        File() {
            path = bench::Folder() / "plot.plt";
            const std::string text = PlotGenerator().Generate(20u << 20);
            std::ofstream(path, std::ios::binary)
                .write(text.data(), static_cast<std::streamsize>(text.size()));
        }
        std::filesystem::path path;
    } file;
    return file.path;
}

void BM_HpglImport(benchmark::State& state) {
    const std::filesystem::path& path = PlotFile();
    resources::InstallEditorResources();
    ui::HeadlessHost host;
    uint64_t curves = 0;
    for (auto _ : state) {
        test::RecordingImportTarget target(false);
        host.answerNextDialog(editor_ids::kDlgHpglImport,
                              [](ui::DialogDriver& dialog) { dialog.press(IDOK); });
        {
            HPGLImport importer(target);
            importer.Import(path);
        }
        curves = target.curvesAdded;
    }
    state.counters["curves"] = static_cast<double>(curves);
    dxfbench::SetBytesOfFile(state, path);
}

void BM_DxfImportParse(benchmark::State& state, dxfbench::Version version) {
    dxfbench::RunDxfImportParse(state, dxfbench::Files().Get(version, false, 20));
}

BENCHMARK(BM_HpglImport)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DxfImportParse, r12_lf_20mb, dxfbench::Version::kR12)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DxfImportParse, r2000_lf_20mb, dxfbench::Version::kR2000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
