// The HPGL reader over fuzzed bytes, into the recording target of the reader tests, with two
// tools in the job's list so that pen selection takes tool values: it must end (no hang, no
// crash, memory bounded by the input and the curves), and what it leaves must be sound.
//
// Input: the whole input is the plot file.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "common/plotter/Tool.h"
#include "editor/import/HPGLImport.h"
#include "tests/editor/import/RecordingImportTarget.h"
#include "tests/fuzz/support/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    test::RecordingImportTarget target;
    target.tools.push_back(std::make_unique<Tool>("Knife", "", "", "", ""));
    target.tools.push_back(std::make_unique<Tool>("Pen", "", "", "", ""));
    bool accepted = false;
    HPGLImportStatus status;
    {
        HPGLImport importer(target);
        importer.SetPens({"Knife", "Pen", "", "Router"}, {0x0000FF, 0x00FF00, 0xFF0000, 0});
        accepted = importer.ImportBytes(std::string_view(reinterpret_cast<const char*>(data), size),
                                        "fuzz.plt");
        status = importer.Status();
        // The importer goes here, as after every import: it ends its last curve.
    }

    fuzz::Require(accepted != status.refused, "the result says whether the file was refused");
    fuzz::Require(!status.refused || target.layers.empty(), "a refused file leaves no layer");
    uint64_t arrived = 0;
    for (size_t i = 0; i < target.layers.size(); ++i) {
        const test::RecordedLayer& layer = target.layers[i];
        fuzz::Require(layer.name == "HPGL_" + std::to_string(i + 1), "layers are numbered");
        fuzz::Require(!layer.arrived.empty(), "no layer of the import is left empty");
        for (const GCurve* curve : layer.arrived) {
            fuzz::Require(curve->GetCount() >= 2, "every curve handed over has two points");
            fuzz::Require(!curve->IsClosed(), "plotted curves are open");
            ++arrived;
        }
        uint32_t open = 0;
        uint32_t closed = 0;
        uint32_t points = 0;
        layer.tree->CountCurves(&open, &closed, &points);
        fuzz::Require(open + closed == layer.arrived.size(), "every curve is in its tree once");
    }
    fuzz::Require(arrived == target.curvesAdded, "every curve handed over is kept");
    return 0;
}
