// The tool editor: fields and their Use checks, range checks by the command language, a
// router's second speed and acceleration, adding and removing tools, ".tool" files saved and
// loaded (damaged ones too), the command menus, and the Edit Tools command around the dialog.
#include "editor/preparation/EditTools.h"

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "common/core/RegistrySettings.h"
#include "common/core/Units.h"
#include "common/plotter/Tool.h"
#include "common/plotter/ToolFile.h"
#include "editor/document/CorvaneData.h"
#include "platform/ui/Controls.h"
#include "resources/common/CommonIds.h"
#include "resources/editor/EditorIds.h"
#include "tests/platform/registry/ScopedRegistryDatabase.h"
#include "tests/support/HeadlessUiTest.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace editor_ids;
namespace fs = std::filesystem;

constexpr int32_t kHpgl = 1;
// Handed to SelectLanguage by the router test, before it builds its dialog.
constexpr int32_t kRouter = 3;

// Each test queues a script with host.answerNextDialog and only then calls DoModal or
// RunEditTools, because the script plays the operator while that call runs. Checks inside the
// script look at the controls; checks after the call look at the tools, the message boxes and the
// registry. Anything a script captures by reference must therefore live until the call returns.
class EditToolsTest : public test::HeadlessUiTest {
protected:
    // The job supplies the command language that the dialogs use for their labels and ranges, and
    // the tool list that RunEditTools edits.
    EditToolsTest()
        : job(std::make_unique<CorvaneData>(std::string(VELTO_TEST_DATA) +
                                            "/document/Plotters.xml")) {
        // UseInches is shared by the whole program and decides how a length without a unit is
        // read, so each test starts from millimetres.
        UseInches = false;
    }
    // One test switches to inches. Resetting here also works when a failed ASSERT leaves that test
    // early.
    ~EditToolsTest() override { UseInches = false; }

    // A dialog on two tools: "Pen" (the values of a new tool) and "Knife" (every Use check
    // but the pen's set, pressure 400).
    std::unique_ptr<EditTools> TwoTools() {
        // The dialog keeps using the job's language, so a test that wants another one selects it
        // before calling this.
        auto dialog = std::make_unique<EditTools>(&job->plotterLanguage);
        dialog->tools.push_back(std::make_unique<Tool>("Pen", "SP 1;", "", "", ""));
        auto knife = std::make_unique<Tool>("Knife", "", "", "", "");
        knife->UseSP = 0;
        knife->UseVS2 = 1;
        knife->UseAS2 = 1;
        knife->UseZP = 1;
        knife->UseLL = 1;
        // Differs from the 500 of a new tool, so the field's text tells which of the two tools is
        // on display.
        knife->DefaultFS = 400;
        dialog->tools.push_back(std::move(knife));
        // An entry is its caption, a tab and the command text; a lone "-" makes a separator. The
        // separator takes an index too, so "Pen down" is entry 2.
        dialog->commandMenu = {"Pen up\tPU;", "-", "Pen down\tPD;"};
        return dialog;
    }

    // Members are built in this order and destroyed in reverse, so the registry database is in
    // place before the job is created and outlives it.
    test::ScopedRegistryDatabase database;
    test::TempFolder folder;
    std::unique_ptr<CorvaneData> job;
};

// The pen and the knife have opposite Use checks for SP, VS2 and Z, so a change of selection has
// to flip the enabled state of those edits both ways.
TEST_F(EditToolsTest, TheFieldsShowTheToolAndItsChecksEnableThem) {
    auto dialog = TwoTools();
    host.answerNextDialog(kDlgEditTools, [](ui::DialogDriver& d) {
        EXPECT_EQ(d.items(kCtlEditToolsTool), (std::vector<std::string>{"Pen", "Knife"}));
        EXPECT_EQ(d.currentItem(kCtlEditToolsTool), 0);
        EXPECT_EQ(d.text(kCtlEditToolsBeforeLayer), "SP 1;");
        EXPECT_EQ(d.text(kCtlEditToolsFS), "500");
        EXPECT_EQ(d.text(kCtlEditToolsZUp), " 10.000 mm");
        EXPECT_TRUE(d.isEnabled(kCtlEditToolsSP));
        EXPECT_FALSE(d.isEnabled(kCtlEditToolsVS2));
        EXPECT_FALSE(d.isEnabled(kCtlEditToolsZUp));
        EXPECT_EQ(d.control(kCtlEditToolsMenuBeforeLayer)->iconId, kBitmapCommandMenu);

        // Choosing another tool first takes the fields into the tool being left, then fills them
        // from the new one.
        d.select(kCtlEditToolsTool, 1);
        EXPECT_EQ(d.text(kCtlEditToolsFS), "400");
        EXPECT_FALSE(d.isEnabled(kCtlEditToolsSP));
        EXPECT_TRUE(d.isEnabled(kCtlEditToolsVS2));
        EXPECT_TRUE(d.isEnabled(kCtlEditToolsZDown));
        EXPECT_TRUE(d.isEnabled(kCtlEditToolsLL));
        // A check takes the values without range checks and the edits follow it; a cleared
        // velocity clears the second velocity.
        d.setText(kCtlEditToolsFS, "5");
        // The knife starts with its velocity on, so this press turns it off. The 5 in the FS field
        // is below the minimum of 30, yet the press is not refused.
        d.press(kCtlEditToolsUseVS);
        EXPECT_FALSE(d.isEnabled(kCtlEditToolsVS));
        EXPECT_EQ(d.checked(kCtlEditToolsUseVS2), 0);
        EXPECT_FALSE(d.isEnabled(kCtlEditToolsVS2));
        // The 5 has to go before OK, which does check ranges.
        d.setText(kCtlEditToolsFS, "450");
        d.setText(kCtlEditToolsZUp, "2.5");
        d.setText(kCtlEditToolsLL, "37.5");
        d.press(IDOK);
    });
    ASSERT_EQ(dialog->DoModal(), IDOK);
    const Tool& knife = *dialog->tools[1];
    EXPECT_EQ(knife.UseVS, 0);
    EXPECT_EQ(knife.UseVS2, 0);
    EXPECT_EQ(knife.DefaultFS, 450);
    // Z lengths are held in hundredths of a millimetre: 2.5 typed without a unit is 2.5 mm, stored
    // as 250.
    EXPECT_EQ(knife.DefaultZP1, 250);
    // This length is held in thousandths of a millimetre, unlike Z: 37.5 mm becomes 37500.
    EXPECT_EQ(knife.DefaultLL, 37500);
}

// Changing the tool, adding one and pressing OK all take the current fields first. A bad value
// stops each of them, puts the focus on the field and leaves the dialog open.
TEST_F(EditToolsTest, AValueOutOfItsRangeKeepsTheDialogOnTheField) {
    auto dialog = TwoTools();
    host.answerNextDialog(kDlgEditTools, [&](ui::DialogDriver& d) {
        d.setText(kCtlEditToolsSP, "9");  // pens 1 to 8
        d.select(kCtlEditToolsTool, 1);
        EXPECT_EQ(d.currentItem(kCtlEditToolsTool), 0);  // still the pen
        EXPECT_EQ(d.focusedId(), kCtlEditToolsSP);
        host.answerNextMessageBox(IDOK);
        // No script is queued for the name prompt, since the bad pen number must end the command
        // before the prompt opens.
        d.press(kCtlEditToolsAdd);  // no name is asked for
        host.answerNextMessageBox(IDOK);
        d.press(IDOK);
        EXPECT_TRUE(d.isOpen());
        d.setText(kCtlEditToolsSP, "8");
        d.setText(kCtlEditToolsFS, "29");  // 30 to 1500
        d.press(IDOK);
        EXPECT_EQ(d.focusedId(), kCtlEditToolsFS);
        d.setText(kCtlEditToolsFS, "1500");
        // The pen starts with Z off. Its edits have to be enabled first, because a disabled field
        // would not be checked.
        d.press(kCtlEditToolsUseZP);
        d.setText(kCtlEditToolsZUp, "ten");
        d.press(IDOK);
        EXPECT_EQ(d.focusedId(), kCtlEditToolsZUp);
        d.setText(kCtlEditToolsZUp, "-3 mm");  // Z is not range-checked
        // Nor is a field its check leaves disabled.
        dialog->SetDlgItemText(kCtlEditToolsLF, "1");
        d.press(IDOK);
    });
    ASSERT_EQ(dialog->DoModal(), IDOK);
    // The pen number 9 is refused three times, by the tool change, Add and OK. The FS value 29
    // gives the fourth box and "ten" the fifth, hence the indices 0, 3 and 4 below.
    ASSERT_EQ(host.messageBoxes().size(), 5u);
    EXPECT_EQ(host.messageBoxes()[0].text, "Please enter an integer between 1 and 8.");
    EXPECT_EQ(host.messageBoxes()[3].text, "Please enter an integer between 30 and 1500.");
    EXPECT_EQ(host.messageBoxes()[4].text, "Invalid Coordinate format");
    EXPECT_EQ(dialog->tools.size(), 2u);
    EXPECT_EQ(dialog->tools[0]->DefaultSP, 8);
    EXPECT_EQ(dialog->tools[0]->DefaultZP1, -300);
    // A disabled field is still stored, only without the range check.
    EXPECT_EQ(dialog->tools[0]->DefaultLF, 1);
}

TEST_F(EditToolsTest, ARoutersSecondSpeedFollowsItsSpeedAndItHasNoSecondAcceleration) {
    // Must come before the dialog is created and shown, as the labels, the visible checks and the
    // ranges asserted below follow the selected language.
    job->plotterLanguage.SelectLanguage(kRouter);
    auto dialog = TwoTools();
    host.answerNextDialog(kDlgEditTools, [](ui::DialogDriver& d) {
        EXPECT_EQ(d.text(kCtlEditToolsPenUpLabel), "Z-Axis");
        EXPECT_EQ(d.text(kCtlEditToolsUseVS), "Velocity");
        EXPECT_EQ(d.text(kCtlEditToolsUseAS), "Spindle RPM");
        EXPECT_FALSE(d.isVisible(kCtlEditToolsUseVS2));
        EXPECT_FALSE(d.isVisible(kCtlEditToolsUseAS2));
        EXPECT_FALSE(d.isVisible(kCtlEditToolsAS2));
        EXPECT_TRUE(d.isEnabled(kCtlEditToolsVS2));  // with the speed
        d.setText(kCtlEditToolsAS, "12000");         // the spindle range
        // Leaving the pen takes its fields, so its 12000 is range-checked here; the knife's is
        // checked by OK.
        d.select(kCtlEditToolsTool, 1);
        d.setText(kCtlEditToolsAS, "12000");
        d.press(IDOK);
    });
    ASSERT_EQ(dialog->DoModal(), IDOK);
    // The knife came in with both second checks set and the pen with neither, so the loop shows
    // that the dialog brings both kinds of tool into line.
    for (const auto& tool : dialog->tools) {
        EXPECT_EQ(tool->UseVS2, tool->UseVS) << tool->Name;
        EXPECT_EQ(tool->UseAS2, 0) << tool->Name;
        EXPECT_EQ(tool->DefaultAS, 12000) << tool->Name;
    }
}

TEST_F(EditToolsTest, AddingAsksForANameAndRemovingKeepsTheLastTool) {
    auto dialog = TwoTools();
    host.answerNextDialog(kDlgEditTools, [&](ui::DialogDriver& d) {
        // Queued from inside the running script because the prompt opens during the press that
        // follows.
        host.answerNextDialog(common_ids::kDlgEnterString, [](ui::DialogDriver& name) {
            EXPECT_EQ(name.caption(), "New Tool");
            EXPECT_EQ(name.text(common_ids::kCtlEnterStringSecondLine), "Enter tool name");
            name.press(IDCANCEL);
        });
        d.press(kCtlEditToolsAdd);
        host.answerNextDialog(common_ids::kDlgEnterString,
                              [](ui::DialogDriver& name) { name.press(IDOK); });  // empty
        d.press(kCtlEditToolsAdd);
        // Neither the cancelled prompt nor the one confirmed empty has added a tool.
        EXPECT_EQ(d.items(kCtlEditToolsTool).size(), 2u);
        host.answerNextDialog(common_ids::kDlgEnterString, [](ui::DialogDriver& name) {
            name.setText(common_ids::kCtlEnterStringValue, "Pen");  // names may repeat
            name.press(IDOK);
        });
        d.press(kCtlEditToolsAdd);
        // The new tool goes to the end of the list and becomes the current one.
        EXPECT_EQ(d.currentItem(kCtlEditToolsTool), 2);
        // The new tool shares the pen's name but not its "SP 1;", so the name alone does not bring
        // any values along.
        EXPECT_EQ(d.text(kCtlEditToolsBeforeLayer), "");
        // Removing the last tool shows the one before it; the very last stays.
        d.press(kCtlEditToolsRemove);
        EXPECT_EQ(d.currentItem(kCtlEditToolsTool), 1);
        d.select(kCtlEditToolsTool, 0);
        d.press(kCtlEditToolsRemove);
        EXPECT_EQ(d.items(kCtlEditToolsTool), std::vector<std::string>{"Knife"});
        // With one tool left the press has no effect, so the list does not become empty this way.
        d.press(kCtlEditToolsRemove);
        EXPECT_EQ(d.items(kCtlEditToolsTool), std::vector<std::string>{"Knife"});
        d.press(IDOK);
    });
    ASSERT_EQ(dialog->DoModal(), IDOK);
    ASSERT_EQ(dialog->tools.size(), 1u);
    EXPECT_EQ(dialog->tools[0]->Name, "Knife");
}

// The tool is saved under millimetres and loaded under inches. This works because the file holds
// each length together with its unit.
TEST_F(EditToolsTest, ASavedToolLoadsAsANewToolWithItsLengthsInTheirUnit) {
    const fs::path file = folder.path() / "Knife.tool";
    auto dialog = TwoTools();
    host.answerNextDialog(kDlgEditTools, [&](ui::DialogDriver& d) {
        d.select(kCtlEditToolsTool, 1);
        d.setText(kCtlEditToolsBeforeCurve, "PD;");
        d.setText(kCtlEditToolsZUp, "10");  // millimetres
        // The request is examined before it is answered: it must be for saving and must suggest
        // the tool's name, here without an extension.
        host.answerNextFileDialog([&](const ui::FileDialogRequest& request) {
            EXPECT_FALSE(request.open);
            EXPECT_EQ(request.fileName, "Knife");
            return std::optional<ui::FileDialogAnswer>({file.string(), 0});
        });
        // Saving writes what the fields show, including edits not yet confirmed with OK. The
        // dialog is cancelled below, so "PD;" can only have reached the file from here.
        d.press(kCtlEditToolsSave);
        // A file that cannot be written is reported, and the dialog goes on.
        const fs::path notAFolder = folder.write("not a folder", "x");
        // The parent of this path is an ordinary file, so nothing can be created beneath it.
        host.answerNextFileDialog((notAFolder / "Knife.tool").string());
        d.press(kCtlEditToolsSave);
        d.press(IDCANCEL);
    });
    dialog->DoModal();
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    // Searching from position 0 tests for a prefix only; the rest of the message is left open.
    EXPECT_EQ(host.messageBoxes()[0].text.rfind("Could not save \"" + folder.path().string(), 0),
              0u);
    EXPECT_EQ(ReadToolFileName(file), "Knife");
    std::array<std::string, 4> texts;
    std::array<std::string, 15> defaults;
    ReadToolFileTexts(file, texts, defaults);
    EXPECT_EQ(texts[2], "PD;");
    EXPECT_EQ(defaults[5], "400");
    EXPECT_EQ(defaults[6], "10.000 mm");
    // The folder of the tool files is remembered.
    EXPECT_EQ(fs::path(ReadRegistryString("", "Tools", "Directory")), folder.path());

    // Loaded into a list that lacks it, in inches: a new tool with the file's values.
    UseInches = true;
    auto other = std::make_unique<EditTools>(&job->plotterLanguage);
    other->tools.push_back(std::make_unique<Tool>("Pen", "", "", "", ""));
    host.answerNextDialog(kDlgEditTools, [&](ui::DialogDriver& d) {
        host.answerNextFileDialog(file.string());
        d.press(kCtlEditToolsLoad);
        EXPECT_EQ(d.items(kCtlEditToolsTool), (std::vector<std::string>{"Pen", "Knife"}));
        EXPECT_EQ(d.currentItem(kCtlEditToolsTool), 1);
        // A new tool has SP on and Z off. Finding both reversed shows that the checks came from
        // the file and not from the defaults.
        EXPECT_EQ(d.checked(kCtlEditToolsUseSP), 0);
        EXPECT_EQ(d.checked(kCtlEditToolsUseZP), 1);
        EXPECT_EQ(d.text(kCtlEditToolsBeforeCurve), "PD;");
        d.press(IDOK);
    });
    ASSERT_EQ(other->DoModal(), IDOK);
    ASSERT_EQ(other->tools.size(), 2u);
    const Tool& loaded = *other->tools[1];
    EXPECT_EQ(loaded.BeforeCurve, "PD;");
    EXPECT_EQ(loaded.DefaultFS, 400);
    // Z is in hundredths of a millimetre, so 10 mm gives 1000; reading the number as inches would
    // give 25400.
    EXPECT_EQ(loaded.DefaultZP1, 1000);  // 10 mm, not 10 inches
    EXPECT_EQ(loaded.UseSP, 0);
    EXPECT_EQ(loaded.UseZP, 1);
}

TEST_F(EditToolsTest, DamagedToolFilesChangeNothingOrAreRejectedWhenTaken) {
    const fs::path folderAsFile = folder.path() / "Folder.tool";
    // A directory whose name ends in .tool, so the extension alone cannot make it pass as a file.
    fs::create_directories(folderAsFile);
    auto dialog = TwoTools();
    host.answerNextDialog(kDlgEditTools, [&](ui::DialogDriver& d) {
        // Missing, a folder: the file dialog refuses them; empty, without a name: 1041.
        for (const fs::path& file :
             {folder.path() / "missing.tool", folderAsFile, test::dataFile("tools/Empty.tool"),
              test::dataFile("tools/NoName.tool")}) {
            host.answerNextFileDialog(file.string());
            d.press(kCtlEditToolsLoad);
            EXPECT_EQ(d.items(kCtlEditToolsTool).size(), 2u) << file;
            EXPECT_EQ(d.text(kCtlEditToolsBeforeLayer), "SP 1;") << file;
        }
        // The same name in other letters asks about that tool; No changes nothing.
        d.select(kCtlEditToolsTool, 1);
        // The knife is current at this point, so the selection shows the outcome: it stays at 1
        // after No and moves to the overwritten pen at 0 after Yes.
        host.answerNextFileDialog(test::dataFile("tools/PenOtherCase.tool").string());
        host.answerNextMessageBox(IDNO);
        d.press(kCtlEditToolsLoad);
        EXPECT_EQ(d.currentItem(kCtlEditToolsTool), 1);
        host.answerNextFileDialog(test::dataFile("tools/PenOtherCase.tool").string());
        host.answerNextMessageBox(IDYES);
        d.press(kCtlEditToolsLoad);
        EXPECT_EQ(d.currentItem(kCtlEditToolsTool), 0);
        EXPECT_EQ(d.text(kCtlEditToolsBeforeLayer), "SP 5;");
        EXPECT_EQ(d.checked(kCtlEditToolsUseVS), 0);
        // The pen had Z off until now, so the file's checks have been applied to the controls as
        // well as its texts.
        EXPECT_TRUE(d.isEnabled(kCtlEditToolsZUp));

        // Defaults that do not parse are rejected when the values are next taken.
        host.answerNextFileDialog(test::dataFile("tools/Damaged.tool").string());
        // Loading succeeds although some defaults are unreadable, and the tool is appended at
        // index 2. The bad texts stay in the fields for the operator to correct.
        d.press(kCtlEditToolsLoad);
        EXPECT_EQ(d.currentItem(kCtlEditToolsTool), 2);
        // OK stops at the first field it cannot take. Each correction therefore uncovers the next
        // one, in the order SP, FS, Z up.
        d.press(IDOK);
        EXPECT_EQ(d.focusedId(), kCtlEditToolsSP);
        d.setText(kCtlEditToolsSP, "2");
        d.press(IDOK);
        EXPECT_EQ(d.focusedId(), kCtlEditToolsFS);
        d.setText(kCtlEditToolsFS, "300");
        d.press(IDOK);
        EXPECT_EQ(d.focusedId(), kCtlEditToolsZUp);
        // A unit in the text takes precedence over the current setting, which is millimetres here.
        d.setText(kCtlEditToolsZUp, "1 in");
        d.press(IDOK);
    });
    ASSERT_EQ(dialog->DoModal(), IDOK);
    std::vector<std::string> texts;
    for (const ui::MessageBoxRecord& box : host.messageBoxes()) {
        texts.push_back(box.text);
    }
    // Four boxes for the files that were refused, two overwrite questions, then one each for SP,
    // FS and Z up.
    ASSERT_EQ(texts.size(), 9u);
    EXPECT_NE(texts[0].find("missing.tool"), std::string::npos);
    EXPECT_NE(texts[1].find("Folder.tool"), std::string::npos);
    EXPECT_EQ(texts[2], "The selected file is not a Tool file");
    EXPECT_EQ(texts[3], "The selected file is not a Tool file");
    // The question quotes the name as the file spells it, while the tool in the list goes on being
    // called "Pen".
    EXPECT_EQ(texts[4], "Tool \"PEN\" already exist\nOverwrite ?");
    EXPECT_EQ(texts[6], "Please enter an integer.");
    ASSERT_EQ(dialog->tools.size(), 3u);
    const Tool& pen = *dialog->tools[0];
    EXPECT_EQ(pen.Name, "Pen");  // keeps its name
    EXPECT_EQ(pen.BeforeLayer, "SP 5;");
    EXPECT_EQ(pen.DefaultSP, 5);
    EXPECT_EQ(pen.DefaultZP1, 1250);
    EXPECT_EQ(pen.UseVS, 0);
    const Tool& damaged = *dialog->tools[2];
    EXPECT_EQ(damaged.Name, "Damaged");
    EXPECT_EQ(damaged.DefaultSP, 2);
    EXPECT_EQ(damaged.DefaultFS, 300);
    // 1 inch is 25.4 mm, or 2540 hundredths.
    EXPECT_EQ(damaged.DefaultZP1, 2540);
}

TEST_F(EditToolsTest, AMenuCommandIsAppendedToTheEndOfItsField) {
    auto dialog = TwoTools();
    // Starts at 3 because TwoTools has put in three entries, so the number in a caption equals the
    // entry's index and the total is 300.
    for (int k = 3; k < 300; ++k) {
        dialog->commandMenu.push_back("Entry " + std::to_string(k) + "\tE;");
    }
    // Declared outside the script because the control exists only while the dialog is open, and
    // its rectangle is compared with the menu's position afterwards.
    ui::DialogRect field;
    host.answerNextDialog(kDlgEditTools, [&](ui::DialogDriver& d) {
        field = dialog->GetDlgItem(kCtlEditToolsBeforeLayer)->GetWindowRect();
        host.AnswerNextPopupMenu([](const ui::PopupMenuRecord& menu) {
            EXPECT_EQ(menu.entries.at(0).text, "Pen up");
            EXPECT_TRUE(menu.entries.at(1).separator);
            return menu.entries.at(2).id;  // "Pen down"
        });
        d.focus(kCtlEditToolsBeforeLayer);
        // Puts the caret at the start of the text. A command inserted at the caret would give
        // "PD;SP 1;", so the result below proves that it is appended.
        static_cast<CEdit*>(dialog->GetDlgItem(kCtlEditToolsBeforeLayer))->SetSel(0, 0);
        d.press(kCtlEditToolsMenuBeforeLayer);
        EXPECT_EQ(d.text(kCtlEditToolsBeforeLayer), "SP 1;PD;");
        // Beyond the 256th entry an item does nothing.
        host.AnswerNextPopupMenu(
            [](const ui::PopupMenuRecord& menu) { return menu.entries.at(260).id; });
        // Entry 260 is shown like the others, as the count of 300 below confirms, but choosing it
        // leaves the field empty.
        d.press(kCtlEditToolsMenuAfterCurve);
        EXPECT_EQ(d.text(kCtlEditToolsAfterCurve), "");
        d.press(IDOK);
    });
    ASSERT_EQ(dialog->DoModal(), IDOK);
    EXPECT_EQ(dialog->tools[0]->BeforeLayer, "SP 1;PD;");
    ASSERT_EQ(host.PopupMenus().size(), 2u);
    // Beside the field: at its top-right corner.
    EXPECT_EQ(host.PopupMenus()[0].x, field.x + field.cx);
    EXPECT_EQ(host.PopupMenus()[0].y, field.y);
    EXPECT_EQ(host.PopupMenus()[0].ownerId, static_cast<int32_t>(kDlgEditTools));
    EXPECT_EQ(host.PopupMenus()[0].flags, TPM_RIGHTBUTTON);
    EXPECT_EQ(host.PopupMenus()[0].entries.size(), 300u);
}

// The job's list ends with a camera tool that the dialog does not show. RunEditTools leaves the
// list alone on Cancel; on OK it takes over the dialog's tools and puts a camera tool behind them.
TEST_F(EditToolsTest, TheCommandReplacesTheToolsAndEndsThemWithANewCameraTool) {
    job->tools.front()->BeforeLayer = "SP 1;";
    // Marks the present camera tool, so that its replacement can be told from the old one.
    job->tools.back()->BeforeLayer = "stale";
    host.answerNextDialog(kDlgEditTools, [](ui::DialogDriver& d) {
        EXPECT_EQ(d.items(kCtlEditToolsTool), std::vector<std::string>{"Pen"});
        d.setText(kCtlEditToolsBeforeLayer, "Cancelled");
        d.press(IDCANCEL);
    });
    RunEditTools(*job);
    // The text typed before Cancel has not reached the job.
    EXPECT_EQ(job->tools.front()->BeforeLayer, "SP 1;");

    host.answerNextDialog(kDlgEditTools, [](ui::DialogDriver& d) {
        d.setText(kCtlEditToolsBeforeLayer, "SP 2;");
        d.press(IDOK);
    });
    RunEditTools(*job);
    // The one tool from the dialog plus the camera tool.
    ASSERT_EQ(job->tools.size(), 2u);
    EXPECT_EQ(job->tools[0]->BeforeLayer, "SP 2;");
    EXPECT_TRUE(job->tools[1]->IsCameraTool());
    EXPECT_NE(job->tools[1]->BeforeLayer, "stale");
    // The settings were saved.
    EXPECT_EQ(ReadRegistryString("", "Tool0_BeforeLayer", "Tools"), "SP 2;");
}

TEST_F(EditToolsTest, WithoutAnyToolTheFieldsStandEmptyAndAddAndLoadWork) {
    // The dialog leaves the camera tool out, so it opens on an empty list.
    job->tools.erase(job->tools.begin());  // only the camera tool
    host.answerNextDialog(kDlgEditTools, [&](ui::DialogDriver& d) {
        EXPECT_EQ(d.currentItem(kCtlEditToolsTool), -1);
        EXPECT_EQ(d.text(kCtlEditToolsFS), "");
        // A sample of the controls that act on a current tool: a text, a check, a value, a menu
        // button, Save and Remove.
        for (int32_t id : {kCtlEditToolsBeforeLayer, kCtlEditToolsUseSP, kCtlEditToolsSP,
                           kCtlEditToolsMenuBeforeLayer, kCtlEditToolsSave, kCtlEditToolsRemove}) {
            EXPECT_FALSE(d.isEnabled(id)) << id;
        }
        EXPECT_TRUE(d.isEnabled(kCtlEditToolsAdd));
        EXPECT_TRUE(d.isEnabled(kCtlEditToolsLoad));
        host.answerNextFileDialog(test::dataFile("tools/Knife.tool").string());
        d.press(kCtlEditToolsLoad);
        // The name comes from the contents of the file, not from the file name Knife.tool.
        EXPECT_EQ(d.items(kCtlEditToolsTool), std::vector<std::string>{"Kiss Cut Knife"});
        // Loading makes the new tool current, which brings the fields back to life.
        EXPECT_TRUE(d.isEnabled(kCtlEditToolsBeforeLayer));
        d.press(IDOK);
    });
    RunEditTools(*job);
    ASSERT_EQ(job->tools.size(), 2u);
    EXPECT_EQ(job->tools[0]->Name, "Kiss Cut Knife");
    // The command text is kept to the letter, including the space at its end.
    EXPECT_EQ(job->tools[0]->BeforeLayer, "SP1;VS 200; ");
    EXPECT_EQ(job->tools[0]->DefaultFS, 650);
    EXPECT_TRUE(job->tools[1]->IsCameraTool());
}

}  // namespace
