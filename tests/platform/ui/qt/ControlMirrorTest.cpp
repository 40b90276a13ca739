// What the dialog's code does to its controls shows on their real widgets.
#include "platform/ui/qt/ControlMirror.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include "platform/ui/Controls.h"
#include "platform/ui/qt/DialogWindow.h"
#include "tests/platform/ui/qt/KindsDialog.h"
#include "tests/platform/ui/qt/QtTestSupport.h"

namespace {

using namespace test;

// Opens a KindsDialog in a real window for each test, changes it through the dialog's own calls
// and compares the widgets. The tests read a widget straight after the call that should change it,
// with no turn of the event loop between, so an update put off until later would fail them. SetUp
// waits for the active window because the focus tests depend on it.
class ControlMirrorTest : public QtHostTest {
protected:
    void SetUp() override {
        installKindsResources();
        ASSERT_TRUE(dialog.Create(kKindsDialog));
        ASSERT_TRUE(QTest::qWaitForWindowActive(window()));
    }
    QWidget* window() const { return host->dialogWindowOf(dialog); }
    template <class Widget>
    Widget* widget(int32_t controlId) const {
        return ControlWidgetAs<Widget>(*host, dialog, controlId);
    }
    // The id must belong to a control of exactly the requested kind, since the result of the cast
    // is dereferenced at once.
    template <class Control>
    Control& control(int32_t controlId) {
        return *dynamic_cast<Control*>(dialog.GetDlgItem(controlId));
    }

    KindsDialog dialog;
};

TEST_F(ControlMirrorTest, TextsChecksAndStatesFollowTheProgram) {
    // The byte E9 is é in Latin-1, and the expected title spells the same letters in UTF-8, so the
    // text has to be converted on its way to the widget. The hex escape ends at the t, which is no
    // hex digit.
    dialog.SetWindowText("Caption \xE9t\xE9");  // Latin-1
    dialog.SetDlgItemText(kLabel, "&First && last");
    dialog.SetDlgItemText(IDOK, "&Go");
    dialog.SetDlgItemText(kGroupBox, "Options");
    dialog.SetDlgItemText(kLineEdit, "abc");
    dialog.CheckDlgButton(kManualCheck, 1);
    dialog.CheckDlgButton(kFirstRadio + 1, 1);
    dialog.GetDlgItem(kLineEdit)->EnableWindow(false);
    dialog.GetDlgItem(kIcon)->ShowWindow(SW_HIDE);

    EXPECT_EQ(window()->windowTitle(), QString::fromUtf8("Caption été"));
    // A label shows plain text, so the single mark is dropped and the doubled one becomes one "&".
    // The push button keeps "&Go" because Qt itself reads the mark there as the shortcut key.
    EXPECT_EQ(widget<QLabel>(kLabel)->text(), "First & last");
    EXPECT_EQ(widget<QPushButton>(IDOK)->text(), "&Go");
    EXPECT_EQ(widget<QGroupBox>(kGroupBox)->title(), "Options");
    EXPECT_EQ(widget<QLineEdit>(kLineEdit)->text(), "abc");
    // Setting a text in a QLineEdit leaves its caret at the end, here 3, so 0 shows that the
    // model's caret was carried over too.
    EXPECT_EQ(widget<QLineEdit>(kLineEdit)->cursorPosition(), 0);  // as the model has it
    EXPECT_TRUE(widget<QCheckBox>(kManualCheck)->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(kFirstRadio + 1)->isChecked());
    EXPECT_FALSE(widget<QRadioButton>(kFirstRadio)->isChecked());
    EXPECT_FALSE(widget<QLineEdit>(kLineEdit)->isEnabled());
    EXPECT_FALSE(widget<QLabel>(kIcon)->isVisible());
    // A Qt widget counts as visible only if its window is shown as well. This check makes sure
    // that the hidden icon above is not just the effect of a hidden window.
    EXPECT_TRUE(widget<QLabel>(kLabel)->isVisible());

    // The default button is moved, not added: the new one gains the mark and the old one must lose
    // it.
    dialog.SetDefID(IDCANCEL);
    EXPECT_TRUE(widget<QPushButton>(IDCANCEL)->isDefault());
    EXPECT_FALSE(widget<QPushButton>(IDOK)->isDefault());

    // A control the program moves moves on screen, in the dialog font's units.
    ASSERT_TRUE(dialog.GetDlgItem(IDOK)->MoveWindow(10, 140, 60, 20));
    const ui::DialogRect moved = dialog.GetDlgItem(IDOK)->GetWindowRect();
    const ui::DialogUnits& units = host->dialogWindowOf(dialog)->units();
    // GetWindowRect answers in dialog units and the widget's geometry is in pixels, so the two can
    // be compared only after conversion. The lines below check that conversion against the width
    // of 60 and the left edge of 10 given to MoveWindow.
    EXPECT_EQ(widget<QPushButton>(IDOK)->geometry(), units.toPixels(moved));
    EXPECT_EQ(units.toPixels(moved).width(), units.toPixelsX(60));
    EXPECT_EQ(units.toPixels(moved).left(), units.toPixelsX(10));
}

TEST_F(ControlMirrorTest, ListsAndTheProgressBarFollowTheProgram) {
    auto& list = control<CListBox>(kSortedList);
    for (const char* fruit : {"pear", "Apple", "fig"}) {
        list.AddString(fruit);
    }
    // Index 2 refers to the sorted order "Apple", "fig", "pear", so this selects "pear", the item
    // that was added first.
    list.SetCurSel(2);
    QListWidget* shownList = widget<QListWidget>(kSortedList);
    ASSERT_EQ(shownList->count(), 3);
    EXPECT_EQ(shownList->item(0)->text(), "Apple");
    EXPECT_EQ(shownList->item(2)->text(), "pear");
    EXPECT_EQ(shownList->currentRow(), 2);
    // Removing row 0 moves the later rows up by one. The selection has to move from 2 to 1 with
    // its item.
    list.DeleteString(0);
    EXPECT_EQ(shownList->count(), 2);
    EXPECT_EQ(shownList->currentRow(), 1);  // still on "pear"

    auto& dropList = control<CComboBox>(kDropList);
    dropList.AddString("Knife");
    dropList.AddString("Pen");
    dropList.SetCurSel(1);
    EXPECT_EQ(widget<QComboBox>(kDropList)->currentText(), "Pen");
    dropList.ResetContent();
    EXPECT_EQ(widget<QComboBox>(kDropList)->count(), 0);

    // The combo's list is empty here; the text goes into its edit part and needs no matching item.
    dialog.SetDlgItemText(kEditCombo, "typed");
    EXPECT_EQ(widget<QComboBox>(kEditCombo)->currentText(), "typed");

    auto& bar = control<CProgressCtrl>(kProgressBar);
    // The range is set before the position so that 150 lies inside it when it arrives.
    bar.SetRange(0, 200);
    bar.SetPos(150);
    QProgressBar* shownBar = widget<QProgressBar>(kProgressBar);
    EXPECT_EQ(shownBar->maximum(), 200);
    EXPECT_EQ(shownBar->value(), 150);
}

// Items added at the end are appended to the shown ones, which stay as they are (a mark put on
// a shown item survives); an item sorted in between refills the list, selection and all.
TEST_F(ControlMirrorTest, ItemsAddedAtTheEndAreAppendedToTheShownOnes) {
    auto& list = control<CListBox>(kSortedList);
    QListWidget* shownList = widget<QListWidget>(kSortedList);
    list.AddString("apple");
    list.SetCurSel(0);
    // The mark exists only on the widget's item and the model knows nothing of it. A refill would
    // make new items without it, and reading the mark would then give 0 instead of 7.
    shownList->item(0)->setData(Qt::UserRole, 7);
    // Both sort after "apple", and "pear" after "fig", so each one lands at the end of the list as
    // it stands at that moment.
    list.AddString("fig");
    list.AddString("pear");
    ASSERT_EQ(shownList->count(), 3);
    EXPECT_EQ(shownList->item(0)->data(Qt::UserRole).toInt(), 7) << "refilled";
    EXPECT_EQ(shownList->item(2)->text(), "pear");
    EXPECT_EQ(shownList->currentRow(), 0);

    // The order becomes "apple", "banana", "fig", "pear". The mark is not checked again after
    // this, since a refill may drop it.
    list.AddString("banana");  // sorts in between
    ASSERT_EQ(shownList->count(), 4);
    EXPECT_EQ(shownList->item(1)->text(), "banana");
    EXPECT_EQ(shownList->item(3)->text(), "pear");
    // Compared with the model's own index and not with a fixed number: what matters is that both
    // sides agree after the refill.
    EXPECT_EQ(shownList->currentRow(), list.GetCurSel());

    auto& dropList = control<CComboBox>(kDropList);
    QComboBox* shownCombo = widget<QComboBox>(kDropList);
    dropList.AddString("Knife");
    dropList.SetCurSel(0);
    // The combo box gets the same kind of mark. Its items keep the order in which they were added,
    // so "Pen" goes behind "Knife".
    shownCombo->setItemData(0, 7);
    dropList.AddString("Pen");
    ASSERT_EQ(shownCombo->count(), 2);
    EXPECT_EQ(shownCombo->itemData(0).toInt(), 7) << "refilled";
    EXPECT_EQ(shownCombo->currentIndex(), 0);
    EXPECT_EQ(shownCombo->itemText(1), "Pen");
    // Deletes the selected item. Whatever selection the model has afterwards, the widget must show
    // the same one.
    dropList.DeleteString(0);
    ASSERT_EQ(shownCombo->count(), 1);
    EXPECT_EQ(shownCombo->itemText(0), "Pen");
    EXPECT_EQ(shownCombo->currentIndex(), dropList.GetCurSel());
}

TEST_F(ControlMirrorTest, FocusSelectionAndReadOnlyFollowTheProgram) {
    dialog.SetDlgItemText(kLineEdit, "abcdef");
    dialog.GotoDlgCtrl(dialog.GetDlgItem(kLineEdit));
    QLineEdit* line = widget<QLineEdit>(kLineEdit);
    EXPECT_EQ(QApplication::focusWidget(), line);
    // No SetSel call came before this: moving to an edit with GotoDlgCtrl selects its whole text.
    EXPECT_EQ(line->selectedText(), "abcdef");

    // The end is exclusive, so 1 to 3 covers the two characters "bc". A start of -1 in the next
    // call removes the selection.
    control<CEdit>(kLineEdit).SetSel(1, 3);
    EXPECT_EQ(line->selectedText(), "bc");
    control<CEdit>(kLineEdit).SetSel(-1, 0);
    EXPECT_FALSE(line->hasSelectedText());

    // The model's "\r\n" shows as one line break; positions count it as two bytes there.
    dialog.SetDlgItemText(kTextEdit, "one\r\ntwo");
    QPlainTextEdit* text = widget<QPlainTextEdit>(kTextEdit);
    EXPECT_EQ(text->toPlainText(), "one\ntwo");
    // Position 5 is the "t" of "two" in the model, after three letters and the two bytes of the
    // line break, and -1 reaches to the end. In the widget the same place is position 4, so
    // passing the number on unchanged would lose the "t".
    control<CEdit>(kTextEdit).SetSel(5, -1);
    EXPECT_EQ(text->textCursor().selectedText(), "two");

    control<CEdit>(kLineEdit).SetReadOnly(true);
    EXPECT_TRUE(line->isReadOnly());
    control<CEdit>(kLineEdit).SetReadOnly(false);
    EXPECT_FALSE(line->isReadOnly());
}

// A dialog that shows its values again (a check box enabled more fields) selects the whole text
// of each length field; only the field with the focus may show it, as a dialog's edit does.
TEST_F(ControlMirrorTest, AnEditShowsItsSelectionOnlyWhileItHasTheFocus) {
    QLineEdit* line = widget<QLineEdit>(kLineEdit);
    // Puts the focus on another control first, so that the selection below is made while the edit
    // does not have it.
    dialog.GotoDlgCtrl(dialog.GetDlgItem(kManualCheck));
    dialog.SetDlgItemText(kLineEdit, "12.500 mm");
    control<CEdit>(kLineEdit).SetSel(0, -1);
    EXPECT_FALSE(line->hasSelectedText());
    // The text has nine characters, so the caret goes to the end of the model's selection even
    // though the selection itself is not shown.
    EXPECT_EQ(line->cursorPosition(), 9);

    dialog.GotoDlgCtrl(dialog.GetDlgItem(kLineEdit));
    EXPECT_EQ(QApplication::focusWidget(), line);
    EXPECT_EQ(line->selectedText(), "12.500 mm");
    dialog.GetDlgItem(kManualCheck)->SetFocus();
    // Losing the focus must clear the shown selection at once, without a change to the text or a
    // SetSel call to trigger it.
    EXPECT_FALSE(line->hasSelectedText());
    // The model keeps its selection; it shows again with the focus.
    dialog.GetDlgItem(kLineEdit)->SetFocus();
    // No SetSel call ran since the focus left, so the selection shown here has to come from what
    // the model kept.
    EXPECT_EQ(line->selectedText(), "12.500 mm");
}

}  // namespace
