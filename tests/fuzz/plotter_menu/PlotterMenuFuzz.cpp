// The plotter definition file: any file reads without harm into devices and languages (the
// built-in ones standing in for what it lacks), and every language then formats every
// command and every emitter's values.
//
// Input: the bytes of "PlotterMenu.xml".
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "common/plotter/PlotterLanguage.h"
#include "tests/fuzz/support/FuzzCheck.h"
#include "tests/fuzz/support/FuzzEnvironment.h"

namespace {

// Bounds the work per input, since each language tried costs a full formatting pass: of 20
// languages in a file, only the first 8 are selected.
constexpr size_t kMaxLanguagesTried = 8;

void FormatEverything(const PlotterLanguage& plotter) {
    // Runs one step past both ends of the valid range 0 to kPlotterCommandCount - 1, so -1 and the
    // count itself must both give empty text.
    for (int32_t command = -1; command <= kPlotterCommandCount; ++command) {
        const std::string text = plotter.FormatCommand(command, 1.5, -2.0, 1e12, -7.25);
        if (command < 0 || command >= kPlotterCommandCount) {
            fuzz::Require(text.empty(), "an unknown command formats as nothing");
        }
    }
    // The results from here on are dropped, so only a crash, a hang or a sanitizer report can fail
    // these calls. The lowest int32 is spelled as a subtraction because 2147483648 does not fit in
    // an int.
    plotter.PenUpMove(-2147483647 - 1, 2147483647);
    plotter.FeedLength(2147483647, -1, true, true);
    plotter.Velocity(-5, 2147483647);
    plotter.Acceleration(-2147483647 - 1);
    plotter.Acceleration2(0, 2147483647);
    plotter.ForceSelect(123456789);
    plotter.Wait(1, -1, 2147483647, 0);
    plotter.LaserPower(1e300);
    plotter.MinimalLaser(-1e300);
    plotter.LaserFrequency(-2147483647 - 1);
    plotter.Dash(1e10, -3.5);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string path = fuzz::WriteScratchFile("PlotterMenu.xml", bytes).string();
    PlotterLanguage plotter(path);
    fuzz::Require(!plotter.devices().empty() && !plotter.languages().empty(),
                  "there is always a device and a language");
    fuzz::Require(plotter.current() != nullptr, "there is always a current language");
    // Covers the language that is current straight after loading, before any is selected.
    FormatEverything(plotter);
    const size_t tried = std::min(plotter.languages().size(), kMaxLanguagesTried);
    for (size_t i = 0; i < tried; ++i) {
        // Selection goes by Id, not by list position; the check asks only for a non-null result,
        // not for entry i itself.
        const int32_t id = plotter.languages()[i]->Id;
        fuzz::Require(plotter.SelectLanguage(id) != nullptr, "a language can be selected");
        FormatEverything(plotter);
    }
    return 0;
}
