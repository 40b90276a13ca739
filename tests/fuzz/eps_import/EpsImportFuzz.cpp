// The Illustrator and EPS reader over fuzzed bytes, into the recording target of the reader
// tests: it must end (no hang, no crash, memory bounded by the input), take the file whole or
// not at all, and hand over only sound curves.
//
// Input: the whole input is the file. It is read as bytes standing for "fuzz.ai" in the
// process's scratch folder; when it names a placed file, the same bytes also lie there as
// "fuzz.ai" and "placed.eps", so that placed art can name a real file, itself included.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "editor/import/EpsImport.h"
#include "tests/editor/import/RecordingImportTarget.h"
#include "tests/fuzz/support/FuzzCheck.h"
#include "tests/fuzz/support/FuzzEnvironment.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::filesystem::path name = fuzz::ScratchFolder() / "files" / "fuzz.ai";
    if (bytes.find("%%IncludeFile:") != std::string::npos) {
        fuzz::WriteScratchFile("fuzz.ai", bytes);
        fuzz::WriteScratchFile("placed.eps", bytes);
    }

    test::RecordingImportTarget target;
    EpsImport importer(target);
    const bool accepted = importer.ImportBytes(bytes, name);
    const EpsImportStatus& status = importer.Status();

    fuzz::Require(accepted == (status.code == EpsCode::kOk), "the result matches the code");
    fuzz::Require(accepted || target.layers.empty(), "a refused file adds no layer");
    fuzz::Require(accepted || target.curvesAdded == 0, "a refused file adds no curve");
    fuzz::Require(accepted == status.message.empty(), "a message exactly for a refusal");
    fuzz::Require(importer.PendingCurve() == nullptr, "no curve is left pending");
    uint64_t arrived = 0;
    for (const test::RecordedLayer& layer : target.layers) {
        for (const GCurve* curve : layer.arrived) {
            fuzz::Require(curve->GetCount() >= 2, "every curve handed over has two points");
            if (curve->IsClosed()) {
                const GPoint first = curve->GetPoint(0);
                const GPoint last = curve->GetPoint(-1);
                fuzz::Require(first.x == last.x && first.y == last.y,
                              "a closed curve ends where it starts");
            }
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
