/*
 * Checks what a drawing reader gets from its import base: layers found or made by name, points
 * gathered into curves, and the wording of read errors. The fixture tests play the reader, calling
 * AddLayer or SelectLayer first and then BeginCurve, AddPoint and EndCurve, and judge the outcome
 * by what the recording target received. The order matters, because a curve reaches the target
 * only if a layer is current when it ends. The message tests need the editor resources installed
 * and a headless host alive, and they set the resource language back to English when they finish.
 */
#include "editor/import/FileImport.h"

#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/core/Messages.h"
#include "resources/editor/EditorIds.h"

#include "platform/ui/Language.h"
#include "platform/ui/headless/HeadlessHost.h"
#include "resources/editor/EditorResources.h"
#include "tests/editor/import/DxfTestSupport.h"
#include "tests/editor/import/RecordingImportTarget.h"

namespace {

// The base alone: the test feeds it as a reader would.
class FeedImport : public FileImport {
public:
    using FileImport::FileImport;
    // Reads nothing: the tests call the base's feeding methods directly and never go through
    // Import.
    bool Import(const std::filesystem::path&) override { return true; }
};

class FileImportTest : public ::testing::Test {
protected:
    // Declared before the importer, which is constructed from it; members are built in this order
    // and destroyed in reverse.
    test::RecordingImportTarget target;
    FeedImport importer{target};
};

TEST_F(FileImportTest, SelectingANameThatIsNoLayerSelectsUnnamedCreatedOnce) {
    importer.AddLayer("Cut");
    importer.SelectLayer("cut");  // names compare without regard to case
    EXPECT_EQ(importer.CurrentLayer(), 0);

    // Neither name exists. The first call creates "Unnamed" at index 1 and the second finds it
    // again, so the count stays at 2 instead of growing with each unknown name.
    importer.SelectLayer("Crease");
    importer.SelectLayer("Score");
    EXPECT_EQ(importer.CurrentLayer(), 1);
    ASSERT_EQ(target.layers.size(), 2u);
    EXPECT_EQ(target.layers[1].name, "Unnamed");
    EXPECT_EQ(target.FindLayer("Crease"), -1);

    // A layer made later under that spelling is found as "Unnamed".
    importer.SelectLayer("UNNAMED");
    EXPECT_EQ(importer.CurrentLayer(), 1);
}

TEST_F(FileImportTest, AddLayerStoresTheValuesGivenAndKeepsTheCurrentLayer) {
    COLORREF red = RGB(255, 0, 0);
    int32_t lineType = 3;
    EXPECT_EQ(importer.AddLayer("Cut"), 0);
    // Matches "Cut" despite the case and returns its index 0. The colour and line type are written
    // to the existing layer, the null pointer leaves the flags unset, and the first spelling of
    // the name stays.
    EXPECT_EQ(importer.AddLayer("CUT", &red, &lineType, nullptr), 0);
    EXPECT_EQ(importer.AddLayer("Score"), 1);
    // Adding a layer does not select it; -1 means that no layer is current.
    EXPECT_EQ(importer.CurrentLayer(), -1);
    EXPECT_EQ(target.layers[0].name, "Cut");
    EXPECT_EQ(target.layers[0].color, red);
    EXPECT_EQ(target.layers[0].lineType, 3);
    EXPECT_FALSE(target.layers[0].flags.has_value());
}

TEST_F(FileImportTest, EndCurveKeepsCurvesOfTwoPointsOrMoreOnTheCurrentLayer) {
    // No current layer: dropped.
    importer.BeginCurve(GCurve::kTypeTyped, false);
    importer.AddPoint(0, 0, kPointCorner, 0);
    importer.AddPoint(10, 0, kPointCorner, 0);
    importer.EndCurve();
    EXPECT_EQ(target.curvesAdded, 0u);
    // The pending curve is gone even though it was not stored, so its points cannot leak into the
    // next one.
    EXPECT_EQ(importer.PendingCurve(), nullptr);

    importer.SelectLayer("Cut");
    // One point (the exact repeat is dropped): dropped.
    importer.BeginCurve(GCurve::kTypeTyped, false);
    importer.AddPoint(5, 5, kPointCorner, 0);
    importer.AddPoint(5, 5, kPointCorner, 0);
    importer.EndCurve(true);
    EXPECT_EQ(target.curvesAdded, 0u);

    // Beginning a curve ends the pending one without a closed flag.
    importer.BeginCurve(GCurve::kTypeTyped, true);
    importer.AddPoint(0, 0, kPointCorner, 0);
    importer.AddPoint(10, 0, kPointArc, 0);
    // Stores the two-point curve before starting the next. That curve is closed because its own
    // BeginCurve said so; the next one begins open and is closed by EndCurve(true). Either flag is
    // enough.
    importer.BeginCurve(GCurve::kTypeTyped, false);
    importer.AddPoint(0, 0, kPointCorner, 0);
    importer.AddPoint(0, 10, kPointCorner, 0);
    importer.EndCurve(true);

    const test::RecordedLayer& layer = target.layers[0];
    ASSERT_EQ(layer.arrived.size(), 2u);
    EXPECT_EQ(test::ShapeOf(*layer.arrived[0]),
              (test::CurveShape{{{0, 0, kPointCorner}, {10, 0, kPointArc}}, true}));
    EXPECT_EQ(test::ShapeOf(*layer.arrived[1]),
              (test::CurveShape{{{0, 0, kPointCorner}, {0, 10, kPointCorner}}, true}));
    EXPECT_TRUE(target.HasCurveTree(0));
}

// The same two equal points that count as one in a typed curve count as two here, which is enough
// for the curve to be kept.
TEST_F(FileImportTest, RepeatsStayInCurvesThatKeepThemAndDiscardDropsThePendingCurve) {
    importer.SelectLayer("Cut");
    importer.BeginCurve(GCurve::kTypeKeepRepeats, false);
    importer.AddPoint(1, 1, kPointCorner, 0);
    importer.AddPoint(1, 1, kPointCorner, 0);
    importer.EndCurve();
    ASSERT_EQ(target.layers[0].arrived.size(), 1u);
    EXPECT_EQ(target.layers[0].arrived[0]->GetCount(), 2u);

    importer.BeginCurve(GCurve::kTypeTyped, false);
    importer.AddPoint(0, 0, kPointCorner, 0);
    importer.AddPoint(9, 9, kPointCorner, 0);
    importer.DiscardCurve();
    // With the curve discarded there is nothing left to end, so the count stays at the one curve
    // stored above.
    importer.EndCurve();
    importer.AddPoint(3, 3, kPointCorner, 0);  // no pending curve: nothing happens
    EXPECT_EQ(target.curvesAdded, 1u);
}

TEST(FileImportMessages, ReadErrorTextInEveryLanguage) {
    ui::HeadlessHost host;
    resources::InstallEditorResources();
    struct Case {
        uint32_t lcid;
        const char* withCause;
        const char* unknown;
    };
    const Case cases[] = {
        {ui::kLcidEnglish, "Error reading \"a.dxf\"\nwhy", "Unknown error: 9999"},
        {ui::kLcidGerman, "Fehler beim Lesen von \"a.dxf\"\nwhy", "Unbekannter Fehler: 9999"},
        {ui::kLcidSpanish, "Error al leer \"a.dxf\"\nwhy", "Error desconocido: 9999"},
        {ui::kLcidFrench, "Erreur de lecture de \"a.dxf\"\nwhy", "Erreur inconnue : 9999"},
    };
    for (const Case& c : cases) {
        SetResourceLanguage(c.lcid);
        // The cause goes on a line of its own behind the quoted name; with an empty cause, as
        // tested below, the line break is left out too.
        EXPECT_EQ(FileImport::ReadErrorText("a.dxf", "why"), c.withCause);
        EXPECT_EQ(FileImport::UnknownErrorCause(), c.unknown);
    }
    SetResourceLanguage(ui::kLcidEnglish);
    EXPECT_EQ(FileImport::ReadErrorText("b.ps", ""), "Error reading \"b.ps\"");

    FileImport::ShowReadError("b.ps", "");
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].type, static_cast<uint32_t>(MB_OK));  // no icon
}

TEST(FileImportMessages, EveryImportMessageExistsInEveryLanguage) {
    ui::HeadlessHost host;
    resources::InstallEditorResources();
    const uint32_t ids[] = {
        editor_ids::kStrUnknownError,
        editor_ids::kStrErrorReading,
        editor_ids::kStrErrorAllocatingImporter,
        editor_ids::kStrPhotoshopImport,
        editor_ids::kStrNotImplementedYet,
        editor_ids::kStrUnknownFileFormat,
        editor_ids::kStrBinaryDxfNotSupported,
        editor_ids::kStrCoordinateOutOfRange,
    };
    SetResourceLanguage(ui::kLcidEnglish);
    // The English texts serve twice: they are checked word for word, and then each translation is
    // compared with them.
    std::vector<std::string> english;
    for (uint32_t id : ids) {
        english.push_back(LoadResString(id));
    }
    EXPECT_EQ(english, (std::vector<std::string>{
                           "Unknown error: %d", "Error reading \"", "Error allocating importer",
                           "Photoshop import\n", "Not implemented yet", "Unknown file format",
                           "Binary DXF files are not supported", "Coordinate out of range"}));
    for (uint32_t lcid : {ui::kLcidGerman, ui::kLcidSpanish, ui::kLcidFrench}) {
        SetResourceLanguage(lcid);
        for (size_t i = 0; i < std::size(ids); ++i) {
            std::string text = LoadResString(ids[i]);
            EXPECT_NE(text, "** Error **") << ids[i];
            // A text that merely fell back to English would pass the check above; it is caught
            // here.
            EXPECT_NE(text, english[i]) << lcid << " " << ids[i];
        }
    }
    SetResourceLanguage(ui::kLcidEnglish);
}

}  // namespace
