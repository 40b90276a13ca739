// On the real window: the mouse reaches the dialog (also over a disabled button, and anywhere
// while it holds the capture), a resizable dialog takes the user's size and keeps its smallest,
// and a combo box that loses the focus tells its dialog.
#include <string>
#include <vector>

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include "platform/ui/CDialog.h"
#include "platform/ui/ResourceRegistry.h"
#include "platform/ui/qt/DialogWindow.h"
#include "tests/platform/ui/qt/QtTestSupport.h"

namespace {

// Real Qt events are sent to a dialog window and the framework's side is read from a log of
// strings that PointerDialog keeps. SetUp registers the template, creates the dialog, waits until
// it is on screen and empties the log, so each test sees only its own events. The tests cover a
// press and drag that starts on a disabled button, resizing from either side, and the focus
// leaving a combo box. Sizes cross between dialog units and pixels on the way.
constexpr uint32_t kPointerDialog = 9110;
constexpr int32_t kField = 301;
constexpr int32_t kCombo = 302;
constexpr int32_t kPad = 303;  // a disabled button the dialog's mouse handlers look after

// The disabled button covers most of the dialog, and resizable lets the user change the size,
// which starts at 200 by 120 units.
ui::DialogTemplate PointerTemplate() {
    using ui::ControlKind;
    namespace S = ui::Style;
    return {
        .id = kPointerDialog,
        .caption = {"Pointer"},
        .rect = {0, 0, 200, 120},
        .controls =
            {
                {kField, ControlKind::Edit, {}, {7, 7, 80, 13}, S::TabStop | S::Border},
                {kCombo, ControlKind::ComboBox, {}, {100, 7, 80, 60}, S::TabStop},
                {kPad, ControlKind::PushButton, {}, {7, 30, 186, 80}, S::Disabled},
            },
        .resizable = true,
    };
}

class PointerDialog : public CDialog {
public:
    PointerDialog() : CDialog(kPointerDialog) {
        MapNotify(kCombo, CBN_KILLFOCUS, [this] { events.push_back("combo left"); });
    }
    // Destroys the window while the overrides and the log still exist. In the base destructor,
    // virtual calls would no longer reach this class.
    ~PointerDialog() override { DestroyWindow(); }

    // In dialog units: the window's smallest pixel size must be the conversion of 200 and 120.
    void OnGetMinMaxInfo(MINMAXINFO* info) override { info->ptMinTrackSize = CPoint{200, 120}; }
    void OnSize(uint32_t, int32_t cx, int32_t cy) override {
        events.push_back("size " + std::to_string(cx) + "x" + std::to_string(cy));
    }
    // Takes the capture at the press, so the moves and the release reach the dialog wherever the
    // pointer goes.
    void OnLButtonDown(uint32_t, CPoint point) override {
        events.push_back("down " + Where(point));
        SetCapture();
    }
    // Moves without the left button are left out, so a stray pointer move does not disturb the
    // log.
    void OnMouseMove(uint32_t flags, CPoint point) override {
        if ((flags & MK_LBUTTON) != 0) {
            events.push_back("drag " + Where(point));
        }
    }
    void OnLButtonUp(uint32_t, CPoint point) override {
        events.push_back("up " + Where(point));
        ReleaseCapture();
    }
    static std::string Where(CPoint point) {
        return std::to_string(point.x) + "," + std::to_string(point.y);
    }

    std::vector<std::string> events;
};

class MouseAndSizeQtTest : public test::QtHostTest {
protected:
    void SetUp() override {
        ui::InstallProgramResources({}, {PointerTemplate()});
        ASSERT_TRUE(dialog.Create(kPointerDialog));
        window = host->dialogWindowOf(dialog);
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        // Creating and showing the window may already have logged a size, which would upset the
        // exact comparisons of the whole log.
        dialog.events.clear();
    }

    PointerDialog dialog;
    ui::DialogWindow* window = nullptr;
};

TEST_F(MouseAndSizeQtTest, ThePressOverADisabledButtonAndTheDragAreTheDialogs) {
    QWidget* pad = test::ControlWidget(*host, dialog, kPad);
    ASSERT_NE(pad, nullptr);
    // A point in the window's coordinates. The events go to the window handle and not to the
    // button's widget, so Qt itself picks the receiver, as with a real mouse.
    QPoint inside = pad->geometry().topLeft() + QPoint(10, 12);
    // Pressed on the disabled button, heard by the dialog at the dialog's point.
    QTest::mousePress(window->windowHandle(), Qt::LeftButton, {}, inside);
    EXPECT_TRUE(dialog.HasCapture());
    EXPECT_EQ(QWidget::mouseGrabber(), window);
    QTest::mouseMove(window->windowHandle(), inside + QPoint(30, 5));
    QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, {}, inside + QPoint(30, 5));
    EXPECT_FALSE(dialog.HasCapture());
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    ASSERT_FALSE(dialog.events.empty());
    // Only the first and last entries are fixed, because the number of drag entries between them
    // may vary.
    EXPECT_EQ(dialog.events.front(), "down " + PointerDialog::Where({inside.x(), inside.y()}));
    EXPECT_EQ(dialog.events.back(),
              "up " + PointerDialog::Where({inside.x() + 30, inside.y() + 5}));

    // The pixels the framework gives are the window's.
    CRect place;
    // The client rectangle is in pixels, unlike GetWindowRect, which the next test reads in dialog
    // units.
    dialog.GetDlgItem(kPad)->GetClientRect(&place);
    EXPECT_EQ(place.Width(), pad->width());
    EXPECT_EQ(place.Height(), pad->height());
    CPoint origin{0, 0};
    dialog.GetDlgItem(kPad)->ClientToScreen(&origin);
    EXPECT_EQ(QPoint(origin.x, origin.y), pad->mapToGlobal(QPoint(0, 0)));
}

TEST_F(MouseAndSizeQtTest, TheUsersSizeReachesTheDialogNotBelowItsSmallest) {
    const ui::DialogUnits& units = window->units();
    EXPECT_EQ(window->minimumSize(), QSize(units.toPixelsX(200), units.toPixelsY(120)));
    // Given in pixels and reported in units: 300 by 180 converts to pixels and back without loss,
    // and causes exactly one size event.
    window->resize(units.toPixelsX(300), units.toPixelsY(180));
    EXPECT_EQ(dialog.GetWindowRect().cx, 300);
    EXPECT_EQ(dialog.GetWindowRect().cy, 180);
    EXPECT_EQ(dialog.events, (std::vector<std::string>{"size 300x180"}));
    // Far below the minimum, so Qt holds the window at its smallest size and the dialog reads 200
    // by 120.
    window->resize(10, 10);
    EXPECT_EQ(dialog.GetWindowRect().cx, 200);
    EXPECT_EQ(dialog.GetWindowRect().cy, 120);
    // The program's own size reaches the window.
    dialog.MoveWindow(0, 0, 260, 140);
    EXPECT_EQ(window->size(), QSize(units.toPixelsX(260), units.toPixelsY(140)));
}

TEST_F(MouseAndSizeQtTest, AComboBoxThatLosesTheFocusTellsTheDialog) {
    // Focus changes are delivered only in an active window, so the test waits for that first.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    auto* combo = test::ControlWidgetAs<QComboBox>(*host, dialog, kCombo);
    auto* field = test::ControlWidgetAs<QLineEdit>(*host, dialog, kField);
    ASSERT_NE(combo, nullptr);
    ASSERT_NE(field, nullptr);
    // The combo box must hold the focus before it can lose it to the field. The log must then hold
    // one entry and nothing else.
    combo->setFocus(Qt::MouseFocusReason);
    field->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(dialog.events, (std::vector<std::string>{"combo left"}));
}

}  // namespace
