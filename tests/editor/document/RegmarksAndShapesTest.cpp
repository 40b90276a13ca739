// Registration-mark layers and shapes: the Add Regmark Layer dialog and command (corner modes,
// remembered values, unique names, undo) and the shape dialog, its curves and the shape
// command.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/core/RegistrySettings.h"
#include "common/core/Units.h"
#include "common/geometry/GCurve.h"
#include "common/geometry/GCurveTree.h"
#include "common/plotter/Tool.h"
#include "editor/document/AddRegmarkLayerDlg.h"
#include "editor/document/CCorvaneDoc.h"
#include "editor/document/ShapeDlg.h"
#include "editor/document/Undo.h"
#include "editor/document/UndoScratch.h"
#include "platform/ui/AppGlobals.h"
#include "platform/ui/CFrameWnd.h"
#include "resources/editor/EditorIds.h"
#include "tests/editor/document/DocumentTestSupport.h"
#include "tests/platform/registry/ScopedRegistryDatabase.h"
#include "tests/support/HeadlessUiTest.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace editor_ids;

// A curve's points as "x,y:type" texts.
std::vector<std::string> PointsOf(const GCurve& curve) {
    // In these texts type 2 is a corner or the end of a curve piece, 6 one of the two control
    // points of a Bezier piece and 7 the middle point of an arc, as the shape cases below show.
    std::vector<std::string> points;
    for (uint32_t i = 0; i < curve.GetCount(); ++i) {
        const GPoint p = curve.GetPoint(static_cast<int32_t>(i));
        points.push_back(std::to_string(p.x) + "," + std::to_string(p.y) + ":" +
                         std::to_string(p.type));
    }
    return points;
}

std::vector<const GCurve*> CurvesOf(const Layer& layer) {
    // The pointers are borrowed from the layer's nodes, so they must not be used once the layer
    // has dropped or replaced its curves.
    std::vector<const GCurve*> curves;
    for (GCurveTree* node : doctest::NodesOf(layer)) {
        curves.push_back(node->curve);
    }
    return curves;
}

// Runs the commands of a real document without a screen. The dialogs are modal, so a test first
// queues an answer on host and then calls the command, which runs that answer while its dialog is
// open. Coordinates are thousandths of a millimetre, with y growing upward.
class RegmarksAndShapesTest : public test::HeadlessUiTest {
protected:
    RegmarksAndShapesTest() : document(doctest::PlotterFile()) {
        // The field texts expected below are in millimetres, and this global setting decides the
        // unit.
        UseInches = false;
        WriteRegistryString(scratch.path().string(), "ScratchDisk", "Options");
        document.AddView(&view);
        frame.Create("Velto", kMenuMain);
        ui::SetMainWindow(&frame);  // records are named from its menu
    }
    // The main window pointer and the undo stack are global and outlive the fixture. Both are
    // emptied here, while frame and document still exist, because one points to the frame and the
    // records work on the document's data.
    ~RegmarksAndShapesTest() override {
        ui::SetMainWindow(nullptr);
        ClearUndo();
        ResetScratchDisk();
    }

    // A drawing: one square from (100000, 50000) to (300000, 250000).
    void AddDrawing() {
        Layer& layer = *data.layers.GetAt(
            data.layers.Add(std::make_unique<Layer>("Drawing", 0u, int32_t{0}, int32_t{0})));
        layer.AddCurve(curvetest::Square(100000, 50000, 200000));
        // GRect takes left, top, right, bottom, and top is the larger y. The work area fits the
        // square exactly, so a mark that reaches above or below the square must make it grow.
        data.SetWorkArea(GRect(100000, 250000, 300000, 50000));
    }

    // Declared before the other members, hence created before them and destroyed after them: the
    // registry writes of the constructor go to this database.
    test::ScopedRegistryDatabase database;
    test::TempFolder scratch;
    CFrameWnd frame;
    CCorvaneDoc document;
    CorvaneData& data = document.data;
    doctest::HintView view;
};

// Offsets count inward from the edges of the drawing, so a negative Y puts a mark outside it. Top
// left: x = 100000 + 12700 = 112700, y = 250000 + 12700 = 262700. Bottom right: x = 300000 - 12700
// = 287300, y = 50000 - 12700 = 37300.
TEST_F(RegmarksAndShapesTest, DefaultMarksStandOutsideTheDrawingAndTheWorkAreaGrows) {
    AddDrawing();
    host.answerNextDialog(kDlgAddRegmarkLayer, [](ui::DialogDriver& d) {
        EXPECT_EQ(d.text(kCtlAddRegmarkLayerName), "RegMark");
        EXPECT_EQ(d.checked(kCtlAddRegmarkLayerFromEnclosing), 1);
        EXPECT_EQ(d.text(kCtlAddRegmarkLayerTopLeftX), " 12.700 mm");
        EXPECT_EQ(d.text(kCtlAddRegmarkLayerTopLeftX + 1), "-12.700 mm");
        EXPECT_EQ(d.text(kCtlAddRegmarkLayerSize), "  6.350 mm");
        EXPECT_EQ(d.control(kCtlAddRegmarkLayerColor)->iconId, kIconColor);
        d.press(kCtlAddRegmarkLayerColor);
        d.press(IDOK);
    });
    // The colour button opens this dialog from inside the first one, so its answer has to be
    // queued before the command starts as well.
    host.answerNextColorDialog(0x0000FF);
    data.AddRegmarkLayer();
    EXPECT_EQ(host.colorDialogs().at(0).initialColor, 0u);
    ASSERT_EQ(data.layers.GetSize(), 2);
    const Layer& marks = *data.layers.GetAt(1);
    EXPECT_EQ(marks.Name, "RegMark");
    EXPECT_EQ(marks.Tool, "Velto Camera");
    EXPECT_EQ(marks.Color, 0x0000FFu);
    EXPECT_EQ(ReadRegistryInt(0, "Color", "AddRegmark"), 0x0000FF);
    std::vector<std::string> centres;
    for (const GCurve* circle : CurvesOf(marks)) {
        // Point 0 is the rightmost point of the circle, so the centre lies one radius to its left:
        // 6350 / 2 = 3175.
        const GPoint right = circle->GetPoint(0);
        centres.push_back(std::to_string(right.x - 3175) + "," + std::to_string(right.y));
    }
    // Sorted as texts, so the comparison does not depend on the order in which the corners were
    // added.
    std::sort(centres.begin(), centres.end());
    EXPECT_EQ(centres, (std::vector<std::string>{"112700,262700", "112700,37300", "287300,262700",
                                                 "287300,37300"}));
    GRect area;
    data.GetWorkArea(&area);
    // Top is 262700 + 3175 = 265875 and bottom 37300 - 3175 = 34125. Sideways the circles span
    // 109525 to 290475, which is inside the old area, so left and right stay.
    EXPECT_EQ(area, GRect(100000, 265875, 300000, 34125));  // the circles included
    EXPECT_EQ(view.hints.back(), 0);
    EXPECT_TRUE(document.IsModified());

    // A second and a third layer with the default name; one Undo removes a whole layer.
    host.answerNextDialog(kDlgAddRegmarkLayer, [](ui::DialogDriver& d) { d.press(IDOK); });
    data.AddRegmarkLayer();
    host.answerNextDialog(kDlgAddRegmarkLayer, [](ui::DialogDriver& d) { d.press(IDOK); });
    data.AddRegmarkLayer();
    EXPECT_EQ(data.layers.GetAt(2)->Name, "RegMark 1");
    EXPECT_EQ(data.layers.GetAt(3)->Name, "RegMark 2");
    ASSERT_NE(TopUndo(), nullptr);
    EXPECT_EQ(TopUndo()->GetName(), "Add Regmark Layer \"RegMark 2\"");
    PerformUndo(false);
    EXPECT_EQ(data.layers.GetSize(), 3);
}

// One place is shown in three ways: as an offset from the enclosing rectangle, as an absolute
// coordinate and as an offset from the work area. The field ids run in x, y pairs from the top
// left corner on, so +1 is its Y.
TEST_F(RegmarksAndShapesTest, ChangingTheModeKeepsEachMarksPlace) {
    AddRegmarkLayerDlg dialog;
    dialog.enclosingRect = GRect(100000, 250000, 300000, 50000);
    dialog.workArea = GRect(0, 300000, 400000, -20000);
    host.answerNextDialog(kDlgAddRegmarkLayer, [](ui::DialogDriver& d) {
        // The mode change itself has to take over the typed text, before OK is pressed: 100000 +
        // 5000 gives 105.000 mm.
        d.setText(kCtlAddRegmarkLayerTopLeftX, "5");
        d.press(kCtlAddRegmarkLayerAbsolute);
        EXPECT_EQ(d.text(kCtlAddRegmarkLayerTopLeftX), "105.000 mm");
        EXPECT_EQ(d.text(kCtlAddRegmarkLayerTopLeftX + 1), "262.700 mm");
        EXPECT_EQ(d.text(kCtlAddRegmarkLayerTopLeftX + 7), " 37.300 mm");  // bottom right Y
        d.press(kCtlAddRegmarkLayerFromWorkArea);
        EXPECT_EQ(d.text(kCtlAddRegmarkLayerTopLeftX), "105.000 mm");
        // Offsets from the work area count inward too: 300000 - 262700 = 37300 from the top, and
        // 37300 - (-20000) = 57300 from the bottom. X keeps its number because the left edge is 0.
        EXPECT_EQ(d.text(kCtlAddRegmarkLayerTopLeftX + 1), " 37.300 mm");
        EXPECT_EQ(d.text(kCtlAddRegmarkLayerTopLeftX + 7), " 57.300 mm");
        d.press(kCtlAddRegmarkLayerFromEnclosing);
        EXPECT_EQ(d.text(kCtlAddRegmarkLayerTopLeftX), "  5.000 mm");
        EXPECT_EQ(d.text(kCtlAddRegmarkLayerTopLeftX + 1), "-12.700 mm");
        EXPECT_EQ(d.text(kCtlAddRegmarkLayerTopLeftX + 7), "-12.700 mm");
        d.press(kCtlAddRegmarkLayerFromWorkArea);
        d.press(IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // Stored as entered, in the chosen mode; handed back absolute.
    EXPECT_EQ(ReadRegistryInt(0, "Coordinates", "AddRegmark"), 1);
    EXPECT_EQ(ReadRegistryInt(0, "MarkTLX", "AddRegmark"), 105000);
    // This Y is the distance below the work area's top, while y[0] is the same place as a
    // coordinate: 300000 - 37300 = 262700.
    EXPECT_EQ(ReadRegistryInt(0, "MarkTLY", "AddRegmark"), 37300);
    EXPECT_EQ(dialog.x[0], 105000);
    EXPECT_EQ(dialog.y[0], 262700);
}

// Three runs share one registry, so each dialog starts with what the run before it left there. The
// corner boxes are numbered from the top left.
TEST_F(RegmarksAndShapesTest, OnlyTheWantedCornersGetMarksAndCancelStoresNothing) {
    AddDrawing();
    host.answerNextDialog(kDlgAddRegmarkLayer, [](ui::DialogDriver& d) {
        d.setText(kCtlAddRegmarkLayerName, "Changed");
        d.press(kCtlAddRegmarkLayerTopLeftAdd + 1);
        d.press(IDCANCEL);
    });
    data.AddRegmarkLayer();
    EXPECT_EQ(data.layers.GetSize(), 1);
    // The fallbacks "" and 0 differ from the expected values, which shows that the defaults are in
    // the registry even after Cancel, while the changed name and box are not.
    EXPECT_EQ(ReadRegistryString("", "Name", "AddRegmark"), "RegMark");
    EXPECT_EQ(ReadRegistryInt(0, "MarkTRAdd", "AddRegmark"), 1);

    host.answerNextDialog(kDlgAddRegmarkLayer, [](ui::DialogDriver& d) {
        // Cancel discarded the earlier press, so the box is checked again and this press clears
        // it, which also disables that corner's X and Y fields.
        d.press(kCtlAddRegmarkLayerTopLeftAdd + 1);  // top right
        EXPECT_FALSE(d.isEnabled(kCtlAddRegmarkLayerTopLeftX + 2));
        EXPECT_FALSE(d.isEnabled(kCtlAddRegmarkLayerTopLeftX + 3));
        EXPECT_TRUE(d.isEnabled(kCtlAddRegmarkLayerTopLeftX));
        // Text that is no number keeps the dialog open with a message. The second OK goes through,
        // hence one message box and one new layer.
        d.setText(kCtlAddRegmarkLayerSize, "six");
        d.press(IDOK);
        EXPECT_TRUE(d.isOpen());
        d.setText(kCtlAddRegmarkLayerSize, "6.351");
        d.press(IDOK);
    });
    data.AddRegmarkLayer();
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text, "Invalid Coordinate format");
    std::vector<int32_t> xs;
    for (const GCurve* circle : CurvesOf(*data.layers.GetAt(1))) {
        xs.push_back(circle->GetPoint(0).x);
        // Point 1 lies on the vertical line through the centre, so the difference in x is the
        // radius: 6351 / 2 = 3175, with the half dropped.
        EXPECT_EQ(circle->GetPoint(0).x - circle->GetPoint(1).x, 3175);  // odd size: radius 3175
    }
    EXPECT_EQ(xs.size(), 3u);
    EXPECT_EQ(ReadRegistryInt(1, "MarkTRAdd", "AddRegmark"), 0);

    // No box at all: still a layer with the camera tool, and its undo record.
    host.answerNextDialog(kDlgAddRegmarkLayer, [](ui::DialogDriver& d) {
        // The top right box is still clear from the run before; pressing it here as well would
        // switch it on and give a mark.
        for (int32_t corner : {0, 2, 3}) {
            d.press(kCtlAddRegmarkLayerTopLeftAdd + corner);
        }
        d.press(IDOK);
    });
    data.AddRegmarkLayer();
    ASSERT_EQ(data.layers.GetSize(), 3);
    EXPECT_FALSE(data.layers.GetAt(2)->HasCurves());
    EXPECT_TRUE(data.layers.GetAt(2)->FindTool(&data)->IsCameraTool());
    // The cancelled run left no record, the two confirmed runs left one each.
    EXPECT_EQ(UndoCount(), 2u);
}

// There is a layer but no curve, hence no enclosing rectangle to place marks by. The command has
// to return before it opens the dialog, for which no answer is queued.
TEST_F(RegmarksAndShapesTest, AJobWithoutCurvesShowsNoRegmarkDialog) {
    data.layers.Add(std::make_unique<Layer>("Empty", 0u, int32_t{0}, int32_t{0}));
    data.AddRegmarkLayer();
    EXPECT_TRUE(host.dialogs().empty());
    EXPECT_EQ(data.layers.GetSize(), 1);
}

// The shapes in the rectangle from (0, 0) with width and height 10000.
TEST(ShapeCurveTest, EachKindGivesItsPoints) {
    // The height is 10000 in each case. The width varies so that the triangle can have an odd one:
    // its tip is at 10001 / 2 = 5000, truncated.
    struct Case {
        int32_t kind;
        int32_t width;
        bool closed;
        std::vector<std::string> points;
    };
    // A closed curve need not repeat its first point: the rectangle and the triangle do not, the
    // ellipse does. The ellipse's control points lie about 0.5523 of the half axis from the edge
    // middles: 5000 + 2761 = 7761 and 5000 - 2761 = 2239.
    const Case cases[] = {
        {ShapeDlg::kRectangle, 10000, true, {"0,0:2", "0,10000:2", "10000,10000:2", "10000,0:2"}},
        {ShapeDlg::kTriangle, 10001, true, {"0,0:2", "5000,10000:2", "10001,0:2"}},
        {ShapeDlg::kLine, 10000, false, {"0,0:2", "10000,10000:2"}},
        // The ellipse: four Bezier quarters through the edges' middles.
        {9,
         10000,
         true,
         {"0,5000:2", "0,7761:6", "2239,10000:6", "5000,10000:2", "7761,10000:6", "10000,7761:6",
          "10000,5000:2", "10000,2239:6", "7761,0:6", "5000,0:2", "2239,0:6", "0,2239:6",
          "0,5000:2"}},
        // Three arcs round the centre, open toward +x: k = 5000 / sqrt 2 + 0.5 = 3536.
        {ShapeDlg::kThreeQuarterCircle,
         10000,
         false,
         {"8536,8536:2", "5000,10000:7", "1464,8536:2", "0,5000:7", "1464,1464:2", "5000,0:7",
          "8536,1464:2"}},
    };
    for (const Case& c : cases) {
        // The plain pointer that MakeShapeCurve returns belongs to the caller.
        std::unique_ptr<GCurve> curve(MakeShapeCurve(c.kind, 0, 0, c.width, 10000));
        ASSERT_NE(curve, nullptr);
        EXPECT_EQ(PointsOf(*curve), c.points) << c.kind;
        EXPECT_EQ(curve->IsClosed(), c.closed) << c.kind;
    }
}

// InsertShape runs three times: through the dialog, with given values and through a cancelled
// dialog. Just the first run may leave an undo record and remembered values.
TEST_F(RegmarksAndShapesTest, TheShapeDialogRemembersItsValuesAndTheCommandBuildsTheShape) {
    data.layers.Add(std::make_unique<Layer>("Zeta", 0u, int32_t{0}, int32_t{0}));
    data.layers.Add(std::make_unique<Layer>("alpha", 0u, int32_t{0}, int32_t{0}));
    data.layers.Add(std::make_unique<Layer>("shape", 0u, int32_t{0}, int32_t{0}));
    host.answerNextDialog(kDlgShape, [](ui::DialogDriver& d) {
        EXPECT_EQ(d.caption(), "Insert Shape");
        // Sorted; nothing selected: the first entry.
        EXPECT_EQ(d.items(kCtlShapeLayer), (std::vector<std::string>{"alpha", "shape", "Zeta"}));
        EXPECT_EQ(d.text(kCtlShapeLayer), "alpha");
        EXPECT_EQ(d.checked(kCtlShapeCircle), 1);
        EXPECT_EQ(d.control(kCtlShapeTriangle)->iconId, kIconShapeTriangle);
        // A name that is not in the list asks for a new layer. The name and X are entered before
        // the width that is refused, and must survive the message because they are not typed
        // again.
        d.setText(kCtlShapeLayer, "New one");
        d.setText(kCtlShapeX, "1");
        d.setText(kCtlShapeWidth, "wide");
        d.press(IDOK);
        EXPECT_TRUE(d.isOpen());
        d.setText(kCtlShapeWidth, "20");
        d.setText(kCtlShapeHeight, "10");
        d.press(kCtlShapeRectangle);
        d.press(IDOK);
    });
    data.InsertShape(true, "", -1, nullptr);
    EXPECT_EQ(host.messageBoxes().at(0).text, "Invalid Coordinate format");
    ASSERT_EQ(data.layers.GetSize(), 4);
    const Layer& added = *data.layers.GetAt(3);
    EXPECT_EQ(added.Name, "New one");
    EXPECT_EQ(added.Tool, "");
    ASSERT_EQ(CurvesOf(added).size(), 1u);
    // The shape runs from x 1000 over a width of 20000 to 21000. Y was left at its default of 0,
    // so the height of 10000 is also the top.
    EXPECT_EQ(PointsOf(*CurvesOf(added)[0]),
              (std::vector<std::string>{"1000,0:2", "1000,10000:2", "21000,10000:2", "21000,0:2"}));
    EXPECT_EQ(ReadRegistryInt(0, "PosX", "Shape"), 1000);
    EXPECT_EQ(ReadRegistryInt(0, "Width", "Shape"), 20000);
    EXPECT_EQ(ReadRegistryInt(0, "Shape", "Shape"), ShapeDlg::kRectangle);
    ASSERT_NE(TopUndo(), nullptr);
    EXPECT_EQ(TopUndo()->GetName(), "Shape");

    // Without the dialog (scripts, the context menu): the given rectangle and kind, no record;
    // an empty name goes to the layer "Shape" in any letter case.
    const GRect rect(0, 3000000, 4000, 2990000);
    data.InsertShape(false, "", ShapeDlg::kLine, &rect);
    EXPECT_EQ(UndoCount(), 1u);
    ASSERT_EQ(CurvesOf(*data.layers.GetAt(2)).size(), 1u);
    // The line goes from the lower left to the upper right of the rectangle, so the bottom,
    // 2990000, comes first although GRect names the top first.
    EXPECT_EQ(PointsOf(*CurvesOf(*data.layers.GetAt(2))[0]),
              (std::vector<std::string>{"0,2990000:2", "4000,3000000:2"}));
    EXPECT_EQ(view.hints.back(), 1);  // above the work area: it grew
    // The remembered values are the dialog's, not the script's.
    EXPECT_EQ(ReadRegistryInt(0, "Shape", "Shape"), ShapeDlg::kRectangle);

    // Cancel changes nothing.
    data.layers.GetAt(0)->Selected = 1;
    host.answerNextDialog(kDlgShape, [](ui::DialogDriver& d) {
        EXPECT_EQ(d.text(kCtlShapeLayer), "Zeta");  // the first selected layer
        d.press(IDCANCEL);
    });
    data.InsertShape(true, "", -1, nullptr);
    EXPECT_EQ(UndoCount(), 1u);
    EXPECT_EQ(data.layers.GetSize(), 4);
}

TEST_F(RegmarksAndShapesTest, AShapeWithoutALayerNameGoesToANewLayerShapeAtTheEnd) {
    data.layers.Add(std::make_unique<Layer>("Drawing", 0u, int32_t{0}, int32_t{0}));
    // The existing layer has another name and is not used as a fallback; a new one is appended. No
    // rectangle is given either, and a curve is still made.
    data.InsertShape(false, "", ShapeDlg::kTriangle, nullptr);
    ASSERT_EQ(data.layers.GetSize(), 2);
    EXPECT_EQ(data.layers.GetAt(1)->Name, "Shape");
    EXPECT_TRUE(data.layers.GetAt(1)->HasCurves());
}

}  // namespace
