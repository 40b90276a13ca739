// The command-script interpreter over any bytes, run against the job of a headless main window,
// with the commands that reach files, imports, production and feeding replaced by stand-ins
// that record their calls (Merge's adds a fixed curve, as a merged job would). Besides never
// crashing or hanging: while a command runs, exactly this script counts as running; a curve
// entered with MoveTo and LineTo is complete before any other command begins; the run is
// refused exactly when the first line is not the header; it ends with false otherwise only
// when "Quit Remove" deleted the file; and no script counts as running afterwards.
//
// Input: the script file's bytes.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "common/core/CommandScripts.h"
#include "common/core/TextCompare.h"
#include "common/core/Units.h"
#include "editor/document/CCorvaneDoc.h"
#include "editor/document/Layer.h"
#include "editor/document/Undo.h"
#include "editor/document/mySpecialDocManager.h"
#include "editor/preparation/placement/ProductionPlacement.h"
#include "editor/shell/CMainFrame.h"
#include "editor/shell/script/Quillo.h"
#include "platform/ui/headless/HeadlessHost.h"
#include "resources/editor/EditorResources.h"
#include "tests/fuzz/support/FuzzCheck.h"
#include "tests/fuzz/support/FuzzEnvironment.h"

namespace {

// The first line without its line end, as the interpreter compares it.
std::string_view FirstLine(std::string_view bytes) {
    std::string_view line = bytes.substr(0, bytes.find('\n'));
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    return line;
}

// The stand-ins: each checks the rules that hold whenever a command runs.
void StandIns(Quillo& script, CorvaneData& data) {
    const auto commandRuns = [&script] {
        fuzz::Require(RunningCommandScripts() == 1, "one script runs while its command does");
        fuzz::Require(script.curveOpen == 0, "the curve is complete before the command");
    };
    script.operations.open = [commandRuns](const std::filesystem::path&) { commandRuns(); };
    script.operations.merge = [commandRuns, &data](const std::filesystem::path&) {
        commandRuns();
        const int32_t index = data.layers.GetLayer("Merged", nullptr, nullptr, nullptr);
        data.layers.GetAt(index)->AddCircle(100000, 200000, 30000);
        data.DeselectAllCurves();  // as reading a job does
    };
    script.operations.import = [commandRuns](int32_t, const std::filesystem::path&) {
        commandRuns();
    };
    script.operations.produce = [commandRuns] {
        commandRuns();
        return true;
    };
    script.operations.feed = [commandRuns](int32_t) {
        commandRuns();
        return true;
    };
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool kReady = [] {
        // The text commands see the DejaVu faces only, through a configuration of the run's
        // own, whatever the machine has installed.
        const std::filesystem::path config = fuzz::WriteScratchFile(
            "fonts.conf",
            "<?xml version=\"1.0\"?>\n<fontconfig>\n"
            "  <dir>/usr/share/fonts/truetype/dejavu</dir>\n  <cachedir>" +
                (fuzz::ScratchFolder() / "cache").string() + "</cachedir>\n</fontconfig>\n");
        setenv("FONTCONFIG_FILE", config.c_str(), 1);
        resources::InstallEditorResources();
        return true;
    }();
    (void)kReady;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::filesystem::path path = fuzz::WriteScratchFile("script.txt", bytes);
    UseInches = false;
    ResetProductionSettings();

    ui::HeadlessHost host;
    mySpecialDocManager manager;
    CCorvaneDoc document("no plotter definitions");
    manager.SetDocument(&document);
    CMainFrame frame;
    fuzz::Require(frame.LoadFrame(document), "the main window is built");
    bool result = false;
    {
        Quillo script(&frame, path);
        StandIns(script, document.data);
        result = script.Run();
    }
    fuzz::Require(RunningCommandScripts() == 0, "no script runs after the interpreter");
    const bool header = !bytes.empty() && EqualsIgnoringCase(FirstLine(bytes), Quillo::kHeader);
    if (!header) {
        fuzz::Require(!result, "a file without the header is refused");
    } else if (!result) {
        fuzz::Require(!std::filesystem::exists(path), "only Quit Remove ends a run with false");
    }
    ClearUndo();
    return 0;
}
