// A dialog's life and size, the mouse with its capture, pixel places, leaving a combo box, a
// click a refusing field swallows, and list entries a template gives.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/CDialog.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Language.h"
#include "platform/ui/ResourceRegistry.h"
#include "platform/ui/UserInput.h"
#include "platform/ui/headless/HeadlessHost.h"

namespace {

constexpr uint32_t kSizedDialog = 9101;
constexpr uint32_t kFixedDialog = 9102;
constexpr int32_t kField = 201;
constexpr int32_t kCombo = 202;
constexpr int32_t kButton = 203;
constexpr int32_t kCheck = 204;
constexpr int32_t kModes = 205;

// Both templates made from this hold the same controls and differ only in id and in whether the
// user may resize them.
ui::DialogTemplate SizedTemplate(uint32_t id, bool resizable) {
    using ui::ControlKind;
    namespace S = ui::Style;
    return {
        .id = id,
        .caption = {"Sized"},
        .rect = {0, 0, 200, 100},
        .controls =
            {
                {kField, ControlKind::Edit, {}, {10, 8, 60, 12}, S::TabStop},
                {kCombo, ControlKind::ComboBox, {}, {10, 24, 60, 60}, S::TabStop},
                {kButton, ControlKind::PushButton, {"Press"}, {80, 8, 50, 14}, S::TabStop},
                {kCheck, ControlKind::CheckBox, {"Check"}, {80, 24, 50, 10}, S::AutoCheck},
                {kModes,
                 ControlKind::ComboBox,
                 {},
                 {10, 40, 60, 40},
                 S::TabStop | S::DropList,
                 0,
                 {{"First", "Erste"}, {"Second", "Zweite"}}},
            },
        .resizable = resizable,
    };
}

// Writes down what it hears; it takes the mouse while the button is down.
class SizedDialog : public CDialog {
public:
    explicit SizedDialog(uint32_t id = kSizedDialog) : CDialog(id) {
        MapNotify(kCombo, CBN_KILLFOCUS, [this] { events.push_back("combo left"); });
        // With refuseField set the handler takes the focus straight back, as a field does that
        // will not be left with a bad value.
        MapNotify(kField, EN_KILLFOCUS, [this] {
            events.push_back("field left");
            if (refuseField) {
                GotoDlgCtrl(GetDlgItem(kField));
            }
        });
        MapCommand(kButton, [this] { events.push_back("pressed"); });
        MapCommand(kCheck, [this] { events.push_back("checked"); });
    }
    // Closes the window while this class is still whole. Left to the base destructor, a virtual
    // OnDestroy call would no longer reach the override, and events would already be gone.
    ~SizedDialog() override { DestroyWindow(); }

    bool OnCreate() override {
        events.push_back("create");
        return true;
    }
    bool OnInitDialog() override {
        events.push_back("init");
        return CDialog::OnInitDialog();
    }
    void OnDestroy() override { events.push_back("destroy"); }
    void OnSize(uint32_t, int32_t cx, int32_t cy) override {
        events.push_back("size " + std::to_string(cx) + "x" + std::to_string(cy));
    }
    // The lower limit for a resize; each side is held to it separately.
    void OnGetMinMaxInfo(MINMAXINFO* info) override { info->ptMinTrackSize = CPoint{150, 80}; }
    void OnLButtonDown(uint32_t flags, CPoint point) override {
        events.push_back("down " + Where(point) + (flags & MK_LBUTTON ? " left" : ""));
        // From here until ReleaseCapture in OnLButtonUp, moves outside the dialog are heard as
        // well.
        SetCapture();
    }
    void OnMouseMove(uint32_t, CPoint point) override { events.push_back("move " + Where(point)); }
    void OnLButtonUp(uint32_t, CPoint point) override {
        events.push_back("up " + Where(point));
        ReleaseCapture();
    }

    static std::string Where(CPoint point) {
        return std::to_string(point.x) + "," + std::to_string(point.y);
    }

    std::vector<std::string> events;
    bool refuseField = false;
};

class MouseAndSizeTest : public ::testing::Test {
protected:
    MouseAndSizeTest() {
        SetResourceLanguage(ui::kLcidEnglish);
        ui::InstallProgramResources(
            {}, {SizedTemplate(kSizedDialog, true), SizedTemplate(kFixedDialog, false)});
    }
    // One test switches to German. The language is global, so it is put back for whatever test
    // runs next.
    ~MouseAndSizeTest() override { SetResourceLanguage(ui::kLcidEnglish); }

    ui::HeadlessHost host;
};

TEST_F(MouseAndSizeTest, ADialogHearsItsCreationEverySizeNotBelowItsSmallestAndItsEnd) {
    SizedDialog dialog;
    host.answerNextDialog(kSizedDialog, [&](ui::DialogDriver& d) {
        EXPECT_TRUE(d.Resize(300, 150));
        // Too small a size is raised, not refused: the call succeeds and 20 x 20 becomes 150 x 80.
        EXPECT_TRUE(d.Resize(20, 20));
        EXPECT_EQ(d.size().cx, 150);
        EXPECT_EQ(d.size().cy, 80);
        // The program may set a size itself.
        dialog.MoveWindow(0, 0, 220, 90);
        d.press(IDCANCEL);
    });
    dialog.DoModal();
    // The first OnSize comes between OnCreate and OnInitDialog, so a size handler must not rely on
    // anything OnInitDialog sets up.
    EXPECT_EQ(dialog.events,
              (std::vector<std::string>{"create", "size 200x100", "init", "size 300x150",
                                        "size 150x80", "size 220x90", "destroy"}));

    // The same dialog from the template that is not resizable: the user's resize is refused and
    // the width stays 200.
    SizedDialog fixed(kFixedDialog);
    host.answerNextDialog(kFixedDialog, [](ui::DialogDriver& d) {
        EXPECT_FALSE(d.Resize(300, 150));
        EXPECT_EQ(d.size().cx, 200);
        d.press(IDCANCEL);
    });
    fixed.DoModal();
}

TEST_F(MouseAndSizeTest, TheMouseReachesTheDialogAndAnywhereWhileItHasTheCapture) {
    SizedDialog dialog;
    ASSERT_TRUE(dialog.Create(kSizedDialog));
    ui::DialogDriver d(dialog);
    // Drops what creation logged, so that the list below holds mouse events only.
    dialog.events.clear();
    // 200 x 100 dialog units are 300 x 163 pixels.
    EXPECT_FALSE(d.MouseMove(CPoint{400, 50}));
    EXPECT_TRUE(d.MouseDown(CPoint{20, 30}));
    EXPECT_TRUE(d.HasCapture());
    // The capture lets this point through although it lies left of and below the dialog; it is
    // still counted from the dialog's corner, hence the negative x.
    EXPECT_TRUE(d.MouseMove(CPoint{-10, 400}, MK_LBUTTON));
    EXPECT_TRUE(d.MouseUp(CPoint{-10, 400}));
    EXPECT_FALSE(d.HasCapture());
    // The same point again, now that OnLButtonUp has released the capture: it no longer arrives
    // and is missing from the log.
    EXPECT_FALSE(d.MouseMove(CPoint{-10, 400}));
    // The last pixel inside: 300 x 163 pixels counted from 0 end at 299,162.
    EXPECT_TRUE(d.MouseMove(CPoint{299, 162}));
    EXPECT_EQ(dialog.events, (std::vector<std::string>{"down 20,30 left", "move -10,400",
                                                       "up -10,400", "move 299,162"}));
    dialog.EnableWindow(false);
    EXPECT_FALSE(d.MouseDown(CPoint{20, 30}));
}

TEST_F(MouseAndSizeTest, AControlsPixelsLieInItsDialogsAndTheDialogAtTheScreensOrigin) {
    SizedDialog dialog;
    ASSERT_TRUE(dialog.Create(kSizedDialog));
    CWnd* button = dialog.GetDlgItem(kButton);
    CRect client;
    button->GetClientRect(&client);
    // 50 x 14 dialog units: 6/4 and 13/8 pixel each.
    EXPECT_EQ(client, CRect(0, 0, 75, 23));
    dialog.GetClientRect(&client);
    // Halves and more round up: 100 * 13 / 8 is 162.5 and gives 163, as the button's 14 * 13 / 8 =
    // 22.75 gave 23.
    EXPECT_EQ(client, CRect(0, 0, 300, 163));
    CPoint point{5, 6};
    button->ClientToScreen(&point);
    // The button starts at 80,8 dialog units, which is 120,13 in pixels; adding the point 5,6
    // gives 125,19.
    EXPECT_EQ(point, (CPoint{125, 19}));
    // The dialog sits at the screen's origin, so its client and screen coordinates are the same
    // and the point does not change.
    dialog.ScreenToClient(&point);
    EXPECT_EQ(point, (CPoint{125, 19}));
    button->ScreenToClient(&point);
    EXPECT_EQ(point, (CPoint{5, 6}));
}

TEST_F(MouseAndSizeTest, LeavingAComboBoxTellsTheDialog) {
    SizedDialog dialog;
    ASSERT_TRUE(dialog.Create(kSizedDialog));
    ui::DialogDriver d(dialog);
    d.focus(kCombo);
    dialog.events.clear();
    d.focus(kField);
    // Only the control being left reports: the field does so here, while the arrival at kModes
    // logs nothing.
    d.focus(kModes);
    EXPECT_EQ(dialog.events, (std::vector<std::string>{"combo left", "field left"}));
}

TEST_F(MouseAndSizeTest, AFieldThatTakesTheFocusBackSwallowsTheClick) {
    SizedDialog dialog;
    ASSERT_TRUE(dialog.Create(kSizedDialog));
    ui::DialogDriver d(dialog);
    d.focus(kField);
    dialog.events.clear();
    dialog.refuseField = true;
    // A press first moves the focus to the button, which makes the field report that it is being
    // left. Its handler takes the focus back, and the click never becomes a command.
    d.press(kButton);
    d.press(kCheck);
    EXPECT_EQ(d.checked(kCheck), 0);
    EXPECT_EQ(d.focusedId(), kField);
    dialog.refuseField = false;
    // This time the focus moves on, giving the third "field left" and then "checked". The next
    // press starts from the check box, so the field does not report a fourth time.
    d.press(kCheck);
    EXPECT_EQ(d.checked(kCheck), 1);
    d.press(kButton);
    EXPECT_EQ(dialog.events, (std::vector<std::string>{"field left", "field left", "field left",
                                                       "checked", "pressed"}));
}

TEST_F(MouseAndSizeTest, AListTakesTheEntriesOfItsTemplateInTheCurrentLanguage) {
    // Set before Create, which fills the list; each entry in the template gives the English text
    // first and the German one second.
    SetResourceLanguage(ui::kLcidGerman);
    SizedDialog dialog;
    ASSERT_TRUE(dialog.Create(kSizedDialog));
    ui::DialogDriver d(dialog);
    EXPECT_EQ(d.items(kModes), (std::vector<std::string>{"Erste", "Zweite"}));
    // Having entries does not select one: -1 means that no item is current.
    EXPECT_EQ(d.currentItem(kModes), -1);
}

}  // namespace
