/*
 * Runs the modeless progress dialog against a headless host, mostly with the fixture's main window
 * as its owner. Creating the dialog disables the owner, and ending it enables the owner again if
 * the dialog was what disabled it. SetPos first handles waiting messages, which is where a press
 * on Cancel arrives, and then updates the bar and the percentage. Cancel only sets a request that
 * the running operation can read. The last test switches to the production program, whose dialog
 * also has text lines and knife counters.
 */
#include "common/dialogs/CProgressDlg.h"

#include <memory>

#include <gtest/gtest.h>

#include "platform/ui/AppGlobals.h"
#include "platform/ui/ResourceRegistry.h"
#include "resources/common/CommonIds.h"
#include "resources/editor/EditorIds.h"
#include "tests/support/HeadlessUiTest.h"

namespace {

using common_ids::kCtlProgressBar;
using common_ids::kCtlProgressPercent;

// Lets the tests see the cancel request, which the editor itself never reads.
class ProgressDlg : public CProgressDlg {
public:
    using CProgressDlg::CProgressDlg;
    bool cancelRequested() const { return m_cancelRequested; }
};

// Counts how often the percentage text is written.
class CountingHost : public ui::HeadlessHost {
public:
    void windowChanged(ui::WindowState& window, ui::WindowChange what) override {
        if (window.id == kCtlProgressPercent && what == ui::WindowChange::Text) {
            ++percentWrites;
        }
    }
    int percentWrites = 0;
};

class ProgressDlgTest : public test::HeadlessUiTestWith<CountingHost> {
protected:
    void SetUp() override {
        ASSERT_TRUE(mainWindow.CreateTopLevel("Velto"));
        ui::SetMainWindow(&mainWindow);
    }
    // The global points to a member, so it is cleared before that member is destroyed.
    ~ProgressDlgTest() override { ui::SetMainWindow(nullptr); }

    CWnd mainWindow;
};

TEST_F(ProgressDlgTest, ShowsCaptionBarAndInitialPercentage) {
    ProgressDlg dialog;
    // The range is set before any window exists. The dialog keeps it and passes it to the bar on
    // creation, which also puts the position at the lower end.
    dialog.SetRange(10, 40);
    ASSERT_TRUE(dialog.Create());
    ui::DialogDriver d = host.modeless(CProgressDlg::IDD);
    EXPECT_EQ(d.caption(), "Progress");
    EXPECT_EQ(d.text(kCtlProgressPercent), " 0 %");
    EXPECT_EQ(d.range(kCtlProgressBar), std::make_pair(10, 40));
    EXPECT_EQ(d.position(kCtlProgressBar), 10);

    ProgressDlg titled(editor_ids::kStrNewTool);
    ASSERT_TRUE(titled.Create());
    EXPECT_EQ(titled.GetWindowText(), "New Tool");
}

TEST_F(ProgressDlgTest, Percentages) {
    struct Case {
        int16_t lower, upper;
        int32_t position;
        const char* shown;
    };
    // The percentage is the distance from the lower end: 15 in 10..20 is 5 of 10, so 50%. Above
    // 100 it starts again, so 60 of 50 is 120 and shows 20%, but exactly 100 stays. Positions
    // below the range give a negative value. The widest range spans 65535, more than its 16-bit
    // ends could hold.
    const Case cases[] = {
        {0, 200, 200, "100%"}, {0, 200, 150, "75%"},  {0, 50, 60, "20%"},  // wraps past 100
        {0, 100, 0, "0%"},     {10, 20, 15, "50%"},   {-100, 100, 0, "50%"},
        {0, 100, 250, "50%"},  {0, 100, -30, "-30%"}, {-32768, 32767, 32767, "100%"},
        {5, 5, 5, "100%"},  // an empty range counts as done
    };
    for (const Case& c : cases) {
        ProgressDlg dialog;
        dialog.SetRange(c.lower, c.upper);
        ASSERT_TRUE(dialog.Create());
        dialog.SetPos(c.position);
        EXPECT_EQ(dialog.GetDlgItemText(kCtlProgressPercent), c.shown)
            << c.lower << ".." << c.upper << " at " << c.position;
    }
}

TEST_F(ProgressDlgTest, PercentageIsWrittenOnlyWhenItChanges) {
    ProgressDlg dialog;
    dialog.SetRange(0, 1000);
    ASSERT_TRUE(dialog.Create());
    // Creation may write the text as well, so counting starts after it. The 1001 calls below give
    // only 101 different texts, from 0% to 100%.
    host.percentWrites = 0;
    for (int32_t position = 0; position <= 1000; ++position) {
        dialog.SetPos(position);
    }
    EXPECT_EQ(host.percentWrites, 101);  // " 0 %" → "0%", then each whole percent
    EXPECT_EQ(dialog.GetDlgItemText(kCtlProgressPercent), "100%");
}

TEST_F(ProgressDlgTest, SetPosHandlesWaitingMessagesBeforeMovingTheBar) {
    ProgressDlg dialog;
    ASSERT_TRUE(dialog.Create());
    dialog.SetPos(20);
    int32_t seenDuringPump = -1;
    // The callback runs at the next message handling, which is the one inside SetPos(30). Queued
    // before SetPos(20), it would have run too early. It finds the bar still at 20.
    host.atNextPump(
        [&] { seenDuringPump = host.modeless(CProgressDlg::IDD).position(kCtlProgressBar); });

    // The return value is the position before the call.
    EXPECT_EQ(dialog.SetPos(30), 20);
    EXPECT_EQ(seenDuringPump, 20);
    EXPECT_EQ(host.modeless(CProgressDlg::IDD).position(kCtlProgressBar), 30);
}

TEST_F(ProgressDlgTest, CancelIsOnlyARequestAndEnterDoesNothing) {
    ProgressDlg dialog;
    ASSERT_TRUE(dialog.Create());
    // The keys are pressed while SetPos handles messages, as they would be during a running
    // operation. Nothing happens until SetPos(1) below.
    host.atNextPump([&] {
        ui::DialogDriver d = host.modeless(CProgressDlg::IDD);
        EXPECT_EQ(d.focusedId(), 0);  // Enter reaches OK, not the Cancel button
        d.pressEnter();
        EXPECT_FALSE(dialog.cancelRequested());
        d.press(IDCANCEL);
    });
    dialog.SetPos(1);
    EXPECT_TRUE(dialog.cancelRequested());
    // The window stays open and visible after Cancel. Closing it is left to the operation.
    EXPECT_NE(dialog.GetSafeHwnd(), nullptr);
    EXPECT_TRUE(dialog.IsWindowVisible());
}

TEST_F(ProgressDlgTest, OwnerIsDisabledWhileTheDialogExists) {
    // Held by pointer so that the destructor, which has to enable the owner again, can run in the
    // middle of the test.
    auto dialog = std::make_unique<ProgressDlg>();
    ASSERT_TRUE(dialog->Create());
    EXPECT_FALSE(mainWindow.IsWindowEnabled());
    dialog.reset();
    EXPECT_TRUE(mainWindow.IsWindowEnabled());
}

TEST_F(ProgressDlgTest, OwnerIsEnabledOnlyOnceAfterAnExplicitDestroy) {
    ProgressDlg dialog;
    ASSERT_TRUE(dialog.Create());
    // The first call gives the owner back and the dialog must then forget it. Otherwise the second
    // call would enable a window that someone else has disabled since.
    dialog.DestroyWindow();
    EXPECT_TRUE(mainWindow.IsWindowEnabled());
    // Someone else disables the owner now; the dialog's end must not undo that.
    mainWindow.EnableWindow(false);
    dialog.DestroyWindow();
    EXPECT_FALSE(mainWindow.IsWindowEnabled());
}

TEST_F(ProgressDlgTest, OwnerDisabledBeforeStaysDisabled) {
    mainWindow.EnableWindow(false);
    {
        // The dialog has to note whether the owner was enabled when it was created. Enabling it
        // regardless would undo the earlier EnableWindow(false).
        ProgressDlg dialog;
        ASSERT_TRUE(dialog.Create());
    }
    EXPECT_FALSE(mainWindow.IsWindowEnabled());
}

TEST_F(ProgressDlgTest, FailedCreationEnablesTheOwnerAgain) {
    ui::RemoveProgramResources();
    ProgressDlg dialog;
    // No dialog exists after a failed Create, so nothing later would enable the owner. Create
    // itself must leave it enabled.
    EXPECT_FALSE(dialog.Create());
    EXPECT_TRUE(mainWindow.IsWindowEnabled());
}

TEST_F(ProgressDlgTest, OwnerIsTheTopLevelWindowOfTheParent) {
    CWnd other;
    ASSERT_TRUE(other.CreateTopLevel("Other"));
    ProgressDlg first;
    // A parent passed to Create takes the place of the main window, which stays enabled.
    ASSERT_TRUE(first.Create(&other));
    EXPECT_FALSE(other.IsWindowEnabled());
    EXPECT_TRUE(mainWindow.IsWindowEnabled());

    // Given a control of the progress dialog, the owner is that dialog itself.
    ProgressDlg second;
    // The bar is a child window, so the search goes up to its top-level window. Locals end in
    // reverse order, so each dialog here is gone before its owner.
    ASSERT_TRUE(second.Create(first.GetDlgItem(kCtlProgressBar)));
    EXPECT_FALSE(first.IsWindowEnabled());
}

TEST_F(ProgressDlgTest, OwnerGoneFirstIsNotTouched) {
    auto owner = std::make_unique<CWnd>();
    ASSERT_TRUE(owner->CreateTopLevel("Short-lived"));
    ProgressDlg dialog;
    ASSERT_TRUE(dialog.Create(owner.get()));
    // The window passed to Create no longer exists when the dialog closes. The dialog must notice
    // this and still close successfully.
    owner.reset();
    EXPECT_TRUE(dialog.DestroyWindow());
}

// The production program's build: its caption, two text lines, the step, the cancel request
// read once, and the knife counter lines.
TEST_F(ProgressDlgTest, TheProductionBuildHasLinesAndCounters) {
    useProgram(test::Program::Production);
    ProgressDlg dialog;
    ASSERT_TRUE(dialog.Create());
    ui::DialogDriver d = host.modeless(CProgressDlg::IDD);
    EXPECT_EQ(d.caption(), "Dravon");
    dialog.SetLineText(1, "Copy 2 of 4");
    dialog.SetLineText(2, "Sending ");
    EXPECT_EQ(d.text(common_ids::kCtlProgressFirstLine), "Copy 2 of 4");
    EXPECT_EQ(d.text(common_ids::kCtlProgressSecondLine), "Sending ");
    EXPECT_EQ(dialog.GetLineText(1), "Copy 2 of 4");
    EXPECT_EQ(dialog.GetLineText(7), "Sending ");  // any other number: the lower line
    dialog.SetStep(5);
    EXPECT_EQ(d.control(kCtlProgressBar)->step, 5);

    EXPECT_FALSE(dialog.CheckCancelButton());
    d.press(IDCANCEL);
    EXPECT_TRUE(dialog.CheckCancelButton());
    EXPECT_FALSE(dialog.CheckCancelButton());  // read once

    // The control ids of the pens follow each other, so pen 2 is the first id plus 1.
    const int32_t counter2 = common_ids::kCtlProgressCounterPen1 + 1;
    const int32_t warning2 = common_ids::kCtlProgressWarningPen1 + 1;
    EXPECT_FALSE(d.isVisible(warning2));
    dialog.SetCounterLine(2, 1234, false);
    EXPECT_EQ(d.text(counter2), " 1234 m");
    EXPECT_FALSE(d.isVisible(warning2));
    dialog.SetCounterLine(2, 1234, true);  // only the warning changes
    EXPECT_TRUE(d.isVisible(warning2));
    // This changes the control behind the dialog's back. If the next call wrote the text again,
    // the word would be replaced.
    d.control(counter2)->text = "touched";
    dialog.SetCounterLine(2, 1234, true);  // the same again: nothing is written
    EXPECT_EQ(d.text(counter2), "touched");
    // Pens outside 1 to 4 are ignored, and the line of pen 1 keeps the text of its template.
    dialog.SetCounterLine(0, 5, true);
    dialog.SetCounterLine(5, 5, true);
    EXPECT_EQ(d.text(common_ids::kCtlProgressCounterPen1), "1: xxx m");
}

}  // namespace
