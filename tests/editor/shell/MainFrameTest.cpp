// The main window without a display: the enable and check rules of its commands over small
// jobs, the status panes, Remove Curves with its question and its undo, the commands whose
// body another library installs, the toolbar and the keys.
#include "editor/shell/CMainFrame.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "common/core/RegistrySettings.h"
#include "common/core/Units.h"
#include "editor/document/CCorvaneDoc.h"
#include "editor/document/CommandBodies.h"
#include "editor/document/Undo.h"
#include "editor/document/UndoScratch.h"
#include "editor/document/mySpecialDocManager.h"
#include "platform/ui/BarResources.h"
#include "platform/ui/CMenu.h"
#include "platform/ui/CSplitterWnd.h"
#include "platform/ui/Constants.h"
#include "platform/ui/InputFilter.h"
#include "platform/ui/Language.h"
#include "platform/ui/ResourceRegistry.h"
#include "resources/editor/EditorIds.h"
#include "tests/editor/document/DocumentTestSupport.h"
#include "tests/support/HeadlessUiTest.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace editor_ids;

// Each test starts from an empty job in a loaded frame. It changes the job through the helpers
// below, which write straight to the document's data, then asks the frame for command states and
// pane texts or runs commands on it.
class MainFrameTest : public test::HeadlessUiTest {
protected:
    // The scratch disk setting is written before the document and the frame are put to use, so it
    // already points at this test's own folder by then. The frame is loaded last because it needs
    // the document it shows. LoadFrame is checked with EXPECT, since GoogleTest's fatal assertions
    // cannot be used in a constructor.
    MainFrameTest() : document(doctest::PlotterFile()) {
        WriteRegistryString(scratch.path().string(), "ScratchDisk", "Options");
        manager.SetDocument(&document);
        document.OnNewDocument();
        EXPECT_TRUE(frame.LoadFrame(document));
    }
    // The undo records, the scratch disk and the unit are program-wide and would carry over into
    // the next test of the same process. This body runs before the members are destroyed, so the
    // temporary folder still exists while the undo records are cleared.
    ~MainFrameTest() override {
        ClearUndo();
        ResetScratchDisk();
        UseInches = false;
    }

    // The layer goes into the data without passing through a command, so no undo record is made
    // and UndoCount() starts at 0 in the tests that check it.
    Layer& AddLayer(const std::string& name) {
        const int32_t index =
            document.data.layers.Add(std::make_unique<Layer>(name, 0x0000FF, 0, 0));
        return *document.data.layers.GetAt(index);
    }
    // A square curve on the layer; its number.
    uint32_t AddSquare(Layer& layer, int32_t left, int32_t size) {
        // The square stands on y = 0 and has four points. Lengths count 1000 to the millimetre: a
        // size of 10000 shows as 10.000 mm in the extent pane.
        return layer.AddCurve(curvetest::Square(left, 0, size))->id;
    }
    // Replaces the whole selection, so Select({}) clears it. Layers have a selection of their own
    // in Layer::Selected, which this leaves alone.
    void Select(std::vector<uint32_t> ids) { document.data.SetSelectedCurveIds(std::move(ids)); }

    // The idle pass brings the panes up to date. It runs before each read, so a test can change
    // the data and check the text at once.
    std::string Pane(int32_t index) {
        frame.OnIdle();
        return frame.GetStatusBar().GetPaneText(index);
    }
    bool PaneEnabled(int32_t index) {
        frame.OnIdle();
        return frame.GetStatusBar().IsPaneEnabled(index);
    }

    // Members are destroyed in reverse order, so the folder outlives the frame, the document and
    // the manager declared after it. The frame goes first, while the document it was loaded with
    // still exists.
    test::TempFolder scratch;
    mySpecialDocManager manager;
    CCorvaneDoc document;
    CMainFrame frame;
};

TEST_F(MainFrameTest, EnableRulesFollowTheJob) {
    // One row per command: the expected enabled state in four stages of the same job, each stage
    // adding to the one before.
    struct Rule {
        uint32_t id;
        bool empty;       // no layer
        bool layerOnly;   // a layer without curves
        bool unselected;  // curves, none selected
        bool selected;    // a selected curve
    };
    // Three groups show up in the columns: commands that need a layer, commands that need a
    // selected curve, and commands that work on an empty job. Add Regmark Layer stands between
    // them, as it needs a curve but no selection. Undo stays off in every column because the
    // helpers record nothing.
    const std::vector<Rule> rules = {
        {kCmdEditLayer, false, true, true, true},
        {kCmdCopyLayer, false, true, true, true},
        {kCmdCopyLayerWithCurves, false, true, true, true},
        {kCmdRemoveLayer, false, true, true, true},
        {kCmdAddRegmarkLayer, false, false, true, true},
        {kCmdInvertCurveDirection, false, false, false, true},
        {kCmdRemoveCurves, false, false, false, true},
        {kCmdMirror, false, false, false, true},
        {kCmdRotate, false, false, false, true},
        {kCmdMove, false, false, false, true},
        {kCmdLeadInLeadOut, false, false, false, true},
        {kCmdAddLayer, true, true, true, true},
        {kCmdEditJob, true, true, true, true},
        {kCmdFitToData, true, true, true, true},
        {kCmdImport, true, true, true, true},
        {kCmdEditUndo, false, false, false, false},
        {kCmdPlotterConnection, true, true, true, true},
        {kCmdAbout, false, false, false, false},  // the application's: none in this test
        {kCmdWindowSplit, true, true, true, true},
    };
    // The pointer to member picks the column to compare, so one loop serves all four stages. The
    // trace names the stage and the streamed id names the command when a row fails.
    auto check = [&](const char* job, bool Rule::*expected) {
        SCOPED_TRACE(job);
        for (const Rule& rule : rules) {
            EXPECT_EQ(frame.QueryCommandState(rule.id).enabled, rule.*expected) << rule.id;
        }
    };
    check("empty", &Rule::empty);
    Layer& layer = AddLayer("Cut");
    check("layer only", &Rule::layerOnly);
    const uint32_t curve = AddSquare(layer, 0, 10000);
    check("unselected", &Rule::unselected);
    Select({curve});
    check("selected", &Rule::selected);
}

TEST_F(MainFrameTest, ChecksFollowTheFlagsAndCurvePointsIsOffWhileEditingPoints) {
    // The flag is set directly in the data, which shows that the check mark is read from there and
    // does not depend on the command having run.
    document.data.showPoints = 1;
    EXPECT_EQ(frame.QueryCommandState(kCmdCurvePoints).enabled, true);
    EXPECT_TRUE(frame.QueryCommandState(kCmdCurvePoints).checked);
    ASSERT_TRUE(frame.DispatchCommand(kCmdEditPoints));
    EXPECT_TRUE(frame.QueryCommandState(kCmdEditPoints).checked);
    // Editing points only takes the enabled state away. The check mark still follows showPoints,
    // so the two must be worked out separately.
    EXPECT_FALSE(frame.QueryCommandState(kCmdCurvePoints).enabled);
    EXPECT_TRUE(frame.QueryCommandState(kCmdCurvePoints).checked);

    EXPECT_FALSE(frame.QueryCommandState(kCmdRuler).checked);
    ASSERT_TRUE(frame.DispatchCommand(kCmdRuler));
    EXPECT_TRUE(frame.QueryCommandState(kCmdRuler).checked);
    // The ruler's choice is kept in the settings.
    EXPECT_EQ(ReadRegistryInt(0, "ShowRuler", "Options"), 1);

    EXPECT_TRUE(frame.QueryCommandState(kCmdViewStatusBar).checked);
    // The same command id switches the bar off again, and the check mark and the bar's real
    // visibility must change together.
    ASSERT_TRUE(frame.DispatchCommand(kCmdViewStatusBar));
    EXPECT_FALSE(frame.QueryCommandState(kCmdViewStatusBar).checked);
    EXPECT_FALSE(frame.GetStatusBar().IsVisible());
}

TEST_F(MainFrameTest, StatusPanesCountTheSelectionInTheSelectedLayers) {
    // An empty job: zero counts and lengths, greyed.
    EXPECT_EQ(Pane(1), "0 Curves, 0 Points");
    // An empty job still gets its zero texts; only the enabled state tells it apart from a job
    // with curves.
    EXPECT_FALSE(PaneEnabled(1));
    EXPECT_EQ(Pane(2), "X=  0.000 mm, Y=  0.000 mm");
    EXPECT_FALSE(PaneEnabled(2));
    EXPECT_EQ(Pane(3), "(  0.000,   0.000)");
    EXPECT_EQ(Pane(0), "Ready");

    Layer& cut = AddLayer("Cut");
    Layer& crease = AddLayer("Crease");
    const uint32_t small = AddSquare(cut, 0, 10000);
    AddSquare(cut, 50000, 20000);
    const uint32_t other = AddSquare(crease, 0, 100000);
    // No selection: all curves of all layers.
    EXPECT_EQ(Pane(1), "3 Curves, 12 Points");
    EXPECT_TRUE(PaneEnabled(1));
    // The extent is that of all curves together: Cut reaches from 0 to 50000 + 20000 = 70000,
    // Crease from 0 to 100000, so the width is 100000, shown as 100.000 mm.
    EXPECT_EQ(Pane(2), "X=100.000 mm, Y=100.000 mm");
    EXPECT_TRUE(PaneEnabled(2));
    // A selected curve in the selected layer.
    cut.Selected = 1;
    // Both curves are selected, but only Cut is a selected layer. The curve in Crease is therefore
    // left out, and one curve with 4 points remains.
    Select({small, other});
    EXPECT_EQ(Pane(1), "1 Curves, 4 Points");
    EXPECT_EQ(Pane(2), "X= 10.000 mm, Y= 10.000 mm");
    // Selected curves of an unselected layer do not count: the selected layer's curves show.
    Select({other});
    EXPECT_EQ(Pane(1), "2 Curves, 8 Points");
    // Both squares of Cut count again: from 0 to 70000 across, and up to 20000, the height of the
    // larger one.
    EXPECT_EQ(Pane(2), "X= 70.000 mm, Y= 20.000 mm");
    // The mouse position, without unit.
    frame.m_mouseX = 1500;
    // The position uses the same scale as the lengths, so 1500 and -2000 become 1.500 and -2.000.
    frame.m_mouseY = -2000;
    EXPECT_EQ(Pane(3), "(  1.500,  -2.000)");
}

// Each coordinate fits into 32 signed bits but their distance does not: from -2000000000 to
// 1000010000 is 3000010000, above the limit of 2147483647. The width has to be worked out in a
// wider type, or it would wrap.
TEST_F(MainFrameTest, TheExtentPaneShowsCurvesFurtherApartThanTwoKilometres) {
    Layer& cut = AddLayer("Cut");
    AddSquare(cut, -2000000000, 10000);
    AddSquare(cut, 1000000000, 10000);
    EXPECT_EQ(Pane(2), "X=3000010.000 mm, Y= 10.000 mm");
    // This switch is program-wide, so the fixture's destructor sets it back to millimetres.
    UseInches = true;
    // 3000010 mm / 25.4 mm.
    EXPECT_EQ(Pane(2), "X=118110.6299 in, Y=  0.3937 in");
}

TEST_F(MainFrameTest, SplitMovesTheBarWithTheArrowKeysUntilEnterOrEsc) {
    CSplitterWnd& splitter = *frame.GetSplitter();
    // A fixed size gives the splitter a known width, which the limit at the end of the test is
    // worked out from.
    splitter.RecalcLayout({800, 600});
    const int32_t start = splitter.GetColumnIdealWidth(0);
    // Sends a key through the input filter as the program's message loop would. True means the
    // filter used the message up, false that it goes on to the windows.
    auto press = [](uint32_t key) {
        ui::InputMessage message;
        message.key = key;
        return ui::FilterInput(message);
    };
    // Enter keeps the bar where the keys took it; CTRL moves it by single pixels.
    ASSERT_TRUE(frame.RunEnabledCommand(kCmdWindowSplit));
    EXPECT_TRUE(splitter.IsTrackingSplit());
    EXPECT_TRUE(press(VK_RIGHT));
    EXPECT_TRUE(press(VK_RIGHT));
    EXPECT_TRUE(press('A'));  // no other key acts meanwhile
    // The state of CTRL comes from the host and is not part of the key message, so it has to be
    // switched on and off around the key press.
    host.SetControlDown(true);
    EXPECT_TRUE(press(VK_LEFT));
    host.SetControlDown(false);
    // Two full steps to the right and one single pixel back to the left. The 'A' in between has
    // moved nothing.
    EXPECT_EQ(splitter.GetColumnWidth(0), start + 2 * CSplitterWnd::kKeyboardStep - 1);
    EXPECT_TRUE(press(VK_RETURN));
    EXPECT_FALSE(splitter.IsTrackingSplit());
    EXPECT_FALSE(press(VK_RIGHT));  // the keys are the windows' again
    const int32_t kept = splitter.GetColumnWidth(0);
    EXPECT_EQ(kept, start + 2 * CSplitterWnd::kKeyboardStep - 1);
    // Esc puts the bar back; a mouse button leaves it.
    ASSERT_TRUE(frame.RunEnabledCommand(kCmdWindowSplit));
    press(VK_LEFT);
    EXPECT_TRUE(press(VK_ESCAPE));
    // The step to the left is undone, and the bar is back at the width it had when this round of
    // tracking began, not at the first start width.
    EXPECT_EQ(splitter.GetColumnWidth(0), kept);
    ASSERT_TRUE(frame.RunEnabledCommand(kCmdWindowSplit));
    press(VK_LEFT);
    ui::InputMessage click;
    click.kind = ui::InputKind::ButtonDown;
    click.button = ui::MouseButton::Left;
    // The click that ends the tracking is used up as well and does not reach the window under the
    // pointer. Unlike Esc, it keeps the step already made.
    EXPECT_TRUE(ui::FilterInput(click));
    EXPECT_FALSE(splitter.IsTrackingSplit());
    EXPECT_EQ(splitter.GetColumnWidth(0), kept - CSplitterWnd::kKeyboardStep);
    // The bar stays inside the window.
    ASSERT_TRUE(frame.RunEnabledCommand(kCmdWindowSplit));
    // Enough steps to drive the bar against the right edge. It stops where the bar itself still
    // fits: 800 less the bar's width.
    for (int32_t i = 0; i < 100; ++i) {
        press(VK_RIGHT);
    }
    press(VK_RETURN);
    EXPECT_EQ(splitter.GetColumnWidth(0), 800 - CSplitterWnd::kBarWidth);
}

TEST_F(MainFrameTest, RemoveCurvesAsksAndIsUndoneWhole) {
    Layer& layer = AddLayer("Cut");
    const uint32_t gone = AddSquare(layer, 0, 10000);
    AddSquare(layer, 50000, 10000);
    Select({gone});

    // The answer has to be queued before the command runs, because the command asks its question
    // and goes on within the same call.
    host.answerNextMessageBox(IDCANCEL);
    ASSERT_TRUE(frame.RunEnabledCommand(kCmdRemoveCurves));
    EXPECT_EQ(host.messageBoxes().at(0).text, "Delete all selected curves?");
    EXPECT_EQ(Pane(1), "1 Curves, 4 Points");
    // Cancel must leave no trace: neither an undo record nor the modified mark.
    EXPECT_EQ(UndoCount(), 0u);
    EXPECT_FALSE(document.IsModified());

    host.answerNextMessageBox(IDOK);
    ASSERT_TRUE(frame.RunEnabledCommand(kCmdRemoveCurves));
    // With these arguments the count takes in every curve, selected or not: 1 is left after the
    // removal, and 2 are there again after the undo although only one of them is selected.
    EXPECT_EQ(document.data.layers.GetSelectedCurveCount(false, false, false, nullptr, nullptr), 1);
    EXPECT_TRUE(document.IsModified());
    ASSERT_EQ(UndoCount(), 1u);
    EXPECT_EQ(TopUndo()->GetName(), "Remove Curves");

    ASSERT_TRUE(frame.RunEnabledCommand(kCmdEditUndo));
    EXPECT_EQ(document.data.layers.GetSelectedCurveCount(false, false, false, nullptr, nullptr), 2);
    // The undo brings back the curve under its old number and the selection with it.
    EXPECT_TRUE(document.data.IsCurveSelected(gone));
    // Without a selection the key does nothing: the command is disabled.
    Select({});
    EXPECT_FALSE(frame.RunEnabledCommand(kCmdRemoveCurves));
    // Still the two questions from above: a disabled command is refused before it can ask.
    EXPECT_EQ(host.messageBoxes().size(), 2u);
}

TEST_F(MainFrameTest, EditJobAndFitToDataRecordTheWorkAreaFirst) {
    Layer& layer = AddLayer("Cut");
    AddSquare(layer, 10000, 30000);
    ASSERT_TRUE(frame.RunEnabledCommand(kCmdFitToData));
    // The rectangle is left, top, right, bottom with y growing upwards. The square from x = 10000
    // with size 30000 ends at x = 40000 and y = 30000, so the top is greater than the bottom.
    EXPECT_EQ(document.data.workArea, (GRect{10000, 30000, 40000, 0}));
    ASSERT_EQ(UndoCount(), 1u);
    EXPECT_EQ(TopUndo()->GetName(), "Fit to Data");
    PerformUndo(false);
    // The work area of a new job is back. This undo also used up the only record, so the count of
    // 0 below speaks for Edit Job alone.
    EXPECT_EQ(document.data.workArea, (GRect{0, 2000000, 2000000, 0}));
    // Edit Job's Cancel takes its record back.
    ASSERT_TRUE(frame.RunEnabledCommand(kCmdEditJob));
    EXPECT_EQ(UndoCount(), 0u);
}

// Takes the installed bodies of some commands away for a test and puts them back after it:
// other tests of the same process start the program, which installs them.
class CommandBodiesRemoved {
public:
    // The body is copied before the id is cleared, because FindCommandBody only hands out a
    // pointer to the installed one. An id without a body is saved with an empty one, so the
    // destructor can treat all ids alike.
    explicit CommandBodiesRemoved(std::vector<uint32_t> ids) {
        for (uint32_t id : ids) {
            const CommandBody* body = FindCommandBody(id);
            saved_.emplace_back(id, body != nullptr ? *body : CommandBody{});
            InstallCommandBody(id, nullptr);
        }
    }
    ~CommandBodiesRemoved() {
        for (auto& [id, body] : saved_) {
            InstallCommandBody(id, std::move(body));
        }
    }
    // A copy would put the saved bodies back a second time, possibly over bodies installed since.
    CommandBodiesRemoved(const CommandBodiesRemoved&) = delete;
    CommandBodiesRemoved& operator=(const CommandBodiesRemoved&) = delete;

private:
    std::vector<std::pair<uint32_t, CommandBody>> saved_;
};

TEST_F(MainFrameTest, InstallableCommandsAreOffUntilTheirBodyIsThere) {
    const std::vector<uint32_t> installable = {kCmdText, kCmdOptimizeCurves, kCmdToolOffset,
                                               kCmdGlueLine, kCmdBarcodeSearch};
    // Has to be a named object: it puts the bodies back when it goes out of scope, which must not
    // happen before the end of the test.
    const CommandBodiesRemoved removed(installable);
    Layer& layer = AddLayer("Cut");
    const uint32_t curve = AddSquare(layer, 0, 10000);
    for (uint32_t id : installable) {
        EXPECT_FALSE(frame.QueryCommandState(id).enabled) << id;
    }
    // The frame installs the zoom commands with its drawing view.
    for (uint32_t id : {kCmdZoom, kCmdZoomIn, kCmdZoomOut}) {
        EXPECT_TRUE(frame.QueryCommandState(id).enabled) << id;
    }
    int32_t runs = 0;
    // The body must be handed this document's data and the frame as owner window. It refers to
    // local variables of the test, so it is taken out again below while they still exist.
    InstallCommandBody(kCmdOptimizeCurves, [&](CorvaneData& data, CWnd* owner) {
        EXPECT_EQ(&data, &document.data);
        EXPECT_EQ(owner, &frame);
        ++runs;
    });
    InstallCommandBody(kCmdText, [&](CorvaneData&, CWnd*) { ++runs; });
    // Optimize Curves wants a selection; Text does not.
    EXPECT_FALSE(frame.RunEnabledCommand(kCmdOptimizeCurves));
    EXPECT_TRUE(frame.RunEnabledCommand(kCmdText));
    Select({curve});
    EXPECT_TRUE(frame.RunEnabledCommand(kCmdOptimizeCurves));
    // One run of Text and one of Optimize Curves. The refused call without a selection has not
    // reached the body.
    EXPECT_EQ(runs, 2);
    InstallCommandBody(kCmdOptimizeCurves, nullptr);
    InstallCommandBody(kCmdText, nullptr);
    EXPECT_FALSE(frame.QueryCommandState(kCmdOptimizeCurves).enabled);
}

TEST_F(MainFrameTest, ToolBarButtonsInOrderWithTheirPicturesAndTextsInEveryLanguage) {
    // Zeros are the separators. The list holds 17 commands and 5 separators, and the position of
    // each separator is checked too.
    const std::vector<uint32_t> order = {
        kCmdFileNew,
        kCmdFileOpen,
        kCmdImport,
        kCmdText,
        kCmdFileSave,
        0,
        kCmdZoomIn,
        kCmdZoomOut,
        kCmdZoom,
        0,
        kCmdFitToData,
        kCmdCurveDirection,
        kCmdCurvePoints,
        kCmdEditPoints,
        0,
        kCmdOptimizeCurves,
        kCmdProductionManager,
        kCmdBarcodeSearch,
        0,
        kCmdFilePrint,
        0,
        kCmdAbout,
    };
    std::vector<uint32_t> shown;
    for (const ToolBarButton& button : frame.GetToolBar().Buttons()) {
        shown.push_back(button.commandId);
    }
    EXPECT_EQ(shown, order);
    // One 16 x 15 picture per button, side by side.
    const ui::IconResource* strip = ui::FindIcon(frame.GetToolBar().GetBitmapId());
    ASSERT_NE(strip, nullptr);
    // Only the 17 commands have a picture, separators take no room: 17 * 16 = 272 pixels.
    EXPECT_EQ(strip->width, 17 * 16);
    EXPECT_EQ(strip->height, 15);

    struct Case {
        uint32_t lcid;
        const char* importTooltip;
        const char* importPrompt;
    };
    const std::vector<Case> cases = {
        {ui::kLcidEnglish, "Import", "Import a drawing into the job"},
        {ui::kLcidGerman, "Import", "Eine Zeichnung in den Auftrag importieren"},
        {ui::kLcidSpanish, "Importar", "Importar un dibujo al trabajo"},
        {ui::kLcidFrench, "Importer", "Importer un dessin dans le travail"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lcid);
        useLanguage(c.lcid);
        // The bar is loaded anew after each change of language, since the frame's own bar was
        // already loaded in the fixture's constructor.
        CToolBar bar;
        ASSERT_TRUE(bar.LoadToolBar(kToolBarMain));
        const ToolBarButton& import =
            bar.Buttons()[static_cast<size_t>(bar.CommandToIndex(kCmdImport))];
        EXPECT_EQ(import.tooltip, c.importTooltip);
        EXPECT_EQ(import.prompt, c.importPrompt);
        for (const ToolBarButton& button : bar.Buttons()) {
            // Comparing the two conditions checks both directions: a command must have a text, and
            // a separator must have none.
            EXPECT_EQ(button.tooltip.empty(), button.commandId == 0) << button.commandId;
            EXPECT_EQ(button.prompt.empty(), button.commandId == 0) << button.commandId;
        }
    }
}

TEST_F(MainFrameTest, EveryMenuCommandHasAPromptAndATooltip) {
    for (uint32_t lcid : {ui::kLcidEnglish, ui::kLcidGerman, ui::kLcidSpanish, ui::kLcidFrench}) {
        useLanguage(lcid);
        CMenu menu;
        ASSERT_TRUE(menu.LoadMenu(kMenuMain));
        for (int32_t popup = 0; popup < menu.GetMenuItemCount(); ++popup) {
            CMenu* items = menu.GetSubMenu(popup);
            ASSERT_NE(items, nullptr);
            for (int32_t i = 0; i < items->GetMenuItemCount(); ++i) {
                const uint32_t id = items->GetMenuItemID(i);
                // Such an entry names no command, so there is no string to look up for it.
                if (id == 0 || id == kMenuItemMissing) {
                    continue;
                }
                std::string text;
                ASSERT_TRUE(ui::FindString(id, text)) << lcid << " " << id;
                // One string holds both texts, the prompt before the line break and the tooltip
                // after it. The checks below want both to be non-empty. In "Zoom in using
                // mouse\nZoom" the break is at 19 and the size is 24, so 19 > 0 and 20 < 24 hold.
                const size_t lineEnd = text.find('\n');
                ASSERT_NE(lineEnd, std::string::npos) << lcid << " " << id;
                EXPECT_GT(lineEnd, 0u) << lcid << " " << id;
                EXPECT_LT(lineEnd + 1, text.size()) << lcid << " " << id;
            }
        }
    }
}

TEST_F(MainFrameTest, TheQuotedPromptsAreTheCommandsOwn) {
    const struct {
        uint32_t id;
        const char* text;  // prompt, line break, tooltip
    } cases[] = {
        {kCmdBarcodeSearch, "Vusk Automatic production\nBarcode Search"},
        {kCmdHelpPages, "Show Velto documentation\nHelp Pages"},
        {kCmdWebPage, "Access Qax on the web\nWeb Site"},
        {kCmdStatistics, "Show statistics for last production\nStatistics"},
        {kCmdZoom, "Zoom in using mouse\nZoom"},
    };
    for (const auto& c : cases) {
        std::string text;
        ASSERT_TRUE(ui::FindString(c.id, text)) << c.id;
        EXPECT_EQ(text, c.text);
    }
}

TEST_F(MainFrameTest, TheIdlePassGreysAndChecksTheButtonsAndTheyShowTheirPrompt) {
    const CToolBar& bar = frame.GetToolBar();
    // Runs the idle pass first, as that is what carries the command states over to the buttons.
    // The button is returned as a copy, so every check has to call this again to see a later
    // state.
    const auto button = [&](uint32_t id) {
        frame.OnIdle();
        return bar.Buttons()[static_cast<size_t>(bar.CommandToIndex(id))];
    };
    // No body installed yet, and no selection; the drawing view brings the zoom.
    EXPECT_FALSE(button(kCmdOptimizeCurves).enabled);
    EXPECT_TRUE(button(kCmdZoomIn).enabled);
    EXPECT_TRUE(button(kCmdProductionManager).enabled);
    EXPECT_TRUE(button(kCmdFileNew).enabled);
    EXPECT_FALSE(button(kCmdEditPoints).checked);
    ASSERT_TRUE(frame.DispatchCommand(kCmdEditPoints));
    EXPECT_TRUE(button(kCmdEditPoints).checked);
    // Curve Points is off while points are edited, its check follows the flag.
    document.data.showPoints = 1;
    EXPECT_FALSE(button(kCmdCurvePoints).enabled);
    EXPECT_TRUE(button(kCmdCurvePoints).checked);

    // The pointer on a button: its prompt in the prompt line; off the bar: "Ready".
    frame.OnSetMessageString(kCmdImport);
    EXPECT_EQ(Pane(0), "Import a drawing into the job");
    frame.OnSetMessageString(0);
    EXPECT_EQ(Pane(0), "Ready");

    ASSERT_TRUE(frame.DispatchCommand(kCmdViewToolbar));
    // The bar is held by reference, so this sees the frame's own bar after the command has hidden
    // it.
    EXPECT_FALSE(bar.IsVisible());
    EXPECT_FALSE(frame.QueryCommandState(kCmdViewToolbar).checked);
}

TEST_F(MainFrameTest, KeysRunTheirCommandOnlyWhileItIsEnabled) {
    Layer& layer = AddLayer("Cut");
    const uint32_t curve = AddSquare(layer, 0, 10000);
    // The table expects two separate answers: inTable is what TranslateAccelerator returns, runs
    // is what it writes through its pointer. Delete without a selection is the case where they
    // differ.
    struct Key {
        const char* name;
        uint32_t key;
        uint8_t modifiers;
        bool inTable;
        bool runs;
    };
    // Without a selection Delete is swallowed; a key of no entry goes on to the window.
    const std::vector<Key> keys = {
        {"Delete", VK_DELETE, 0, true, false},
        {"Ctrl+A", 'A', FCONTROL, true, true},
        {"Ctrl+Shift+A", 'A', FCONTROL | FSHIFT, true, true},
        {"Ctrl+Delete", VK_DELETE, FCONTROL, false, false},
        {"Ctrl+Q", 'Q', FCONTROL, false, false},
        {"Ctrl+Num +", VK_ADD, FCONTROL, true, true},
    };
    // The order of the rows matters: Delete is tried while nothing is selected, because
    // Ctrl+Shift+A further down selects the curve and would enable it.
    for (const Key& k : keys) {
        SCOPED_TRACE(k.name);
        // Starts as true so that a false afterwards must have been written by the call, even for a
        // key that is not in the table.
        bool ran = true;
        EXPECT_EQ(frame.TranslateAccelerator(k.key, k.modifiers, &ran), k.inTable);
        EXPECT_EQ(ran, k.runs);
    }
    // Ctrl+A selected the layers, Ctrl+Shift+A their curves.
    EXPECT_EQ(layer.Selected, 1);
    EXPECT_TRUE(document.data.IsCurveSelected(curve));
    // Remove Curves would have asked its question, so no message box shows that the disabled
    // command was not started by the first Delete.
    EXPECT_TRUE(host.messageBoxes().empty());
    // With the selection Delete asks first.
    host.answerNextMessageBox(IDCANCEL);
    bool ran = false;
    EXPECT_TRUE(frame.TranslateAccelerator(VK_DELETE, 0, &ran));
    EXPECT_TRUE(ran);
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text, "Delete all selected curves?");
    // Ctrl+D takes the layers' selection back.
    EXPECT_TRUE(frame.TranslateAccelerator('D', FCONTROL, &ran));
    EXPECT_TRUE(ran);
    // Only the layer's own selection is checked here. Cancel above left the curve in place.
    EXPECT_EQ(layer.Selected, 0);
}

}  // namespace
