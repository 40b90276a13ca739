// The production options dialog: the device list, option files, the command menus, and the
// camera calibration run by a stand-in production program.
#include "editor/preparation/options/ProdOptions.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "common/core/RegistrySettings.h"
#include "common/plotter/PlotterLanguage.h"
#include "resources/editor/EditorIds.h"
#include "tests/platform/registry/ScopedRegistryDatabase.h"
#include "tests/support/HeadlessUiTest.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace editor_ids;

// "Cutter 3 XL" stands before "Cutter 3" on purpose: a search by the start of the name alone would
// stop at the longer one. Sizes are in micrometres, so 2500000 shows as 2500.000 mm. The two Write
// flags differ between the devices so that each one's share in the language value can be told
// apart.
const char* const kPlotters = R"(<Root>
  <Languages>
    <Language Id="1" Name="HPGL"/>
    <Language Id="3" Name="Other"/>
  </Languages>
  <Devices>
    <Device Name="Flatbed" Language="1" XSize="800000" YSize="1200000" WriteToFile="0"/>
    <Device Name="Cutter 3 XL" Language="3" XSize="2500000" YSize="1600000" WriteToFile="1"/>
    <Device Name="Cutter 3" Language="3" XSize="2000000" YSize="1300000" WriteToFile="1"
            WriteLogFile="1"/>
  </Devices>
</Root>
)";

// Gives each test its own settings store, a temporary folder and the three devices above. A test
// queues its answer with the host before it calls DoModal, because the answer runs while the
// dialog is open.
class ProdOptionsTest : public test::HeadlessUiTest {
protected:
    // The device file is written into the folder during construction, so folder has to stay
    // declared before plotters.
    ProdOptionsTest()
        : plotters(std::make_unique<PlotterLanguage>(
              folder.write("PlotterMenu.xml", kPlotters).string())) {}

    // A stand-in production program: it writes its arguments and the camera offset it found
    // into "run.txt" and leaves the offset 120, -50 in the store.
    std::string StandInProgramFolder() {
        // The store holds each offset as four bytes, lowest first: 78000000 is 0x78 = 120 and
        // CEFFFFFF is 0xFFFFFFCE = -50. UPDATE changes only rows that exist, so the offsets must
        // be in the store before the program starts. The blank in the folder name checks that the
        // path reaches the program in one piece.
        std::filesystem::path program = folder.write(
            "program folder/Dravon",
            "#!/bin/sh\n"
            "here=$(dirname \"$0\")\n"
            "offset() { sqlite3 \"$VELTO_REGISTRY\" \"SELECT hex(data) FROM registry_values "
            "WHERE name = '$1'\"; }\n"
            "printf '%s\\n' \"$@\" \"$(offset CameraX)\" \"$(offset CameraY)\" > "
            "\"$here/run.txt\"\n"
            "sqlite3 \"$VELTO_REGISTRY\" \"UPDATE registry_values SET data = X'78000000' "
            "WHERE name = 'CameraX'; UPDATE registry_values SET data = X'CEFFFFFF' "
            "WHERE name = 'CameraY'\"\n");
        // The script can't be started without the execute permission.
        std::filesystem::permissions(program, std::filesystem::perms::owner_all);
        // The closing slash is needed because file names are appended to the folder directly, as
        // in programFolder + "run.txt".
        return program.parent_path().string() + "/";
    }

    test::ScopedRegistryDatabase database;
    test::TempFolder folder;
    std::unique_ptr<PlotterLanguage> plotters;
};

TEST_F(ProdOptionsTest, TheDeviceIsFoundByNameThenByItsStartAndChangesLanguageAndTable) {
    struct Case {
        const char* name;
        int32_t selected;
    };
    // "cutter 3" equals the third name apart from case and so wins over "Cutter 3 XL", which also
    // starts with it. "CUTTER" equals no name and takes the first that starts with it, index 1.
    // "Laser" matches nothing and falls back to the first device.
    for (const Case& c : {Case{"cutter 3", 2}, Case{"CUTTER", 1}, Case{"Laser", 0}}) {
        ProdOptions dialog(plotters.get());
        dialog.plotterName = c.name;
        host.answerNextDialog(kDlgProdOptions, [&](ui::DialogDriver& d) {
            EXPECT_EQ(d.items(kCtlProdOptionsPlotter),
                      (std::vector<std::string>{"Flatbed", "Cutter 3 XL", "Cutter 3"}));
            EXPECT_EQ(d.currentItem(kCtlProdOptionsPlotter), c.selected) << c.name;
            d.press(IDCANCEL);
        });
        dialog.DoModal();
    }

    ProdOptions dialog(plotters.get());
    dialog.optionsFile = "/somewhere/Vinyl.opt";
    host.answerNextDialog(kDlgProdOptions, [](ui::DialogDriver& d) {
        d.select(kCtlProdOptionsPlotter, 1);
        EXPECT_EQ(d.text(kCtlProdOptionsTableX), "2500.000 mm");
        d.press(IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.plotterName, "Cutter 3 XL");
    // The device's language 3 plus 256 for WriteToFile gives 259.
    EXPECT_EQ(dialog.plotterLanguage, 259);
    EXPECT_EQ(dialog.tableX, 2500000);
    EXPECT_EQ(dialog.tableY, 1600000);
    // Choosing another device is an edit, so the values no longer belong to the option file named
    // before.
    EXPECT_EQ(dialog.optionsFile, "");

    host.answerNextDialog(kDlgProdOptions, [](ui::DialogDriver& d) {
        d.select(kCtlProdOptionsPlotter, 2);
        d.press(IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // WriteLogFile adds 512 to the language and the WriteToFile flag: 3 + 256 + 512 = 771.
    EXPECT_EQ(dialog.plotterLanguage, 3 + 256 + 512);
}

TEST_F(ProdOptionsTest, SavingAndLoadingSetTheOptionsFileEditingClearsIt) {
    ProdOptions dialog(plotters.get());
    // An odd diameter, because the file stores the radius: 6351 is saved as 3175 and loads as
    // 6350.
    dialog.regmarkDiameter = 6351;
    dialog.searchArea = 1;
    dialog.afterTable = "PU;";
    std::filesystem::path file = folder.path() / "Vinyl.opt";
    // Two answers are queued, the first for Save and the second for Load.
    host.answerNextFileDialog(file.string());
    host.answerNextFileDialog(file.string());
    host.answerNextDialog(kDlgProdOptions, [&](ui::DialogDriver& d) {
        // The search fields follow "Enable".
        EXPECT_FALSE(d.isEnabled(kCtlProdOptionsRegmarkDiameter));
        d.press(kCtlProdOptionsExtendedEnable);
        EXPECT_TRUE(d.isEnabled(kCtlProdOptionsRegmarkDiameter));
        EXPECT_TRUE(d.isEnabled(kCtlProdOptionsArea5Radius));
        d.press(kCtlProdOptionsSave);
        EXPECT_EQ(dialog.optionsFile, file.string());
        // Changes the text after saving, so that the load below has something to bring back.
        d.setText(kCtlProdOptionsAfterTables, "PU;SP 0;");
        EXPECT_EQ(dialog.optionsFile, "");
        d.press(kCtlProdOptionsLoad);
        EXPECT_EQ(dialog.optionsFile, file.string());
        EXPECT_EQ(d.text(kCtlProdOptionsAfterTables), "PU;");
        EXPECT_EQ(d.text(kCtlProdOptionsRegmarkDiameter), "  6.350 mm");
        d.press(IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.optionsFile, file.string());
    EXPECT_EQ(dialog.regmarkDiameter, 6350);
    EXPECT_EQ(dialog.extendedSearch, 1);
    // The option file has no key for the search area, so loading leaves the value set before the
    // dialog opened.
    EXPECT_EQ(dialog.searchArea, 1);
    // The folder of the option files is remembered.
    EXPECT_EQ(ReadRegistryString("", "ProdOptions", "Directory") + "/",
              folder.path().string() + "/");
}

TEST_F(ProdOptionsTest, MenuCommandsAppendToTheFieldOfTheirMenu) {
    ProdOptions dialog(plotters.get());
    dialog.commandMenu = {"Test\tAB 1;", "-", "Park\tPK;"};
    // Brings the menu to 300 entries, so an entry does exist just past the last command id, and
    // only the limit on the ids keeps it from being inserted.
    for (int k = 3; k < 300; ++k) {
        dialog.commandMenu.push_back("Entry " + std::to_string(k) + "\tE;");
    }
    dialog.beforeTable = "SP 1;";
    auto items = dialog.CommandMenuItems();
    EXPECT_EQ(items[0], std::make_pair(std::string("Test"), kCmdCommandMenuFirst));
    // A separator has no command id but keeps its place in the count: "Park" at index 2 is reached
    // by the first id plus 2.
    EXPECT_EQ(items[1].second, 0);
    host.answerNextDialog(kDlgProdOptions, [&](ui::DialogDriver& d) {
        for (int32_t button : {kCtlProdOptionsMenuBeforeFirst, kCtlProdOptionsMenuBeforeTables,
                               kCtlProdOptionsMenuAfterTables, kCtlProdOptionsMenuAfterLast}) {
            EXPECT_EQ(d.control(button)->iconId, kBitmapCommandMenu);
        }
        // The four menus share one range of command ids; the button pressed last decides which
        // field receives the command.
        d.press(kCtlProdOptionsMenuBeforeTables);
        d.dialog().SendCommand(kCmdCommandMenuFirst);
        d.dialog().SendCommand(kCmdCommandMenuFirst + 2);
        EXPECT_EQ(d.text(kCtlProdOptionsBeforeTables), "SP 1;AB 1;PK;");
        // Beyond the 256th entry a menu item does nothing.
        d.dialog().SendCommand(kCmdCommandMenuLast + 1);
        d.press(kCtlProdOptionsMenuAfterLast);
        d.dialog().SendCommand(kCmdCommandMenuFirst);
        EXPECT_EQ(d.text(kCtlProdOptionsAfterLast), "AB 1;");
        // The earlier field must stay as it was once another menu has been opened.
        EXPECT_EQ(d.text(kCtlProdOptionsBeforeTables), "SP 1;AB 1;PK;");
        d.press(IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.beforeTable, "SP 1;AB 1;PK;");
}

TEST_F(ProdOptionsTest, MeasureTakesTheProductionProgramsOffsetAndLeavesTheStoreAlone) {
    // These stored values differ from both the dialog's offset and the measured one, so the checks
    // at the end can tell which of the three is in the store.
    WriteRegistryInt(7, "CameraX", "Production");
    WriteRegistryInt(8, "CameraY", "Production");
    ProdOptions dialog(plotters.get());
    dialog.programFolder = StandInProgramFolder();
    dialog.cameraX = 1000;
    dialog.cameraY = 2000;
    dialog.optionsFile = "/somewhere/Vinyl.opt";
    host.answerNextDialog(kDlgProdOptions, [](ui::DialogDriver& d) {
        d.press(kCtlProdOptionsMeasure);
        EXPECT_EQ(d.text(kCtlProdOptionsCameraX), "  0.120 mm");
        EXPECT_EQ(d.text(kCtlProdOptionsCameraY), " -0.050 mm");
        d.press(IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // It started from the dialog's offset (1000 = 0x3E8, 2000 = 0x7D0).
    EXPECT_EQ(test::readFile(dialog.programFolder + "run.txt"), "/Calibrate\nE8030000\nD0070000\n");
    EXPECT_EQ(dialog.cameraX, 120);
    EXPECT_EQ(dialog.cameraY, -50);
    EXPECT_EQ(dialog.optionsFile, "");
    // The dialog's offset and the program's result pass through the same two store values, so the
    // earlier ones have to be put back after the run.
    EXPECT_EQ(ReadRegistryInt(0, "CameraX", "Production"), 7);
    EXPECT_EQ(ReadRegistryInt(0, "CameraY", "Production"), 8);
}

TEST_F(ProdOptionsTest, CheckAndAMissingProgramChangeNoOffset) {
    WriteRegistryInt(7, "CameraX", "Production");
    ProdOptions dialog(plotters.get());
    dialog.programFolder = StandInProgramFolder();
    dialog.cameraX = 1000;
    host.answerNextDialog(kDlgProdOptions, [&](ui::DialogDriver& d) {
        d.press(kCtlProdOptionsCheck);
        // Compares just the argument line, 18 characters with its line end; the offsets after it
        // don't matter here.
        EXPECT_EQ(test::readFile(dialog.programFolder + "run.txt").substr(0, 18),
                  "/CheckCalibration\n");
        // The folder is changed while the dialog is open, so the next press looks for a program
        // that isn't there. That press shows no message and leaves the offset alone.
        dialog.programFolder = folder.path().string() + "/missing/";
        d.press(kCtlProdOptionsMeasure);
        d.press(IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.cameraX, 1000);
    EXPECT_EQ(ReadRegistryInt(0, "CameraX", "Production"), 7);
    EXPECT_TRUE(host.messageBoxes().empty());
}

}  // namespace
