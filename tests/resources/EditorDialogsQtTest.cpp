// The Qt host runs the dialogs' own code unchanged: driven through its real widgets, a dialog
// exchanges the same values as under the headless host; modal loops, owners, the message pump
// and timers behave as the dialogs expect.
#include "platform/ui/qt/QtHost.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "common/dialogs/CProgressDlg.h"
#include "common/dialogs/ConfirmDlg.h"
#include "common/dialogs/EnterString.h"
#include "common/dialogs/ShowTextDlg.h"
#include "common/geometry/Rounding.h"
#include "common/plotter/PlotterLanguage.h"
#include "common/plotter/Tool.h"
#include "editor/document/CorvaneData.h"
#include "editor/preparation/EditTools.h"
#include "editor/preparation/LongJob.h"
#include "platform/ui/Controls.h"
#include "platform/ui/qt/DialogWindow.h"
#include "resources/common/CommonIds.h"
#include "resources/editor/EditorIds.h"
#include "tests/resources/EditorQtTest.h"

namespace {

using namespace common_ids;

using QtHostDialogs = test::EditorQtTest;

TEST_F(QtHostDialogs, EnterStringIsDrivenThroughItsRealWidgets) {
    EnterString dialog("New Tool");
    dialog.m_text = "Knife";
    dialog.m_secondLine = "Enter tool name";
    // The handler is registered before DoModal because DoModal blocks in its own event loop; the
    // handler runs inside that loop and has to close the dialog, here with OK, for the call to
    // return.
    test::WhenModalOpens([&](QWidget& window) {
        EXPECT_EQ(window.windowTitle(), "New Tool");
        auto* field = test::ControlWidgetAs<QLineEdit>(*host, dialog, kCtlEnterStringValue);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->text(), "Knife");
        EXPECT_EQ(field->selectedText(), "Knife");  // typing replaces the preset
        QTest::keyClicks(field, "Kiss cut");
        QTest::mouseClick(test::ControlWidgetAs<QPushButton>(*host, dialog, IDOK), Qt::LeftButton);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_text, "Kiss cut");
}

TEST_F(QtHostDialogs, TheLongJobPreviewIsPaintedAndAFeedLineDraggedWithTheMouse) {
    // The numbers fix where the first feed line falls: a plotter width of 800000 less an overlap
    // of 20000 gives 780000, the position looked up below. A second step reaches 1560000, still
    // inside the source's 2000000, while a third would be at 2340000, which agrees with the two
    // positions expected.
    CorvaneData job(std::string(VELTO_TEST_DATA) + "/document/Plotters.xml");
    job.PlotterWidth = 800000;
    job.PlotterHeight = 1200000;
    FeedPositions positions;
    GRect source(0, 100000, 2000000, 0);
    GMatrix matrix;
    LongJob dialog(&job, &positions, &source, &matrix, true);
    dialog.overlap = 20000;
    test::WhenModalOpens([&](QWidget& window) {
        QWidget* preview = test::ControlWidget(*host, dialog, editor_ids::kCtlLongJobPreview);
        ASSERT_NE(preview, nullptr);
        // Painting the preview draws the table and its feed lines.
        QImage picture = preview->grab().toImage();
        const GMatrix& display = dialog.preview.displayMatrix;
        // The display matrix turns a job coordinate into a pixel of the preview by scaling with
        // m00 and then shifting by m20. The rounded result is the pixel column where the red line
        // must appear.
        const int line = RoundHalfAway(780000 * display.m00 + display.m20);
        EXPECT_EQ(picture.pixelColor(line, preview->height() - 10), QColor(255, 0, 0));
        ASSERT_EQ(positions.size(), 2u);

        QWindow* screen = window.windowHandle();
        // The mouse events go to the QWindow, so they need window coordinates. Adding the
        // preview's top-left corner gives these only while the preview is a direct child of the
        // dialog window, since geometry() is relative to the parent.
        const QPoint origin = preview->geometry().topLeft();
        const int y = preview->height() - 10;
        // The press lands one pixel beside the line, so the line need not be hit exactly. The drag
        // ends at line - 40, and the position must follow the pointer itself; keeping the
        // one-pixel grab distance would give line - 41.
        QTest::mousePress(screen, Qt::LeftButton, {}, origin + QPoint(line + 1, y));
        QTest::mouseMove(screen, origin + QPoint(line - 40, y));
        QTest::mouseRelease(screen, Qt::LeftButton, {}, origin + QPoint(line - 40, y));
        // This is the inverse of the mapping above: subtract m20, divide by m00, then round. The
        // drag has to end right of the job's origin, as the result is stored unsigned.
        EXPECT_EQ(positions[0],
                  static_cast<uint32_t>(RoundHalfAway((line - 40 - display.m20) / display.m00)));
        QTest::mouseClick(test::ControlWidgetAs<QPushButton>(*host, dialog, IDOK), Qt::LeftButton);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
}

TEST_F(QtHostDialogs, ARejectedFieldIsReportedInABoxAndTheDialogStaysOpen) {
    EnterString dialog("Copies");
    dialog.m_mode = EnterString::IntegerMode;
    dialog.m_integer = 3;
    // Declared outside the handlers because the box is gone by the time its text is compared,
    // after DoModal has returned.
    QString boxText;
    test::WhenModalOpens([&](QWidget& window) {
        auto* field = test::ControlWidgetAs<QLineEdit>(*host, dialog, kCtlEnterStringValue);
        ASSERT_NE(field, nullptr);
        QTest::keyClicks(field, "three");
        // The nested handler must be in place before Return is pressed: the box runs its own modal
        // loop inside that key click, and nothing else would answer it.
        test::WhenModalOpens([&](QWidget& box) {
            boxText = static_cast<QMessageBox&>(box).text();
            QTest::keyClick(&box, Qt::Key_Return);
        });
        QTest::keyClick(field, Qt::Key_Return);  // returns once the box is answered
        EXPECT_FALSE(dialog.IsEnded());
        // Closing the box hands activation back to the dialog asynchronously. Without this wait
        // the focus check could run while no widget of the dialog has the focus yet.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        EXPECT_EQ(QApplication::focusWidget(), field);
        EXPECT_EQ(field->selectedText(), "three");
        // The rejected text is still selected, so the digit replaces it and the field holds "4",
        // not "three4". The second Return is then accepted, and m_integer goes from 3 to 4.
        QTest::keyClicks(field, "4");
        QTest::keyClick(field, Qt::Key_Return);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(boxText, "Please enter an integer.");
    EXPECT_EQ(dialog.m_integer, 4);
}

TEST_F(QtHostDialogs, TheOwnerIsDisabledWhileAModalDialogRuns) {
    CWnd owner;
    ASSERT_TRUE(owner.CreateTopLevel("Velto"));
    QWidget* ownerWindow = host->windowOf(*owner.GetSafeHwnd());
    ASSERT_NE(ownerWindow, nullptr);
    // A plain CDialog on the EnterString template is enough here, as only the owner's handling is
    // tested and none of EnterString's own code is needed.
    CDialog dialog(EnterString::IDD, &owner);
    test::WhenModalOpens([&](QWidget& window) {
        EXPECT_FALSE(ownerWindow->isEnabled());
        EXPECT_TRUE(window.isEnabled());  // an owner's state never reaches its dialogs
        QTest::keyClick(&window, Qt::Key_Escape);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // The owner must be usable again as soon as DoModal has returned, without any further event
    // processing.
    EXPECT_TRUE(ownerWindow->isEnabled());
}

TEST_F(QtHostDialogs, DialogKeysMnemonicsAndTheCloseBox) {
    // One way of closing the dialog: act performs it on the open window, and result is what
    // DoModal must then return. Each action has to end the dialog, or the loop below would hang in
    // DoModal.
    struct Case {
        const char* action;
        std::function<void(QWidget& window)> act;
        int32_t result;
    };
    const Case cases[] = {
        // The focus starts on No, the default answer.
        {"Enter",
         [](QWidget&) {
             // The key goes to the focused widget and not to the window, so the answer depends on
             // where the focus starts. The ASSERT leaves only this lambda, not the test.
             ASSERT_NE(QApplication::focusWidget(), nullptr);
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
         },
         IDNO},
        {"Esc", [](QWidget& w) { QTest::keyClick(&w, Qt::Key_Escape); }, IDCANCEL},
        {"Alt+A", [](QWidget& w) { QTest::keyClick(&w, Qt::Key_A, Qt::AltModifier); },
         ConfirmDlg::IDYESTOALL},
        {"close box", [](QWidget& w) { w.close(); }, IDCANCEL},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh dialog, so no end state or result carries over from the case
        // before.
        ConfirmDlg dialog;
        dialog.m_message = "Layer \"Cut\" contains curves\nRemove anyway?";
        test::WhenModalOpens([&](QWidget& window) {
            auto* message = test::ControlWidgetAs<QLabel>(*host, dialog, kCtlConfirmDeleteMessage);
            ASSERT_NE(message, nullptr);
            EXPECT_EQ(message->text().toStdString(), dialog.m_message);
            c.act(window);
        });
        EXPECT_EQ(dialog.DoModal(), c.result) << c.action;
    }
}

TEST_F(QtHostDialogs, ShowTextDlgShowsItsTextUnselectedAndEnterQuits) {
    ShowTextDlg dialog("Statistics");
    // The dialog text uses "\r\n" line ends, while QPlainTextEdit gives back plain "\n"; the
    // comparison below therefore expects the converted form, including the final line end.
    dialog.m_text = "Job 1\r\nJob 2\r\n";
    test::WhenModalOpens([&](QWidget& window) {
        EXPECT_EQ(window.windowTitle(), "Statistics");
        auto* text = test::ControlWidgetAs<QPlainTextEdit>(*host, dialog, kCtlShowTextField);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->toPlainText(), "Job 1\nJob 2\n");
        EXPECT_FALSE(text->textCursor().hasSelection());
        // A QPlainTextEdit receives mouse events through its viewport, so the click is sent there,
        // although the focus is expected on the edit itself.
        QTest::mouseClick(text->viewport(), Qt::LeftButton, {}, QPoint(20, 5));
        EXPECT_EQ(QApplication::focusWidget(), text);
        EXPECT_FALSE(text->textCursor().hasSelection());
        // Return must leave the dialog even from inside a multi-line field, where Qt would
        // otherwise insert a line break. It yields IDCANCEL here, not IDOK as in EnterString.
        QTest::keyClick(text, Qt::Key_Return);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);  // "Quit"
}

// The progress dialog's cancel request, which only the production program's build reads.
class ProgressProbe : public CProgressDlg {
public:
    bool cancelRequested() const { return m_cancelRequested; }
};

TEST_F(QtHostDialogs, ProgressPositionUpdatesHandleTheWaitingClicks) {
    CWnd owner;
    ASSERT_TRUE(owner.CreateTopLevel("Velto"));
    ProgressProbe progress;
    // Create returns while the dialog stays open, so the test goes on directly and needs no modal
    // handler. The owner is disabled all the same, until DestroyWindow.
    ASSERT_TRUE(progress.Create(&owner));
    QWidget* ownerWindow = host->windowOf(*owner.GetSafeHwnd());
    EXPECT_FALSE(ownerWindow->isEnabled());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host->dialogWindowOf(progress)));
    EXPECT_EQ(host->dialogWindowOf(progress)->windowTitle(), "Progress");

    // A click on Cancel waits in the queue until the next position update handles it.
    auto* cancel = test::ControlWidgetAs<QPushButton>(*host, progress, IDCANCEL);
    QPointF centre = QRectF(cancel->rect()).center();
    // The events are posted, not sent, so that they stay queued; the queue takes ownership of
    // them, hence the new without a delete. The release names the left button as its cause but
    // reports no button held, as Qt describes the state after the event.
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QCoreApplication::postEvent(
            cancel,
            new QMouseEvent(type, centre, cancel->mapToGlobal(centre), Qt::LeftButton,
                            type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                            Qt::NoModifier));
    }
    // SetRange must leave the queue alone, so the flag is still false after it. SetPos then
    // delivers the click, and 150 of 200 shows as 75%.
    progress.SetRange(0, 200);
    EXPECT_FALSE(progress.cancelRequested());
    progress.SetPos(150);
    EXPECT_TRUE(progress.cancelRequested());
    EXPECT_FALSE(progress.IsEnded());  // Cancel only asks
    EXPECT_EQ(test::ControlWidgetAs<QProgressBar>(*host, progress, kCtlProgressBar)->value(), 150);
    EXPECT_EQ(test::ControlWidgetAs<QLabel>(*host, progress, kCtlProgressPercent)->text(), "75%");

    progress.DestroyWindow();
    EXPECT_TRUE(ownerWindow->isEnabled());
}

TEST_F(QtHostDialogs, AModelessDialogHidesWhenItEndsAndGoesWhenDestroyed) {
    CDialog dialog(EnterString::IDD);
    ASSERT_TRUE(dialog.Create(EnterString::IDD));
    // A QPointer turns null when its widget is deleted, which lets the test tell a hidden window
    // from a destroyed one.
    QPointer<QWidget> window = host->dialogWindowOf(dialog);
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isVisible());
    dialog.EndDialog(IDOK);
    EXPECT_FALSE(window->isVisible());
    dialog.ShowWindow(SW_SHOW);
    EXPECT_TRUE(window->isVisible());
    dialog.DestroyWindow();
    EXPECT_EQ(host->dialogWindowOf(dialog), nullptr);
    // No event loop runs in this test, so a deletion deferred by Qt would stay pending. Delivering
    // those events explicitly lets the widget go before the last check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(window);
}

// A window that counts its timer ticks; it may end its dialog at a given tick.
class TickingDialog : public CDialog {
public:
    TickingDialog() : CDialog(EnterString::IDD) {}
    bool OnInitDialog() override {
        SetTimer(7, 10);
        return CDialog::OnInitDialog();
    }
    void OnTimer(uint32_t timerId) override {
        ticks.push_back(timerId);
        if (ticks.size() == 3) {
            // The timer is killed before the dialog ends, so no fourth tick can be recorded. 42 is
            // no standard button result, so DoModal returning it proves that this call ended the
            // loop.
            KillTimer(timerId);
            EndDialog(42);
        }
    }
    std::vector<uint32_t> ticks;
};

TEST_F(QtHostDialogs, ATimerTickMayEndTheModalDialogItBelongsTo) {
    TickingDialog dialog;
    // No modal handler is needed: the timer started in OnInitDialog fires inside DoModal's loop
    // and ends it at the third tick.
    EXPECT_EQ(dialog.DoModal(), 42);
    EXPECT_EQ(dialog.ticks, (std::vector<uint32_t>{7, 7, 7}));
}

TEST_F(QtHostDialogs, TimersTickUntilKilledOrTheirWindowGoes) {
    struct Counter : CWnd {
        void OnTimer(uint32_t timerId) override { ++ticks[timerId]; }
        std::map<uint32_t, int> ticks;
    } window;
    ASSERT_TRUE(window.CreateTopLevel("Timers"));
    EXPECT_EQ(window.SetTimer(1, 10), 1u);
    EXPECT_EQ(window.SetTimer(2, 10), 2u);
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.ticks[1] >= 2 && window.ticks[2] >= 2; }));

    window.KillTimer(1);
    // Both counts are read before the event loop runs again, so no tick can slip in between
    // killing the timer and taking the snapshot.
    int killedTicks = window.ticks[1];
    int runningTicks = window.ticks[2];
    // Two more ticks of timer 2, which has the same 10 ms period, show that enough time has passed
    // for timer 1 to have fired if it were still alive.
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.ticks[2] >= runningTicks + 2; }));
    EXPECT_EQ(window.ticks[1], killedTicks);

    window.DestroyWindow();
    int lastTicks = window.ticks[2];
    // 50 ms covers about five periods. The counts can still be read, as they belong to the C++
    // object and not to the destroyed window.
    QTest::qWait(50);
    EXPECT_EQ(window.ticks[2], lastTicks);
}

TEST_F(QtHostDialogs, TheToolEditorsCommandMenuOpensBesideItsFieldAndAppendsTheChoice) {
    PlotterLanguage plotters(std::string(VELTO_TEST_DATA) + "/document/Plotters.xml");
    EditTools dialog(&plotters);
    dialog.tools.push_back(std::make_unique<Tool>("Pen", "SP 1;", "", "", ""));
    // An entry holds the label, a tab and the command to insert; a lone "-" makes a separator. The
    // menu shows just the label, and choosing "Pen down" appends "PD;" to the field's "SP 1;".
    dialog.commandMenu = {"Pen up\tPU;", "-", "Pen down\tPD;"};
    QStringList shown;
    test::WhenModalOpens([&](QWidget&) {
        using namespace editor_ids;
        auto* field = test::ControlWidgetAs<QLineEdit>(*host, dialog, kCtlEditToolsBeforeLayer);
        auto* button =
            test::ControlWidgetAs<QPushButton>(*host, dialog, kCtlEditToolsMenuBeforeLayer);
        ASSERT_NE(field, nullptr);
        ASSERT_NE(button, nullptr);
        EXPECT_FALSE(button->icon().isNull());  // the menu picture
        test::WhenPopupOpens([&](QMenu& menu) {
            for (QAction* action : menu.actions()) {
                shown << (action->isSeparator() ? QString("-") : action->text());
            }
            // Beside the field: its top-left corner at the field's top-right corner.
            EXPECT_LE(std::abs(menu.pos().x() - field->mapToGlobal(field->rect().topRight()).x()),
                      2);
            // The separator counts as an action too, so index 2 is "Pen down".
            QTest::mouseClick(&menu, Qt::LeftButton, {},
                              menu.actionGeometry(menu.actions().at(2)).center());
        });
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(field->text(), "SP 1;PD;");
        QTest::mouseClick(test::ControlWidgetAs<QPushButton>(*host, dialog, IDOK), Qt::LeftButton);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(shown, QStringList({"Pen up", "-", "Pen down"}));
    // The field already shows the new text while the dialog is open; this checks that it has also
    // reached the tool once OK has closed the dialog.
    EXPECT_EQ(dialog.tools[0]->BeforeLayer, "SP 1;PD;");
}

}  // namespace
