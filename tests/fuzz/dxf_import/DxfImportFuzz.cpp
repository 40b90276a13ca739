// The DXF reader over fuzzed bytes, into the recording target of the reader tests: it must end
// (no hang, no crash, memory bounded by the input), and what it hands over must be sound.
//
// Input: the whole input is the file. Units are millimetres, so every coordinate of the input
// range reaches the checked rounding.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "editor/import/DxfImport.h"
#include "tests/editor/import/RecordingImportTarget.h"
#include "tests/fuzz/support/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    test::RecordingImportTarget target;
    DxfImport importer(target);
    importer.SetUnitFactor(1000.0);
    const bool accepted = importer.ImportBytes(
        std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.dxf");
    const DxfImportStatus& status = importer.Status();

    fuzz::Require(accepted != status.Refused(), "the result says whether the file was refused");
    fuzz::Require(!status.Refused() || target.layers.empty(), "a refused file adds nothing");
    fuzz::Require(importer.PendingCurve() == nullptr, "no curve is left pending");
    uint64_t arrived = 0;
    for (const test::RecordedLayer& layer : target.layers) {
        for (const GCurve* curve : layer.arrived) {
            fuzz::Require(curve->GetCount() >= 2, "every curve handed over has two points");
            ++arrived;
        }
        uint32_t open = 0;
        uint32_t closed = 0;
        uint32_t points = 0;
        if (layer.tree) {
            layer.tree->CountCurves(&open, &closed, &points);
        }
        fuzz::Require(open + closed == layer.arrived.size(), "every curve is in its tree once");
    }
    fuzz::Require(arrived == target.curvesAdded, "every curve handed over is kept");
    return 0;
}
