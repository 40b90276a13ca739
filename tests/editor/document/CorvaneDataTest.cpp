// The document data: a fresh job, the curve selection, the recent option files and moving the
// selected curves through a matrix.
#include "editor/document/CorvaneData.h"

#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "common/plotter/Tool.h"
#include "editor/document/DocumentFileNames.h"
#include "editor/document/ViewHints.h"
#include "platform/ui/CDocument.h"
#include "platform/ui/CView.h"
#include "tests/editor/document/DocumentTestSupport.h"

namespace {

using curvetest::Square;
using doctest::NodeAt;
using doctest::TreeText;

// A view that notes the hints it is told.
class HintView : public CView {
public:
    // The sender and the hint object are ignored. Hints are kept in order of arrival, so a test
    // can check the latest one as well as how many came.
    void OnUpdate(CView* sender, intptr_t hint, void* hintObject) override {
        hints.push_back(hint);
    }
    std::vector<intptr_t> hints;
};

// GoogleTest builds a new fixture for each test, and the job is made by a member initialiser, so
// selection, layers and tools do not carry over from one test to the next.
class CorvaneDataTest : public ::testing::Test {
protected:
    // Add takes over the layer and returns the index that GetAt needs. The returned reference
    // therefore points at a layer held by the job, and is good as long as the job keeps that
    // layer.
    Layer& AddLayer(const char* name) {
        return *job->layers.GetAt(job->layers.Add(std::make_unique<Layer>(name, 0, 0, 0)));
    }
    std::vector<uint32_t> Selection() const { return job->GetSelectedCurveIds(); }

    std::unique_ptr<CorvaneData> job = doctest::NewJob();
};

TEST_F(CorvaneDataTest, FreshJobHasTheDefaultWorkAreaAndTheCameraToolLast) {
    GRect area;
    job->GetWorkArea(&area);
    // The third number is the right edge: it is the one that grows when a curve is moved far to
    // the right. In micrometres this is an area of 2 m by 2 m.
    EXPECT_EQ(area, GRect(0, 2000000, 2000000, 0));
    EXPECT_TRUE(job->layers.IsEmpty());
    EXPECT_TRUE(Selection().empty());
    // The size is asserted because the next line indexes the list and back() needs an element. A
    // fresh job holds the pen first and the camera tool last.
    ASSERT_EQ(job->tools.size(), 2u);
    EXPECT_EQ(job->tools[0]->Name, "Pen");
    EXPECT_TRUE(job->tools.back()->IsCameraTool());
    EXPECT_EQ(job->merging, 0);
    EXPECT_EQ(job->editMode, 0);
    EXPECT_EQ(job->showPoints, 0);
    EXPECT_EQ(job->showStartPoints, 0);
    EXPECT_EQ(job->isTemplate, 0);
    EXPECT_EQ(job->document, nullptr);
}

TEST_F(CorvaneDataTest, SelectionStaysAscendingAndChangesOnlyWhatItMust) {
    Layer& layer = AddLayer("A");
    std::vector<GCurveTree*> nodes;
    // The squares are 50 wide and start 100 apart, so none lies inside another and all ten stay at
    // the top level. The lists expected below also need ids that rise in the order in which the
    // curves were added.
    for (int32_t i = 0; i < 10; ++i) {
        nodes.push_back(layer.AddCurve(Square(i * 100, 0, 50)));
    }
    // Numbers 3 and 9 of the example stand for the ids of the fourth and tenth curve.
    const uint32_t n3 = nodes[3]->id;
    const uint32_t n5 = nodes[5]->id;
    const uint32_t n7 = nodes[7]->id;
    const uint32_t n9 = nodes[9]->id;
    // The curves are picked in the order 9, 3, 7, so a selection that merely appended would come
    // out unsorted. The last argument is false: nested curves are left out.
    job->SelectCurve(nodes[9], true, false);
    job->SelectCurve(nodes[3], true, false);
    job->SelectCurve(nodes[7], true, false);
    EXPECT_EQ(Selection(), (std::vector<uint32_t>{n3, n7, n9}));
    // Selecting a curve a second time must not enter its id twice.
    job->SelectCurve(nodes[7], true, false);
    EXPECT_EQ(Selection(), (std::vector<uint32_t>{n3, n7, n9}));
    // Deselecting a curve that is not selected leaves the list as it was. Curve 5 would sit
    // between 3 and 7, so removing whatever stands at its place would show up here.
    job->SelectCurve(nodes[5], false, false);
    EXPECT_EQ(Selection(), (std::vector<uint32_t>{n3, n7, n9}));
    EXPECT_TRUE(job->IsCurveSelected(n7));
    EXPECT_FALSE(job->IsCurveSelected(n5));
    job->SelectCurve(nodes[3], false, false);
    EXPECT_EQ(Selection(), (std::vector<uint32_t>{n7, n9}));
    job->DeselectAllCurves();
    EXPECT_TRUE(Selection().empty());

    // A whole list may arrive unsorted and with repeats: 9, 3, 9, 5 is stored as 3, 5, 9.
    job->SetSelectedCurveIds({n9, n3, n9, n5});
    EXPECT_EQ(Selection(), (std::vector<uint32_t>{n3, n5, n9}));
}

TEST_F(CorvaneDataTest, PointEditModeKeepsAtMostOneCurveSelected) {
    Layer& layer = AddLayer("A");
    GCurveTree* first = layer.AddCurve(Square(0, 0, 1000));
    GCurveTree* nested = layer.AddCurve(Square(10, 10, 10));
    GCurveTree* second = layer.AddCurve(Square(5000, 0, 10));
    // The mode is set on the job before anything is selected, as it changes what SelectCurve does:
    // a new curve replaces the old one, and the request for nested curves has no effect.
    job->editMode = 1;
    job->SelectCurve(first, true, true);
    EXPECT_EQ(Selection(), (std::vector<uint32_t>{first->id}));  // nested curves not visited
    job->SelectCurve(second, true, false);
    EXPECT_EQ(Selection(), (std::vector<uint32_t>{second->id}));
    // The nested curve is not the selected one, yet deselecting it empties the selection. Outside
    // this mode the same call would change nothing.
    job->SelectCurve(nested, false, false);
    EXPECT_TRUE(Selection().empty());
}

TEST_F(CorvaneDataTest, SelectingWithNestedCurvesReachesEveryDepth) {
    Layer& layer = AddLayer("A");
    GCurveTree* outer = layer.AddCurve(Square(0, 0, 1000));
    GCurveTree* middle = layer.AddCurve(Square(100, 100, 500));
    GCurveTree* inner = layer.AddCurve(Square(200, 200, 50));
    GCurveTree* beside = layer.AddCurve(Square(5000, 0, 10));
    // The nesting is checked first, because the rest depends on it: 100 to 600 lies within 0 to
    // 1000, and 200 to 250 within 100 to 600.
    ASSERT_EQ(TreeText(layer), "0,0(100,100(200,200)) 5000,0");
    job->SelectCurve(outer, true, true);
    EXPECT_TRUE(job->IsCurveSelected(outer->id));
    EXPECT_TRUE(job->IsCurveSelected(middle->id));
    EXPECT_TRUE(job->IsCurveSelected(inner->id));
    EXPECT_FALSE(job->IsCurveSelected(beside->id));
    // Deselecting with nested curves works downwards: the middle curve and the inner one go, while
    // the outer curve around them stays selected.
    job->SelectCurve(middle, false, true);
    EXPECT_EQ(Selection(), (std::vector<uint32_t>{outer->id}));
}

TEST_F(CorvaneDataTest, RecentOptionFileEntriesByIndexAndName) {
    job->optionFiles[0] = "/opt/jobs/Vinyl 80.opt";
    job->optionFiles[3] = "/opt/jobs/board.v2.opt";
    EXPECT_EQ(job->GetFileListEntry(0, true), "/opt/jobs/Vinyl 80.opt");
    // Without the full path, both the directory and the extension are dropped.
    EXPECT_EQ(job->GetFileListEntry(0, false), "Vinyl 80");
    // Only the last extension is dropped, so a dot within the name survives: "board.v2.opt" gives
    // "board.v2".
    EXPECT_EQ(job->GetFileListEntry(3, false), "board.v2");
    // The indices 12 and -1 lie outside the list and fall back to entry 0. Index 9 is a slot of
    // the list, so it gives its own empty text instead of the first entry.
    EXPECT_EQ(job->GetFileListEntry(12, false), "Vinyl 80");
    EXPECT_EQ(job->GetFileListEntry(-1, true), "/opt/jobs/Vinyl 80.opt");
    EXPECT_EQ(job->GetFileListEntry(9, false), "");
}

TEST(DocumentFileNamesTest, PhotoshopExtensions) {
    for (const char* yes : {".Psd", ".PSD", ".pdd", ".Pdd"}) {
        EXPECT_TRUE(IsPhotoshopExtension(yes)) << yes;
    }
    // The whole text has to match, dot included: "Psd" lacks the dot, ".Psd " ends in a blank and
    // ".ps" is too short.
    for (const char* no : {"Psd", ".Psd ", ".ps", ".tif", ""}) {
        EXPECT_FALSE(IsPhotoshopExtension(no)) << no;
    }
}

// An imported job carries the drawing's name but no file: Save must ask for one.
TEST(DocumentFileNamesTest, ImportedDocumentHasATitleAndNoPath) {
    CDocument document;
    // A path is set beforehand, so that the empty path below shows that the call removed it.
    document.SetPathName("/jobs/Plan.Vtj");
    SetImportedDocumentTitle(&document, "Sticker sheet.dxf");
    EXPECT_EQ(document.GetTitle(), "Sticker sheet.dxf");
    EXPECT_TRUE(document.GetPathName().empty());
    // A null document is accepted; the call just has to return.
    SetImportedDocumentTitle(nullptr, "ignored");
}

TEST_F(CorvaneDataTest, RotatingTheSelectionMovesOnlySelectedCurvesAndRenestsThem) {
    Layer& a = AddLayer("A");
    Layer& b = AddLayer("B");
    GCurveTree* outer = a.AddCurve(Square(1000, 0, 1000));
    a.AddCurve(Square(1100, 100, 100));  // unselected, inside the outer square
    GCurveTree* other = a.AddCurve(Square(5000, 0, 100));
    GCurveTree* onB = b.AddCurve(Square(0, 0, 10));
    // The outer square is selected without its nested curves, so the square inside it has to stay
    // where it is.
    job->SelectCurve(outer, true, false);
    job->SelectCurve(onB, true, false);

    // 90 degrees counter-clockwise about the origin: (x, y) becomes (−y, x).
    GMatrix rotation;
    rotation.SetRotation(std::numbers::pi / 2.0);
    job->TransformSelection(&rotation, false);

    // The outer square covers x 1000 to 2000 and y 0 to 1000. Turned, it covers x -1000 to 0 and y
    // 1000 to 2000, so its lower left corner is -1000,1000. The square at 1100,100 has lost its
    // parent and moves up to the top level.
    EXPECT_EQ(TreeText(a), "-1000,1000 1100,100 5000,0");
    EXPECT_EQ(TreeText(b), "-10,0");
    EXPECT_EQ(job->layers.GetSize(), 2);  // the passage layer is gone
    // The curves keep their numbers and stay selected.
    EXPECT_EQ(NodeAt(a, -1000, 1000)->id, outer->id);
    EXPECT_TRUE(job->IsCurveSelected(outer->id));
    EXPECT_FALSE(job->IsCurveSelected(other->id));
}

TEST_F(CorvaneDataTest, TransformationReNestsCurvesThatNowLieInsideOthers) {
    Layer& a = AddLayer("A");
    a.AddCurve(Square(0, 0, 1000));
    GCurveTree* small = a.AddCurve(Square(5000, 0, 100));
    job->SelectCurve(small, true, false);
    GMatrix move;
    // The small square lands on 500 to 600 by 400 to 500, within the large one, so it has to
    // become a child of it.
    move.SetTranslation(-4500, 400);
    job->TransformSelection(&move, false);
    EXPECT_EQ(TreeText(a), "0,0(500,400)");
}

TEST_F(CorvaneDataTest, TransformationActsOnTheSelectedLayersWhenAnyIs) {
    Layer& a = AddLayer("A");
    Layer& b = AddLayer("B");
    job->SelectCurve(a.AddCurve(Square(0, 0, 10)), true, false);
    job->SelectCurve(b.AddCurve(Square(0, 0, 10)), true, false);
    // Both curves are selected, but one selected layer is enough to limit the move to the selected
    // layers. With no layer selected, the selected curves of every layer move, as in the rotation
    // test.
    b.Selected = 1;
    GMatrix move;
    move.SetTranslation(100, 0);
    job->TransformSelection(&move, false);
    EXPECT_EQ(TreeText(a), "0,0");
    EXPECT_EQ(TreeText(b), "100,0");
}

// A job layer that happens to carry the passage layer's name is an ordinary layer: its
// selected curves move and it stays.
TEST_F(CorvaneDataTest, LayerNamedLikeThePassageLayerIsKept) {
    Layer& odd = AddLayer("$$$$TempManipulate####");
    job->SelectCurve(odd.AddCurve(Square(0, 0, 10)), true, false);
    GMatrix move;
    move.SetTranslation(0, 50);
    job->TransformSelection(&move, false);
    // A count of one covers two mistakes at once: the job's own layer being removed because of its
    // name, and a passage layer being left behind.
    ASSERT_EQ(job->layers.GetSize(), 1);
    EXPECT_EQ(TreeText(*job->layers.GetAt(0)), "0,50");
}

TEST_F(CorvaneDataTest, TransformationWithUpdateGrowsTheWorkAreaAndTellsTheViews) {
    CDocument document;
    HintView view;
    // The hints travel from the job through its document to the view, so both links have to be in
    // place before the first transformation.
    document.AddView(&view);
    job->document = &document;
    Layer& a = AddLayer("A");
    GCurveTree* square = a.AddCurve(Square(0, 0, 1000));
    job->SelectCurve(square, true, false);

    GMatrix move;
    move.SetTranslation(1000, 1000);
    // The square now covers 1000 to 2000 both ways, well within the work area, so the views get
    // the plain change hint.
    job->TransformSelection(&move, true);
    EXPECT_TRUE(document.IsModified());
    EXPECT_EQ(view.hints, (std::vector<intptr_t>{view_hints::kChanged}));

    move.SetTranslation(3000000, 0);
    job->TransformSelection(&move, true);
    EXPECT_EQ(view.hints.back(), view_hints::kWorkArea);
    // The right edge of the square was at 2000, and 2000 + 3000000 = 3002000 becomes the right
    // edge of the area. The other three sides already enclose the curve and do not move.
    EXPECT_EQ(job->workArea, GRect(0, 2000000, 3002000, 0));

    // Without update (undo) nothing more happens.
    document.SetModifiedFlag(false);
    job->TransformSelection(&move, false);
    EXPECT_FALSE(document.IsModified());
    // Still two hints, although the square has moved beyond the work area again. The count also
    // shows that growing the area sent one hint, not a change hint as well.
    EXPECT_EQ(view.hints.size(), 2u);
}

TEST_F(CorvaneDataTest, CameraToolCommandFollowsTheSelectPenSwitchAndTheLanguage) {
    job->LocatorPenPointer = 3;
    job->LocatorUseSelectPen = 1;
    job->UpdateCameraTool();
    // The pen number goes in front of the language's own camera command; with the switch off, that
    // command stands alone.
    EXPECT_EQ(job->tools.back()->BeforeLayer, "SP 3;VS 100,100; AS 4,4;");
    job->LocatorUseSelectPen = 0;
    job->UpdateCameraTool();
    EXPECT_EQ(job->tools.back()->BeforeLayer, "VS 100,100; AS 4,4;");
    job->plotterLanguage.SelectLanguage(3);
    job->UpdateCameraTool();
    EXPECT_EQ(job->tools.back()->BeforeLayer, "VS 50;");

    // A list whose last tool is not the camera tool is left alone.
    job->tools.push_back(std::make_unique<Tool>("Knife", "BL;", "", "", ""));
    job->LocatorUseSelectPen = 1;
    job->UpdateCameraTool();
    EXPECT_EQ(job->tools.back()->BeforeLayer, "BL;");
    EXPECT_EQ(job->tools[1]->BeforeLayer, "VS 50;");
    // With an empty list there is no last tool to look at, and the call has to return without
    // touching one.
    job->tools.clear();
    job->UpdateCameraTool();
}

}  // namespace
