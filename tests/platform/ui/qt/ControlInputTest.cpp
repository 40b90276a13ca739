// What the user does to the real widgets reaches the dialog's code as the same actions and
// notifications the headless drivers produce.
#include "platform/ui/qt/ControlInput.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include "platform/ui/Controls.h"
#include "platform/ui/qt/DialogWindow.h"
#include "tests/platform/ui/qt/KindsDialog.h"
#include "tests/platform/ui/qt/QtTestSupport.h"

namespace {

using namespace test;

// Opens a KindsDialog in a real window for each test, sends mouse and key events to its widgets
// and then asks the dialog's model what arrived. SetUp installs the resources before creating the
// dialog and waits until the window is active, because keyboard focus depends on an active window.
class ControlInputTest : public QtHostTest {
protected:
    void SetUp() override {
        installKindsResources();
        ASSERT_TRUE(dialog.Create(kKindsDialog));
        ASSERT_TRUE(QTest::qWaitForWindowActive(host->dialogWindowOf(dialog)));
    }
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
    // A click near the left end, where the box and its text are.
    void click(int32_t controlId) {
        QWidget* target = ControlWidget(*host, dialog, controlId);
        QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(8, target->height() / 2));
    }

    KindsDialog dialog;
};

TEST_F(ControlInputTest, ButtonClicksChangeChecksAsTheModelSays) {
    click(kAutoCheck);
    EXPECT_EQ(dialog.IsDlgButtonChecked(kAutoCheck), 1);
    EXPECT_TRUE(widget<QCheckBox>(kAutoCheck)->isChecked());

    // Not an automatic box: the click is reported, the check stays the program's.
    click(kManualCheck);
    EXPECT_TRUE(dialog.saw(kManualCheck, BN_CLICKED));
    EXPECT_EQ(dialog.IsDlgButtonChecked(kManualCheck), 0);
    // A QCheckBox flips itself when clicked, so an unchecked box here means that the widget was
    // set back to the model's state.
    EXPECT_FALSE(widget<QCheckBox>(kManualCheck)->isChecked());

    // The first button is checked by the program, so the click on the third has something to
    // clear. Model and widget must both show the change.
    dialog.CheckDlgButton(kFirstRadio, 1);
    click(kFirstRadio + 2);
    EXPECT_EQ(dialog.IsDlgButtonChecked(kFirstRadio), 0);
    EXPECT_EQ(dialog.IsDlgButtonChecked(kFirstRadio + 2), 1);
    EXPECT_FALSE(widget<QRadioButton>(kFirstRadio)->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(kFirstRadio + 2)->isChecked());
}

TEST_F(ControlInputTest, TypingReachesTheModelWithTheCaretWhereTheUserPutIt) {
    dialog.SetDlgItemText(kLineEdit, "abcd");
    QLineEdit* line = widget<QLineEdit>(kLineEdit);
    line->setFocus();
    // With the caret at 2 in "abcd" the typed X gives "abXcd" and the caret moves to 3. Writing
    // the whole text back with setText would send the widget's caret to the end, at 5, which the
    // last position check would catch.
    line->setCursorPosition(2);
    QTest::keyClicks(line, "X");
    EXPECT_EQ(dialog.GetDlgItemText(kLineEdit), "abXcd");
    EXPECT_TRUE(dialog.saw(kLineEdit, EN_CHANGE));
    int32_t start = 0;
    int32_t end = 0;
    control<CEdit>(kLineEdit).GetSel(start, end);
    EXPECT_EQ(std::pair(start, end), std::pair(3, 3));
    EXPECT_EQ(line->cursorPosition(), 3);

    // A multi-line edit keeps the model's "\r\n" line breaks.
    dialog.SetDlgItemText(kTextEdit, "one\r\ntwo");
    QPlainTextEdit* text = widget<QPlainTextEdit>(kTextEdit);
    text->setFocus();
    text->moveCursor(QTextCursor::End);
    QTest::keyClicks(text, "!");
    EXPECT_EQ(dialog.GetDlgItemText(kTextEdit), "one\r\ntwo!");
    control<CEdit>(kTextEdit).GetSel(start, end);
    // The model counts "\r\n" as two: 3 + 2 + 3 + 1 = 9. The widget counts the same break as one
    // position, so its caret stands at 8.
    EXPECT_EQ(std::pair(start, end), std::pair(9, 9));
    EXPECT_EQ(text->textCursor().position(), 8);
}

TEST_F(ControlInputTest, TheProgramMayRewriteWhatIsTyped) {
    // A program that shows every entry in capitals, from its change notification.
    struct UpperCaseDialog : KindsDialog {
        UpperCaseDialog() {
            MapNotify(kLineEdit, EN_CHANGE, [this] {
                std::string text = GetDlgItemText(kLineEdit);
                for (char& c : text) {
                    // The cast to unsigned char is needed because toupper is undefined for
                    // negative values, which a plain char can hold for characters beyond ASCII.
                    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
                }
                // Writes only when the capitals differ from what is there, so a change
                // notification caused by the rewrite itself would find nothing left to do and the
                // handler could not go round endlessly.
                if (text != GetDlgItemText(kLineEdit)) {
                    SetDlgItemText(kLineEdit, text);
                }
            });
        }
    } upper;
    ASSERT_TRUE(upper.Create(kKindsDialog));
    QLineEdit* line = ControlWidgetAs<QLineEdit>(*host, upper, kLineEdit);
    QTest::keyClicks(line, "ab");
    // The order of the letters also checks the caret. After "a" has become "A" the caret must
    // still be behind it; had it gone to the front, the next key would give "bA" and in the end
    // "BA".
    EXPECT_EQ(line->text(), "AB");
    EXPECT_EQ(upper.GetDlgItemText(kLineEdit), "AB");
}

TEST_F(ControlInputTest, PickingItemsReachesTheModel) {
    auto& list = control<CListBox>(kSortedList);
    for (const char* item : {"one", "two", "three"}) {
        list.AddString(item);
    }
    QListWidget* shownList = widget<QListWidget>(kSortedList);
    // The list sorts its items as "one", "three", "two", so row 1 is "three" although it was added
    // last. The rectangle is in viewport coordinates, which is why the clicks go to the viewport
    // and not to the list widget.
    QRect second = shownList->visualItemRect(shownList->item(1));
    QTest::mouseClick(shownList->viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_EQ(list.GetCurSel(), 1);
    EXPECT_EQ(list.GetText(1), "three");
    EXPECT_TRUE(dialog.saw(kSortedList, LBN_SELCHANGE));
    QTest::mouseDClick(shownList->viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_TRUE(dialog.saw(kSortedList, LBN_DBLCLK));

    auto& dropList = control<CComboBox>(kDropList);
    dropList.AddString("Knife");
    dropList.AddString("Pen");
    dropList.SetCurSel(0);
    QTest::keyClick(widget<QComboBox>(kDropList), Qt::Key_Down);
    EXPECT_EQ(dropList.GetCurSel(), 1);
    EXPECT_EQ(dialog.GetDlgItemText(kDropList), "Pen");
    EXPECT_TRUE(dialog.saw(kDropList, CBN_SELCHANGE));

    QComboBox* editCombo = widget<QComboBox>(kEditCombo);
    // The keys go to the line edit inside the combo box, and the model reports them as an edit
    // change, not as a picked item.
    QTest::keyClicks(editCombo->lineEdit(), "12");
    EXPECT_EQ(dialog.GetDlgItemText(kEditCombo), "12");
    EXPECT_TRUE(dialog.saw(kEditCombo, CBN_EDITCHANGE));
}

TEST_F(ControlInputTest, FocusFollowsTheUser) {
    dialog.SetDlgItemText(kTextEdit, "log text");
    dialog.GotoDlgCtrl(dialog.GetDlgItem(kLineEdit));
    // Moving the focus by program may leave notifications behind. Clearing them here means that
    // the ones checked below come from the Tab key.
    dialog.notifications.clear();

    // Tab into an edit selects its text, as the model's own focus moves do.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(dialog.GetSafeHwnd()->focus->id, kTextEdit);
    EXPECT_TRUE(dialog.saw(kLineEdit, EN_KILLFOCUS));
    EXPECT_TRUE(dialog.saw(kTextEdit, EN_SETFOCUS));
    int32_t start = 0;
    int32_t end = 0;
    control<CEdit>(kTextEdit).GetSel(start, end);
    // "log text" has eight characters, so 0 to 8 is the whole text.
    EXPECT_EQ(std::pair(start, end), std::pair(0, 8));

    QTest::mouseClick(widget<QCheckBox>(kAutoCheck), Qt::LeftButton);
    EXPECT_EQ(dialog.GetSafeHwnd()->focus->id, kAutoCheck);
}

TEST_F(ControlInputTest, EnterInAMultiLineEditPressesTheDefaultButton) {
    QPlainTextEdit* text = widget<QPlainTextEdit>(kTextEdit);
    text->setFocus();
    QTest::keyClick(text, Qt::Key_Return);
    // The edit widget would take Return as a line break by itself, so the key has to be caught
    // before the widget handles it. The dialog was opened with Create and not with DoModal, so its
    // end and result are read from it directly.
    EXPECT_TRUE(dialog.IsEnded());
    EXPECT_EQ(dialog.GetResult(), IDOK);
    EXPECT_EQ(dialog.GetDlgItemText(kTextEdit), "");  // no line break went in
}

}  // namespace
