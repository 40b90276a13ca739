/*
 * Runs message boxes, dialogs, the message pump and timers without a display, with a HeadlessHost
 * in the user's place. A test queues answers first and then makes the program's call; the host
 * hands the answers out in order, falls back on a stopping answer where none fits, and logs what
 * happened in messageBoxes(), dialogs() and problems(). Each test gets a fresh host with empty
 * queues and logs. The application title and the main window are global instead, so a test that
 * changes one puts it back.
 */
#include "platform/ui/headless/HeadlessHost.h"

#include <gtest/gtest.h>

#include "platform/ui/AppGlobals.h"
#include "platform/ui/Language.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiHost.h"
#include "tests/platform/ui/TestDialogs.h"

namespace {

using test::ValuesDialog;

class HeadlessHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetResourceLanguage(ui::kLcidEnglish);
        test::installTestResources();
    }
    // Constructing the host is enough for AfxMessageBox and DoModal to reach it; no test has to
    // install it.
    ui::HeadlessHost host;
};

TEST_F(HeadlessHostTest, MessageBoxesAreAnsweredInOrderAndLogged) {
    host.answerNextMessageBox(IDYES);
    // An answer may also be a function that sees the box and picks the button. A result of
    // IDCANCEL here would mean the queue had run out of step with the boxes.
    host.answerNextMessageBox(
        [](const ui::MessageBoxRecord& box) { return box.text == "second" ? IDRETRY : IDCANCEL; });

    EXPECT_EQ(AfxMessageBox("first", MB_YESNO | MB_ICONQUESTION), IDYES);
    EXPECT_EQ(AfxMessageBox("second", MB_RETRYCANCEL), IDRETRY);
    // The number is a string resource id; the box logs the text it stands for, "One".
    EXPECT_EQ(AfxMessageBox(1), IDOK);  // unanswered plain box: OK

    const auto& boxes = host.messageBoxes();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].text, "first");
    EXPECT_EQ(boxes[0].caption, "Velto");
    EXPECT_EQ(boxes[0].type, MB_YESNO | MB_ICONQUESTION);
    EXPECT_TRUE(boxes[0].answered);
    EXPECT_EQ(boxes[2].text, "One");
    EXPECT_FALSE(boxes[2].answered);
    EXPECT_LT(boxes[0].sequence, boxes[1].sequence);
    EXPECT_EQ(host.pendingMessageBoxAnswers(), 0u);
    EXPECT_TRUE(host.problems().empty());
}

// With nothing queued the host takes Cancel where the box has it, else Abort or No, and OK only
// when there is no other button. The default button has no say: MB_DEFBUTTON1 makes Yes the
// default, yet the result is IDNO.
TEST_F(HeadlessHostTest, UnansweredMessageBoxGetsTheAnswerThatStops) {
    struct Case {
        uint32_t type;
        int32_t result;
    };
    const Case cases[] = {
        {MB_OK, IDOK},
        {MB_OKCANCEL, IDCANCEL},
        {MB_ABORTRETRYIGNORE, IDABORT},
        {MB_YESNOCANCEL, IDCANCEL},
        {MB_YESNO | MB_DEFBUTTON1, IDNO},
        {MB_RETRYCANCEL, IDCANCEL},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AfxMessageBox("question", c.type), c.result) << c.type;
    }
}

TEST_F(HeadlessHostTest, CaptionIsTheApplicationTitle) {
    ui::SetApplicationTitle("Dravon");
    AfxMessageBox("text");
    // Set back before the check, so that a failure cannot leave the wrong title behind; the logged
    // box keeps the caption it was shown with.
    ui::SetApplicationTitle("Velto");
    EXPECT_EQ(host.messageBoxes().at(0).caption, "Dravon");
}

// A program without a display writes its boxes to standard error too, in UTF-8.
TEST_F(HeadlessHostTest, AProgramsBoxesAlsoGoToStandardError) {
    ::testing::internal::CaptureStderr();
    // Shown before the echo is switched on: it is logged but not printed, hence three boxes in the
    // log and two lines on standard error.
    AfxMessageBox("unseen");
    host.SetEchoMessageBoxes(true);
    ui::SetApplicationTitle("Dravon");
    AfxMessageBox("No connection to plotter");
    // Program text is Latin-1, so the single byte E4 has to come out as the UTF-8 pair C3 A4.
    AfxMessageBox("Vom Benutzer abgebrochen: \xE4");
    ui::SetApplicationTitle("Velto");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "Dravon: No connection to plotter\nDravon: Vom Benutzer abgebrochen: \xC3\xA4\n");
    EXPECT_EQ(host.messageBoxes().size(), 3u);
}

TEST_F(HeadlessHostTest, ShiftIsWhatTheTestSays) {
    EXPECT_FALSE(ui::IsShiftDown());
    host.SetShiftDown(true);
    EXPECT_TRUE(ui::IsShiftDown());
    // Nobody answers a headless program's windows.
    EXPECT_FALSE(ui::IsInteractive());
}

TEST_F(HeadlessHostTest, AnswerWithAButtonTheBoxLacksIsReported) {
    // The queued answer is returned even though an MB_OK box has no Yes button; the mismatch shows
    // only in problems().
    host.answerNextMessageBox(IDYES);
    EXPECT_EQ(AfxMessageBox("plain", MB_OK), IDYES);
    ASSERT_EQ(host.problems().size(), 1u);
}

TEST_F(HeadlessHostTest, UnansweredModalDialogIsCancelledNotAwaited) {
    ValuesDialog dialog;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    ASSERT_EQ(host.dialogs().size(), 1u);
    EXPECT_EQ(host.dialogs()[0].templateId, test::kValuesDialog);
    EXPECT_EQ(host.dialogs()[0].caption, "Values");
    EXPECT_FALSE(host.dialogs()[0].answered);
    EXPECT_EQ(host.dialogs()[0].result, IDCANCEL);
    // DoModal has destroyed the window by now, while the dialog object lives on.
    EXPECT_EQ(dialog.GetSafeHwnd(), nullptr);
}

TEST_F(HeadlessHostTest, DialogThatRefusesToCancelIsStillClosed) {
    struct Stubborn : ValuesDialog {
        // Does not call the base class, so cancelling leaves the dialog open.
        void OnCancel() override { ++cancels; }
        int cancels = 0;
    } dialog;
    host.answerNextDialog(test::kValuesDialog, [](ui::DialogDriver& d) { d.pressEscape(); });

    // The answer ends with the dialog still open, so the host cancels it once more. When that is
    // refused too, it closes the dialog itself with IDCANCEL, logs a problem and records the
    // dialog as unanswered.
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.cancels, 2);  // the answer's Esc, then the host's
    ASSERT_EQ(host.problems().size(), 1u);
    EXPECT_FALSE(host.dialogs()[0].answered);
}

TEST_F(HeadlessHostTest, AnswerForAnotherDialogStaysQueued) {
    // This answer is tied to template 4242, so the dialog that opens below is cancelled without
    // using it, and the logged problem names the id the answer was waiting for.
    host.answerNextDialog(4242, [](ui::DialogDriver& d) { d.press(IDOK); });
    ValuesDialog dialog;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(host.pendingDialogAnswers(), 1u);
    ASSERT_EQ(host.problems().size(), 1u);
    EXPECT_NE(host.problems()[0].find("4242"), std::string::npos);
}

TEST_F(HeadlessHostTest, MissingTemplateOrHostFailsTheDialog) {
    // No template 777 is installed, so DoModal fails before a dialog is recorded.
    CDialog missing(777);
    EXPECT_EQ(missing.DoModal(), -1);
    EXPECT_TRUE(host.dialogs().empty());

    // SetCurrentHost returns the host it replaces, which is put back at the end. With no host a
    // message box returns 0, which is no button's id.
    ui::UiHost* previous = ui::SetCurrentHost(nullptr);
    ValuesDialog dialog;
    EXPECT_EQ(dialog.DoModal(), -1);
    EXPECT_FALSE(dialog.Create(test::kValuesDialog));
    EXPECT_EQ(AfxMessageBox("nobody sees this"), 0);
    ui::SetCurrentHost(previous);
}

TEST_F(HeadlessHostTest, EnterPressesTheFocusedPushButtonElseTheDefault) {
    ValuesDialog dialog;
    // Template id 0 accepts whichever dialog opens next.
    host.answerNextDialog(0, [](ui::DialogDriver& d) {
        EXPECT_EQ(d.focusedId(), test::kTextField);  // first control that takes the focus
        EXPECT_EQ(d.defaultButton(), IDOK);
        d.focus(IDCANCEL);
        d.pressEnter();
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);

    host.answerNextDialog(0, [](ui::DialogDriver& d) {
        // The number field is no push button, so Enter goes to the default button, IDOK; above,
        // the focused Cancel button took it instead.
        d.focus(test::kNumberField);
        d.pressEnter();
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
}

TEST_F(HeadlessHostTest, DisabledAndHiddenControlsCannotBeUsed) {
    ValuesDialog dialog;
    dialog.Create(test::kValuesDialog);
    ui::DialogDriver d(dialog);
    // The driver reports a refusal by returning false, as here for what a user could not do
    // either: click a disabled button, or type into a hidden field or a label.
    EXPECT_FALSE(d.press(test::kDisabledButton));
    dialog.GetDlgItem(test::kTextField)->ShowWindow(SW_HIDE);
    EXPECT_FALSE(d.setText(test::kTextField, "x"));
    EXPECT_FALSE(d.setText(test::kLabel, "a label is not typed into"));

    dialog.GetDlgItem(IDOK)->EnableWindow(false);
    EXPECT_FALSE(d.pressEnter());  // the default button is disabled
    EXPECT_TRUE(d.isOpen());
}

TEST_F(HeadlessHostTest, ACallOnAControlIdTheDialogLacksIsAProblem) {
    constexpr int32_t kMissing = 9999;
    struct WrongIds : ValuesDialog {
        WrongIds() {
            // Id 9998 is used by nothing else, which tells this problem apart from those of the
            // calls below. It is reported ahead of them, without the handler being called.
            MapCommand(kMissing - 1, [] {});
        }  // a handler that could never run
    } dialog;
    ASSERT_TRUE(dialog.Create(test::kValuesDialog));
    // By the dialog's code: every call that takes a control id.
    EXPECT_EQ(dialog.GetDlgItem(kMissing), nullptr);
    dialog.SetDlgItemText(kMissing, "x");
    EXPECT_EQ(dialog.GetDlgItemText(kMissing), "");
    dialog.CheckDlgButton(kMissing, 1);
    EXPECT_EQ(dialog.IsDlgButtonChecked(kMissing), 0);
    dialog.SetDefID(kMissing);
    // By a test's hands.
    ui::DialogDriver d(dialog);
    EXPECT_FALSE(d.press(kMissing));
    EXPECT_FALSE(d.setText(kMissing, "x"));
    EXPECT_EQ(d.text(kMissing), "");
    // Asking whether a control exists is no fault, nor are the ids Enter and Esc send.
    EXPECT_FALSE(d.exists(kMissing));
    // Hands over the list and empties it, so the checks further down start from no problems.
    std::vector<std::string> problems = host.takeProblems();
    std::vector<std::string> expected = {"dialog 9001 has no control 9998"};
    // Nine entries: six calls on the dialog itself and three through the driver. The exists() call
    // adds none.
    expected.insert(expected.end(), 9, "dialog 9001 has no control 9999");
    EXPECT_EQ(problems, expected);
    EXPECT_TRUE(host.problems().empty());

    // A window that is gone has no controls to ask for.
    dialog.DestroyWindow();
    EXPECT_EQ(dialog.GetDlgItem(kMissing), nullptr);
    EXPECT_TRUE(host.problems().empty());

    // A top-level window is named by its caption.
    CWnd window;
    ASSERT_TRUE(window.CreateTopLevel("Main"));
    EXPECT_EQ(window.GetDlgItem(1), nullptr);
    EXPECT_EQ(host.takeProblems(), std::vector<std::string>{"window \"Main\" has no control 1"});
}

TEST_F(HeadlessHostTest, NestedModalDialogsAreAnsweredInOrderAndDisableTheirOwner) {
    ValuesDialog dialog;
    // Answers the outer dialog. Pressing the nested button returns only after the nested dialog
    // has closed, using up the second answer on the way; then OK is pressed.
    host.answerNextDialog(test::kValuesDialog, [](ui::DialogDriver& d) {
        d.press(test::kNestedButton);
        d.press(IDOK);
    });
    host.answerNextDialog(test::kValuesDialog, [&](ui::DialogDriver& nested) {
        // The outer dialog is the owner of the nested one: disabled while it runs.
        EXPECT_FALSE(dialog.IsWindowEnabled());
        EXPECT_FALSE(ui::DialogDriver(dialog).press(IDOK));
        nested.press(IDCANCEL);
    });

    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.nestedResult, IDCANCEL);
    ASSERT_EQ(host.dialogs().size(), 2u);
    // Records stand in the order of opening, not of closing: the outer dialog comes first although
    // it ends last.
    EXPECT_EQ(host.dialogs()[0].result, IDOK);
    EXPECT_EQ(host.dialogs()[1].result, IDCANCEL);
    EXPECT_TRUE(host.problems().empty());
}

TEST_F(HeadlessHostTest, ModalDialogDisablesTheMainWindowWhileItRuns) {
    CWnd mainWindow;
    mainWindow.CreateTopLevel("Main");
    ui::SetMainWindow(&mainWindow);
    // Starts as true, so that an answer that was not run fails the check below.
    bool enabledWhileOpen = true;
    host.answerNextDialog(0, [&](ui::DialogDriver& d) {
        enabledWhileOpen = mainWindow.IsWindowEnabled();
        d.press(IDOK);
    });

    ValuesDialog dialog;
    dialog.DoModal();
    // The window is a local variable, so the global pointer to it is cleared before it goes out of
    // scope.
    ui::SetMainWindow(nullptr);
    EXPECT_FALSE(enabledWhileOpen);
    EXPECT_TRUE(mainWindow.IsWindowEnabled());
}

TEST_F(HeadlessHostTest, PumpRunsTheActionsQueuedBeforeIt) {
    ValuesDialog dialog;
    ASSERT_TRUE(dialog.Create(test::kValuesDialog));
    int runs = 0;
    // A pump runs only what was queued when it began. An action that queues another therefore
    // cannot keep one pump going: runs is 1 after the first and 2 after the second.
    host.atNextPump([&] {
        ++runs;
        // Finds the open dialog by its template id; with none open it throws std::logic_error, as
        // the end of this test shows.
        host.modeless(test::kValuesDialog).press(test::kCheckBox);
        host.atNextPump([&] { ++runs; });  // waits for the next pump
    });

    ui::PumpWaitingMessages();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(dialog.IsDlgButtonChecked(test::kCheckBox), 0);  // loaded 1, clicked once
    ui::PumpWaitingMessages();
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(host.pendingPumpActions(), 0u);
    EXPECT_EQ(host.pumpCount(), 2);

    dialog.DestroyWindow();
    EXPECT_THROW(host.modeless(test::kValuesDialog), std::logic_error);
}

TEST_F(HeadlessHostTest, TimersRunByIdUntilKilled) {
    struct Ticking : ValuesDialog {
        void OnTimer(uint32_t id) override { ticks.push_back(id); }
        std::vector<uint32_t> ticks;
    } dialog;
    dialog.Create(test::kValuesDialog);
    EXPECT_EQ(dialog.SetTimer(7, 250), 7u);
    EXPECT_TRUE(host.timerActive(dialog, 7));
    EXPECT_EQ(host.timerInterval(dialog, 7), 250u);

    // Timers tick when the test says so; the interval of 250 is kept for inspection and not waited
    // for.
    host.fireTimer(dialog, 7);
    host.fireTimer(dialog, 8);  // no such timer
    EXPECT_EQ(dialog.ticks, std::vector<uint32_t>{7});

    dialog.KillTimer(7);
    EXPECT_FALSE(host.timerActive(dialog, 7));
    dialog.SetTimer(9, 100);
    dialog.DestroyWindow();  // a window's timers end with it
    EXPECT_FALSE(host.timerActive(dialog, 9));
}

TEST_F(HeadlessHostTest, ControlsOfAClosedDialogIgnoreCalls) {
    ValuesDialog dialog;
    dialog.Create(test::kValuesDialog);
    // The pointer may still be used after DestroyWindow while the dialog object lives: writing
    // does nothing and reading gives an empty text. Only a new lookup returns nullptr.
    CWnd* field = dialog.GetDlgItem(test::kTextField);
    dialog.DestroyWindow();
    field->SetWindowText("after");
    EXPECT_EQ(field->GetWindowText(), "");
    EXPECT_EQ(dialog.GetDlgItem(test::kTextField), nullptr);
    EXPECT_EQ(dialog.progress.GetPos(), 0);
}

}  // namespace
