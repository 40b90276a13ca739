#pragma once

// A job, its own settings store and a private font configuration (DejaVu Sans, DejaVu Sans
// Bold, DejaVu Serif) for the text tests, and readers of the curves a text made.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "common/core/RegistrySettings.h"
#include "common/core/Units.h"
#include "common/geometry/GCurve.h"
#include "common/geometry/GRect.h"
#include "editor/document/CorvaneData.h"
#include "editor/document/Layer.h"
#include "editor/document/Undo.h"
#include "editor/document/UndoScratch.h"
#include "editor/text/FontHolder.h"
#include "tests/editor/document/DocumentTestSupport.h"
#include "tests/platform/registry/ScopedRegistryDatabase.h"
#include "tests/support/HeadlessUiTest.h"
#include "tests/support/PrivateFonts.h"
#include "tests/support/TempFolder.h"

namespace texttest {

// DejaVu Sans 2.37, in font units: the capital H's height and widths, A's and V's, the
// space's advance and the kerning pair A V (read from the font file with a separate
// TrueType reader).
inline constexpr int32_t kCapitalH = 1493;
inline constexpr int32_t kHLeft = 201;
inline constexpr int32_t kHBox = 1138;
inline constexpr int32_t kHRight = 201;
inline constexpr int32_t kABox = 1368;
inline constexpr int32_t kARight = 17;
inline constexpr int32_t kVLeft = 16;
inline constexpr int32_t kSpace = 651;
inline constexpr int32_t kKernAV = -131;

// A width in font units as the text's layout adds it at this height: scaled, plus a half,
// truncated.
inline int64_t Step(int32_t units, int32_t height) {
    return static_cast<int64_t>(static_cast<double>(units) * height / kCapitalH + 0.5);
}

class TextTest : public test::HeadlessUiTest {
protected:
    TextTest() {
        UseInches = false;
        WriteRegistryString(scratch.path().string(), "ScratchDisk", "Options");
    }
    ~TextTest() override {
        ClearUndo();
        ResetScratchDisk();
    }

    // Stores the text font as the dialog's OK would.
    static void StoreFont(const std::string& face, int32_t weight = 400, uint8_t italic = 0) {
        LogFont logFont;
        logFont.SetFaceName(face);
        logFont.weight = weight;
        logFont.italic = italic;
        FontHolder holder;
        ASSERT_TRUE(holder.SetLogFont(logFont));
        holder.SaveLogFont(TextFontKeyPath());
    }

    Layer* LayerNamed(const std::string& name) const {
        const int32_t index = data.layers.FindLayer(name);
        return index < 0 ? nullptr : data.layers[index];
    }

    // The bounding rectangles of the layer's curves, from left to right (then bottom up).
    std::vector<GRect> BoxesOf(const std::string& layer) const {
        std::vector<GRect> boxes;
        if (const Layer* found = LayerNamed(layer)) {
            for (GCurveTree* node : doctest::NodesOf(*found)) {
                boxes.push_back(node->curve->GetBoundRect());
            }
        }
        std::sort(boxes.begin(), boxes.end(), [](const GRect& a, const GRect& b) {
            return a.left != b.left ? a.left < b.left : a.bottom < b.bottom;
        });
        return boxes;
    }

    test::ScopedRegistryDatabase database;
    test::TempFolder scratch;
    test::PrivateFonts fonts;
    CorvaneData data{doctest::PlotterFile()};
};

}  // namespace texttest
