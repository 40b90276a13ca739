// The HPGL reader's layers: one per pen and set of cutting parameters, named "HPGL_<n>", with
// the tool and colour of the pens and the tools' default values.
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "editor/import/HPGLImport.h"
#include "tests/editor/import/HpglTestSupport.h"

namespace {

using test::Corner;
using test::CurveShape;
using test::HpglRun;
using test::Open;
using Names = std::vector<std::string>;

// Looks a layer up by name in what the run recorded. A missing layer is reported as a failure with
// its name, but the test goes on with default settings instead of reading through a null pointer.
// The result refers to the recorded layer itself, so it must not be used after the run is gone.
const ImportLayerSettings& SettingsOf(const HpglRun& run, const std::string& name) {
    const test::RecordedLayer* layer = run.target.Layer(name);
    EXPECT_NE(layer, nullptr) << name;
    // Static because a reference to it is returned; a plain local would be gone by then.
    static const ImportLayerSettings kNone;
    return layer != nullptr ? layer->settings : kNone;
}

// SP2 follows a drawn line, so the second line goes to a layer of its own. Coordinates come out
// ten times as large as in the file: PD100,0 ends at 1000,0.
TEST(HPGLLayers, APenChangeAfterDrawingBeginsTheNextLayer) {
    HpglRun run;
    EXPECT_TRUE(run.Read("SP1;PU0,0;PD100,0;SP2;PU0,0;PD0,100;"));
    EXPECT_EQ(run.LayerNames(), (Names{"HPGL_1", "HPGL_2"}));
    EXPECT_EQ(test::ShapesOf(run.target.layers[0]),
              std::vector<CurveShape>{Open({Corner(0, 0), Corner(1000, 0)})});
    EXPECT_EQ(test::ShapesOf(run.target.layers[1]),
              std::vector<CurveShape>{Open({Corner(0, 0), Corner(0, 1000)})});
    EXPECT_EQ(SettingsOf(run, "HPGL_1").Tool, "Knife");
    EXPECT_EQ(SettingsOf(run, "HPGL_1").Color, RGB(255, 0, 0));
    // No tool was added to this run, so Pen holds the number given to SP.
    EXPECT_EQ(SettingsOf(run, "HPGL_1").Pen, 1);
    EXPECT_EQ(SettingsOf(run, "HPGL_2").Tool, "Pen");
    EXPECT_EQ(SettingsOf(run, "HPGL_2").Color, RGB(0, 128, 0));
    EXPECT_EQ(SettingsOf(run, "HPGL_2").Pen, 2);
}

// Nothing is drawn between SP1 and SP2, so the second selection overwrites the first in HPGL_1,
// and no layer is left behind for pen 1.
TEST(HPGLLayers, APenChangeBeforeDrawingChangesTheEmptyLayer) {
    HpglRun run;
    run.Read("SP1;SP2;PU0,0;PD100,0;");
    EXPECT_EQ(run.LayerNames(), (Names{"HPGL_1"}));
    EXPECT_EQ(SettingsOf(run, "HPGL_1").Tool, "Pen");
    EXPECT_EQ(SettingsOf(run, "HPGL_1").Color, RGB(0, 128, 0));
}

// IN comes before the pen is selected, yet SP1 still sets HPGL_1 and begins no second layer. The
// two pairs after PD continue one open curve from the point where PU left the pen.
TEST(HPGLLayers, TheFirstLayerIsMadeEvenWithoutAPenSelected) {
    HpglRun run;
    run.Read("IN;SP1;PU0,0;PD1000,0,1000,1000;PU;");
    EXPECT_EQ(run.LayerNames(), (Names{"HPGL_1"}));
    EXPECT_EQ(SettingsOf(run, "HPGL_1").Tool, "Knife");
    EXPECT_EQ(run.AllShapes(), std::vector<CurveShape>{
                                   Open({Corner(0, 0), Corner(10000, 0), Corner(10000, 10000)})});
}

// Seven parameter commands lead to only three layers. VS20 after the first stroke gives HPGL_2,
// FS30 after the second gives HPGL_3, and the repeated values add no further layer.
TEST(HPGLLayers, AVelocityChangeAfterDrawingBeginsALayerThatTakesTheSettingsOver) {
    HpglRun run;
    run.Read("VS10;SP1;PU0,0;PD10,0;VS10;VS20;VS20;PD20,0;VS20;FS30;FS30;PD30,0;");
    EXPECT_EQ(run.LayerNames(), (Names{"HPGL_1", "HPGL_2", "HPGL_3"}));
    // Before drawing the change goes to the current layer.
    EXPECT_EQ(SettingsOf(run, "HPGL_1").Velocity, 100);
    EXPECT_EQ(SettingsOf(run, "HPGL_2").Velocity, 200);
    EXPECT_EQ(SettingsOf(run, "HPGL_2").Tool, "Knife") << "taken over from the layer before";
    EXPECT_EQ(SettingsOf(run, "HPGL_2").Color, RGB(255, 0, 0));
    // FS30 began this layer, so the velocity was taken over from HPGL_2. Velocities are scaled by
    // ten, VS20 to 200, while the force of 30 stays as it is.
    EXPECT_EQ(SettingsOf(run, "HPGL_3").Velocity, 200);
    EXPECT_EQ(SettingsOf(run, "HPGL_3").Pressure, 30);
}

// The added tool carries consecutive numbers from 100 on, a different one for each field, so two
// fields mixed up in the copying would show.
TEST(HPGLLayers, PenSelectionGivesTheToolsDefaultValues) {
    HpglRun run;
    run.AddTool("KNIFE", 100);  // tool names compare without regard to case
    run.Read("SP1;PU0,0;PD10,0;");
    const ImportLayerSettings& layer = SettingsOf(run, "HPGL_1");
    EXPECT_EQ(layer.Tool, "Knife");
    EXPECT_EQ(layer.Color, RGB(255, 0, 0));
    // The tool's own pen value replaces the 1 of SP1.
    EXPECT_EQ(layer.Pen, 100);
    EXPECT_EQ(layer.Velocity, 101);
    EXPECT_EQ(layer.Velocity2, 102);
    EXPECT_EQ(layer.Acceleration, 103);
    EXPECT_EQ(layer.Acceleration2, 104);
    EXPECT_EQ(layer.Pressure, 105);
    EXPECT_EQ(layer.ZUp, 106);
    EXPECT_EQ(layer.ZDown, 107);
    EXPECT_EQ(layer.Wait1, 108);
    EXPECT_EQ(layer.Wait2, 109);
    EXPECT_EQ(layer.Wait3, 110);
    EXPECT_EQ(layer.Wait4, 111);
    EXPECT_EQ(layer.LaserPower, 112);
    EXPECT_EQ(layer.MinimalLaser, 113);
    EXPECT_EQ(layer.LaserFrequency, 114);
}

// SP7.4 selects pen 7, for which only the number changes: the tool and the velocity of 101 come
// from the layer before. Each selection is followed by a stroke, because a layer without curves
// would be removed at the end.
TEST(HPGLLayers, PensBeyondFourKeepToolAndColourAndTakeNoToolValues) {
    HpglRun run;
    run.AddTool("Knife", 100);
    run.Read("SP1;PU0,0;PD10,0;SP7.4;PU0,0;PD0,10;SP;PU5,5;PD6,6;");
    EXPECT_EQ(run.LayerNames(), (Names{"HPGL_1", "HPGL_2", "HPGL_3"}));
    EXPECT_EQ(SettingsOf(run, "HPGL_2").Pen, 7);
    EXPECT_EQ(SettingsOf(run, "HPGL_2").Tool, "Knife");
    EXPECT_EQ(SettingsOf(run, "HPGL_2").Velocity, 101);
    // SP without a number is pen 1.
    EXPECT_EQ(SettingsOf(run, "HPGL_3").Pen, 100);
}

// The parameter commands: which values count as changes, and where they go.
struct ParameterCase {
    const char* description;
    std::string commands;  // given before any drawing, so they set the first layer
    // Compared as a whole, so a field that a case doesn't set must still have its default value.
    ImportLayerSettings expected;
};

// GoogleTest finds this by the argument's namespace and shows the description when a case fails,
// not the bytes of the struct.
void PrintTo(const ParameterCase& c, std::ostream* out) {
    *out << c.description;
}

// Builds the expected settings from the defaults and one change. It takes a plain function
// pointer, so the lambdas passed to it can't capture anything.
ImportLayerSettings With(void (*change)(ImportLayerSettings&)) {
    ImportLayerSettings settings;
    change(settings);
    return settings;
}

class HPGLParameters : public ::testing::TestWithParam<ParameterCase> {};

// The stroke added after the commands gives the layer a curve, which keeps it from being removed
// as empty. No pen is selected, so no tool's values mix with those under test.
TEST_P(HPGLParameters, SetTheLayersValues) {
    const ParameterCase& c = GetParam();
    HpglRun run;
    EXPECT_TRUE(run.Read(c.commands + "PU0,0;PD1,1;"));
    ASSERT_EQ(run.LayerNames(), (Names{"HPGL_1"}));
    EXPECT_EQ(run.target.layers[0].settings, c.expected);
}

// Velocities and z positions are multiplied by ten, accelerations, force and waiting times are
// not. VF20 followed by VU25 ends with 250 in Velocity2 and leaves Velocity alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, HPGLParameters,
    ::testing::Values(
        ParameterCase{"velocity and second velocity", "VS12.34,56;",
                      With([](ImportLayerSettings& s) {
                          // 12.34 times ten is 123.4, rounded to 123.
                          s.Velocity = 123;
                          s.Velocity2 = 560;
                      })},
        ParameterCase{"velocity work", "VW7;",
                      With([](ImportLayerSettings& s) { s.Velocity = 70; })},
        ParameterCase{"values not above zero change nothing", "VS0,-5;AS-1;FS0;ZP0;", {}},
        ParameterCase{"second velocity alone", "VS-1,30;",
                      With([](ImportLayerSettings& s) { s.Velocity2 = 300; })},
        ParameterCase{"fast and up velocity", "VF20;VU25;",
                      With([](ImportLayerSettings& s) { s.Velocity2 = 250; })},
        ParameterCase{"acceleration without factor", "AS3.5,7;", With([](ImportLayerSettings& s) {
                          // 3.5 is rounded up to 4.
                          s.Acceleration = 4;
                          s.Acceleration2 = 7;
                      })},
        ParameterCase{"force", "FS72.5;", With([](ImportLayerSettings& s) { s.Pressure = 73; })},
        ParameterCase{"z positions", "ZP50,2.5;", With([](ImportLayerSettings& s) {
                          s.ZUp = 500;
                          s.ZDown = 25;
                      })},
        // Waiting times take any value; rounding adds 0.5 and cuts the fraction off.
        ParameterCase{"waiting times", "PW1,2.5,0,-2.7;", With([](ImportLayerSettings& s) {
                          s.Wait1 = 1;
                          s.Wait2 = 3;
                          s.Wait3 = 0;
                          // -2.7 plus 0.5 is -2.2, and cutting the fraction off leaves -2, not -3.
                          s.Wait4 = -2;
                      })},
        ParameterCase{"waiting times without values", "PW;", {}}),
    [](const ::testing::TestParamInfo<ParameterCase>& info) {
        // GoogleTest allows only letters, digits and underscores in these names and wants them
        // unique, so the descriptions can't be used with their blanks.
        return test::CaseName(info.param.description);
    });

// Besides wrong counts, such as three or five values for PW, this covers numbers that don't fit a
// signed 32-bit integer: 3000000000 is above 2147483647. Such a number is refused, not cut down to
// the range.
TEST(HPGLLayers, ParameterCommandsWithTheWrongNumberOfValuesAreRefused) {
    for (const char* input : {"VS;", "VF;", "AS;", "FS;", "ZP;", "PW1,2,3;", "PW1,2,3,4,5;",
                              "VS3000000000;", "PW1,2,3,3000000000;", "SP-3000000000;"}) {
        HpglRun run;
        EXPECT_FALSE(run.Read(std::string("PU0,0;") + input)) << input;
        EXPECT_EQ(run.status.outcome, HPGLImportStatus::Outcome::kRefusedCommand) << input;
    }
}

// SP2 after a stroke begins HPGL_2, but PU5,5 only moves the pen, so that layer gets no curve and
// is taken out again.
TEST(HPGLLayers, AnEmptyLayerOfTheImportsOwnGoesAtTheEnd) {
    HpglRun run;
    run.Read("SP1;PU0,0;PD10,0;SP2;PU5,5;");
    EXPECT_EQ(run.LayerNames(), (Names{"HPGL_1"}));
    EXPECT_EQ(run.target.removedLayers, (Names{"HPGL_2"}));
}

TEST(HPGLLayers, ALayerTheJobAlreadyHadStaysEvenWhenEmpty) {
    // A template's "HPGL_1" with its settings: the import reuses it and never removes it.
    HpglRun run;
    ImportLayerSettings templateSettings;
    templateSettings.Velocity = 777;
    run.target.GetLayer("HPGL_1", nullptr, nullptr, nullptr);
    run.target.SetLayerSettings(0, templateSettings);
    // Reading to the end succeeds here although the file draws nothing.
    EXPECT_TRUE(run.Read("IN;PU0,0;"));
    EXPECT_EQ(run.LayerNames(), (Names{"HPGL_1"}));
    EXPECT_TRUE(run.target.removedLayers.empty());
    EXPECT_EQ(run.target.layers[0].settings.Velocity, 777);
}

// The existing layer is found without regard to case and keeps its own spelling. It receives the
// first stroke, and only SP2 adds a layer.
TEST(HPGLLayers, AnExistingLayerWithCurvesReceivesTheFirstCurves) {
    HpglRun run;
    run.target.GetLayer("hpgl_1", nullptr, nullptr, nullptr);
    auto earlier = std::make_unique<GCurve>(GCurve::kTypeTyped, false);
    earlier->AddPoint(Corner(7, 7));
    earlier->AddPoint(Corner(8, 8));
    run.target.AddCurve(0, std::move(earlier));
    run.Read("PU0,0;PD10,0;SP2;PU0,0;PD0,10;");
    EXPECT_EQ(run.LayerNames(), (Names{"hpgl_1", "HPGL_2"}));
    // The curve put there before the import and the one read from the file.
    EXPECT_EQ(run.target.layers[0].arrived.size(), 2u);
    EXPECT_EQ(run.target.layers[1].arrived.size(), 1u);
}

TEST(HPGLLayers, AFileStoppedBeforeAnyCurveIsRefusedAndLeavesNoLayer) {
    struct Case {
        const char* input;
        HPGLImportStatus::Outcome outcome;
    } cases[] = {
        {"IN;SP1;XY;", HPGLImportStatus::Outcome::kUnknownCommand},
        {"IN;SP1;PU0,0;PD10,0;", HPGLImportStatus::Outcome::kRead},
        {"SP1;PU0,0;DF;", HPGLImportStatus::Outcome::kRefusedCommand},
        {"SP1;PU0,0;PD10,0;DF;", HPGLImportStatus::Outcome::kRefusedCommand},
        {"\r\n 12 ;", HPGLImportStatus::Outcome::kNoCommand},
    };
    for (const Case& c : cases) {
        HpglRun run;
        // One flag drives the three expectations below, so a new case may contain PD only if it
        // really draws.
        const bool drew = std::string(c.input).find("PD") != std::string::npos;
        EXPECT_EQ(run.Read(c.input), drew) << c.input;
        // The outcome tells how reading ended, even when Read returns true: DF after a stroke is a
        // refused command, but the curve already drawn and its layer stay.
        EXPECT_EQ(run.status.outcome, c.outcome) << c.input;
        EXPECT_EQ(run.status.refused, !drew) << c.input;
        EXPECT_EQ(run.LayerNames(), drew ? Names{"HPGL_1"} : Names{}) << c.input;
    }
}

TEST(HPGLLayers, AFileWithNoCommandSaysSo) {
    HpglRun run;
    EXPECT_FALSE(run.Read(" \r\n"));
    EXPECT_EQ(run.Messages(),
              std::vector<std::string>{"Error reading \"test.plt\"\nUnknown file format"});
}

}  // namespace
