// The plotter definitions: built-in defaults, language selection, the shipped definition file
// and the command emitters.
#include "common/plotter/PlotterLanguage.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/core/ProgramDirectory.h"
#include "platform/ui/Language.h"
#include "platform/ui/headless/HeadlessHost.h"
#include "resources/editor/EditorResources.h"
#include "tests/support/TempFolder.h"

namespace {

// Each test gets a new fixture, so the host's list of message boxes starts empty. English is
// selected because a message text is compared word for word.
class PlotterLanguageTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetResourceLanguage(ui::kLcidEnglish);
        resources::InstallEditorResources();
    }
    ui::HeadlessHost host;
};

// The definition file the build puts beside the programs.
std::string shippedDefinitionFile() {
    // The environment variable names the folder directly; without it the file is looked for in the
    // bin folder next to the program's own.
    const char* bin = std::getenv("VELTO_TEST_BIN");
    std::filesystem::path folder =
        bin ? std::filesystem::path(bin) : std::filesystem::path(GetProgramDirectory()) / "../bin";
    return (folder / "PlotterMenu.xml").string();
}

// Definitions with only the built-in device and language (the file is missing).
std::string missingFile() {
    return test::dataFile("plotter/no-such-file.xml").string();
}

// Compares every command by index with the built-in set, so a template that changed in only one
// place is reported by its command name.
void expectTemplatesOfSet(const PlotterLanguageRecord& language, bool gcode) {
    for (int32_t command = 0; command < kPlotterCommandCount; ++command) {
        SCOPED_TRACE(std::string(PlotterCommandNames[command]));
        EXPECT_EQ(language.GetCommand(command), DefaultCommandTemplate(gcode, command));
    }
}

TEST_F(PlotterLanguageTest, WithoutADefinitionFileTheBuiltInDeviceAndLanguageAreUsed) {
    PlotterLanguage plotters(missingFile());

    ASSERT_EQ(plotters.devices().size(), 1u);
    const PlotterDevice& device = *plotters.devices()[0];
    EXPECT_EQ(device.Name, "Torlek");
    // The device asks for language 1 although the built-in record has Id 0. This works because a
    // number without a record is answered by the first one.
    EXPECT_EQ(device.Language, 1);
    EXPECT_EQ(device.XSize, 800000);
    EXPECT_EQ(device.YSize, 1200000);
    EXPECT_EQ(device.WriteToFile, 0);
    EXPECT_EQ(device.WriteLogFile, 0);
    EXPECT_EQ(device.Comment, "");

    ASSERT_EQ(plotters.languages().size(), 1u);
    const PlotterLanguageRecord& language = *plotters.languages()[0];
    EXPECT_EQ(language.Id, 0);
    EXPECT_EQ(language.Name, "Torlek");
    EXPECT_EQ(language.GCode, 0);
    EXPECT_EQ(language.Router, 0);
    // Resolutions are divisors: a length of 12345 becomes 1234.5 and is written as 1235.
    EXPECT_DOUBLE_EQ(language.XYResolution, 10.0);
    EXPECT_DOUBLE_EQ(language.ZResolution, 10.0);
    EXPECT_DOUBLE_EQ(language.ArcResolution, 1.0);
    EXPECT_DOUBLE_EQ(language.SpeedResolution, 10.0);
    // Pairs of minimum and maximum. The emitter tests below rely on them: 1 to 4 for pens and
    // accelerations, 1 to 1000 for speeds, 1 to 100 for the spindle.
    EXPECT_EQ(
        (std::vector<int32_t>{language.MinSP, language.MaxSP, language.MinVS1, language.MaxVS1,
                              language.MinVS2, language.MaxVS2, language.MinAS1, language.MaxAS1,
                              language.MinAS2, language.MaxAS2, language.MinRPM, language.MaxRPM}),
        (std::vector<int32_t>{1, 4, 1, 1000, 1, 1000, 1, 4, 1, 4, 1, 100}));
    expectTemplatesOfSet(language, false);

    // Language 1 is asked for at start; the only record answers.
    EXPECT_EQ(plotters.currentId(), 1);
    EXPECT_EQ(plotters.current(), &language);
}

TEST_F(PlotterLanguageTest, SetDefaultsLoadsTheSetOfTheGCodeFlag) {
    PlotterLanguageRecord record;
    record.Id = 9;
    record.Name = "Mine";
    record.GCode = 1;
    // With false the record keeps its Id, name and GCode flag, and the flag chooses the set. It
    // must therefore be set before the call.
    record.SetDefaults(false);
    EXPECT_EQ(record.Id, 9);
    EXPECT_EQ(record.Name, "Mine");
    EXPECT_DOUBLE_EQ(record.XYResolution, 1000.0);
    EXPECT_DOUBLE_EQ(record.ZResolution, 1000.0);
    EXPECT_DOUBLE_EQ(record.SpeedResolution, 0.03937);
    expectTemplatesOfSet(record, true);

    // With true the identity is reset as well. GCode returns to 0, so the HPGL set is loaded
    // although the record held G-code a moment ago.
    record.SetDefaults(true);
    EXPECT_EQ(record.Id, 0);
    EXPECT_EQ(record.Name, "Torlek");
    EXPECT_EQ(record.GCode, 0);
    EXPECT_DOUBLE_EQ(record.XYResolution, 10.0);
    expectTemplatesOfSet(record, false);
    // One below and one past the valid indices: both give an empty text instead of reading outside
    // the table.
    EXPECT_EQ(record.GetCommand(-1), "");
    EXPECT_EQ(record.GetCommand(kPlotterCommandCount), "");
}

TEST_F(PlotterLanguageTest, TheShippedFileLoadsWithoutMessageAndHoldsBothBuiltInSets) {
    PlotterLanguage plotters(shippedDefinitionFile());
    EXPECT_TRUE(host.messageBoxes().empty());

    // The order in the file matters from here on: HPGL is taken from index 0 and G-code from index
    // 1.
    ASSERT_EQ(plotters.languages().size(), 2u);
    ASSERT_GE(plotters.devices().size(), 1u);
    EXPECT_EQ(plotters.devices()[0]->Name, "Torlek");
    EXPECT_EQ(plotters.devices()[0]->Language, 1);
    for (const auto& device : plotters.devices()) {
        // Every device names a language the file defines.
        EXPECT_EQ(plotters.FindLanguage(static_cast<uint8_t>(device->Language))->Id,
                  device->Language);
    }

    // A new record already holds the HPGL set; only the G-code one needs its flag and a reload.
    PlotterLanguageRecord hpgl;
    PlotterLanguageRecord gcode;
    gcode.GCode = 1;
    gcode.SetDefaults(false);
    for (const PlotterLanguageRecord* expected : {&hpgl, &gcode}) {
        // Id and name are left out of the comparison, because the file numbers its languages 1 and
        // 2 while the built-in record has Id 0.
        const PlotterLanguageRecord& shipped = *plotters.languages()[expected == &hpgl ? 0 : 1];
        SCOPED_TRACE(shipped.Name);
        EXPECT_EQ(shipped.GCode, expected->GCode);
        EXPECT_EQ(shipped.Router, expected->Router);
        EXPECT_DOUBLE_EQ(shipped.XYResolution, expected->XYResolution);
        EXPECT_DOUBLE_EQ(shipped.ZResolution, expected->ZResolution);
        EXPECT_DOUBLE_EQ(shipped.ArcResolution, expected->ArcResolution);
        EXPECT_DOUBLE_EQ(shipped.SpeedResolution, expected->SpeedResolution);
        EXPECT_EQ(
            (std::vector<int32_t>{shipped.MinSP, shipped.MaxSP, shipped.MinVS1, shipped.MaxVS1,
                                  shipped.MinVS2, shipped.MaxVS2, shipped.MinAS1, shipped.MaxAS1,
                                  shipped.MinAS2, shipped.MaxAS2, shipped.MinRPM, shipped.MaxRPM}),
            (std::vector<int32_t>{expected->MinSP, expected->MaxSP, expected->MinVS1,
                                  expected->MaxVS1, expected->MinVS2, expected->MaxVS2,
                                  expected->MinAS1, expected->MaxAS1, expected->MinAS2,
                                  expected->MaxAS2, expected->MinRPM, expected->MaxRPM}));
        expectTemplatesOfSet(shipped, expected->GCode != 0);
    }
}

TEST_F(PlotterLanguageTest, SelectLanguageUsesTheLowEightBitsAndKeepsTheWholeValue) {
    PlotterLanguage plotters(shippedDefinitionFile());
    // Plain pointers into records that plotters owns; they serve to check which record is selected
    // and are valid only as long as plotters lives.
    const PlotterLanguageRecord* hpgl = plotters.languages()[0].get();
    const PlotterLanguageRecord* gcode = plotters.languages()[1].get();
    ASSERT_EQ(hpgl->Id, 1);
    ASSERT_EQ(gcode->Id, 2);
    EXPECT_EQ(plotters.current(), hpgl);

    struct Selection {
        int32_t value;
        const PlotterLanguageRecord* expected;
    };
    // 258 is 256 + 2 and 514 is 512 + 2, so both select Id 2; 769 leaves 1. The low bits of -1 are
    // 255, which like 7 has no record, so the first one answers.
    for (const Selection& s :
         {Selection{2, gcode}, Selection{258, gcode}, Selection{7, hpgl}, Selection{2 + 512, gcode},
          Selection{1 + 256 + 512, hpgl}, Selection{-1, hpgl}}) {
        SCOPED_TRACE(s.value);
        EXPECT_EQ(plotters.SelectLanguage(s.value), s.expected);
        EXPECT_EQ(plotters.current(), s.expected);
        // The higher bits are not lost: the id reads back as 258 and not as 2.
        EXPECT_EQ(plotters.currentId(), s.value);
    }
}

TEST_F(PlotterLanguageTest, TheDefaultDefinitionFileLiesInTheProgramFolder) {
    PlotterLanguage plotters;
    // No definition file lies beside the test program.
    ASSERT_EQ(host.messageBoxes().size(), 2u);
    // The folder and the file name are joined without a separator, so the program directory has to
    // end with one. The count is asserted first because the second box is read here.
    EXPECT_EQ(host.messageBoxes()[1].text, "Error reading plotter definition file\n\"" +
                                               GetProgramDirectory() + "PlotterMenu.xml\"");
}

TEST_F(PlotterLanguageTest, EmittersScaleAndLimitByTheCurrentLanguage) {
    PlotterLanguage plotters(shippedDefinitionFile());
    plotters.SelectLanguage(1);
    struct Emitted {
        std::string text;
        std::string expected;
    };
    // The texts are made while this list is built, so language 1 has to be selected before it.
    // Limits apply to the raw value and scaling comes after: a speed of 2000 is above 1000,
    // becomes 1 and is written as 0.1, while 1000 is still allowed and gives 100.0. For lengths,
    // -678 / 10 is -67.8 and rounds to -68. The third number of the dash command is the sum of its
    // two lengths, 2.5 + 1.25 = 3.75.
    const std::vector<Emitted> hpgl = {
        {plotters.PenUpMove(12345, -678), "PU 1235,-68;"},
        {plotters.FeedLength(100000, 50000, false, false), "FL 10000;"},
        {plotters.FeedLength(100000, 50000, true, true), "FL 10000,5000;FF;"},
        // Outside its range a value becomes the minimum, never the maximum.
        {plotters.Velocity(2000, 1000), "VS 0.1, 100.0;"},
        {plotters.Velocity(0, 55), "VS 0.1, 5.5;"},
        {plotters.Acceleration(3), "AS 3;"},
        {plotters.Acceleration(5), "AS 1;"},
        {plotters.Acceleration2(4, 9), "AS 4,1;"},
        {plotters.ForceSelect(120), "FS 120;"},
        {plotters.Wait(1, 2, 3, 4), "PW 1, 2, 3, 4;"},
        {plotters.LaserPower(12.3456), "LL 12.346;"},
        {plotters.MinimalLaser(0.5), "ML 0.500;"},
        {plotters.LaserFrequency(5000), "LF 5000;"},
        {plotters.Dash(2.5, 1.25), "UL 3,2.50,1.25;LT 3,3.75,1;"},
        {plotters.FormatCommand(PlotterCommand::Solid), "UL;LT;"},
        {plotters.FormatCommand(kPlotterCommandCount, 1), ""},
        {plotters.SelectPen(3), "SP 3;"},
        {plotters.SelectPen(0), "SP 1;"},  // below MinSP
        {plotters.SelectPen(5), "SP 1;"},  // beyond MaxSP
    };
    for (const Emitted& e : hpgl) {
        EXPECT_EQ(e.text, e.expected);
    }

    plotters.SelectLanguage(2);
    // G-code divides by 1000, so 12500 becomes 12.500. No height has been set yet, which gives
    // Z0.000.
    EXPECT_EQ(plotters.PenUpMove(12500, 7000), "G01 Z0.000\r\nG01 X12.500Y7.000\r\n");
    // The height belongs to plotters and is read when a command is written, so a direct assignment
    // already affects the next move: 5000 / 1000 = 5.000.
    plotters.zUpHeight = 5000;
    EXPECT_EQ(plotters.PenUpMove(-500, 0), "G01 Z5.000\r\nG01 X-0.500Y0.000\r\n");
    EXPECT_EQ(plotters.FeedLength(100000, 0, true, false), "");  // G-code has no feed commands
    // The speed is divided by 0.03937: 100 / 0.03937 is about 2540.0.
    EXPECT_EQ(plotters.Velocity(100, 100), "G01 F2540.0\r\n");
    EXPECT_EQ(plotters.SelectPen(2), "G00 T2\r\n");
    // G-code takes the heights with the moves: no command of its own.
    EXPECT_EQ(plotters.ZPosition(3000, -1500), "");
    // ZPosition stores both heights even when it returns no text; the move below shows the new one
    // as Z3.000.
    EXPECT_EQ(plotters.zUpHeight, 3000.0);
    EXPECT_EQ(plotters.zDownHeight, -1500.0);
    EXPECT_EQ(plotters.PenUpMove(0, 0), "G01 Z3.000\r\nG01 X0.000Y0.000\r\n");
    plotters.SelectLanguage(1);
    // HPGL does have a height command, and the heights are stored here too.
    EXPECT_EQ(plotters.ZPosition(10000, 2000), "ZP 1000, 200;");
    EXPECT_EQ(plotters.zUpHeight, 10000.0);
}

// The production program's own pen, move, arc, clip and edge-sensor commands, from the
// built-in templates (HPGL: 10 micrometres a unit; G-code: millimetres).
TEST_F(PlotterLanguageTest, ProductionCommandsScaleByTheLanguage) {
    PlotterLanguage plotters(shippedDefinitionFile());
    plotters.SelectLanguage(1);
    EXPECT_EQ(plotters.PenUp(), "PU;");
    EXPECT_EQ(plotters.PenDown(), "PD;");
    EXPECT_EQ(plotters.PenDownMove(12345, -678), "PD 1235,-68;");
    // The centre comes first, then the end. HPGL writes only the centre and the angle, so the end
    // given here does not appear, and the angle is not scaled.
    EXPECT_EQ(plotters.ArcAbsolute(10000, 20000, 0, 0, -90.5), "AA 1000,2000,-90.5000;");
    EXPECT_EQ(plotters.HardClip(0, 0, 800000, 1270000), "HC 0,0,80000,127000;");
    EXPECT_EQ(plotters.EdgeSensor(1), "XX 200,1;");

    plotters.SelectLanguage(2);
    // The returned text is empty in G-code and can be ignored; the call is needed for the heights
    // that the pen commands below write.
    plotters.ZPosition(3000, -1500);
    EXPECT_EQ(plotters.PenUp(), "G01 Z3.000\r\n");
    EXPECT_EQ(plotters.PenDown(), "G01 Z-1.500\r\n");
    // A move with the pen down writes the lower height again before the coordinates, so it does
    // not depend on an earlier PenDown.
    EXPECT_EQ(plotters.PenDownMove(12500, 7000), "G01 Z-1.500\r\nG01 X12.500Y7.000\r\n");
    // Clockwise by a negative angle: the head goes down, then the arc to the end about the
    // centre.
    EXPECT_EQ(plotters.ArcAbsolute(1000, 2000, 3000, 4000, -45.0),
              "G01 Z-1.500\r\nG02 X3.0000 Y4.0000 I1.0000 J2.0000\r\n");
    // Same points, positive angle: only the sign decides between G02 and G03. The size of the
    // angle is not written, as the end and the centre define the arc.
    EXPECT_EQ(plotters.ArcAbsolute(1000, 2000, 3000, 4000, 45.0),
              "G01 Z-1.500\r\nG03 X3.0000 Y4.0000 I1.0000 J2.0000\r\n");
    EXPECT_EQ(plotters.HardClip(0, 0, 1, 1), "");  // G-code has none
}

TEST_F(PlotterLanguageTest, RemembersTheLastClipUntilForgotten) {
    PlotterLanguage plotters(missingFile());
    // Before anything is remembered even an all-zero rectangle does not match, so having no clip
    // is different from having an empty one.
    EXPECT_FALSE(plotters.IsLastHardClip(0, 0, 0, 0));
    plotters.RememberHardClip(0, 0, 800000, 1270000);
    EXPECT_TRUE(plotters.IsLastHardClip(0, 0, 800000, 1270000));
    // The comparison is exact and uses unscaled values. In HPGL units 1269999 and 1270000 would
    // both round to 127000, yet they count as different clips.
    EXPECT_FALSE(plotters.IsLastHardClip(0, 0, 800000, 1269999));
    plotters.ForgetHardClip();
    EXPECT_FALSE(plotters.IsLastHardClip(0, 0, 800000, 1270000));
}

TEST_F(PlotterLanguageTest, ARouterTakesTheSpindleRangeForAcceleration) {
    PlotterLanguage plotters(missingFile());
    // Changes the built-in record in place. It belongs to this test's own plotters, so other tests
    // do not see it.
    plotters.current()->Router = 1;
    // 50 is above the acceleration maximum of 4 but within the spindle range of 1 to 100, so it
    // passes. 150 is outside that range too and falls back to the minimum, 1.
    EXPECT_EQ(plotters.Acceleration(50), "AS 50;");
    EXPECT_EQ(plotters.Acceleration(150), "AS 1;");
    EXPECT_EQ(plotters.Acceleration2(50, 2), "AS 1,2;");  // the second form keeps its ranges
}

}  // namespace
