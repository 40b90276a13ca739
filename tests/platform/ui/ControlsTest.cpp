/*
 * Drives the control classes on a real dialog under a headless host. The program's side goes
 * through the control objects, such as AddString or SetPos; the user's side goes through
 * ui::DialogDriver, which picks, types, presses and moves the focus. Comparing the two shows which
 * changes are reported to the dialog and which are not. The language and the test resources have
 * to be in place before Create builds the dialog. Tests that need to see notifications build a
 * second dialog with its own OnCommand, and the geometry test brings its own host.
 */
#include "platform/ui/Controls.h"

#include <string>

#include <gtest/gtest.h>

#include "platform/ui/CDataExchange.h"
#include "platform/ui/Language.h"
#include "platform/ui/headless/HeadlessHost.h"
#include "tests/platform/ui/TestDialogs.h"

namespace {

class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetResourceLanguage(ui::kLcidEnglish);
        test::installTestResources();
        // A fatal failure here makes gtest skip the test body, so the tests can use the dialog
        // without checking it.
        ASSERT_TRUE(dialog.Create(test::kValuesDialog));
    }
    template <class Control>
    Control* item(int32_t id) {
        // Null means either that there is no such control or that it is of another class, which
        // lets the first test check the class with a plain null comparison.
        return dynamic_cast<Control*>(dialog.GetDlgItem(id));
    }
    // Declared before the dialog so that it is destroyed after it.
    ui::HeadlessHost host;
    test::ValuesDialog dialog;
};

TEST_F(ControlsTest, GetDlgItemGivesTheClassOfTheControlsKind) {
    EXPECT_NE(item<CEdit>(test::kTextField), nullptr);
    EXPECT_NE(item<CButton>(test::kCheckBox), nullptr);
    EXPECT_NE(item<CListBox>(test::kSortedList), nullptr);
    EXPECT_NE(item<CComboBox>(test::kDropList), nullptr);
    EXPECT_NE(item<CProgressCtrl>(test::kProgressBar), nullptr);
    EXPECT_EQ(dialog.GetDlgItem(9999), nullptr);
    // The failed lookup leaves exactly one problem, which also shows that the five lookups before
    // it left none.
    EXPECT_EQ(host.takeProblems(), std::vector<std::string>{"dialog 9001 has no control 9999"});
    // A bound control object and GetDlgItem's object are handles on the same control.
    dialog.progress.SetPos(30);
    EXPECT_EQ(item<CProgressCtrl>(test::kProgressBar)->GetPos(), 30);
}

TEST_F(ControlsTest, PushButtonShowsAnIconResource) {
    auto* button = item<CButton>(test::kNestedButton);
    EXPECT_EQ(button->GetIcon(), 0);
    // SetIcon returns the icon it replaces: 0 at first, then 132.
    EXPECT_EQ(button->SetIcon(132), 0);
    EXPECT_EQ(button->SetIcon(133), 132);
    EXPECT_EQ(dialog.GetSafeHwnd()->child(test::kNestedButton)->iconId, 133);
    EXPECT_EQ(button->GetWindowText(), "Nested");  // the text stays
}

TEST_F(ControlsTest, SortedListKeepsOrderAndSelectionFollowsItsItem) {
    auto* list = item<CListBox>(test::kSortedList);
    list->AddString("delta");
    list->AddString("Bravo");
    // AddString returns where the sorted list put the item, here 1, between Bravo and delta. That
    // index is only good until the next insertion.
    list->SetCurSel(list->AddString("charlie"));
    EXPECT_EQ(list->GetCurSel(), 1);
    EXPECT_EQ(list->AddString("alpha"), 0);  // inserted before the selection
    EXPECT_EQ(list->GetText(list->GetCurSel()), "charlie");
    // Sorting ignores letter case; by byte value Bravo would come before alpha.
    EXPECT_EQ(ui::DialogDriver(dialog).items(test::kSortedList),
              (std::vector<std::string>{"alpha", "Bravo", "charlie", "delta"}));

    // The result is the number of items left, 3 of 4. The selection moves from 2 to 1 with its
    // item.
    EXPECT_EQ(list->DeleteString(0), 3);
    EXPECT_EQ(list->GetText(list->GetCurSel()), "charlie");
    list->DeleteString(list->GetCurSel());
    EXPECT_EQ(list->GetCurSel(), LB_ERR);
    // Two items remain, so index 7 does not exist and 5 lies beyond the place for appending. Both
    // calls are refused.
    EXPECT_EQ(list->DeleteString(7), LB_ERR);
    EXPECT_EQ(list->InsertString(5, "beyond the end"), LB_ERR);
}

TEST_F(ControlsTest, FindStringExactIgnoresCaseAndWrapsRound) {
    auto* combo = item<CComboBox>(test::kDropList);
    for (const char* text : {"Knife", "Pen", "\xC4tzen", "knife"}) {  // Ätzen
        combo->AddString(text);
    }
    // The search begins after the given index, so -1 starts at the top, and 0 skips Knife and
    // finds the other one at 3.
    EXPECT_EQ(combo->FindStringExact(-1, "KNIFE"), 0);
    EXPECT_EQ(combo->FindStringExact(0, "knife"), 3);
    EXPECT_EQ(combo->FindStringExact(3, "knife"), 0);      // wraps round
    // Ignoring case has to cover Latin-1 letters too: byte E4 matches byte C4.
    EXPECT_EQ(combo->FindStringExact(-1, "\xE4tzen"), 2);  // ätzen
    // The whole text must match; the beginning of Knife is not enough.
    EXPECT_EQ(combo->FindStringExact(-1, "Kni"), CB_ERR);
}

TEST_F(ControlsTest, SelectStringTakesTheFirstItemBeginningWithTheTextAndWrapsRound) {
    auto* combo = item<CComboBox>(test::kDropList);
    for (const char* text : {"Kiss cut", "Knife", "Pen", "\xC4tzen", "knife 2"}) {  // Ätzen
        combo->AddString(text);
    }
    EXPECT_EQ(combo->FindString(-1, "kn"), 1);
    // Starting after 1 passes over Knife itself and reaches knife 2 at index 4.
    EXPECT_EQ(combo->FindString(1, "KN"), 4);
    EXPECT_EQ(combo->FindString(4, "kn"), 1);  // wraps round
    EXPECT_EQ(combo->FindString(-1, "\xE4t"), 3);
    EXPECT_EQ(combo->FindString(-1, ""), 0) << "an empty text begins every item";
    EXPECT_EQ(combo->FindString(-1, "Knife 22"), CB_ERR) << "longer than the item";

    EXPECT_EQ(combo->SelectString(-1, "pe"), 2);
    EXPECT_EQ(combo->GetWindowText(), "Pen");
    // No item begins with the text: the selection stays.
    EXPECT_EQ(combo->SelectString(-1, "Laser"), CB_ERR);
    EXPECT_EQ(combo->GetCurSel(), 2);
}

TEST_F(ControlsTest, DdxCbStringSelectsByTheStartAndTakesTheSelectedText) {
    auto* combo = item<CComboBox>(test::kDropList);
    for (const char* text : {"Kiss cut", "Knife"}) {
        combo->AddString(text);
    }
    std::string value = "kni";
    // The flag gives the direction: false carries the variable into the control, true carries the
    // control back into the variable.
    CDataExchange load(&dialog, false);
    DDX_CBString(&load, test::kDropList, value);
    EXPECT_EQ(combo->GetCurSel(), 1);

    CDataExchange save(&dialog, true);
    DDX_CBString(&save, test::kDropList, value);
    // The start kni comes back as the full item text, so a load followed by a save can change the
    // variable.
    EXPECT_EQ(value, "Knife");
    combo->SetCurSel(-1);
    DDX_CBString(&save, test::kDropList, value);
    EXPECT_EQ(value, "") << "a drop list without a selection gives an empty text";
}

TEST_F(ControlsTest, ComboShowsTheSelectedItemAndTellsTheDialogWhenTheUserPicks) {
    struct Watching : test::ValuesDialog {
        bool OnCommand(int32_t id, NotifyCode code) override {
            if (id == test::kDropList && code == CBN_SELCHANGE) {
                // The text is read during the notification, so the combo must already show the new
                // item when the dialog is told.
                picked = GetDlgItemText(test::kDropList);
            }
            return CDialog::OnCommand(id, code);
        }
        std::string picked;
    } watching;
    // A second dialog from the same resource as the fixture's. item() looks in the fixture's
    // dialog, so the combo is fetched from this one directly.
    ASSERT_TRUE(watching.Create(test::kValuesDialog));
    auto* combo = dynamic_cast<CComboBox*>(watching.GetDlgItem(test::kDropList));
    combo->AddString("one");
    combo->AddString("two");
    combo->SetCurSel(0);
    EXPECT_EQ(combo->GetWindowText(), "one");
    EXPECT_TRUE(watching.picked.empty());  // the program's own choice is not reported

    ASSERT_TRUE(ui::DialogDriver(watching).select(test::kDropList, 1));
    EXPECT_EQ(watching.picked, "two");
    // The user cannot pick an index that is not there. SetCurSel with such an index also fails,
    // but it clears the selection, hence the empty text below.
    EXPECT_FALSE(ui::DialogDriver(watching).select(test::kDropList, 2));
    EXPECT_EQ(combo->SetCurSel(5), CB_ERR);
    EXPECT_EQ(combo->GetWindowText(), "");
}

TEST_F(ControlsTest, EditSelection) {
    auto* edit = item<CEdit>(test::kTextField);
    edit->SetWindowText("abcdef");
    struct Case {
        int32_t start, end, wantStart, wantEnd;
    };
    // The cases run in this order on one field and the order matters: {-1, 0} collapses to 6
    // because the case before it ended there. The text has six characters, so an end of -1 or 99
    // becomes 6.
    const Case cases[] = {
        {0, -1, 0, 6},  // all
        {2, 4, 2, 4},   //
        {4, 2, 2, 4},   // reversed
        {3, 99, 3, 6},  // past the end
        {-1, 0, 6, 6},  // none: the caret stays at the end of the last selection
        {0, 0, 0, 0},   // caret at the start
    };
    for (const Case& c : cases) {
        edit->SetSel(c.start, c.end);
        int32_t start = 0;
        int32_t end = 0;
        edit->GetSel(start, end);
        EXPECT_EQ(start, c.wantStart) << c.start << "," << c.end;
        EXPECT_EQ(end, c.wantEnd) << c.start << "," << c.end;
    }
    // Everything is selected first, so that the 0, 0 below can only come from setting the new
    // text.
    edit->SetSel(0, -1);
    edit->SetWindowText("new");  // new text: caret at the start
    EXPECT_EQ(ui::DialogDriver(dialog).selection(test::kTextField), std::make_pair(0, 0));
}

TEST_F(ControlsTest, EditTellsTheDialogOfEveryTextChangeAndOfFocus) {
    struct Watching : test::ValuesDialog {
        bool OnCommand(int32_t id, NotifyCode code) override {
            if (id == test::kTextField) {
                events.push_back(code);
            }
            return CDialog::OnCommand(id, code);
        }
        std::vector<int32_t> events;
    } watching;
    ASSERT_TRUE(watching.Create(test::kValuesDialog));
    // Loading set the text and the initial focus went to the field.
    EXPECT_EQ(watching.events, (std::vector<int32_t>{EN_CHANGE, EN_SETFOCUS}));
    watching.events.clear();

    ui::DialogDriver d(watching);
    d.setText(test::kTextField, "typed");
    // Leaving the field gives its EN_KILLFOCUS. What the integer field sends is filtered out by
    // id.
    d.focus(test::kIntegerField);
    d.focus(test::kTextField);
    EXPECT_EQ(watching.events, (std::vector<int32_t>{EN_CHANGE, EN_KILLFOCUS, EN_SETFOCUS}));
    EXPECT_EQ(d.selection(test::kTextField), std::make_pair(5, 5));  // clicking selects nothing
}

TEST_F(ControlsTest, ProgressBarStaysWithinItsRange) {
    CProgressCtrl& bar = dialog.progress;
    bar.SetRange(10, 20);
    // SetPos returns the position before the call. The 0 is the old one, below the new range; 25
    // is then held at 20, and -3 at 10.
    EXPECT_EQ(bar.SetPos(15), 0);
    EXPECT_EQ(bar.SetPos(25), 15);
    EXPECT_EQ(bar.GetPos(), 20);
    bar.SetPos(-3);
    EXPECT_EQ(bar.GetPos(), 10);
    EXPECT_EQ(ui::DialogDriver(dialog).range(test::kProgressBar), std::make_pair(10, 20));
}

TEST_F(ControlsTest, ThreeStateCheckBoxCyclesWhenClicked) {
    ui::WindowState* box = dialog.GetDlgItem(test::kCheckBox)->GetSafeHwnd();
    // The style is changed on the live window state, after creation, and has to take effect at the
    // next press. Starting from 0, three presses give 1, 2 and 0 again.
    box->style |= ui::Style::ThreeState;
    ui::DialogDriver d(dialog);
    dialog.CheckDlgButton(test::kCheckBox, 0);
    std::vector<int32_t> seen;
    for (int i = 0; i < 3; ++i) {
        d.press(test::kCheckBox);
        seen.push_back(d.checked(test::kCheckBox));
    }
    EXPECT_EQ(seen, (std::vector<int32_t>{1, 2, 0}));
}

// A headless host that notes which windows it was told moved.
class GeometryHost : public ui::HeadlessHost {
public:
    // Only the addresses are kept, for comparing; the windows belong to their dialog and may be
    // gone before the list is read.
    void windowChanged(ui::WindowState& window, ui::WindowChange what) override {
        if (what == ui::WindowChange::Geometry) {
            moved.push_back(&window);
        }
    }
    std::vector<ui::WindowState*> moved;
};

TEST(MoveWindowTest, AControlMovesInDialogUnitsAndTheHostIsTold) {
    GeometryHost host;
    SetResourceLanguage(ui::kLcidEnglish);
    test::installTestResources();
    test::ValuesDialog dialog;
    ASSERT_TRUE(dialog.Create(test::kValuesDialog));
    CWnd* ok = dialog.GetDlgItem(IDOK);
    ui::WindowState* state = ok->GetSafeHwnd();

    EXPECT_TRUE(ok->MoveWindow(10, 140, 60, 20));
    const ui::DialogRect moved = ok->GetWindowRect();
    EXPECT_EQ((std::vector<int32_t>{moved.x, moved.y, moved.cx, moved.cy}),
              (std::vector<int32_t>{10, 140, 60, 20}));
    EXPECT_EQ(host.moved, std::vector<ui::WindowState*>{state});

    // The same rectangle counts as success, but the host is not told.
    EXPECT_TRUE(ok->MoveWindow(moved)) << "unchanged";
    EXPECT_EQ(host.moved.size(), 1u) << "nothing to tell";

    // Beyond the model's range, and a negative size.
    EXPECT_TRUE(ok->MoveWindow(-40000, 40000, -5, 70000));
    const ui::DialogRect clamped = ok->GetWindowRect();
    EXPECT_EQ((std::vector<int32_t>{clamped.x, clamped.y, clamped.cx, clamped.cy}),
              (std::vector<int32_t>{-32768, 32767, 0, 32767}));

    dialog.DestroyWindow();
    // The control object is still used after its window is gone, and the call has to report
    // failure. The two notes are from the first move and the clamped one.
    EXPECT_FALSE(ok->MoveWindow(0, 0, 1, 1));
    EXPECT_EQ(host.moved.size(), 2u);
}

}  // namespace
