// The point dialog (type list, lengths, nudging with SHIFT and the arrow keys, Cancel putting
// the point back) and the mark dialog (layer found in any letter case or created with the
// camera tool at the end of the list, remembered size, undo, work area).
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/core/RegistrySettings.h"
#include "common/core/Units.h"
#include "common/geometry/GCurve.h"
#include "common/geometry/GCurveTree.h"
#include "editor/document/CCorvaneDoc.h"
#include "editor/document/EditPoint.h"
#include "editor/document/RegmarkDlg.h"
#include "editor/document/Undo.h"
#include "editor/document/UndoScratch.h"
#include "editor/document/ViewHints.h"
#include "platform/ui/AppGlobals.h"
#include "platform/ui/CFrameWnd.h"
#include "resources/editor/EditorIds.h"
#include "tests/editor/document/DocumentTestSupport.h"
#include "tests/platform/registry/ScopedRegistryDatabase.h"
#include "tests/support/HeadlessUiTest.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace editor_ids;

// A drawing view as the point dialog sees it: one view pixel is 500 µm, view y 0 is job y
// 100000, scrolled by (3, 7). It notes the hints and repaint rectangles it is told.
class NudgeView : public CView, public PointEditingView {
public:
    // Turns view pixels into job units: x = 500 * column and y = 100000 - 500 * row. The negative
    // factor is there because rows grow downwards and job y grows upwards. Column 20, row 20 is
    // thus the job point (10000, 90000).
    NudgeView() {
        matrix_.m00 = 500.0;
        matrix_.m11 = -500.0;
        matrix_.m21 = 100000.0;
    }
    const GMatrix& ViewToWorldMatrix() const override { return matrix_; }
    CPoint ScrollPosition() const override { return CPoint(3, 7); }
    CDocument* PointDocument() const override { return GetDocument(); }
    // The object is a rectangle just for the repaint hint, so the cast has to stay behind this
    // test. The rectangle is copied, because the pointer need not outlive the call.
    void OnUpdate(CView*, intptr_t hint, void* object) override {
        hints.push_back(hint);
        if (hint == view_hints::kRepaintRect) {
            repainted.push_back(*static_cast<const CRect*>(object));
        }
    }

    std::vector<intptr_t> hints;
    std::vector<CRect> repainted;

private:
    GMatrix matrix_;
};

// Opens the point and mark dialogs over a real document with one recording view, and drives them
// by scripts queued before DoModal. The point dialog works on a GPoint held by the test, the mark
// dialog on the layers of the document. Results are read from the point or layers, from the hints
// and rectangles the view noted, and from the undo list, the stored settings and the message
// boxes. Units, main window and undo list are global, so the fixture sets them up and clears them
// again around each test.
class PointAndMarkDialogsTest : public test::HeadlessUiTest {
protected:
    PointAndMarkDialogsTest() : document(doctest::PlotterFile()) {
        // The unit switch is global and may be left over from another test, while the texts
        // compared below are in millimetres.
        UseInches = false;
        // Points the scratch folder to a temporary one before a dialog can create undo records.
        WriteRegistryString(scratch.path().string(), "ScratchDisk", "Options");
        document.AddView(&view);
        frame.Create("Velto", kMenuMain);
        ui::SetMainWindow(&frame);  // records are named from its menu
    }
    // This body runs before the members are destroyed, which the order depends on: the main window
    // pointer is dropped while the frame still exists, undo records go before the document they
    // belong to, and the scratch disk is released before its folder disappears.
    ~PointAndMarkDialogsTest() override {
        ui::SetMainWindow(nullptr);
        ClearUndo();
        ResetScratchDisk();
    }

    Layer& AddLayer(const std::string& name) {
        return *data.layers.GetAt(
            data.layers.Add(std::make_unique<Layer>(name, 0u, int32_t{0}, int32_t{0})));
    }

    // The point dialog as the context menu opens it: shown values from the point.
    int32_t ShowPointDialog(GPoint& point) {
        // The dialog gets the address of the point for moving it at once, and separate copies of
        // its values for the controls. The copies must be filled in before DoModal, which shows
        // them.
        EditPoint dialog(&view, &point);
        dialog.x = point.x;
        dialog.y = point.y;
        dialog.type = point.type;
        const int32_t result = dialog.DoModal();
        shownType = dialog.type;
        return result;
    }

    // Members are built in this order and destroyed in reverse, so the registry and folder are in
    // place before the document is created and outlast it.
    test::ScopedRegistryDatabase database;
    test::TempFolder scratch;
    CFrameWnd frame;
    CCorvaneDoc document;
    // Bound to a member of the document, so it has to be declared after it.
    CorvaneData& data = document.data;
    NudgeView view;
    int32_t shownType = -1;
};

// The order matters as well as the names: the position in this list is the index that scripts pass
// to select, from 0 for Corner to 5 for Tangent.
std::vector<std::string> TypeNames() {
    return {"Corner", "Arc", "Bezier", "TrueType", "Bow", "Tangent"};
}

TEST_F(PointAndMarkDialogsTest, APointOfAnUnlistedTypeOpensAsCornerAndABadLengthKeepsTheDialog) {
    GPoint point(10000, 90000, kPointUnclassified, 5);
    host.answerNextDialog(kDlgEditPoint, [](ui::DialogDriver& d) {
        EXPECT_EQ(d.caption(), "Point");
        EXPECT_EQ(d.items(kCtlEditPointType), TypeNames());  // not sorted
        EXPECT_EQ(d.text(kCtlEditPointType), "Corner");
        EXPECT_EQ(d.text(kCtlEditPointX), " 10.000 mm");
        // Text that is no length is refused with one message and the dialog stays open. The second
        // try gives its own unit and is accepted, although the display is in millimetres.
        d.setText(kCtlEditPointY, "north");
        d.press(IDOK);
        EXPECT_TRUE(d.isOpen());
        d.setText(kCtlEditPointY, "0.5 in");
        d.press(IDOK);
    });
    EXPECT_EQ(ShowPointDialog(point), IDOK);
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text, "Invalid Coordinate format");
    // The fallback shown for the unlisted type is also what the dialog hands back when the user
    // leaves the list alone.
    EXPECT_EQ(shownType, kPointCorner);
    // The dialog leaves writing the point to its caller.
    EXPECT_EQ(point.y, 90000);

    // Each listed type is shown as itself and handed back from the list.
    const struct {
        int32_t type;
        const char* shown;
        int32_t pick;  // list entry chosen before OK
        int32_t result;
    } cases[] = {
        {kPointArc, "Arc", 5, kPointTangent},
        {kPointTangent, "Tangent", 4, kPointBow},
        {kPointBow, "Bow", 3, kPointTrueType},
        {kPointBezier, "Bezier", 0, kPointCorner},
    };
    // The list entry and the type constant are checked separately, because a list index is not a
    // type number: entry 5 has to come back as kPointTangent and entry 3 as kPointTrueType.
    for (const auto& c : cases) {
        GPoint typed(0, 0, c.type, 0);
        host.answerNextDialog(kDlgEditPoint, [&](ui::DialogDriver& d) {
            EXPECT_EQ(d.text(kCtlEditPointType), c.shown);
            d.select(kCtlEditPointType, c.pick);
            d.press(IDOK);
        });
        EXPECT_EQ(ShowPointDialog(typed), IDOK);
        EXPECT_EQ(shownType, c.result) << c.shown;
    }
}

TEST_F(PointAndMarkDialogsTest, ShiftArrowsMoveThePointByViewPixelsAndCancelPutsItBack) {
    GPoint point(10000, 90000, kPointUnclassified, 5);  // at view pixel (20, 20)
    host.answerNextDialog(kDlgEditPoint, [&](ui::DialogDriver& d) {
        // The type is chosen before the first nudge, so refreshing the fields after a move could
        // overwrite it. It has to stay in the dialog and not reach the point yet.
        d.select(kCtlEditPointType, 2);
        host.SetShiftDown(true);
        for (int n = 0; n < 3; ++n) {
            EXPECT_TRUE(d.PressKey(VK_RIGHT));
        }
        // Three steps of one view pixel are 3 * 500 units. The point itself moves while the dialog
        // is still open, and the X field follows.
        EXPECT_EQ(point.x, 11500);
        EXPECT_EQ(point.y, 90000);
        EXPECT_EQ(point.type, kPointUnclassified);
        EXPECT_EQ(d.text(kCtlEditPointX), " 11.500 mm");
        EXPECT_EQ(d.text(kCtlEditPointType), "Bezier");  // the user's choice survives
        EXPECT_TRUE(d.PressKey(VK_UP));
        // One pixel up in the view is 500 units more in the job, because the two y axes run in
        // opposite directions.
        EXPECT_EQ(point.y, 90500);
        EXPECT_TRUE(d.PressKey(VK_DOWN));
        EXPECT_TRUE(d.PressKey(VK_DOWN));
        EXPECT_TRUE(d.PressKey(VK_LEFT));
        // One step left from 11500. In y, one step up and two down leave the point 500 below its
        // start.
        EXPECT_EQ(point.x, 11000);
        EXPECT_EQ(point.y, 89500);
        host.SetShiftDown(false);
        EXPECT_FALSE(d.PressKey(VK_LEFT));  // without SHIFT the controls have the key
        EXPECT_EQ(point.x, 11000);
        d.press(IDCANCEL);
    });
    EXPECT_EQ(ShowPointDialog(point), IDCANCEL);
    // All the moves are undone together by Cancel, back to the place the dialog opened with and
    // not just to the last step.
    EXPECT_EQ(point.x, 10000);
    EXPECT_EQ(point.y, 90000);
    EXPECT_EQ(point.type, kPointUnclassified);
    EXPECT_EQ(point.flag, 5);
    // Each move repaints the squares of 5 pixels round the old and the new place, in client
    // pixels.
    ASSERT_EQ(view.repainted.size(), 14u);
    // The point at (20, 20) less the scroll (3, 7) is (17, 13), and 5 pixels to each side give 12
    // to 22 and 8 to 18.
    EXPECT_EQ(view.repainted[0], CRect(12, 8, 22, 18));   // view (20, 20) less the scroll
    EXPECT_EQ(view.repainted[1], CRect(13, 8, 23, 18));   // view (21, 20)
    EXPECT_EQ(view.repainted[13], CRect(14, 9, 24, 19));  // view (22, 21)
    // Moving the point in the dialog neither marks the document as changed nor creates an undo
    // record.
    EXPECT_FALSE(document.IsModified());
    EXPECT_EQ(UndoCount(), 0u);
}

TEST_F(PointAndMarkDialogsTest, AnUnreadableFieldStopsTheNudgeUntilItReadsAgain) {
    GPoint point(10000, 90000, kPointCorner, 0);
    host.answerNextDialog(kDlgEditPoint, [&](ui::DialogDriver& d) {
        host.SetShiftDown(true);
        d.setText(kCtlEditPointX, "?");
        // The key counts as handled even though the point can't move, so it does not go on to the
        // edit field. The unreadable text raises the one message counted below.
        EXPECT_TRUE(d.PressKey(VK_RIGHT));
        EXPECT_EQ(point.x, 10000);
        d.setText(kCtlEditPointX, "10");
        EXPECT_TRUE(d.PressKey(VK_RIGHT));
        EXPECT_EQ(point.x, 10500);  // from the start place: the first press did not count
        host.SetShiftDown(false);
        d.press(IDOK);
    });
    EXPECT_EQ(ShowPointDialog(point), IDOK);
    EXPECT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(point.x, 10500);  // OK keeps the moved point
}

// Runs one mark from the dialog to its undo. The name field is left empty, so the default name is
// used, and it has to find "REGMARK" rather than add a fourth layer.
TEST_F(PointAndMarkDialogsTest, AMarkWithoutALayerNameGoesToRegmarkInAnyCase) {
    AddLayer("Print");
    Layer& existing = AddLayer("REGMARK");
    AddLayer("cut");
    data.SetWorkArea(GRect(0, 100000, 100000, 0));
    host.answerNextDialog(kDlgAddRegmark, [](ui::DialogDriver& d) {
        EXPECT_EQ(d.caption(), "Add Regmark");
        // The list in the dialog is sorted without regard to case, while the layers of the job
        // keep their own order, with "cut" last.
        EXPECT_EQ(d.items(kCtlAddRegmarkLayer),
                  (std::vector<std::string>{"cut", "Print", "REGMARK"}));
        EXPECT_EQ(d.text(kCtlAddRegmarkLayer), "");
        EXPECT_EQ(d.text(kCtlAddRegmarkX), " 50.000 mm");
        EXPECT_EQ(d.text(kCtlAddRegmarkSize), "  6.350 mm");
        d.setText(kCtlAddRegmarkSize, "8");
        d.press(IDOK);
    });
    RegmarkDlg dialog(&data, 50000, 99000);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    ASSERT_EQ(data.layers.GetSize(), 3);
    ASSERT_EQ(doctest::NodesOf(existing).size(), 1u);
    const GCurve& circle = *doctest::NodesOf(existing)[0]->curve;
    // The size of 8 mm is a diameter, so the first point lies 4000 to the right of the center at
    // 50000.
    EXPECT_EQ(circle.GetPoint(0).x, 54000);
    // The accepted size is remembered in job units for the next mark.
    EXPECT_EQ(ReadRegistryInt(0, "Size", "AddRegmark"), 8000);
    GRect area;
    data.GetWorkArea(&area);
    EXPECT_EQ(area, GRect(0, 103000, 100000, 0));  // grown round the mark
    EXPECT_EQ(view.hints.back(), view_hints::kChanged);
    EXPECT_TRUE(document.IsModified());
    // The mark and the larger work area form a single record, so one undo takes back both. The
    // area grew because the center at 99000 plus the radius of 4000 passes the old top of 100000.
    ASSERT_EQ(UndoCount(), 1u);
    EXPECT_EQ(TopUndo()->GetName(), "Shape");
    PerformUndo(false);
    // The layer is looked up again by its index, so the check does not rely on the earlier
    // reference after the undo.
    EXPECT_TRUE(doctest::NodesOf(*data.layers.GetAt(1)).empty());
    data.GetWorkArea(&area);
    EXPECT_EQ(area, GRect(0, 100000, 100000, 0));
}

TEST_F(PointAndMarkDialogsTest, AMissingMarkLayerIsAppendedWithTheCameraTool) {
    AddLayer("Print");
    AddLayer("Regmarks");  // not the same name
    const struct {
        const char* typed;
        const char* created;
    } cases[] = {{"", "Regmark"}, {"Marks 2", "Marks 2"}};
    // An empty name creates "Regmark", because "Regmarks" does not match in full; a typed name
    // that is not found is used as it stands. Each round appends one layer, so the two at the
    // start become four, and their order stays the same.
    for (const auto& c : cases) {
        host.answerNextDialog(kDlgAddRegmark, [&](ui::DialogDriver& d) {
            d.setText(kCtlAddRegmarkLayer, c.typed);
            d.press(IDOK);
        });
        RegmarkDlg dialog(&data, 0, 0);
        EXPECT_EQ(dialog.DoModal(), IDOK);
        const Layer& last = *data.layers.GetAt(data.layers.GetSize() - 1);
        EXPECT_EQ(last.Name, c.created);
        // The camera tool is assigned by name when the layer is created, so a new mark layer needs
        // no further setup.
        EXPECT_EQ(last.Tool, "Velto Camera");
        EXPECT_EQ(last.Color, 0u);
        EXPECT_EQ(doctest::NodesOf(last).size(), 1u);
    }
    EXPECT_EQ(data.layers.GetSize(), 4);
    EXPECT_EQ(data.layers.GetAt(0)->Name, "Print");
}

// Tries both ways of not adding a mark in one dialog: an OK with an unreadable coordinate, then
// Cancel after a valid size was typed. Neither may leave a layer, an undo record, a change mark or
// a remembered size behind.
TEST_F(PointAndMarkDialogsTest, ABadLengthOrCancelAddsNoMark) {
    AddLayer("Print");
    host.answerNextDialog(kDlgAddRegmark, [](ui::DialogDriver& d) {
        d.setText(kCtlAddRegmarkX, "left");
        d.press(IDOK);
        EXPECT_TRUE(d.isOpen());
        d.setText(kCtlAddRegmarkSize, "9");
        d.press(IDCANCEL);
    });
    RegmarkDlg dialog(&data, 0, 0);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(host.messageBoxes().at(0).text, "Invalid Coordinate format");
    EXPECT_EQ(data.layers.GetSize(), 1);
    EXPECT_EQ(UndoCount(), 0u);
    EXPECT_EQ(ReadRegistryInt(0, "Size", "AddRegmark"), RegmarkDlg::kDefaultSize);  // not 9 mm
    EXPECT_FALSE(document.IsModified());
}

}  // namespace
