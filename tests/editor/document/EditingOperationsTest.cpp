// The editing operations of the document data: deleting points with their undo steps, the
// point-edit mode, selecting all curves, curves built by command scripts, the work area through
// "Edit Job" and lead-ins through "Lead-in/Lead-out".
#include <gtest/gtest.h>

#include "common/core/PersistentInt.h"
#include "common/geometry/GCurve.h"
#include "editor/document/CorvaneData.h"
#include "editor/document/UndoArchive.h"
#include "editor/document/UndoRecords.h"
#include "editor/document/ViewHints.h"
#include "tests/editor/document/EditingTestFixture.h"

namespace {

using namespace editor_ids;
using curvetest::Polygon;
using curvetest::Square;
using doctest::NodeAt;
using doctest::TreeText;

class EditingOperationsTest : public edittest::EditingTest {};

TEST_F(EditingOperationsTest, DeletingPointsRecordsEachCurveOnceAndChainsOnlyItsOwnRecord) {
    Layer& layer = AddLayer("Cut");
    GCurveTree* a = layer.AddCurve(Square(0, 0, 1000));
    GCurveTree* b = layer.AddCurve(Square(5000, 0, 1000));
    const uint32_t numberA = a->id;
    const std::string curveA = curvetest::CurveText(*a->curve);
    data.SelectCurve(a, true, false);
    data.SelectCurve(b, true, false);
    data.ToggleEditMode();  // an unrelated earlier edit (and it keeps one curve selected)
    data.ToggleEditMode();
    data.SelectCurve(a, true, false);
    data.SelectCurve(b, true, false);
    ASSERT_EQ(UndoCount(), 2u);

    // Two deletions in a row of the same curve make one step.
    EXPECT_EQ(data.DeletePoints(GRect(-10, 10, 10, -10), false), 1);
    EXPECT_EQ(data.DeletePoints(GRect(990, 10, 1010, -10), false), 1);
    EXPECT_EQ(UndoCount(), 3u);
    EXPECT_EQ(a->curve->GetCount(), 2u);

    // Down to one point: the curve goes; one step brings it back whole, with its selection,
    // and the unrelated edit below stays for a step of its own.
    EXPECT_EQ(data.DeletePoints(GRect(990, 1010, 1010, 990), false), 1);
    EXPECT_EQ(data.layers.FindCurveById(numberA), nullptr);
    EXPECT_FALSE(data.IsCurveSelected(numberA));
    ASSERT_EQ(UndoCount(), 4u);
    EXPECT_EQ(dynamic_cast<UndoAll*>(TopUndo())->chain, 1);
    PerformUndo(false);
    EXPECT_EQ(UndoCount(), 2u);
    GCurveTree* back = data.layers.FindCurveById(numberA);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(curvetest::CurveText(*back->curve), curveA);
    EXPECT_TRUE(data.IsCurveSelected(numberA));
    EXPECT_EQ(dynamic_cast<UndoEditMode*>(TopUndo()) != nullptr, true);
}

TEST_F(EditingOperationsTest, CountingChangesNothingButStillRemovesCurvesOfOnePoint) {
    Layer& layer = AddLayer("Cut");
    GCurveTree* square = layer.AddCurve(Square(0, 0, 1000));
    GCurveTree* dot = layer.AddCurve(Polygon({{3000, 3000}}, false));
    GCurveTree* unselected = layer.AddCurve(Square(0, 0, 500));
    data.SelectCurve(square, true, false);
    data.SelectCurve(dot, true, false);
    const uint32_t dotNumber = dot->id;
    data.ToggleEditMode();  // an unrelated record on top
    data.ToggleEditMode();
    data.SelectCurve(square, true, false);
    data.SelectCurve(dot, true, false);
    const size_t records = UndoCount();

    // The unselected square's corners lie inside too but are not counted.
    EXPECT_EQ(data.DeletePoints(GRect(-10, 1010, 1010, -10), true), 4);
    EXPECT_EQ(square->curve->GetCount(), 4u);
    EXPECT_EQ(unselected->curve->GetCount(), 4u);
    EXPECT_EQ(data.layers.FindCurveById(dotNumber), nullptr);
    // The record below is no record of the removed curve: no chain, the earlier edit stays.
    ASSERT_EQ(UndoCount(), records + 1);
    EXPECT_EQ(dynamic_cast<UndoAll*>(TopUndo())->chain, 0);
    PerformUndo(false);
    EXPECT_NE(data.layers.FindCurveById(dotNumber), nullptr);
    EXPECT_EQ(UndoCount(), records);
}

TEST_F(EditingOperationsTest, ARemovedCurvesNestedCurvesStayAndAnEmptiedTreeGoes) {
    Layer& layer = AddLayer("Cut");
    GCurveTree* outer = layer.AddCurve(Square(0, 0, 10000));
    layer.AddCurve(Square(4000, 4000, 1000));
    ASSERT_EQ(TreeText(layer), "0,0(4000,4000)");
    data.SelectCurve(outer, true, false);
    EXPECT_EQ(data.DeletePoints(GRect(-10, 10010, 10010, 9990), false), 2);
    EXPECT_EQ(data.DeletePoints(GRect(9990, 10, 10010, -10), false), 1);
    EXPECT_EQ(TreeText(layer), "4000,4000");

    Layer& single = AddLayer("Single");
    data.SelectCurve(single.AddCurve(Square(0, 0, 100)), true, false);
    single.Selected = 1;
    EXPECT_EQ(data.DeletePoints(GRect(-10, 110, 110, -10), false), 4);
    EXPECT_FALSE(single.HasCurves());
    EXPECT_EQ(TreeText(layer), "4000,4000");  // only the selected layer took part
}

TEST_F(EditingOperationsTest, PointEditModeKeepsOneSelectedCurveAndClearsSeveral) {
    Layer& layer = AddLayer("Cut");
    GCurveTree* a = layer.AddCurve(Square(0, 0, 100));
    GCurveTree* b = layer.AddCurve(Square(500, 0, 100));
    data.SelectCurve(a, true, false);
    data.ToggleEditMode();
    EXPECT_EQ(data.editMode, 1);
    EXPECT_EQ(data.GetSelectedCurveIds(), std::vector<uint32_t>{a->id});
    data.ToggleEditMode();
    data.SelectCurve(b, true, false);
    data.ToggleEditMode();
    EXPECT_TRUE(data.GetSelectedCurveIds().empty());
    PerformUndo(false);
    EXPECT_EQ(data.editMode, 0);
    EXPECT_EQ(data.GetSelectedCurveIds().size(), 2u);
}

TEST_F(EditingOperationsTest, SelectingAllCurvesSelectsOrFlipsEachAndChecksTheIndex) {
    Layer& first = AddLayer("A");
    GCurveTree* outer = first.AddCurve(Square(0, 0, 1000));
    GCurveTree* inner = first.AddCurve(Square(100, 100, 100));
    Layer& second = AddLayer("B");
    GCurveTree* other = second.AddCurve(Square(5000, 0, 100));
    data.SelectCurve(inner, true, false);
    second.Selected = 1;
    data.SelectAllCurves(true, true);  // only layer B, flipped
    EXPECT_EQ(data.GetSelectedCurveIds(), (std::vector<uint32_t>{inner->id, other->id}));
    data.SelectLayerCurves(0, true);
    EXPECT_EQ(data.GetSelectedCurveIds(), (std::vector<uint32_t>{outer->id, other->id}));
    data.SelectAllCurves(false, false);
    EXPECT_EQ(data.GetSelectedCurveIds().size(), 3u);
    EXPECT_TRUE(doctest::RaisesInvalidArgument([&] { data.SelectLayerCurves(2, false); }));
}

TEST_F(EditingOperationsTest, ScriptCurvesGoToTheirLayerAndGrowTheWorkArea) {
    EXPECT_FALSE(data.EnterCurvePoint(false, 0, 0, 2, 0, false, "Cut"));  // nothing pending
    EXPECT_FALSE(data.EnterCurvePoint(true, 0, 0, 2, 0, false, ""));
    EXPECT_TRUE(data.layers.IsEmpty());

    EXPECT_TRUE(data.EnterCurvePoint(true, 0, 0, 2, 7, true, "Cut"));
    EXPECT_TRUE(data.EnterCurvePoint(false, 3000000, 0, 2, 0, false, ""));
    EXPECT_TRUE(data.EnterCurvePoint(false, 3000000, 1000, 2, 0, false, ""));
    ASSERT_EQ(LayerNames(), std::vector<std::string>{"Cut"});
    EXPECT_FALSE(LayerAt(0).HasCurves());  // pending until the next begin
    EXPECT_TRUE(data.EnterCurvePoint(true, 5, 5, 2, 0, false, "cut"));  // same layer, any case
    ASSERT_EQ(data.layers.GetSize(), 1);
    EXPECT_EQ(curvetest::CurveText(*LayerAt(0).CurveTree->next->curve),
              "0,0,2,7 3000000,0,2,0 3000000,1000,2,0 closed");
    EXPECT_EQ(data.workArea.right, 3000000);
    EXPECT_EQ(view.hints.back(), view_hints::kWorkArea);
    EXPECT_TRUE(document.IsModified());
    EXPECT_FALSE(data.EnterCurvePoint(true, 0, 0, 0, 0, false, ""));
    EXPECT_EQ(doctest::NodesOf(LayerAt(0)).size(), 2u);  // the one-point curve is added too
}

// A script that clears the job (or opens another) between the points of a curve: the curve
// was meant for a layer that is gone and is dropped, never added to a layer of the same name
// that took its place. Run under the sanitizers, this also shows no freed layer is touched.
TEST_F(EditingOperationsTest, APendingCurveWhoseLayerWentIsDropped) {
    EXPECT_TRUE(data.EnterCurvePoint(true, 0, 0, 2, 0, false, "Cut"));
    EXPECT_TRUE(data.EnterCurvePoint(false, 1000, 0, 2, 0, false, ""));
    data.layers.RemoveAll(false);
    Layer& again = AddLayer("Cut");
    EXPECT_FALSE(data.EnterCurvePoint(false, 2000, 0, 2, 0, false, ""));
    EXPECT_FALSE(data.EnterCurvePoint(true, 0, 0, 0, 0, false, ""));
    EXPECT_FALSE(again.HasCurves());
    EXPECT_EQ(data.layers.GetSize(), 1);

    // The layer removed by the undo of another command while the curve is pending.
    EXPECT_TRUE(data.EnterCurvePoint(true, 0, 0, 2, 0, false, "Script"));
    EXPECT_TRUE(data.EnterCurvePoint(false, 1000, 0, 2, 0, false, ""));
    data.layers.RemoveAt(data.layers.FindLayer("Script"));
    EXPECT_TRUE(data.EnterCurvePoint(true, 0, 0, 2, 0, false, "Next"));
    EXPECT_EQ(data.layers.FindLayer("Script"), -1);
    EXPECT_FALSE(data.EnterCurvePoint(true, 0, 0, 0, 0, false, ""));
}

TEST_F(EditingOperationsTest, EditJobShowsTheWorkAreaAndSetsOnlyARectangleWithArea) {
    Layer& layer = AddLayer("Cut");
    layer.AddCurve(curvetest::Rectangle(10000, 20000, 40000, 70000));
    struct Case {
        const char* x;
        const char* width;
        bool fit;
        GRect expected;
    };
    const Case cases[] = {
        {nullptr, nullptr, false, GRect(0, 2000000, 2000000, 0)},     // unchanged
        {"100", "-50", false, GRect(50000, 2000000, 100000, 0)},      // swapped
        {nullptr, "0", false, GRect(50000, 2000000, 100000, 0)},      // no area: kept
        {nullptr, nullptr, true, GRect(10000, 90000, 50000, 20000)},  // fit to data
    };
    for (const Case& c : cases) {
        document.SetModifiedFlag(false);
        const GRect before = data.workArea;
        std::vector<std::string> shown;
        host.answerNextDialog(kDlgEditJob, [&](ui::DialogDriver& d) {
            shown = {d.text(kCtlEditJobX), d.text(kCtlEditJobY), d.text(kCtlEditJobWidth),
                     d.text(kCtlEditJobHeight)};
            if (c.x != nullptr) {
                d.setText(kCtlEditJobX, c.x);
            }
            if (c.width != nullptr) {
                d.setText(kCtlEditJobWidth, c.width);
            }
            if (c.fit) {
                d.press(kCtlEditJobFitToData);
            }
            d.press(IDOK);
        });
        data.EditWorkArea(false, nullptr);
        EXPECT_EQ(shown[0], FormatLength(before.left, true));
        EXPECT_EQ(shown[2], FormatLength(before.right - before.left, true));
        EXPECT_EQ(data.workArea, c.expected);
        EXPECT_TRUE(document.IsModified());
        EXPECT_EQ(view.hints.back(), view_hints::kWorkArea);
    }
    data.EditWorkArea(true, nullptr);  // "Fit to Data"
    EXPECT_EQ(data.workArea, GRect(10000, 90000, 50000, 20000));
    const GRect flat(0, 5, 100, 5);
    data.EditWorkArea(true, &flat);
    EXPECT_EQ(data.workArea, GRect(10000, 90000, 50000, 20000));
}

TEST_F(EditingOperationsTest, EditJobCancelTakesBackTheCallersRecordAndRefusesAFarCorner) {
    const GRect before = data.workArea;
    data.ToggleEditMode();
    AddUndo(std::make_unique<UndoWorkArea>(&data, kCmdEditJob));
    host.answerNextDialog(kDlgEditJob, [](ui::DialogDriver& d) {
        d.setText(kCtlEditJobX, "2000000");
        d.setText(kCtlEditJobWidth, "1000000");
        d.press(IDOK);  // 3000 m: beyond the coordinate range, the dialog stays open
        EXPECT_TRUE(d.isOpen());
        EXPECT_EQ(d.focusedId(), kCtlEditJobWidth);
        d.setText(kCtlEditJobWidth, "x");
        d.press(IDOK);
        EXPECT_TRUE(d.isOpen());
        d.press(IDCANCEL);
    });
    data.EditWorkArea(false, nullptr);
    EXPECT_EQ(data.workArea, before);
    ASSERT_EQ(host.messageBoxes().size(), 2u);
    EXPECT_NE(host.messageBoxes()[0].text.find("between"), std::string::npos);
    EXPECT_EQ(host.messageBoxes()[1].text, "Invalid Coordinate format");
    EXPECT_EQ(UndoCount(), 1u);  // only the unrelated record is left
    EXPECT_FALSE(document.IsModified());
}

TEST_F(EditingOperationsTest, LeadInsNeedASelectedCurveAndATickedBox) {
    Layer& layer = AddLayer("Cut");
    GCurveTree* node = layer.AddCurve(Square(0, 0, 10000));
    data.AddLeadinLeadout();
    EXPECT_TRUE(host.dialogs().empty());  // nothing selected: no dialog

    data.SelectCurve(node, true, false);
    host.answerNextDialog(kDlgLeadIn, [](ui::DialogDriver& d) {
        EXPECT_EQ(d.checked(kCtlLeadInCheck), 1);  // the defaults
        EXPECT_EQ(d.checked(kCtlLeadInLeft), 1);
        d.press(kCtlLeadInCheck);
        EXPECT_FALSE(d.isEnabled(kCtlLeadInRight));
        EXPECT_FALSE(d.isEnabled(kCtlLeadInRadius));
        d.press(kCtlLeadOutCheck);
        d.press(IDOK);
    });
    data.AddLeadinLeadout();
    EXPECT_EQ(UndoCount(), 0u);
    EXPECT_EQ(PersistentInt(1, "LeadInCheck", "Edit").GetValue(), 0);
    EXPECT_EQ(node->curve->GetCount(), 4u);

    host.answerNextDialog(kDlgLeadIn, [](ui::DialogDriver& d) {
        EXPECT_FALSE(d.isEnabled(kCtlLeadInRadius));  // as stored
        d.press(kCtlLeadInCheck);
        EXPECT_TRUE(d.isEnabled(kCtlLeadInRadius));
        d.press(kCtlLeadInRight);
        d.setText(kCtlLeadInRadius, "1");
        d.press(IDOK);
    });
    data.AddLeadinLeadout();
    EXPECT_EQ(UndoCount(), 1u);
    EXPECT_GT(node->curve->GetCount(), 4u);
    EXPECT_FALSE(node->curve->IsClosed());
    EXPECT_EQ(PersistentInt(0, "LeadInRadius", "Edit").GetValue(), 1000);
    EXPECT_EQ(PersistentInt(0, "LeadInLeft", "Edit").GetValue(), 1);
    EXPECT_EQ(view.hints.back(), view_hints::kRepaint);
}

}  // namespace
