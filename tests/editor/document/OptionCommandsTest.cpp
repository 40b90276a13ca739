// The option commands: the system options, the production options with the recent option
// files, and the locator options.
#include <string>
#include <tuple>
#include <utility>

#include <gtest/gtest.h>

#include "common/core/PersistentInt.h"
#include "common/core/PersistentString.h"
#include "common/core/SharedSettingAccess.h"
#include "common/core/SharedSettings.h"
#include "common/plotter/Tool.h"
#include "editor/document/CorvaneData.h"
#include "editor/document/UndoRecords.h"
#include "editor/preparation/options/ProductionOptionsFile.h"
#include "tests/editor/document/EditingTestFixture.h"

namespace {

using namespace editor_ids;

// Runs the option commands of the job and checks what they leave behind in the job's fields, in
// the stored settings and in the messages shown. A dialog is answered by a script queued before
// the command that opens it; the script checks the controls, types values and presses the buttons.
// The two helpers turn the fixed row of recent file slots into a plain list and back.
class OptionCommandsTest : public edittest::EditingTest {
protected:
    std::vector<std::string> OptionFiles() const {
        std::vector<std::string> files(data.optionFiles.begin(), data.optionFiles.end());
        // Empty slots are cut off at the end alone, so a gap left in the middle of the list would
        // still show up in a comparison.
        while (!files.empty() && files.back().empty()) {
            files.pop_back();
        }
        return files;
    }
    // All slots are cleared first, so nothing from an earlier case remains behind a shorter list.
    // The caller must not pass more names than there are slots, since the index is not checked.
    void SetOptionFiles(const std::vector<std::string>& files) {
        data.optionFiles = {};
        for (size_t i = 0; i < files.size(); ++i) {
            data.optionFiles[i] = files[i];
        }
    }
};

// A known file moves to the front, a new one pushes the others back, and the file already in front
// changes nothing. From ten entries, "x" leaves itself and "0" to "7": nine names, with "8" and
// "9" dropped. An empty slot between entries does not survive either.
TEST_F(OptionCommandsTest, ARecentOptionFileComesFirstAndTheListKeepsNine) {
    struct Case {
        std::vector<std::string> before;
        std::string file;
        std::vector<std::string> after;
    };
    const std::vector<std::string> ten = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
    const Case cases[] = {
        {{"a", "b", "c"}, "c", {"c", "a", "b"}},
        {{"a", "b", "c"}, "d", {"d", "a", "b", "c"}},
        {{"a", "b", "c"}, "a", {"a", "b", "c"}},
        {ten, "x", {"x", "0", "1", "2", "3", "4", "5", "6", "7"}},
        {ten, "9", {"9", "0", "1", "2", "3", "4", "5", "6", "7"}},  // entry 9 is not looked at
        {{"a", "", "c"}, "c", {"c", "a"}},
    };
    for (const Case& c : cases) {
        SetOptionFiles(c.before);
        data.RememberOptionFile(c.file);
        EXPECT_EQ(OptionFiles(), c.after) << c.file;
    }
}

// The middle entry names a file that was never written, while its two neighbours exist on disk.
// Choosing entry 1 must report it, drop it and let the next one move up.
TEST_F(OptionCommandsTest, ARecentOptionFileThatWasDeletedLeavesTheList) {
    const std::string kept = scratch.write("kept.opt", "").string();
    const std::string other = scratch.write("other.opt", "").string();
    SetOptionFiles({other, scratch.path().string() + "/gone.opt", kept});
    data.EditProductionOptions(1);
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"File not found"});
    EXPECT_EQ(OptionFiles(), (std::vector<std::string>{other, kept}));
    // The shortened list is also stored, with the surviving file now under number 1, so the
    // missing one does not come back from the settings.
    EXPECT_EQ(PersistentString("", "Option1_Path", "ProdOptions").GetValue(), kept);
    EXPECT_TRUE(host.dialogs().empty());
}

// Writes an options file, picks it as entry 1 and follows its values into the job. Fields left
// alone in the structure keep their defaults.
TEST_F(OptionCommandsTest, ARecentOptionFileIsReadWithoutTheDialog) {
    ProductionOptionValues values;
    values.afterTable = "PU;XX;";
    values.extendedEnable = true;
    values.extendedLevel = 2;
    values.regmarkDiameter = 8000;
    values.plotterLanguage = 3;
    const std::string file = scratch.path().string() + "/table.opt";
    std::error_code error;
    ASSERT_TRUE(WriteProductionOptionsFile(file, values, error));
    // The first entry does not exist on disk either, but just the chosen entry is looked at, so no
    // message appears and it stays in the list.
    SetOptionFiles({"first.opt", file});
    data.EditProductionOptions(1);
    EXPECT_TRUE(host.dialogs().empty());
    EXPECT_EQ(data.AfterTable, "PU;XX;");
    EXPECT_EQ(data.ExtendedEnable, 1);
    // Level 2 in the file becomes 3 in the job, so the two numbers must not be compared directly.
    EXPECT_EQ(data.ExtendedSearch, 3);
    // The file holds the diameter and the job the radius: 8000 becomes 4000.
    EXPECT_EQ(data.SearchRadius, 4000);
    EXPECT_EQ(data.plotterLanguage.currentId(), 3);
    EXPECT_EQ(OptionFiles(), (std::vector<std::string>{file, "first.opt"}));
    // The values read go to the shared settings as well as to the job, so both have to agree after
    // the command.
    EXPECT_EQ(ReadSetting(SharedStringSetting{"Production", "AfterTable", ""}), "PU;XX;");

    data.EditProductionOptions(-1);  // the dialog, cancelled: nothing changes
    // No script was queued for this dialog. The count shows that -1 opened it, unlike the recent
    // entry before.
    EXPECT_EQ(host.dialogs().size(), 1u);
    EXPECT_EQ(OptionFiles(), (std::vector<std::string>{file, "first.opt"}));
}

// The starting values must be set before the command runs, because the dialog fills its controls
// from them when it opens.
TEST_F(OptionCommandsTest, SystemOptionsShowAndStoreTheSettings) {
    data.CurveDirectionClockwise = 1;
    data.ConnectThreshold = 100;
    // A negative threshold means switched off, with the length kept for later. The dialog
    // therefore shows an empty check box beside 250, and ticking the box brings back +250 on OK.
    data.RejectThreshold = -250;
    // Puts one record on the undo list, so that switching undo off has something to clear.
    AddUndo(std::make_unique<UndoWorkArea>(&data, kCmdEditJob));
    host.answerNextDialog(kDlgEditOptions, [](ui::DialogDriver& d) {
        EXPECT_EQ(d.checked(kCtlEditOptionsMm), 1);
        EXPECT_EQ(d.checked(kCtlEditOptionsImportInch), 1);
        EXPECT_EQ(d.checked(kCtlEditOptionsClockwise), 1);
        EXPECT_EQ(d.checked(kCtlEditOptionsReject), 0);
        EXPECT_EQ(d.text(kCtlEditOptionsRejectThreshold), FormatLength(250, true));
        EXPECT_FALSE(d.isEnabled(kCtlEditOptionsRejectThreshold));
        d.press(kCtlEditOptionsReject);
        EXPECT_TRUE(d.isEnabled(kCtlEditOptionsRejectThreshold));
        d.setText(kCtlEditOptionsScreenTolerance, "0");
        d.press(IDOK);  // refused: no segment length
        EXPECT_TRUE(d.isOpen());
        d.setText(kCtlEditOptionsScreenTolerance, "3");
        // The box stays ticked while the length becomes 0. Zero has no sign to carry the on or off
        // state, unlike the reject threshold above.
        d.setText(kCtlEditOptionsConnectThreshold, "0");
        d.press(kCtlEditOptionsCounterClockwise);
        d.press(kCtlEditOptionsImportMm);
        d.press(kCtlEditOptionsDisableUndo);
        d.press(IDOK);
    });
    data.EditSystemOptions();
    EXPECT_EQ(data.MinVecScreen, 3);
    EXPECT_EQ(data.RejectThreshold, 250);
    EXPECT_EQ(data.ConnectThreshold, 0);  // ticked with 0: reads back as off
    EXPECT_EQ(data.CurveDirectionClockwise, 0);
    // Lengths are held in thousandths of a millimetre, so the import unit for millimetres is 1000.
    EXPECT_EQ(data.importUnit, 1000.0);
    EXPECT_TRUE(DisableUndo);
    EXPECT_EQ(UndoCount(), 0u);  // cleared at once
    // The first argument here and in the next check is the opposite of the value expected, so
    // falling back to it could not pass for a stored setting.
    EXPECT_EQ(PersistentInt(1, "ConnectThreshold", "Options").GetValue(), 0);
    EXPECT_EQ(PersistentInt(0, "DisableUndo", "Options").GetValue(), 1);
    // The one message belongs to the refused tolerance of 0; the second OK went through silently.
    ASSERT_EQ(MessageTexts().size(), 1u);
}

TEST_F(OptionCommandsTest, ChoosingInchesShowsTheLengthsInInchesAndCancelPutsMillimetresBack) {
    host.answerNextDialog(kDlgEditOptions, [](ui::DialogDriver& d) {
        EXPECT_EQ(d.text(kCtlEditOptionsConnectThreshold), FormatLength(100, true));
        d.press(kCtlEditOptionsInch);
        // The switch takes effect as soon as the button is pressed, before OK, and it is global.
        // Cancel therefore has to restore it actively.
        EXPECT_TRUE(UseInches);
        // The threshold of 100 is 0.1 mm, and 0.1 / 25.4 gives 0.0039 inches. The stored number
        // itself does not change.
        EXPECT_EQ(d.text(kCtlEditOptionsConnectThreshold), "  0.0039 in");
        d.press(IDCANCEL);
    });
    data.EditSystemOptions();
    EXPECT_FALSE(UseInches);
    EXPECT_EQ(data.ConnectThreshold, 100);
}

TEST_F(OptionCommandsTest, TheLocatorShowsAndStoresItsSettings) {
    // The installation's locator names it: the camera (2), else the pointer.
    for (const auto& [installed, shown] :
         {std::pair{0, "Manual"}, std::pair{1, "Manual"}, std::pair{2, "Camera"}}) {
        // The setting has to be written before the command, which takes the name to show from it.
        WriteSetting(shared_settings::kLocator, installed);
        // The text is copied into the script under the same name, because a structured binding
        // could not be captured directly before C++20.
        host.answerNextDialog(kDlgLocator, [shown = std::string(shown)](ui::DialogDriver& d) {
            EXPECT_EQ(d.text(kCtlLocatorKind), shown);
            d.press(IDCANCEL);
        });
        data.EditLocator();
    }
    // The kind is in the user's language.
    for (const auto& [language, camera, manual] :
         {std::tuple{ui::kLcidGerman, "Kamera", "Manuell"},
          std::tuple{ui::kLcidSpanish, "C\xE1mara", "Manual"},  // Latin-1, as the tables hold them
          std::tuple{ui::kLcidFrench, "Cam\xE9ra", "Manuel"}}) {
        useLanguage(language);
        for (const auto& [installed, shown] : {std::pair{2, camera}, std::pair{0, manual}}) {
            WriteSetting(shared_settings::kLocator, installed);
            host.answerNextDialog(kDlgLocator, [shown = std::string(shown)](ui::DialogDriver& d) {
                EXPECT_EQ(d.text(kCtlLocatorKind), shown);
                d.press(IDCANCEL);
            });
            data.EditLocator();
        }
    }
    // Back to English, because the remaining checks compare English text. The camera setting is
    // written again because the last round of the loop left 0 behind.
    useLanguage(ui::kLcidEnglish);
    WriteSetting(shared_settings::kLocator, 2);
    host.answerNextDialog(kDlgLocator, [](ui::DialogDriver& d) {
        EXPECT_EQ(d.text(kCtlLocatorKind), "Camera");
        EXPECT_EQ(d.text(kCtlLocatorPen), "1");
        EXPECT_EQ(d.checked(kCtlLocatorUseSelectPen), 1);
        EXPECT_EQ(d.checked(kCtlLocatorUsePenDown), 0);
        // The dialog shows diameters while the job keeps radii: 6350 stands for a radius of 3175
        // and 8466 for 4233.
        EXPECT_EQ(d.text(kCtlLocatorCalibDiameter), FormatLength(6350, true));
        EXPECT_EQ(d.text(kCtlLocatorCheckDiameter), FormatLength(8466, true));
        EXPECT_EQ(d.checked(kCtlLocatorUseZAxis), 0);
        EXPECT_FALSE(d.isEnabled(kCtlLocatorZPosition));
        d.press(kCtlLocatorUseZAxis);
        EXPECT_TRUE(d.isEnabled(kCtlLocatorZPosition));
        d.setText(kCtlLocatorPen, "9");  // the language's pens run from 1 to 8
        // This OK is refused and the dialog stays open, so the corrections below are made in the
        // same dialog and a single script is enough.
        d.press(IDOK);
        EXPECT_TRUE(d.isOpen());
        d.setText(kCtlLocatorPen, "3");
        d.setText(kCtlLocatorCalibDiameter, "6.351");
        d.setText(kCtlLocatorZPosition, "2");
        d.setText(kCtlLocatorEdgeX, "1.5");
        d.press(kCtlLocatorUsePenDown);
        d.press(IDOK);
    });
    data.EditLocator();
    EXPECT_EQ(data.LocatorPenPointer, 3);
    // The 6.351 mm typed are 6351 units, and halving them in whole numbers drops the remainder:
    // 3175, not 3176.
    EXPECT_EQ(data.LocatorCalibRadius, 3175);
    EXPECT_EQ(data.LocatorCheckRadius, 4233);
    EXPECT_EQ(data.LocatorUseZAxis, 1);
    // A number typed without a unit is read in millimetres, so 2 becomes 2000.
    EXPECT_EQ(data.LocatorZPosition, 2000);
    EXPECT_EQ(data.LocatorUsePenDown, 1);
    // The edge sensor position is checked in the shared settings, while pen and pen-down are found
    // both there and in the job.
    EXPECT_EQ(ReadSetting(shared_settings::kEdgeSensorX), 1500);
    EXPECT_EQ(ReadSetting(shared_settings::kLocatorUsePenDown), 1);
    EXPECT_EQ(ReadSetting(shared_settings::kLocatorPenPointer), 3);
    // The camera layer selects the new pen at once.
    EXPECT_EQ(data.tools.back()->BeforeLayer.substr(0, 5), "SP 3;");
    // Only the pen number 9 raised a message; the cancelled dialogs before it raised none.
    ASSERT_EQ(MessageTexts().size(), 1u);
}

}  // namespace
