// Mirror, Rotate and Move: their matrices (the examples of the transform dialogs), the centre
// choices, the values kept in section Edit and the dialogs' fields.
#include <gtest/gtest.h>

#include "common/core/PersistentInt.h"
#include "editor/document/CorvaneData.h"
#include "editor/document/SelectionTransforms.h"
#include "editor/document/Undo.h"
#include "tests/editor/document/EditingTestFixture.h"

namespace {

using namespace editor_ids;
using curvetest::Square;

// The matrix works in floating point, and a sine or cosine of 90 degrees is not exact there.
// Rounding to the nearest integer keeps a result such as -999.9999 from being cut to -999.
GIntPoint Mapped(const GMatrix& m, int32_t x, int32_t y) {
    const GVector v = m.Transform(GIntPoint(x, y));
    return GIntPoint(static_cast<int32_t>(std::lround(v.x)),
                     static_cast<int32_t>(std::lround(v.y)));
}

// A new PersistentInt is made for each read, with -99 as its default, a number no test here
// expects: a value that was not stored cannot pass for a stored one.
int32_t Stored(const char* name) {
    return PersistentInt(-99, name, "Edit").GetValue();
}

// Sets a value as an earlier dialog would have left it, for the commands that run on stored values
// and for the dialogs' first display.
void Store(const char* name, int32_t value) {
    PersistentInt(0, name, "Edit").SetValue(value, true);
}

class TransformCommandsTest : public edittest::EditingTest {
protected:
    // One layer with a 1000 square at (1000, 0), selected.
    GCurveTree* SelectedSquare() {
        Layer& layer = AddLayer("Cut");
        GCurveTree* node = layer.AddCurve(Square(1000, 0, 1000));
        data.SelectCurve(node, true, false);
        return node;
    }
};

// With y upward, false turns clockwise and true counterclockwise. Mirror direction 0 flips y, 2 *
// 5000 - 2000 = 8000, and direction 1 flips x, 2 * 5000 - 1000 = 9000.
TEST(SelectionTransformsTest, TheMatricesMapTheExamplePoints) {
    const GIntPoint origin(0, 0);
    EXPECT_EQ(Mapped(RotationAbout(origin, 90.0, false), 1000, 0), GIntPoint(0, -1000));
    EXPECT_EQ(Mapped(RotationAbout(origin, 90.0, true), 1000, 0), GIntPoint(0, 1000));
    const GIntPoint c(5000, 5000);
    EXPECT_EQ(Mapped(MirrorAbout(c, 0), 1000, 2000), GIntPoint(1000, 8000));
    EXPECT_EQ(Mapped(MirrorAbout(c, 1), 1000, 2000), GIntPoint(9000, 2000));
    // Halves truncated toward zero, also for sums beyond 32 bits.
    EXPECT_EQ(TransformCenterPoint(GRect(-3, 3, 0, 0)), GIntPoint(-1, 1));
    EXPECT_EQ(TransformCenterPoint(GRect(2000000000, 2000000001, 2000000001, 2000000000)),
              GIntPoint(2000000000, 2000000000));
}

TEST_F(TransformCommandsTest, TheFirstRotationShowsTheStoredAngleAndStoresThousandths) {
    GCurveTree* node = SelectedSquare();
    std::vector<std::string> angles;
    host.answerNextDialog(kDlgRotate, [&](ui::DialogDriver& d) {
        angles.push_back(d.text(kCtlRotateAngle));
        EXPECT_EQ(d.checked(kCtlRotateCenterSelected), 1);
        EXPECT_EQ(d.checked(kCtlRotateClockwise), 1);
        d.setText(kCtlRotateAngle, "400");
        d.press(IDOK);  // outside −360 to 360
        EXPECT_TRUE(d.isOpen());
        // The fourth decimal is cut off, not rounded: 12.3456 is stored as 12345 and would
        // otherwise be 12346.
        d.setText(kCtlRotateAngle, "12.3456");
        d.press(IDOK);
    });
    data.Rotate(true);
    EXPECT_EQ(Stored("RotateAngle"), 12345);
    ASSERT_EQ(UndoCount(), 1u);
    EXPECT_EQ(TopUndo()->GetName(), "Rotate");
    host.answerNextDialog(kDlgRotate, [&](ui::DialogDriver& d) {
        angles.push_back(d.text(kCtlRotateAngle));
        d.press(IDCANCEL);
    });
    // Taken after the first rotation, so it shows that the cancelled second one leaves the already
    // turned curve alone.
    const std::string before = curvetest::CurveText(*node->curve);
    data.Rotate(true);
    EXPECT_EQ(angles, (std::vector<std::string>{"0.000", "12.345"}));
    EXPECT_EQ(curvetest::CurveText(*node->curve), before);
    EXPECT_EQ(UndoCount(), 1u);
    EXPECT_EQ(MessageTexts().size(), 1u);
}

// Without the dialog the command takes angle, direction and centre from the stored values; 90000
// thousandths are 90 degrees and centre 3 is the origin.
TEST_F(TransformCommandsTest, AScriptRotatesAboutTheOriginOnTheStoredValues) {
    GCurveTree* node = SelectedSquare();
    Store("RotateAngle", 90000);
    Store("RotateCCw", 1);
    Store("RotateCenter", 3);
    data.Rotate(false);
    // A quarter turn counterclockwise takes (x, y) to (-y, x): x 1000 to 2000 becomes y 1000 to
    // 2000, and y 0 to 1000 becomes x -1000 to 0.
    EXPECT_EQ(node->curve->GetBoundRect(), GRect(-1000, 2000, 0, 1000));
    EXPECT_EQ(UndoCount(), 0u);  // scripts record nothing
    EXPECT_TRUE(document.IsModified());

    // The dialog shows centre 3 as the work area.
    host.answerNextDialog(kDlgRotate, [](ui::DialogDriver& d) {
        EXPECT_EQ(d.checked(kCtlRotateCenterWorkArea), 1);
        EXPECT_EQ(d.checked(kCtlRotateCounterClockwise), 1);
        d.press(IDCANCEL);
    });
    data.Rotate(true);
    EXPECT_EQ(Stored("RotateCenter"), 3);  // Cancel stores nothing
}

// The stored centre 0 means the selected curves, of which there are none, so the dialog falls back
// to choice 1, and OK stores that. The command moves selected curves, hence the square stays where
// it is.
TEST_F(TransformCommandsTest, WithoutASelectedCurveTheCentreIsAtLeastAllCurves) {
    Layer& layer = AddLayer("Cut");
    layer.AddCurve(Square(0, 0, 1000));
    Store("MirrorCenter", 0);
    Store("MirrorDirection", 1);
    host.answerNextDialog(kDlgMirror, [](ui::DialogDriver& d) {
        EXPECT_EQ(d.checked(kCtlMirrorCenterAll), 1);
        EXPECT_EQ(d.checked(kCtlMirrorHorizontally), 1);
        d.press(kCtlMirrorVertically);
        d.press(IDOK);
    });
    data.Mirror(true);
    EXPECT_EQ(Stored("MirrorCenter"), 1);
    EXPECT_EQ(Stored("MirrorDirection"), 0);
    EXPECT_EQ(UndoCount(), 1u);  // recorded although no curve moved
    EXPECT_EQ(doctest::TreeText(layer), "0,0");
}

TEST_F(TransformCommandsTest, MirroringAndMovingTheSelectionCanBeUndone) {
    GCurveTree* node = SelectedSquare();
    Layer& other = AddLayer("Other");
    other.AddCurve(Square(-5000, 0, 100));
    host.answerNextDialog(kDlgMirror, [](ui::DialogDriver& d) {
        d.press(kCtlMirrorHorizontally);
        d.press(kCtlMirrorCenterWorkArea);  // x 0 .. 2000000: about x 1000000
        d.press(IDOK);
    });
    data.Mirror(true);
    // Mirrored about x 1000000, x becomes 2000000 - x: 1000 goes to 1999000 and 2000 to 1998000,
    // so the left and right edges change places.
    EXPECT_EQ(node->curve->GetBoundRect(), GRect(1998000, 1000, 1999000, 0));
    host.answerNextDialog(kDlgMove, [](ui::DialogDriver& d) {
        d.setText(kCtlMoveX, "x");
        d.press(IDOK);
        EXPECT_TRUE(d.isOpen());
        d.setText(kCtlMoveX, "1000");
        d.setText(kCtlMoveY, "-1");
        d.press(IDOK);
    });
    data.Move(true);
    // The fields are in millimetres: 1000 adds 1000000 to x and -1 takes 1000 from y.
    EXPECT_EQ(node->curve->GetBoundRect(), GRect(2998000, 0, 2999000, -1000));
    EXPECT_EQ(data.workArea.right, 2999000);  // grown
    EXPECT_EQ(Stored("MoveX"), 1000000);
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Invalid Coordinate format"});
    // The first call takes back the move, the second the mirror. The work area that the move
    // enlarged has to shrink back as well.
    PerformUndo(false);
    PerformUndo(false);
    EXPECT_EQ(node->curve->GetBoundRect(), GRect(1000, 1000, 2000, 0));
    EXPECT_EQ(data.workArea, GRect(0, 2000000, 2000000, 0));
    EXPECT_EQ(doctest::TreeText(other), "-5000,0");
}

// A move or rotation that would take a curve beyond the coordinate range is refused after the
// dialog, with a message, and the job stays as it was: the curves are not pressed flat against
// the edge of the range.
TEST_F(TransformCommandsTest, ATransformBeyondTheCoordinateRangeChangesNothing) {
    // The entry 2147483.647 mm is 2147483647, the largest 32-bit value, so the field accepts it.
    // Added to a square that starts at x 1000, it leaves the range.
    GCurveTree* node = SelectedSquare();
    host.answerNextDialog(kDlgMove, [](ui::DialogDriver& d) {
        d.setText(kCtlMoveX, "2147483.647");
        d.setText(kCtlMoveY, "0");
        d.press(IDOK);
    });
    EXPECT_FALSE(data.Move(true));
    EXPECT_EQ(node->curve->GetBoundRect(), GRect(1000, 1000, 2000, 0));
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{
                                  "The curves would lie beyond the coordinate range. Nothing was "
                                  "changed."});
    EXPECT_EQ(UndoCount(), 0u);

    // Mirrored left and right about the origin, the lowest coordinate has no counterpart.
    GCurveTree* edge = AddLayer("Edge").AddCurve(Square(INT32_MIN, 0, 1000));
    // The first square is still selected; without this the mirror would act on both curves and the
    // test would not be about the edge alone.
    data.DeselectAllCurves();
    data.SelectCurve(edge, true, false);
    Store("MirrorDirection", 1);
    Store("MirrorCenter", 3);
    // INT32_MIN is -2147483648, and its mirror image 2147483648 is one more than the largest
    // value. The command must return false and leave the curve as it is.
    EXPECT_FALSE(data.Mirror(false));
    EXPECT_EQ(edge->curve->GetBoundRect(), GRect(INT32_MIN, 1000, INT32_MIN + 1000, 0));
}

}  // namespace
