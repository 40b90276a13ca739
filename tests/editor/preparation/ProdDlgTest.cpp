// The production manager as a model (placement, registration, cutting layers, area check, a
// layer's set-up) and as a dialog.
#include "editor/preparation/ProdDlg.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/core/Messages.h"
#include "common/core/RegistrySettings.h"
#include "common/plotter/ProduceHPGLCallback.h"
#include "common/plotter/SpoolReader.h"
#include "resources/common/CommonIds.h"
#include "resources/editor/EditorIds.h"
#include "tests/editor/preparation/ProductionTestJob.h"
#include "tests/platform/registry/ScopedRegistryDatabase.h"
#include "tests/support/HeadlessUiTest.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace editor_ids;

// Builds small jobs out of cutting and mark layers and checks the production manager over them,
// first as a plain object and then as a dialog. The model tests call ProdDlg's methods directly.
// The dialog tests queue a script before DoModal and work the controls inside it; after IDOK the
// results can be read from the object's fields. Scripts for nested dialogs are queued before the
// press that opens them. Lengths are in thousandths of a millimetre.
class ProdDlgTest : public test::HeadlessUiTest {
protected:
    // The member initialiser has set data before this body runs, so the job can be filled here.
    // Layers name their tool by text, and "Knife" is the name Cut gives them.
    ProdDlgTest() { prodtest::AddTool(*data, "Knife", "BL;", "AL;", "BC;", "AC;"); }

    // The reference is to the layer in the job, so a caller can still set Selected or change the
    // tool.
    Layer& Cut(const std::string& name, int32_t left, int32_t bottom, int32_t width,
               int32_t height) {
        Layer& layer = prodtest::AddLayer(*data, name, "Knife");
        prodtest::AddRectangle(layer, left, bottom, width, height);
        return layer;
    }
    // A mark layer is recognised by its tool, the camera's. The circle gives it something to
    // locate; an empty camera layer is tested as a case of its own.
    Layer& Marks(const std::string& name) {
        Layer& layer = prodtest::AddLayer(*data, name, CameraToolName());
        layer.AddCircle(10000, 10000, 5000);
        return layer;
    }

    test::ScopedRegistryDatabase database;
    std::unique_ptr<CorvaneData> data = prodtest::NewJob();
};

// --- The model ------------------------------------------------------------------------------

TEST_F(ProdDlgTest, TheSourceIsPlacedOnTheOffsetAndScaled) {
    // A covers 100 to 300 mm in X and 50 to 150 in Y, B 500 to 600 and 0 to 100. Selecting one
    // layer of the two is what turns selectedLayersOnly on.
    Cut("A", 100000, 50000, 200000, 100000).Selected = 1;
    Cut("B", 500000, 0, 100000, 100000);
    ProdDlg dialog(data.get());
    EXPECT_EQ(dialog.selectedLayersOnly, 1);
    EXPECT_EQ(dialog.allLayersRect, GRect(100000, 150000, 600000, 0));
    EXPECT_EQ(dialog.selectedLayersRect, GRect(100000, 150000, 300000, 50000));
    EXPECT_EQ(dialog.GetSourceRect(), dialog.selectedLayersRect);
    dialog.selectedLayersOnly = 0;
    EXPECT_EQ(dialog.GetSourceRect(), dialog.allLayersRect);
    dialog.useWorkArea = 1;
    EXPECT_EQ(dialog.GetSourceRect(), dialog.workArea);

    dialog.useWorkArea = 0;
    dialog.selectedLayersOnly = 1;
    dialog.scale = 50.0;
    dialog.offsetX = 10000;
    dialog.offsetY = 20000;
    // 200 x 100 mm at 50 % is 100 x 50, with its lower left corner on the offset: right 10 + 100 =
    // 110, top 20 + 50 = 70. Where the layer lay in the document drops out.
    EXPECT_EQ(dialog.GetPlacedRect(), GRect(10000, 70000, 110000, 20000));
    // Lengths on the table become twice as long in the document at 50 %.
    double segLength = 0.0;
    double tolerance = 0.0;
    dialog.GetSegmentLength(&segLength, &tolerance);
    EXPECT_DOUBLE_EQ(segLength, 2.0 * data->MinVecProd);
    EXPECT_DOUBLE_EQ(tolerance, 2000.0);
    dialog.scale = 100.0;
    dialog.GetSegmentLength(&segLength, &tolerance);
    EXPECT_DOUBLE_EQ(segLength, data->MinVecProd);
    EXPECT_DOUBLE_EQ(tolerance, 1000.0);

    // Every layer or none selected: the choice is not offered.
    data->layers.GetAt(1)->Selected = 1;
    // Built anew, because the choice is worked out from the selection on construction.
    EXPECT_EQ(ProdDlg(data.get()).selectedLayersOnly, 0);
}

// A mode that locates marks reaches the writer only if a camera layer exists, holds something and
// is among the layers to produce; otherwise the result is kNoRegistration. The edge mode tried
// here passes without that condition.
TEST_F(ProdDlgTest, TheHeaderCarriesARegistrationModeOnlyWithMarksToLocate) {
    struct Case {
        const char* what;
        int32_t mode;
        bool markLayer;
        bool markLayerEmpty;
        bool markLayerProduced;
        int32_t expected;
    };
    const Case cases[] = {
        {"no camera layer", ProdDlg::kRegisterLayer, false, false, true, ProdDlg::kNoRegistration},
        {"a camera layer", ProdDlg::kRegisterLayer, true, false, true, ProdDlg::kRegisterLayer},
        {"an empty camera layer", ProdDlg::kRegisterLayer, true, true, true,
         ProdDlg::kNoRegistration},
        {"a camera layer not produced", ProdDlg::kFullCompensation, true, false, false,
         ProdDlg::kNoRegistration},
        {"an edge mode needs no marks", ProdDlg::kEdgeCamera, false, false, true,
         ProdDlg::kEdgeCamera},
    };
    for (const Case& c : cases) {
        data->layers.RemoveAll(false);
        Cut("Cut", 0, 0, 100000, 100000).Selected = 1;
        if (c.markLayer) {
            Layer& marks = c.markLayerEmpty ? prodtest::AddLayer(*data, "Marks", CameraToolName())
                                            : Marks("Marks");
            marks.Selected = c.markLayerProduced ? 1 : 0;
        }
        // An unselected layer in each case keeps the selection partial, so Selected decides what
        // is produced. Without it, "Cut" and "Marks" both selected would count as no choice at
        // all.
        Cut("Other", 0, 0, 10, 10).Selected = 0;
        data->RegistrationMode = c.mode;
        ProdDlg dialog(data.get());
        EXPECT_EQ(dialog.GetWriterRegistrationMode(), c.expected) << c.what;
    }
}

// The indices are 0 Cut 1, 1 Marks, 2 Cut 2, 3 Cut 3, 4 Empty, 5 No tool. The search starts behind
// the marks, so Cut 1 is out, and a layer without content or with an unknown tool does not extend
// the range: 2 to 3.
TEST_F(ProdDlgTest, TheFirstCuttingLayerFollowsTheLastMarkLayer) {
    Cut("Cut 1", 0, 0, 10, 10);
    Marks("Marks");
    Cut("Cut 2", 0, 0, 10, 10);
    Cut("Cut 3", 0, 0, 10, 10);
    prodtest::AddLayer(*data, "Empty", "Knife");
    prodtest::AddRectangle(prodtest::AddLayer(*data, "No tool", "Missing"), 0, 0, 10, 10);
    ProdDlg dialog(data.get());
    int32_t first = 0;
    int32_t last = 0;
    dialog.GetCuttingLayers(true, &first, &last);
    EXPECT_EQ(first, 2);
    EXPECT_EQ(last, 3);
    // No layer here was selected, and false asks for the selected ones: -1 in both says there is
    // nothing to cut.
    dialog.GetCuttingLayers(false, &first, &last);
    EXPECT_EQ(first, -1);
    EXPECT_EQ(last, -1);
}

TEST_F(ProdDlgTest, TheRegistrationCheckFitsSheetModeStepsAndModeToTheLayers) {
    Cut("Cut", 0, 0, 10, 10);
    ProdDlg dialog(data.get());
    dialog.sheetMode = ProdDlg::kRollFeed;
    dialog.stepsX = 3;
    dialog.registrationMode = ProdDlg::kEdgeTorlek;
    dialog.CheckRegistration();
    // A roll is fed by marks: without a mark layer first, sheet by sheet.
    EXPECT_EQ(dialog.sheetMode, ProdDlg::kMultipleCopiesPerSheet);
    EXPECT_EQ(dialog.stepsX, 3);
    EXPECT_EQ(dialog.registrationMode, ProdDlg::kEdgeTorlek);

    data->layers.RemoveAll(false);
    // A camera layer in first place is enough here even when empty, unlike for the header's
    // registration mode.
    prodtest::AddLayer(*data, "Empty marks", CameraToolName());
    Cut("Cut", 0, 0, 10, 10);
    ProdDlg withMarks(data.get());
    withMarks.sheetMode = ProdDlg::kRollFeed;
    withMarks.stepsX = 3;
    withMarks.registrationMode = ProdDlg::kEdgeCamera;
    withMarks.CheckRegistration();
    EXPECT_EQ(withMarks.sheetMode, ProdDlg::kRollFeed);
    // Fed by marks, the roll gets one copy across, and marks rule out edge recognition, so the
    // mode falls back to kPlacement.
    EXPECT_EQ(withMarks.stepsX, 1);
    EXPECT_EQ(withMarks.registrationMode, ProdDlg::kPlacement);
}

TEST_F(ProdDlgTest, AJobBeyondTheTableAsksBeforeItIsProduced) {
    struct Case {
        const char* what;
        GRect placed;
        int32_t stepsX;
        int32_t stepsY;
        int32_t sheetMode;
        uint32_t question;  // 0: none
    };
    // The extent is the placed size plus (steps - 1) times the step, 400 mm in X and 350 in Y,
    // against a table of 800 x 1200. Two copies give 400 + 400 = 800, which still fits; three give
    // 1200 and do not. In Y, four copies of 500 mm reach 500 + 3 * 350 = 1550.
    const Case cases[] = {
        {"fits", GRect(0, 500000, 400000, 0), 2, 2, 0, 0},
        {"the copies go beyond X", GRect(0, 500000, 400000, 0), 3, 1, 0, kStrOutsideXDirection},
        {"beyond Y", GRect(0, 1300000, 400000, 0), 1, 1, 0, kStrOutsideYDirection},
        {"beyond both", GRect(0, 500000, 700000, 0), 2, 4, 1, kStrOutsideBothDirections},
        {"a roll only asks about Y", GRect(0, 500000, 700000, 0), 2, 4, 2, kStrOutsideYDirection},
    };
    // Index of the first message box of the current case. Each question is asked twice, once per
    // answer, so it advances by two.
    int32_t asked = 0;
    for (const Case& c : cases) {
        ProdDlg dialog(data.get());
        dialog.stepsX = c.stepsX;
        dialog.stepsY = c.stepsY;
        dialog.sheetMode = c.sheetMode;
        if (c.question == 0) {
            EXPECT_TRUE(dialog.AcceptArea(c.placed, 400000, 350000)) << c.what;
            continue;
        }
        host.answerNextMessageBox(IDCANCEL);
        EXPECT_FALSE(dialog.AcceptArea(c.placed, 400000, 350000)) << c.what;
        host.answerNextMessageBox(IDOK);
        EXPECT_TRUE(dialog.AcceptArea(c.placed, 400000, 350000)) << c.what;
        ASSERT_EQ(host.messageBoxes().size(), static_cast<size_t>(asked + 2)) << c.what;
        EXPECT_EQ(host.messageBoxes()[asked].text, LoadResString(c.question)) << c.what;
        EXPECT_EQ(host.messageBoxes()[asked].type & MB_TYPEMASK, MB_OKCANCEL);
        asked += 2;
    }
    EXPECT_EQ(LoadResString(kStrOutsideYDirection),
              "Warning\nData outside plotter area in y direction\nContinue ?");
}

TEST_F(ProdDlgTest, ALayerGetsItsToolsTextsAndSetUpCommandsOrNothingWithoutATool) {
    // The layer below writes this name as "z KNIFE", so the lookup must ignore case. UseSP and
    // UseZP bring in the SP and V-ZP commands.
    Tool& zTool = prodtest::AddTool(*data, "Z knife", "ZB;", "ZA;");
    zTool.UseSP = 1;
    zTool.UseZP = 1;
    Layer& layer = prodtest::AddLayer(*data, "Cut", "z KNIFE");
    layer.Pen = 3;
    layer.ZUp = 1000;
    layer.ZDown = 200;
    prodtest::AddRectangle(layer, 0, 0, 10000, 10000);
    Layer& untooled = prodtest::AddLayer(*data, "Lost", "Gone");
    prodtest::AddRectangle(untooled, 0, 0, 10000, 10000);
    Layer& marks = Marks("Marks");
    data->LocatorUseZAxis = 1;
    data->LocatorZPosition = 5000;

    ProduceHPGLCallback writer(&data->plotterLanguage, false, 20.0, 1000.0, nullptr);
    ASSERT_TRUE(writer.OpenJob());
    // A layer without a tool is skipped and still reports success, so the job goes on with the
    // next layer.
    EXPECT_TRUE(ProdDlg::ProduceLayer(writer, data.get(), &untooled, true, true));
    EXPECT_TRUE(ProdDlg::ProduceLayer(writer, data.get(), &layer, true, false));
    EXPECT_TRUE(ProdDlg::ProduceLayer(writer, data.get(), &marks, false, false));
    ASSERT_TRUE(writer.CloseJob());

    SpoolReader reader;
    ASSERT_TRUE(reader.Open(writer.GetJobPath()).ok());
    std::vector<std::string> texts;
    int32_t layerRects = 0;
    SpoolRecord record;
    while (reader.ReadRecord(record).ok() && record.type != spool_type::kEnd) {
        if (record.Is(spool_type::kControl, spool_control::kText)) {
            texts.push_back(record.text);
        }
        layerRects += record.Is(spool_type::kControl, spool_control::kLayerRect) ? 1 : 0;
    }
    // Two layers: the one without a tool wrote nothing.
    EXPECT_EQ(layerRects, 2);
    // The camera's start text is taken from the job's own tool. LocatorZPosition goes in unscaled,
    // with 0 as the second value.
    std::string cameraStart =
        FindToolNamed(data.get(), CameraToolName())->BeforeLayer + "V-ZP 5000,0;";
    // The set-up commands join the tool's start text in one record: SP takes Pen, V-ZP takes ZUp
    // and ZDown times ten, so 1000 gives 10000 and 200 gives 2000. The end text is a record of its
    // own.
    EXPECT_EQ(texts, (std::vector<std::string>{"ZB;SP 3;V-ZP 10000,2000;", "ZA;", cameraStart}));
    std::filesystem::remove(writer.GetJobPath());
}

// --- The dialog -----------------------------------------------------------------------------

TEST_F(ProdDlgTest, TheDialogShowsTheRegistrationModesTheRecentOptionsAndTheKnives) {
    Cut("Cut", 0, 0, 200000, 100000);
    data->optionFiles[0] = "/options/Vinyl.opt";
    data->optionFiles[1] = "/options/Paper board.opt";
    // Pen1 holds knife number 2, which leads to Name2, Count2_km and Warn2_km; 0 in Pen2 means no
    // knife.
    WriteRegistryInt(2, "Pen1", "MoveCount");
    WriteRegistryInt(0, "Pen2", "MoveCount");
    WriteRegistryString("Blade", "Name2", "MoveCount");
    WriteRegistryInt(7, "Count2_km", "MoveCount");
    WriteRegistryInt(5, "Warn2_km", "MoveCount");
    ProdDlg dialog(data.get());
    dialog.registrationMode = ProdDlg::kRegisterCurve;
    host.answerNextDialog(kDlgProd, [&](ui::DialogDriver& d) {
        EXPECT_EQ(d.caption(), "Production Manager (Vinyl)");
        EXPECT_EQ(d.items(kCtlProdRegistration),
                  (std::vector<std::string>{"Full Compensation", "Register Curve", "Register Layer",
                                            "Linear Compensation", "Edge recognition (Camera)",
                                            "Edge recognition (Torlek)", "Placement"}));
        EXPECT_EQ(d.currentItem(kCtlProdRegistration), 1);
        EXPECT_EQ(d.items(kCtlProdSheetMode),
                  (std::vector<std::string>{"One copy per sheet", "Multiple copies per sheet",
                                            "RollFeed with registermarks"}));
        EXPECT_EQ(d.items(kCtlProdProductionMode),
                  (std::vector<std::string>{"Vinyl", "Paper board"}));
        EXPECT_EQ(d.currentItem(kCtlProdProductionMode), 0);
        EXPECT_FALSE(d.isEnabled(kCtlProdSelectedLayers));
        EXPECT_EQ(d.text(kCtlProdKnifePen1), "Blade");
        // 7 km shown in metres. The count is past the warning limit of 5, which makes the warning
        // visible.
        EXPECT_EQ(d.text(kCtlProdCounterPen1), " 7000.000");
        EXPECT_EQ(d.text(kCtlProdKnifePen2), "<None>");
        EXPECT_TRUE(d.isVisible(kCtlProdKnifeWarning));
        d.select(kCtlProdRegistration, 3);
        d.press(IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.registrationMode, ProdDlg::kLinearCompensation);
}

TEST_F(ProdDlgTest, TheProductionModesAreTheRememberedOptionFilesOnly) {
    Cut("Cut", 0, 0, 200000, 100000);
    // A fresh installation remembers no option file: the list is empty, not ten blank lines.
    {
        ProdDlg dialog(data.get());
        host.answerNextDialog(kDlgProd, [&](ui::DialogDriver& d) {
            EXPECT_TRUE(d.items(kCtlProdProductionMode).empty());
            d.press(IDCANCEL);
        });
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    }
    // An entry behind an empty one is the option file it names: this one is gone, and choosing
    // it says so and forgets it.
    data->optionFiles[1] = "/options/gone.opt";
    ProdDlg dialog(data.get());
    // Queued first: the message box comes up inside the select call below, and its answer must be
    // waiting.
    host.answerNextMessageBox(IDOK);
    host.answerNextDialog(kDlgProd, [&](ui::DialogDriver& d) {
        // Slot 0 is skipped, so list position 0 stands for slot 1. Using the list position as the
        // slot number would reach the wrong entry.
        EXPECT_EQ(d.items(kCtlProdProductionMode), (std::vector<std::string>{"gone"}));
        d.select(kCtlProdProductionMode, 0);
        EXPECT_TRUE(d.items(kCtlProdProductionMode).empty());
        d.press(IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text, LoadResString(kStrFileNotFound));
    EXPECT_EQ(data->optionFiles[1], "");
}

TEST_F(ProdDlgTest, AStepRememberedFromAnotherJobNeverLaysTheCopiesOverEachOther) {
    // The job is 200 x 100 mm; the step remembered from the job before.
    struct Case {
        const char* what;
        int32_t mode;
        int32_t stepX, stepY;
        const char* shownX;
        const char* shownY;
    };
    // Mode 0 is the step from copy to copy, so each direction is raised to the job's extent on its
    // own: 106 becomes 200, 40 becomes 100. Mode 1 is the gap between copies, where 0 is the
    // floor: -5 becomes 0 and 3 stays.
    const Case cases[] = {
        {"a smaller step size", 0, 106000, 40000, "200.000 mm", "100.000 mm"},
        {"smaller in one direction", 0, 250000, 40000, "250.000 mm", "100.000 mm"},
        {"a larger step size stays", 0, 300000, 150000, "300.000 mm", "150.000 mm"},
        {"none yet: the job's extent", 0, 0, 0, "200.000 mm", "100.000 mm"},
        {"a negative distance", 1, -5000, 3000, "  0.000 mm", "  3.000 mm"},
    };
    Cut("Cut", 0, 0, 200000, 100000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProdDlg dialog(data.get());
        dialog.stepMode = c.mode;
        dialog.stepsX = 2;
        dialog.stepsY = 2;
        dialog.stepX = c.stepX;
        dialog.stepY = c.stepY;
        host.answerNextDialog(kDlgProd, [&](ui::DialogDriver& d) {
            EXPECT_EQ(d.text(kCtlProdStepX), c.shownX);
            EXPECT_EQ(d.text(kCtlProdStepY), c.shownY);
            d.press(IDOK);
        });
        ASSERT_EQ(dialog.DoModal(), IDOK);
    }
    // A step the operator sets for this job stays as set, overlapping or not.
    ProdDlg dialog(data.get());
    dialog.stepMode = 0;
    dialog.stepsX = 2;
    dialog.stepsY = 2;
    host.answerNextDialog(kDlgProd, [&](ui::DialogDriver& d) {
        // Entered in the open dialog, 150 is kept although the job is 200 mm wide. The focus moves
        // on so that the field is left before OK.
        d.focus(kCtlProdStepX);
        d.setText(kCtlProdStepX, "150");
        d.focus(kCtlProdUpdateOffset);
        d.press(IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.stepX, 150000);
}

TEST_F(ProdDlgTest, SizeStepsAndSheetModeFollowTheOperatorsChoices) {
    Cut("Cut", 0, 0, 200000, 100000);
    ProdDlg dialog(data.get());
    dialog.stepMode = 0;
    dialog.stepsX = 2;
    dialog.stepsY = 3;
    dialog.calculate = 1;
    host.answerNextDialog(kDlgProd, [&](ui::DialogDriver& d) {
        // Typing into a field and leaving it.
        auto type = [&d](int32_t id, const std::string& text) {
            d.focus(id);
            d.setText(id, text);
            d.focus(kCtlProdUpdateOffset);
        };
        // Scale mode: the width follows the scale.
        EXPECT_TRUE(d.isEnabled(kCtlProdScale));
        EXPECT_FALSE(d.isEnabled(kCtlProdWidth));
        EXPECT_EQ(d.text(kCtlProdWidth), "200.000 mm");
        EXPECT_EQ(d.text(kCtlProdTotalCopies), "6");
        EXPECT_FALSE(d.isEnabled(kCtlProdTotalCopies));
        // The steps start as the job's extent.
        EXPECT_EQ(d.text(kCtlProdStepX), "200.000 mm");
        EXPECT_EQ(d.text(kCtlProdStepY), "100.000 mm");
        EXPECT_TRUE(d.isEnabled(kCtlProdXBeforeY));

        // Width mode: an entered width sets the scale when the field is left.
        d.press(kCtlProdSizeWidth);
        EXPECT_FALSE(d.isEnabled(kCtlProdScale));
        // 300 of 200 mm is 150 %, and the height follows: 100 * 1.5 = 150 mm.
        type(kCtlProdWidth, "300");
        EXPECT_EQ(d.text(kCtlProdScale), "150");
        EXPECT_EQ(d.text(kCtlProdHeight), "150.000 mm");

        // Distance mode subtracts the job's extent; back to step size adds it again, once.
        d.press(kCtlProdStepDistance);
        // Step 200 minus width 300. The negative distance is left standing, and pressing the same
        // mode again must not subtract a second time.
        EXPECT_EQ(d.text(kCtlProdStepX), "-100.000 mm");
        d.press(kCtlProdStepDistance);
        EXPECT_EQ(d.text(kCtlProdStepX), "-100.000 mm");
        // Set without leaving the field; the mode change still takes it: 10 + 300 = 310 mm.
        d.setText(kCtlProdStepX, "10");
        d.press(kCtlProdStepSize);
        EXPECT_EQ(d.text(kCtlProdStepX), "310.000 mm");

        // A roll without a mark layer first is cut sheet by sheet.
        d.select(kCtlProdSheetMode, ProdDlg::kRollFeed);
        EXPECT_EQ(d.currentItem(kCtlProdSheetMode), ProdDlg::kMultipleCopiesPerSheet);

        // One copy per row leaves nothing to order.
        type(kCtlProdStepsX, "1");
        EXPECT_FALSE(d.isEnabled(kCtlProdXBeforeY));
        EXPECT_FALSE(d.isEnabled(kCtlProdFurthestFirst));
        EXPECT_EQ(d.text(kCtlProdTotalCopies), "3");

        // Wider than the table: one copy per row, and the field is closed.
        d.press(kCtlProdSizeScale);
        // 200 mm at 500 % is 1000 mm, more than the 800 mm table, so the 4 entered next falls back
        // to 1.
        type(kCtlProdScale, "500");
        type(kCtlProdStepsX, "4");
        EXPECT_EQ(d.text(kCtlProdStepsX), "1");
        EXPECT_FALSE(d.isEnabled(kCtlProdStepsX));
        d.press(IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_DOUBLE_EQ(dialog.scale, 500.0);
    // The step set at 150 % survives the later scale, though the job is now 1000 mm wide.
    EXPECT_EQ(dialog.stepX, 310000);
    EXPECT_EQ(dialog.stepMode, 0);
    EXPECT_EQ(dialog.sheetMode, ProdDlg::kMultipleCopiesPerSheet);
}

TEST_F(ProdDlgTest, MarksLocatedByTheCameraRuleOutAnEdgeMode) {
    Marks("Marks");
    Cut("Cut", 0, 0, 200000, 100000);
    ProdDlg dialog(data.get());
    dialog.registrationMode = ProdDlg::kEdgeCamera;
    host.answerNextDialog(kDlgProd, [&](ui::DialogDriver& d) {
        // The mode is corrected already on opening; an edge mode chosen afterwards is corrected as
        // well before the result is read.
        EXPECT_EQ(d.text(kCtlProdRegistration), "Placement");
        d.select(kCtlProdRegistration, 5);  // "Edge recognition (Torlek)"
        d.press(IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.registrationMode, ProdDlg::kPlacement);
}

TEST_F(ProdDlgTest, TheButtonsReachTheOptionsCommandTheToolCheckAndTheCounters) {
    Cut("A", 0, 0, 200000, 100000).Selected = 1;
    Layer& other = Cut("B", 0, 0, 100000, 100000);
    other.Tool = "Missing";
    // A recent options file, which the production mode list loads without a dialog.
    test::TempFolder folder;
    const std::string film = folder.write("Film.opt", "").string();
    data->optionFiles[0] = film;
    ProdDlg dialog(data.get());
    host.answerNextDialog(kDlgProd, [&](ui::DialogDriver& d) {
        EXPECT_EQ(d.caption(), "Production Manager (Film)");
        // The press runs the options dialog to its end before it returns, so the script for it has
        // to be queued first.
        host.answerNextDialog(kDlgProdOptions,
                              [](ui::DialogDriver& options) { options.press(IDCANCEL); });
        d.press(kCtlProdOptions);
        EXPECT_EQ(d.caption(), "Production Manager (Film)");
        d.select(kCtlProdProductionMode, 0);
        EXPECT_EQ(data->optionFiles[0], film);
        EXPECT_EQ(d.caption(), "Production Manager (Film)");

        // Producing every layer needs every tool: refused while one lacks it, then allowed.
        ASSERT_TRUE(d.isEnabled(kCtlProdSelectedLayers));
        size_t messages = host.messageBoxes().size();
        // "Missing" names no tool, so the switch to all layers is answered with a message and the
        // check mark stays.
        d.press(kCtlProdSelectedLayers);
        EXPECT_EQ(d.checked(kCtlProdSelectedLayers), 1);
        EXPECT_EQ(host.messageBoxes().size(), messages + 1);
        other.Tool = "Knife";
        // "Knife" was added by the fixture, so the same press now goes through.
        d.press(kCtlProdSelectedLayers);
        EXPECT_EQ(d.checked(kCtlProdSelectedLayers), 0);

        host.answerNextDialog(common_ids::kDlgMoveCount,
                              [](ui::DialogDriver& counters) { counters.press(IDCANCEL); });
        d.press(kCtlProdMoveCounter);
        d.press(IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

}  // namespace
