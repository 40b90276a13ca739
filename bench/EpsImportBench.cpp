// The Illustrator reader, the PostScript conversion and the bitmap tracer on generated input.
//
// - EpsImport on generated Illustrator files of 1 MB and 20 MB (20 layers, lines and Bezier
//   curves, filled, stroked and both, eight colours), reading only (curves dropped on
//   arrival) and into nested layer trees; MB/s to compare with the DXF reader's.
// - ConvertPostScript, all three Ghostscript runs, on a generated PostScript drawing of
//   100,000 segments (5,000 small closed shapes of ten lines and ten curves each).
// - Contour on a 4000 x 3000 BMP image of 1,200 rings and squares.
// The files are made once per run in a temporary folder; the shipped converter files and the
// tracer are the build's, beside this program.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "bench/BenchFolder.h"
#include "common/core/ProgramDirectory.h"
#include "editor/import/EpsImport.h"
#include "editor/import/PostScriptConversion.h"
#include "platform/process/ChildProcess.h"
#include "tests/editor/import/RecordingImportTarget.h"

namespace fs = std::filesystem;

namespace {

// Each layer gets an equal share of the file's bytes, not a fixed number of shapes.
constexpr int kLayers = 20;

// Three fixed decimals, so 12 becomes "12.000"; coordinates have the same form throughout the
// generated text.
std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", value);
    return text;
}

std::string IllustratorFile(size_t targetBytes) {
    static const char* const kColours[] = {"0 g",       "0.5 g",    "0 0 0 1 k", "1 0 0 0 k",
                                           "0 1 0 0 K", "1 0 0 Xa", "0 0 1 XA",  "0.2 G"};
    std::string text =
        "%!PS-Adobe-3.0 EPSF-3.0\n%%Creator: Adobe Illustrator(R) 8.0\n"
        "%%BoundingBox: 0 0 2000 2000\n%%EndComments\n%%BeginProlog\n%%EndProlog\n"
        "%%BeginSetup\n%%EndSetup\n";
    for (int layer = 0; layer < kLayers; ++layer) {
        // A mark for the whole text, not for this layer alone: when one layer runs over by part of
        // a shape, the next becomes shorter and the excess does not add up. At 20 MB the marks lie
        // 1,048,576 bytes apart.
        const size_t layerEnd = targetBytes / kLayers * static_cast<size_t>(layer + 1);
        text += "%AI5_BeginLayer\n1 1 1 1 0 0 " + std::to_string(layer) + " 255 " +
                std::to_string(layer * 10) + " 0 Lb\n(Layer " + std::to_string(layer) + ") Ln\n";
        // Units count from 0 again in each layer, so the layers lie on top of one another on the
        // same grid of 90 x 90 cells, 20 apart. Unit 95 sits at x = 100, y = 20; after 8,100 units
        // the grid would start over.
        for (size_t unit = 0; text.size() < layerEnd; ++unit) {
            const double x = 20.0 * static_cast<double>(unit % 90);
            const double y = 20.0 * static_cast<double>(unit / 90 % 90);
            // Lower-case operators and Xa set the fill, upper-case ones and XA the stroke. The two
            // picks are three entries apart and may both set the same one: unit 0 of layer 0 sets
            // the fill twice, and the second counts. The other colour then stays as an earlier
            // unit left it.
            text += kColours[(unit + layer) % 8];
            text += "\n";
            text += kColours[(unit + layer + 3) % 8];
            text += "\n";
            text += Number(x) + " " + Number(y) + " m\n";
            // A shallow zigzag: y alternates between 1 and 0 above the start, and the fifth line
            // ends at (x + 10, y + 1), where the curve begins.
            for (int i = 1; i <= 5; ++i) {
                text += Number(x + 2.0 * i) + " " + Number(y + (i % 2)) + " l\n";
            }
            text += Number(x + 12) + " " + Number(y + 4) + " " + Number(x + 12) + " " +
                    Number(y + 8) + " " + Number(x + 10) + " " + Number(y + 10) + " c\n";
            // The v operator takes the current point as its first control point, so it has two
            // pairs where c has three. The path ends at (x, y + 6), not at its start, which makes
            // closing it a real step.
            text += Number(x + 4) + " " + Number(y + 12) + " " + Number(x) + " " + Number(y + 6) +
                    " v\n";
            // The lower-case operators close the path before painting, the upper-case ones leave
            // it open. Six paints against eight colours give 24 combinations before the pattern
            // repeats.
            static const char* const kPaints[] = {"f", "S", "b", "s", "F", "B"};
            text += kPaints[unit % 6];
            text += "\n";
        }
        text += "LB\n%AI5_EndLayer--\n";
    }
    return text + "%%PageTrailer\n%%Trailer\n%%EOF\n";
}

std::string PostScriptDrawing(int shapes) {
    std::string text = "%!PS-Adobe-3.0\n%%BoundingBox: 0 0 600 800\n%%EndComments\n";
    for (int i = 0; i < shapes; ++i) {
        // Rows of 70 shapes, 8 apart, and 10 between rows. With 5,000 shapes the last row is at y
        // = 730 and the rightmost centre at x = 572, inside the bounding box of 600 x 800.
        const double cx = 20 + (i % 70) * 8.0;
        const double cy = 20 + (i / 70) * 10.0;
        text += "newpath " + Number(cx + 3) + " " + Number(cy) + " moveto\n";
        // A regular ten-sided outline of radius 3; step 10 comes back to the start point at (cx +
        // 3, cy).
        for (int s = 1; s <= 10; ++s) {
            const double a = 2 * M_PI * s / 10;
            text += Number(cx + 3 * std::cos(a)) + " " + Number(cy + 3 * std::sin(a)) + " lineto\n";
        }
        // Each curve starts and ends at that same point, so these are ten equal small loops. They
        // raise the count to 20 segments per shape without making the shape larger.
        for (int s = 0; s < 10; ++s) {
            text += Number(cx + 3) + " " + Number(cy + 1) + " " + Number(cx + 2) + " " +
                    Number(cy + 2) + " " + Number(cx + 3) + " " + Number(cy) + " curveto\n";
        }
        text +=
            i % 2 == 0 ? "closepath 0.3 setgray fill\n" : "closepath 1 0 0 setrgbcolor stroke\n";
    }
    return text + "showpage\n";
}

// A 24-bit BMP of width x height: rings and squares in black on white, 72 dots per inch.
std::string BitmapImage(int width, int height) {
    // BMP rows are padded to a multiple of four bytes. At width 4000 the 12,000 bytes need no
    // padding; at 4001 the 12,003 would become 12,004.
    const int rowBytes = (width * 3 + 3) / 4 * 4;
    std::string pixels(static_cast<size_t>(rowBytes) * height, '\xFF');
    for (int shape = 0; shape < 1200; ++shape) {
        // 40 columns and 30 rows, 98 apart. Shapes reach at most 45 from their centre, so
        // neighbours never touch. The last centre is (3872, 2892), which fits into 4000 x 3000;
        // for a smaller image the test below drops the pixels outside.
        const int cx = 50 + (shape % 40) * 98;
        const int cy = 50 + (shape / 40) * 98;
        for (int y = cy - 45; y <= cy + 45; ++y) {
            for (int x = cx - 45; x <= cx + 45; ++x) {
                if (x < 0 || y < 0 || x >= width || y >= height) {
                    continue;
                }
                const double d = std::hypot(x - cx, y - cy);
                // Even shapes are rings between radius 20 and 40, odd ones square frames from 25
                // to 35 off the centre. Both have a hole, so each offers the tracer an outer and
                // an inner edge.
                const bool black = shape % 2 == 0
                                       ? (d >= 20 && d <= 40)
                                       : (std::abs(x - cx) <= 35 && std::abs(y - cy) <= 35 &&
                                          (std::abs(x - cx) >= 25 || std::abs(y - cy) >= 25));
                if (black) {
                    const size_t at =
                        static_cast<size_t>(y) * rowBytes + static_cast<size_t>(x) * 3;
                    pixels[at] = pixels[at + 1] = pixels[at + 2] = '\0';
                }
            }
        }
    }
    auto le = [](uint32_t value, int bytes) {
        std::string text;
        for (int i = 0; i < bytes; ++i) {
            text.push_back(static_cast<char>(value >> (8 * i)));
        }
        return text;
    };
    // The pixels start at byte 54, after the file header of 14 and the information header of 40.
    // 2835 pixels per metre are 72 per inch. A positive height means that the first row stored is
    // the bottom one.
    std::string header = "BM" + le(static_cast<uint32_t>(54 + pixels.size()), 4) + le(0, 4) +
                         le(54, 4) + le(40, 4) + le(static_cast<uint32_t>(width), 4) +
                         le(static_cast<uint32_t>(height), 4) + le(1, 2) + le(24, 2) + le(0, 4) +
                         le(static_cast<uint32_t>(pixels.size()), 4) + le(2835, 4) + le(2835, 4) +
                         le(0, 8);
    return header + pixels;
}

class BenchFiles {
public:
    // Also makes the "output" folder, which the conversion and the tracing benchmark both write
    // into. Both get it through this method, so it exists before either runs.
    const fs::path& Folder() {
        if (folder_.empty()) {
            folder_ = bench::Folder() / "eps";
            fs::create_directories(folder_ / "output");
        }
        return folder_;
    }

    // The maker runs only when the key is new. The key holds name and parameter but not the maker,
    // so a name must stay with one maker. The parameter is appended to the name, giving files such
    // as "drawing.ai20".
    const fs::path& Get(const std::string& name, std::string (*make)(size_t), size_t parameter) {
        const std::string key = name + std::to_string(parameter);
        auto found = paths_.find(key);
        if (found != paths_.end()) {
            return found->second;
        }
        const fs::path path = Folder() / key;
        const std::string text = make(parameter);
        std::ofstream(path, std::ios::binary)
            .write(text.data(), static_cast<std::streamsize>(text.size()));
        return paths_[key] = path;
    }

private:
    fs::path folder_;
    std::map<std::string, fs::path> paths_;
};

BenchFiles& Files() {
    static BenchFiles instance;
    return instance;
}

// This function and the next two fit the generators to the one signature that Get() accepts.
std::string IllustratorMegabytes(size_t megabytes) {
    return IllustratorFile(megabytes << 20);
}

std::string PostScriptShapes(size_t shapes) {
    return PostScriptDrawing(static_cast<int>(shapes));
}

std::string Bitmap4000x3000(size_t) {
    return BitmapImage(4000, 3000);
}

void BM_EpsImportParse(benchmark::State& state) {
    // Fetched before the loop, so generating the file is not timed. The layer tree benchmark asks
    // for the same name and sizes and reuses these files.
    const fs::path& path = Files().Get("drawing.ai", IllustratorMegabytes, state.range(0));
    for (auto _ : state) {
        test::RecordingImportTarget target(false);
        EpsImport importer(target);
        importer.Import(path);
        benchmark::DoNotOptimize(target.curvesAdded);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(fs::file_size(path)));
}

void BM_EpsImportIntoLayerTrees(benchmark::State& state) {
    const fs::path& path = Files().Get("drawing.ai", IllustratorMegabytes, state.range(0));
    uint64_t curves = 0;
    size_t layers = 0;
    for (auto _ : state) {
        test::RecordingImportTarget target;
        EpsImport importer(target);
        importer.Import(path);
        // Both counts must be read before the layers are cleared below; the last pass supplies the
        // reported values.
        curves = target.curvesAdded;
        layers = target.layers.size();
        state.PauseTiming();  // taking the trees down is not part of the import
        target.layers.clear();
        state.ResumeTiming();
    }
    state.counters["curves"] = static_cast<double>(curves);
    state.counters["layers"] = static_cast<double>(layers);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(fs::file_size(path)));
}

void BM_ConvertPostScript(benchmark::State& state) {
    const fs::path& input = Files().Get("drawing.ps", PostScriptShapes, state.range(0));
    const fs::path output = Files().Folder() / "output";
    for (auto _ : state) {
        fs::path converted;
        // Each pass converts the same input into the same output folder. A failure marks the
        // benchmark as failed and leaves the loop, so no rate is reported for work that was not
        // done.
        if (!ConvertPostScript(input, converted, GetProgramDirectory(), output)) {
            state.SkipWithError("conversion failed");
            break;
        }
    }
    // Ten lines and ten curves per shape: 5,000 shapes make 100,000 segments.
    state.counters["segments"] = static_cast<double>(state.range(0) * 20);
}

void BM_ContourTrace(benchmark::State& state) {
    const fs::path& image = Files().Get("image.bmp", Bitmap4000x3000, 0);
    const fs::path output = Files().Folder() / "output";
    const std::string program = GetProgramDirectory() + "Contour";
    for (auto _ : state) {
        ChildProcess child;
        std::error_code error;
        // wait() is reached only if the start succeeded, and an exit code other than zero also
        // counts as failure. Starting the process is part of the measured time.
        if (!child.start(std::vector<std::string>{program, image.string(), output.string()},
                         error) ||
            child.wait() != 0) {
            state.SkipWithError("tracing failed");
            break;
        }
    }
}

// The arguments are megabytes here, but a number of shapes for ConvertPostScript.
BENCHMARK(BM_EpsImportParse)->Arg(1)->Arg(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EpsImportIntoLayerTrees)->Arg(1)->Arg(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConvertPostScript)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(3);
// The tracer works in a child process, so its effort shows in the wall time and not in this
// thread's CPU time. The fixed count keeps that small CPU time from deciding how many passes are
// run.
BENCHMARK(BM_ContourTrace)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
