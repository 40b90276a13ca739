// The GDC reader over a fuzzed job tree in the process's scratch folder: it must end (no hang,
// no crash, memory bounded by the files and the curves), and what it leaves must be sound.
//
// Input: a length byte and that many bytes of index text, then a 16-bit length and that many
// bytes of entry A's vector file, then entry B's vector file (the rest). The tree on disk is
// named in lower case ("joby/sub/index", "jobi/sub/index.a", "jobw/sub/index.a", ...), so that
// entries named "A" or "B" are found without regard to case; 80 header bytes each.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "common/plotter/Tool.h"
#include "editor/import/GdcImport.h"
#include "tests/editor/import/RecordingImportTarget.h"
#include "tests/fuzz/support/FuzzCheck.h"
#include "tests/fuzz/support/FuzzEnvironment.h"
#include "tests/fuzz/support/FuzzInput.h"

namespace {

// The three folder trees of the job, made once per process.
void MakeJobFolders() {
    static const bool kMade = [] {
        for (const char* folder : {"gdc/joby/sub", "gdc/jobi/sub", "gdc/jobw/sub"}) {
            std::filesystem::create_directories(fuzz::ScratchFolder() / "files" / folder);
        }
        return true;
    }();
    (void)kMade;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    MakeJobFolders();
    fuzz::FuzzInput input(data, size);
    const std::string index = input.String();
    const std::string vectorA = input.Bytes(input.U16());
    const std::string vectorB = input.Rest();
    const std::filesystem::path indexPath = fuzz::WriteScratchFile("gdc/joby/sub/index", index);
    const std::string header(80, 'h');
    fuzz::WriteScratchFile("gdc/jobi/sub/index.a", header);
    fuzz::WriteScratchFile("gdc/jobi/sub/index.b", header);
    fuzz::WriteScratchFile("gdc/jobw/sub/index.a", vectorA);
    fuzz::WriteScratchFile("gdc/jobw/sub/index.b", vectorB);

    test::RecordingImportTarget target;
    GdcImport importer(target);
    const bool accepted = importer.Import(indexPath);
    const GdcImportStatus& status = importer.Status();

    fuzz::Require(accepted == (status.entries > 0), "a job is refused when it yields no entry");
    fuzz::Require(accepted || target.layers.empty(), "a refused job leaves no layer");
    fuzz::Require(importer.PendingCurve() == nullptr, "every element is ended");
    uint64_t arrived = 0;
    for (const test::RecordedLayer& layer : target.layers) {
        const bool marks = layer.name.rfind("REG_", 0) == 0;
        fuzz::Require(!marks || layer.settings.Tool == CameraToolName(),
                      "mark layers are camera layers");
        for (const GCurve* curve : layer.arrived) {
            fuzz::Require(curve->GetCount() >= 2, "every curve handed over has two points");
            ++arrived;
        }
    }
    fuzz::Require(arrived == target.curvesAdded, "every curve handed over is kept");
    return 0;
}
