// The dialogs that handle keys and the mouse themselves, shown by the Qt host on a real X server
// and driven by real key and mouse events: the dialog sees its keys before whichever control
// has the focus, and the mouse over a picture frame reaches the dialog.
#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "common/core/SharedSettingAccess.h"
#include "common/plotter/PlotterLanguage.h"
#include "editor/document/EditPoint.h"
#include "production/core/DravonCallback.h"
#include "production/core/GSerialPort.h"
#include "production/core/camera/RegTestDialog.h"
#include "production/core/marks/CorvanePlotCallback.h"
#include "production/core/marks/ManualLocator.h"
#include "production/core/marks/MarkRunState.h"
#include "production/core/marks/RegmarkDialog.h"
#include "tests/desktop/QtHostOnX.h"
#include "tests/production/core/EngineTestKit.h"
#include "tests/support/SimulatedTable.h"

#include <X11/keysym.h>

namespace {

using namespace std::chrono_literals;
using Head = test::SimulatedTable::HeadPoint;

// The mark dialogs with the pointer locator on the simulated table, as the production program
// opens them during a mark walk.
class MarkDialogsOnX : public test::QtHostOnX {
protected:
    void SetUp() override {
        QtHostOnX::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        UseProgram(test::Program::Production);
        savedLanguage_ = ReadSetting(shared_settings::kPlotterLanguage);
        savedPort_ = ReadSetting(shared_settings::kPortDevice, 1);
        WriteSetting(shared_settings::kPlotterLanguage, test::kHpgl);
        WriteSetting(shared_settings::kPortDevice, 1, table.devicePath());
        plotters.SelectLanguage(test::kHpgl);
        tenth.SetScale(0.1, 0.1);
        ASSERT_TRUE(link.Open(1, 19200, 'N', 8, 1, nullptr));
        pointer.Attach(&link, nullptr, 3, false);
        callback =
            std::make_unique<CorvanePlotCallback>(100.0, 1000.0, tenth, nullptr, link, nullptr,
                                                  nullptr, DravonTableSettings::Read(), 4, 0, run);
    }
    void TearDown() override {
        callback.reset();
        link.Close();
        if (!IsSkipped()) {
            WriteSetting(shared_settings::kPlotterLanguage, savedLanguage_);
            WriteSetting(shared_settings::kPortDevice, 1, savedPort_);
        }
        QtHostOnX::TearDown();
    }

    // Waits until the table has read more than count moves and gives the last; the table reads
    // on its own thread.
    Head MoveAfter(size_t count) {
        const auto giveUp = std::chrono::steady_clock::now() + 30s;
        while (table.HeadMoves().size() <= count && std::chrono::steady_clock::now() < giveUp) {
            std::this_thread::sleep_for(10ms);
        }
        EXPECT_GT(table.HeadMoves().size(), count) << "the head did not move";
        return table.HeadPosition();
    }
    // Sends the key and returns where the head went.
    Head MoveWithKey(test::XKeySymbol key, std::initializer_list<test::XKeySymbol> held = {}) {
        const size_t before = table.HeadMoves().size();
        x->TapKey(key, held);
        return MoveAfter(before);
    }
    // The dialog's window, made the active one with the mouse resting over it.
    test::XWindowId ActiveWindow(const std::string& title) {
        std::optional<test::XWindowId> window = x->WaitForPaintedWindow(title);
        EXPECT_TRUE(window) << title << " did not show";
        if (!window) {
            return 0;
        }
        x->Activate(*window);
        return *window;
    }

    test::SimulatedTable table;
    PlotterLanguage plotters{test::ShippedDefinitionFile()};
    GSerialPort link{false, &plotters};
    GMatrix tenth;
    MarkRunState run;
    ManualLocator pointer;
    std::unique_ptr<CorvanePlotCallback> callback;

private:
    int32_t savedLanguage_ = 0;
    std::string savedPort_;
};

// Whatever control has the focus (Tab walks it through the buttons and the check box), the
// arrow keys move the head: Left to smaller x, Up to larger y, Shift ten times as far.
TEST_F(MarkDialogsOnX, ArrowKeysMoveTheHeadWhicheverControlHasTheFocus) {
    struct Form {
        std::string title;
        std::function<int32_t()> show;
        test::XKeySymbol endKey;
    };
    RegmarkDialog marks("Centre the pointer on the mark");
    marks.m_x = 10000;
    marks.m_y = 20000;
    marks.m_locator = &pointer;
    marks.m_plotCallback = callback.get();
    RegTestDialog check;
    check.m_x = 10000;
    check.m_y = 20000;
    check.m_plotCallback = callback.get();
    const std::vector<Form> forms = {
        {"Regmark", [&] { return static_cast<int32_t>(marks.DoModal()); }, XK_Return},
        {"Regmark Test", [&] { return static_cast<int32_t>(check.DoModal()); }, XK_Escape},
    };
    for (const Form& form : forms) {
        SCOPED_TRACE(form.title);
        WhileModal(
            [&] {
                if (ActiveWindow(form.title) == 0) {
                    return;
                }
                Head last = MoveWithKey(XK_Right);
                for (int focus = 0; focus < 5; ++focus) {
                    SCOPED_TRACE(focus);
                    const Head left = MoveWithKey(XK_Left);
                    EXPECT_LT(left.x, last.x);
                    EXPECT_EQ(left.y, last.y);
                    const Head up = MoveWithKey(XK_Up);
                    EXPECT_GT(up.y, left.y);
                    EXPECT_EQ(up.x, left.x);
                    const Head far = MoveWithKey(XK_Left, {XK_Shift_L});
                    EXPECT_EQ(far.x - up.x, 10 * (left.x - last.x));
                    last = MoveWithKey(XK_Right, {XK_Shift_L});
                    x->TapKey(XK_Tab);
                }
                x->TapKey(form.endKey);
            },
            [&] { form.show(); });
    }
    // Right, then five times Left, Shift+Left and Shift+Right: 200 - 5 x 200.
    EXPECT_EQ(marks.m_x, 10000 + 200 - 5 * 200);
    EXPECT_EQ(check.m_x, 10000 + 200 - 5 * 200);
}

// Where the mark dialog's picture frame shows on screen: the box round its red crosshair.
std::optional<test::ScreenRect> CrosshairBox(test::XDisplay& x, test::XWindowId window) {
    std::optional<test::ScreenRect> found;
    x.WaitForPicture(window, [&](const test::ScreenPicture& picture) {
        int left = picture.width;
        int top = picture.height;
        int right = -1;
        int bottom = -1;
        for (int row = 0; row < picture.height; ++row) {
            for (int column = 0; column < picture.width; ++column) {
                if (picture.At(column, row) == 0xff0000) {
                    left = std::min(left, column);
                    right = std::max(right, column);
                    top = std::min(top, row);
                    bottom = std::max(bottom, row);
                }
            }
        }
        if (right - left < 50 || bottom - top < 50) {
            return false;
        }
        const test::ScreenRect where = *x.Rect(window);
        found = test::ScreenRect{where.x + left, where.y + top, right - left + 1, bottom - top + 1};
        return true;
    });
    return found;
}

// Dragging the picture moves the head with the mouse, across and down, and only while the
// button is held.
TEST_F(MarkDialogsOnX, DraggingThePictureMovesTheHead) {
    RegmarkDialog marks("Centre the pointer on the mark");
    marks.m_x = 10000;
    marks.m_y = 20000;
    marks.m_locator = &pointer;
    marks.m_plotCallback = callback.get();
    WhileModal(
        [&] {
            const test::XWindowId window = ActiveWindow("Regmark");
            const std::optional<test::ScreenRect> frame =
                window != 0 ? CrosshairBox(*x, window) : std::nullopt;
            ASSERT_TRUE(frame) << "no crosshair on the screen";
            const int cx = frame->CentreX();
            const int cy = frame->CentreY();
            const Head start = MoveWithKey(XK_Right);

            size_t before = table.HeadMoves().size();
            x->Drag(cx, cy, cx + 40, cy);
            const Head across = MoveAfter(before);
            EXPECT_NE(across.x, start.x);
            EXPECT_EQ(across.y, start.y);

            before = table.HeadMoves().size();
            x->Drag(cx, cy, cx, cy + 40);
            const Head down = MoveAfter(before);
            EXPECT_EQ(down.x, across.x);
            EXPECT_NE(down.y, across.y);

            // The button is up: moving the mouse is no drag.
            before = table.HeadMoves().size();
            x->MovePointer(cx - 30, cy - 30);
            x->MovePointer(cx + 30, cy + 30);
            x->TapKey(XK_Left);
            MoveAfter(before);
            EXPECT_EQ(table.HeadMoves().size(), before + 1);
            x->SaveScreenshot("mark-dialog");
            x->TapKey(XK_Return);
        },
        [&] { EXPECT_EQ(marks.DoModal(), RegmarkDialog::kEndOk); });
}

// The drawing view the point dialog works for: one view pixel is 100 micrometres, y upward.
class HundredMicrometrePixels : public PointEditingView {
public:
    HundredMicrometrePixels() { matrix_.SetScale(100, -100); }
    const GMatrix& ViewToWorldMatrix() const override { return matrix_; }
    CPoint ScrollPosition() const override { return CPoint{0, 0}; }
    CDocument* PointDocument() const override { return nullptr; }

private:
    GMatrix matrix_;
};

class PointDialogOnX : public test::QtHostOnX {
protected:
    void SetUp() override {
        QtHostOnX::SetUp();
        if (!IsSkipped() && !HasFatalFailure()) {
            UseProgram(test::Program::Editor);
        }
    }
};

// Shift with Left or Right nudges the point a view pixel, in the fields as on the other
// controls; without Shift the keys stay the field's own.
TEST_F(PointDialogOnX, ShiftWithLeftOrRightNudgesThePointFromEveryControl) {
    HundredMicrometrePixels view;
    GPoint point(1000, 2000, kPointCorner);
    EditPoint dialog(&view, &point);
    dialog.x = 1000;
    dialog.y = 2000;
    WhileModal(
        [&] {
            std::optional<test::XWindowId> window = x->WaitForPaintedWindow("Point");
            ASSERT_TRUE(window);
            x->Activate(*window);
            // X field, Y field, type list: each gets two pixels left and one right.
            for (int control = 0; control < 3; ++control) {
                x->TapKey(XK_Left, {XK_Shift_L});
                x->TapKey(XK_Left);
                x->TapKey(XK_Left, {XK_Shift_L});
                x->TapKey(XK_Right, {XK_Shift_L});
                x->TapKey(XK_Tab);
            }
            x->TapKey(XK_Return);
        },
        [&] { EXPECT_EQ(dialog.DoModal(), IDOK); });
    EXPECT_EQ(dialog.x, 1000 - 3 * 100);
    EXPECT_EQ(point.x, 1000 - 3 * 100);
    EXPECT_EQ(dialog.y, 2000);
}

}  // namespace
