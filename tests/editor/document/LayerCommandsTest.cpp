// The layer commands: removing layers after their questions, the names and undo of copies,
// editing several layers at once, adding a layer and the tool check before production.
#include <gtest/gtest.h>

#include "common/dialogs/ConfirmDlg.h"
#include "editor/document/CorvaneData.h"
#include "editor/document/EditLayer.h"
#include "editor/document/ViewHints.h"
#include "resources/common/CommonIds.h"
#include "tests/editor/document/EditingTestFixture.h"

namespace {

using namespace editor_ids;
using curvetest::Square;

// The tests run each command against a host that stands in for the user. Answers to message boxes
// and dialogs have to be queued before the command is called, because the command asks its
// questions while it runs. Afterwards the tests compare the texts shown, the layers left and the
// number of undo records, and often undo once to see that a single step restores the earlier
// state.
class LayerCommandsTest : public edittest::EditingTest {
protected:
    // A with curves, "B%s" empty, C with curves, "D%d" with curves: names with "%" show as
    // they are.
    void FourLayers() {
        // The table below calls this once per case, so whatever layers the previous case left must
        // go first.
        data.layers.RemoveAll(false);
        for (const char* name : {"A", "B%s", "C", "D%d"}) {
            Layer& layer = AddLayer(name);
            // The first letter decides, which leaves "B%s" as the one layer that can be removed
            // without a question about its curves.
            if (name[0] != 'B') {
                layer.AddCurve(Square(0, 0, 100));
            }
        }
    }
};

TEST_F(LayerCommandsTest, RemovingLayersFollowsTheSelectionAndTheAnswers) {
    struct Case {
        const char* what;
        bool emptyOnly;
        std::vector<int32_t> selected;
        std::vector<int32_t> boxAnswers;      // message boxes in order
        std::vector<int32_t> confirmAnswers;  // "Confirm delete" dialogs in order
        std::vector<std::string> expectedMessages;
        std::vector<std::string> expectedConfirms;
        std::vector<std::string> remaining;
        // Undo records expected after the command: 1 if anything was removed, however many layers
        // that were, and 0 if nothing was.
        size_t records;
    };
    const std::string removeAll =
        "You are about to remove all layers.\nKeep layers with curves?\n\nSelect Yes to remove "
        "empty layers\nSelect No to remove all layers and curves\nSelect Cancel to return "
        "without removing anything";
    const std::string really = "Really remove layers with curves?";
    const std::vector<std::string> all = {"A", "B%s", "C", "D%d"};
    // With no layer or all layers selected the command asks the three-way question about all
    // layers; with some selected it names the one layer or their number. A single layer with
    // curves is confirmed in a message box, several in the confirm dialog, from the highest index
    // down: for layers 0 and 2, C is asked before A. No spares that layer alone, Cancel drops the
    // whole command, and Yes to All ends the questions, so A goes unasked after C.
    const Case cases[] = {
        {"empty ones", true, {}, {IDOK}, {}, {"Remove all empty layers"}, {}, {"A", "C", "D%d"}, 1},
        {"empty ones, cancelled",
         true,
         {},
         {IDCANCEL},
         {},
         {"Remove all empty layers"},
         {},
         all,
         0},
        {"one empty", false, {1}, {IDOK}, {}, {"Remove layer \"B%s\""}, {}, {"A", "C", "D%d"}, 1},
        {"one with curves, No",
         false,
         {3},
         {IDOK, IDNO},
         {},
         {"Remove layer \"D%d\"", "Layer \"D%d\" contains curves\nRemove anyway?"},
         {},
         all,
         0},
        {"one with curves, Yes",
         false,
         {0},
         {IDOK, IDYES},
         {},
         {"Remove layer \"A\"", "Layer \"A\" contains curves\nRemove anyway?"},
         {},
         {"B%s", "C", "D%d"},
         1},
        {"one, cancelled", false, {0}, {IDCANCEL}, {}, {"Remove layer \"A\""}, {}, all, 0},
        {"two, No to the later one",
         false,
         {0, 2},
         {IDOK},
         {IDNO, IDYES},
         {"Remove 2 layers"},
         {"Layer \"C\" contains curves\nRemove anyway?",
          "Layer \"A\" contains curves\nRemove anyway?"},
         {"B%s", "C", "D%d"},
         1},
        {"two, Cancel first: nothing gone, nothing recorded",
         false,
         {0, 2},
         {IDOK},
         {IDCANCEL},
         {"Remove 2 layers"},
         {"Layer \"C\" contains curves\nRemove anyway?"},
         all,
         0},
        {"three, Yes to All",
         false,
         {0, 1, 2},
         {IDOK},
         {ConfirmDlg::IDYESTOALL},
         {"Remove 3 layers"},
         {"Layer \"C\" contains curves\nRemove anyway?"},
         {"D%d"},
         1},
        {"empty one goes unasked",
         false,
         {1, 3},
         {IDOK},
         {IDNO},
         {"Remove 2 layers"},
         {"Layer \"D%d\" contains curves\nRemove anyway?"},
         {"A", "C", "D%d"},
         1},
        {"none selected, keep layers with curves",
         false,
         {},
         {IDYES},
         {},
         {removeAll},
         {},
         {"A", "C", "D%d"},
         1},
        {"all selected, remove everything",
         false,
         {0, 1, 2, 3},
         {IDNO, IDYES},
         {},
         {removeAll, really},
         {},
         {},
         1},
        {"none selected, not really", false, {}, {IDNO, IDNO}, {}, {removeAll, really}, {}, all, 0},
        {"none selected, cancelled", false, {}, {IDCANCEL}, {}, {removeAll}, {}, all, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Drops the records of the previous case, so the count below belongs to this command
        // alone.
        ClearUndo();
        FourLayers();
        for (int32_t index : c.selected) {
            LayerAt(index).Selected = 1;
        }
        // The host keeps the boxes of all cases in one list; this mark separates those of the
        // current case.
        const size_t boxesBefore = host.messageBoxes().size();
        for (int32_t answer : c.boxAnswers) {
            host.answerNextMessageBox(answer);
        }
        std::vector<std::string> confirms;
        for (int32_t answer : c.confirmAnswers) {
            // The handler runs later, inside RemoveLayers. The list is captured by reference to
            // collect the texts in the order shown, and the answer by value because the loop
            // variable is gone by then.
            host.answerNextDialog(ConfirmDlg::IDD, [&confirms, answer](ui::DialogDriver& d) {
                confirms.push_back(d.text(common_ids::kCtlConfirmDeleteMessage));
                d.press(answer);
            });
        }
        view.hints.clear();
        data.RemoveLayers(c.emptyOnly);
        std::vector<std::string> messages;
        for (size_t i = boxesBefore; i < host.messageBoxes().size(); ++i) {
            messages.push_back(host.messageBoxes()[i].text);
        }
        EXPECT_EQ(messages, c.expectedMessages);
        EXPECT_EQ(confirms, c.expectedConfirms);
        EXPECT_EQ(LayerNames(), c.remaining);
        EXPECT_EQ(UndoCount(), c.records);
        // One undo must bring back all removed layers at their old places, since the names are
        // compared in order.
        if (c.records == 1) {
            PerformUndo(false);
            EXPECT_EQ(LayerNames(), all);
        }
    }
}

TEST_F(LayerCommandsTest, CopiesCountOnFromTheNameAndOneUndoRemovesThemAll) {
    struct Case {
        std::vector<std::string> layers;  // the first is copied
        std::string copy;
    };
    // A number at the end is counted up until the name is free: "Outline 4" is taken, so the copy
    // of "Outline 3" becomes "Outline 5". Letter case doesn't make a name free, as "LAYER 1"
    // shows. The number is joined with a blank, so "Outline3" gives "Outline 4", and "12", which
    // has nothing before its number, gives " 13". 2147483647 must count on without wrapping, while
    // 99999999999 is too long to count and is treated as part of the name.
    const Case cases[] = {
        {{"Outline 3", "Outline 4"}, "Outline 5"},
        {{"Outline3"}, "Outline 4"},
        {{"Layer"}, "Layer 1"},
        {{"Layer", "LAYER 1"}, "Layer 2"},
        {{"12"}, " 13"},
        {{"Cut 2147483647"}, "Cut 2147483648"},
        {{"Cut 99999999999"}, "Cut 99999999999 1"},
        {{"50% 7"}, "50% 8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layers.front());
        data.layers.RemoveAll(false);
        for (const std::string& name : c.layers) {
            AddLayer(name);
        }
        LayerAt(0).Selected = 1;
        data.CopyLayers(false);
        EXPECT_EQ(LayerNames().back(), c.copy);
        // The copy must not inherit the selection of its source, or the next command would act on
        // both.
        EXPECT_EQ(LayerAt(data.layers.GetSize() - 1).Selected, 0);
    }

    ClearUndo();
    data.layers.RemoveAll(false);
    // References to layers stay usable while more are added, because the list holds each layer
    // through a pointer of its own.
    Layer& first = AddLayer("Knife");
    first.Pen = 3;
    first.AddCurve(Square(0, 0, 100));
    // Lies between the two selected layers and must not be copied.
    AddLayer("Middle");
    Layer& last = AddLayer("Pen 1");
    last.AddCurve(Square(0, 0, 200));
    first.Selected = 1;
    last.Selected = 1;
    data.CopyLayers(true);
    // Both copies go to the end in the order of their sources and leave the existing order alone.
    // "Pen 1" counts on to "Pen 2", while "Knife" starts at 1.
    EXPECT_EQ(LayerNames(),
              (std::vector<std::string>{"Knife", "Middle", "Pen 1", "Knife 1", "Pen 2"}));
    EXPECT_EQ(LayerAt(3).Pen, 3);
    EXPECT_EQ(doctest::TreeText(LayerAt(3)), "0,0");
    // A copied curve needs a number of its own; with a shared one, finding a curve by its number
    // would be ambiguous.
    EXPECT_NE(LayerAt(3).CurveTree->next->id, first.CurveTree->next->id);
    ASSERT_EQ(UndoCount(), 1u);
    EXPECT_EQ(TopUndo()->GetName(), "Copy Layer with Curves");
    EXPECT_EQ(view.hints.back(), view_hints::kChanged);
    PerformUndo(false);
    EXPECT_EQ(LayerNames(), (std::vector<std::string>{"Knife", "Middle", "Pen 1"}));
}

TEST_F(LayerCommandsTest, EditingSeveralLayersChangesOnlyWhatWasTyped) {
    // Neither layer is selected, and the command then edits all of them.
    Layer& a = AddLayer("A");
    Layer& b = AddLayer("B");
    a.Pen = 1;
    b.Pen = 2;
    a.Velocity = b.Velocity = 100;
    a.LaserPower = 1000;  // differs: shown as the unchanged marker, kept per layer
    b.LaserPower = 2000;
    a.Tool = b.Tool = "Pen";
    // Velocity is equal in both layers and so appears as 100; typing 300 must reach both. The
    // other fields are left alone on purpose, to show that pressing OK doesn't write them back.
    host.answerNextDialog(kDlgEditLayer, [](ui::DialogDriver& d) {
        EXPECT_EQ(d.text(kCtlEditLayerName), "Multiple");
        EXPECT_EQ(d.text(kCtlEditLayerVelocity), "100");
        d.setText(kCtlEditLayerVelocity, "300");
        d.press(IDOK);
    });
    data.EditLayers();
    EXPECT_EQ(a.Pen, 1);
    EXPECT_EQ(b.Pen, 2);
    EXPECT_EQ(a.Velocity, 300);
    EXPECT_EQ(b.Velocity, 300);
    EXPECT_EQ(a.LaserPower, 1000);
    EXPECT_EQ(b.LaserPower, 2000);
    // "Multiple" is what the dialog shows in place of a name and must not end up as the name of a
    // layer.
    EXPECT_EQ(LayerNames(), (std::vector<std::string>{"A", "B"}));
    ASSERT_EQ(UndoCount(), 1u);
    PerformUndo(false);
    // The layer is fetched anew instead of through the reference from above, so the check also
    // holds if undo puts other layer objects in place.
    EXPECT_EQ(LayerAt(0).Velocity, 100);

    // Cancel changes nothing; with no layer at all nothing is shown.
    data.EditLayers();
    EXPECT_EQ(UndoCount(), 0u);
    data.layers.RemoveAll(false);
    // The host remembers the dialogs already shown, so an unchanged number proves that none was
    // opened.
    const size_t shown = host.dialogs().size();
    data.EditLayers();
    EXPECT_EQ(host.dialogs().size(), shown);
}

TEST_F(LayerCommandsTest, OneLayerShowsItsHeightsAndPowersInTheDialogsUnits) {
    Layer& layer = AddLayer("Laser");
    layer.ZUp = 1000;           // 10 mm
    layer.LaserPower = 75500;   // 75.5 %
    layer.MinimalLaser = 1250;  // 1.25 %
    layer.Selected = 1;
    host.answerNextDialog(kDlgEditLayer, [](ui::DialogDriver& d) {
        // Heights are stored in tens of micrometres and formatted from micrometres: 1000 * 10 =
        // 10000.
        EXPECT_EQ(d.text(kCtlEditLayerZUp), FormatLength(10000, true));
        d.setText(kCtlEditLayerName, "Renamed");
        // 0.125 mm is 125 micrometres, or 12.5 in stored units. The value is chosen to fall
        // exactly on a half, where cutting off the fraction would give 12.
        d.setText(kCtlEditLayerZDown, "0.125");
        d.press(IDOK);
    });
    data.EditLayers();
    EXPECT_EQ(layer.Name, "Renamed");
    EXPECT_EQ(layer.ZUp, 1000);
    EXPECT_EQ(layer.ZDown, 13);  // 125 micrometres, in tens rounded half away from zero
    // Both powers were shown in percent and not touched, so converting them to text and back must
    // not cost a digit.
    EXPECT_EQ(layer.LaserPower, 75500);
    EXPECT_EQ(layer.MinimalLaser, 1250);
    EXPECT_EQ(UndoCount(), 1u);
}

TEST_F(LayerCommandsTest, AddingALayerRecordsItAsAdded) {
    // Differs from the suggested name in letter case alone, which is enough to make the dialog
    // offer "New Layer 1".
    AddLayer("new layer");
    host.answerNextDialog(kDlgEditLayer, [](ui::DialogDriver& d) {
        EXPECT_EQ(d.caption(), "New Layer");
        EXPECT_EQ(d.text(kCtlEditLayerName), "New Layer 1");
        d.press(IDOK);
    });
    data.AddLayer();
    EXPECT_EQ(LayerNames(), (std::vector<std::string>{"new layer", "New Layer 1"}));
    ASSERT_EQ(UndoCount(), 1u);
    EXPECT_EQ(TopUndo()->GetName(), "Add Layer \"New Layer 1\"");
    PerformUndo(false);
    // Undo takes out the added layer and leaves the one that was there before.
    EXPECT_EQ(LayerNames(), std::vector<std::string>{"new layer"});

    data.AddLayer();  // cancelled
    // No answer is queued for this dialog, which counts as Cancel. The new layer must then not
    // stay in the list, and no record may be left for it.
    EXPECT_EQ(data.layers.GetSize(), 1);
    EXPECT_EQ(UndoCount(), 0u);
}

TEST_F(LayerCommandsTest, TheToolCheckNamesEveryLayerWithoutATool) {
    for (const char* name : {"Good", "50% off", "No tool", "Empty"}) {
        Layer& layer = AddLayer(name);
        // "Empty" gets neither curves nor a tool. It must be missing from the messages, since a
        // layer without curves produces nothing.
        if (name[0] != 'E') {
            layer.AddCurve(Square(0, 0, 100));
        }
    }
    LayerAt(0).Tool = "pen";  // any letter case
    // This layer does have a tool name, but it is reported below all the same: a name that matches
    // no known tool counts as no valid selection.
    LayerAt(1).Tool = "Knife";
    EXPECT_FALSE(data.CheckLayerTools(false));
    LayerAt(0).Selected = 1;
    // With true the check looks at selected layers alone. "Good" is the one selected here, so the
    // faults of the others don't matter.
    EXPECT_TRUE(data.CheckLayerTools(true));
    LayerAt(1).Selected = 1;
    EXPECT_FALSE(data.CheckLayerTools(true));
    // Two texts for three checks: the one that passed showed nothing. The wording changes between
    // "layers lack" and "layer lacks" with the number found, and "50% off" must appear as it is,
    // with its percent sign not taken for a format.
    EXPECT_EQ(MessageTexts(),
              (std::vector<std::string>{
                  "The following layers lack a valid tool selection\n50% off\nNo tool\n\nPlease "
                  "correct before producing",
                  "The following layer lacks a valid tool selection\n50% off\n\nPlease correct "
                  "before producing"}));
}

}  // namespace
