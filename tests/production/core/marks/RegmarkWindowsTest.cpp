// The mark dialog's keys, forms and crosshair, and the table view's drawing.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/core/Units.h"
#include "platform/ui/Constants.h"
#include "platform/ui/headless/RecordingDC.h"
#include "production/core/marks/ManualLocator.h"
#include "production/core/marks/RegMarkArray.h"
#include "production/core/marks/RegmarkDialog.h"
#include "production/core/marks/RegmarkView.h"
#include "resources/production/ProductionIds.h"
#include "tests/support/HeadlessUiTest.h"

namespace {

using namespace dravon_ids;

// Scripts the mark dialog's answers through the headless host and records the table view's
// drawing, then compares end codes, positions and pixels with values worked out by hand. A script
// has to be queued before the modal call that consumes it. The view is a single static instance,
// so one left open by a test would reach the next.
class RegmarkWindowsTest : public test::HeadlessUiTest {
protected:
    RegmarkWindowsTest() { useProgram(test::Program::Production); }
    // Runs even when a failed ASSERT leaves a test early, so the static view does not outlive its
    // test.
    ~RegmarkWindowsTest() override { RegmarkView::Close(); }

    // Dialogs take its address, so it has to outlive each of them.
    ManualLocator pointer;
};

// The arrow keys step 2 mm; SHIFT makes it 20 mm, CTRL 0.2 mm, both 2 mm. Left goes to smaller
// x, Up to larger y.
TEST_F(RegmarkWindowsTest, ArrowKeysMoveThePositionByTheirSteps) {
    struct Step {
        uint32_t key;
        bool shift;
        bool control;
        // Expected shift in 1/100 mm: 200 is the plain 2 mm step.
        int32_t dx;
        int32_t dy;
    };
    const std::vector<Step> steps = {
        {VK_LEFT, false, false, -200, 0}, {VK_RIGHT, false, false, 200, 0},
        {VK_UP, false, false, 0, 200},    {VK_DOWN, false, false, 0, -200},
        {VK_LEFT, true, false, -2000, 0}, {VK_UP, false, true, 0, 20},
        {VK_DOWN, false, true, 0, -20},   {VK_RIGHT, true, true, 200, 0},
    };
    for (const Step& step : steps) {
        // Packs the step into one number for the failure message: SHIFT adds 10 and CTRL adds 1,
        // so the last step's number ends in 11.
        SCOPED_TRACE(step.key * 100 + step.shift * 10 + step.control);
        RegmarkDialog dialog("Prompt");
        dialog.m_x = 10000;
        dialog.m_y = 20000;
        dialog.m_locator = &pointer;
        // Only queued here; DoModal below runs it, while the captured step is still alive.
        host.answerNextDialog(kDlgRegmark, [&](ui::DialogDriver& d) {
            // The modifiers are host state, not part of the key press, so they are set before it
            // and cleared again before the next step.
            host.SetShiftDown(step.shift);
            host.SetControlDown(step.control);
            EXPECT_TRUE(d.PressKey(step.key));
            // A letter is reported as not handled, and the position check after the dialog shows
            // that it moved nothing.
            EXPECT_FALSE(d.PressKey('A'));
            host.SetShiftDown(false);
            host.SetControlDown(false);
            d.press(IDOK);
        });
        EXPECT_EQ(dialog.DoModal(), RegmarkDialog::kEndOk);
        EXPECT_EQ(dialog.m_x, 10000 + step.dx);
        EXPECT_EQ(dialog.m_y, 20000 + step.dy);
    }
}

TEST_F(RegmarkWindowsTest, ThePositionPromptAndTheFormsShowAndEndAsTheyShould) {
    RegmarkDialog dialog("Centre the pointer");
    dialog.m_x = 12345;
    dialog.m_y = 500;
    dialog.m_locator = &pointer;
    dialog.m_manual = 1;
    host.answerNextDialog(kDlgRegmark, [](ui::DialogDriver& d) {
        EXPECT_EQ(d.caption(), "Regmark");
        EXPECT_EQ(d.text(kCtlRegmarkPrompt), "Centre the pointer");
        // FormatLength takes a unit ten times finer than the dialog's position, so 12345 is
        // formatted as 123450.
        EXPECT_EQ(d.text(kCtlRegmarkPosition),
                  "(" + FormatLength(123450, true) + ", " + FormatLength(5000, true) + ")");
        EXPECT_FALSE(d.isEnabled(kCtlRegmarkManual));
        EXPECT_FALSE(d.isVisible(kCtlRegmarkManualIcon));
        EXPECT_TRUE(d.isVisible(kCtlRegmarkNext));
        // The crosshair over the empty frame: red lines to 25 pixels off its centre, and the
        // circle; green while the operator places the mark.
        const std::vector<ui::DcRecord> drawn = d.DrawItem(kCtlRegmarkVideo);
        const CRect frame = d.ControlPixelRect(kCtlRegmarkVideo);
        // Drawing coordinates start at the frame's own corner, so half its size is the centre;
        // integer division matches whole pixels.
        const int32_t cx = frame.Width() / 2;
        const int32_t cy = frame.Height() / 2;
        std::vector<std::vector<CPoint>> lines;
        for (const ui::DcRecord& record : drawn) {
            if (record.op == ui::DcOp::LineTo) {
                lines.push_back(record.points);
                EXPECT_EQ(record.state.pen.color, RGB(0, 255, 0));
            }
            if (record.op == ui::DcOp::Ellipse) {
                EXPECT_EQ(record.rect, CRect(cx - 25, cy - 25, cx + 25, cy + 25));
            }
        }
        // Guards the indexing below. A failure returns from this lambda only, before the presses
        // that end the dialog.
        ASSERT_EQ(lines.size(), 6u);
        EXPECT_EQ(lines[0], std::vector<CPoint>({CPoint(0, cy), CPoint(cx - 25, cy)}));
        EXPECT_EQ(lines[3], std::vector<CPoint>({CPoint(cx, cy + 25), CPoint(cx, frame.Height())}));
        // Skipping is only a choice that ends nothing; Next closes the dialog, and the choice is
        // read from m_skipThis afterwards.
        d.press(kCtlRegmarkSkipThis);
        d.press(kCtlRegmarkNext);
    });
    EXPECT_EQ(dialog.DoModal(), RegmarkDialog::kEndNext);
    EXPECT_EQ(dialog.m_skipThis, 1);

    // The reduced form: OK and "Cancel" (Show Previous) only; Esc ends it with 2.
    for (bool escape : {true, false}) {
        RegmarkDialog reduced("Mark");
        reduced.m_reduced = true;
        reduced.m_locator = &pointer;
        host.answerNextDialog(kDlgRegmark, [escape](ui::DialogDriver& d) {
            EXPECT_EQ(d.text(kCtlRegmarkPrevious), "Cancel");
            for (int32_t hidden : {kCtlRegmarkNext, kCtlRegmarkSkipThis, kCtlRegmarkSkipRest,
                                   kCtlRegmarkCancelProduction}) {
                EXPECT_FALSE(d.isVisible(hidden));
            }
            escape ? d.pressEscape() : d.press(kCtlRegmarkPrevious);
        });
        // Esc and the button captioned "Cancel" give different end codes, so a caller can tell
        // them apart.
        EXPECT_EQ(reduced.DoModal(),
                  escape ? RegmarkDialog::kEndCancel : RegmarkDialog::kEndPrevious);
    }
}

TEST_F(RegmarkWindowsTest, TheViewPutsASingleMarkInTheCentreAndCrossesInvalidMarks) {
    RegMarkArray marks;
    marks.Add(RegMark(GIntPoint(5000, 7000)));
    ASSERT_TRUE(RegmarkView::Show(marks));
    ASSERT_NE(RegmarkView::Current(), nullptr);
    EXPECT_TRUE(RegmarkView::Show(marks));  // one at a time
    ui::RecordingDC dc;
    RegmarkView::Current()->OnDraw(dc, CRect(0, 0, 380, 360));
    // A 2 x 2 rectangle fitted into the window: the mark at its centre, radius 360 / 80.
    ASSERT_EQ(dc.recordsOf(ui::DcOp::Ellipse).size(), 1u);
    // The centre is (190, 180); 360 / 80 = 4.5 is cut to 4, which gives 186 to 194 across and 176
    // to 184 down.
    EXPECT_EQ(dc.recordsOf(ui::DcOp::Ellipse)[0].rect, CRect(186, 176, 194, 184));
    RegmarkView::Close();
    EXPECT_EQ(RegmarkView::Current(), nullptr);

    RegMarkArray several;
    several.Add(RegMark(GIntPoint(0, 0)));
    several.Add(RegMark(GIntPoint(10000, 0)));
    several.Add(RegMark(GIntPoint(10000, 10000)));
    several[1].valid = 0;
    ASSERT_TRUE(RegmarkView::Show(several));
    // The index counts from 0: this is the mark at (10000, 10000), drawn top right because larger
    // y lies higher.
    RegmarkView::SetCurrent(2);
    ui::RecordingDC all;
    RegmarkView::Current()->OnDraw(all, CRect(0, 0, 400, 400));
    // c = 5: five red rings for the current mark, one black circle for each other; the invalid
    // mark (bottom right) crossed out.
    const auto ellipses = all.recordsOf(ui::DcOp::Ellipse);
    // Two black circles and five red rings, in mark order, so the current mark's rings start at
    // index 2.
    ASSERT_EQ(ellipses.size(), 7u);
    EXPECT_EQ(ellipses[2].state.pen.color, RGB(255, 0, 0));
    // c = 400 / 80 = 5 also insets the marks: the centre is (395, 5), and the first ring has
    // radius 5.
    EXPECT_EQ(ellipses[2].rect, CRect(390, 0, 400, 10));
    const auto lines = all.recordsOf(ui::DcOp::LineTo);
    ASSERT_EQ(lines.size(), 2u);
    // The invalid mark's centre is (395, 395), and the stroke reaches 7 pixels to each side of it.
    EXPECT_EQ(lines[0].points, std::vector<CPoint>({CPoint(388, 388), CPoint(402, 402)}));

    RegMarkArray none;
    // Show returned true above while a view was open, so the refusal of an empty array is tested
    // with none open.
    RegmarkView::Close();
    EXPECT_FALSE(RegmarkView::Show(none));
}

TEST(FitRectTransformTest, MapsAboutCentresOrCornersWithOrWithoutTheAspect) {
    const GMatrix centred =
        FitRectTransform(GRect(0, 100, 200, 0), GRect(0, 50, 50, 0), true, true);
    // The smaller ratio, 50 / 200 = 0.25, serves both axes. The height becomes 25, leaving 12.5
    // free above and below.
    EXPECT_EQ(centred.Transform(GIntPoint(0, 0)), GVector(0, 12.5));
    EXPECT_EQ(centred.Transform(GIntPoint(200, 100)), GVector(50, 37.5));
    const GMatrix corner =
        FitRectTransform(GRect(10, 110, 210, 10), GRect(0, 50, 50, 0), false, false);
    // Each axis has its own ratio here: (210 - 10) * 0.25 = 50 and (110 - 10) * 0.5 = 50.
    EXPECT_EQ(corner.Transform(GIntPoint(210, 110)), GVector(50, 50));
    // No extent at all: only moved.
    const GMatrix point = FitRectTransform(GRect(5, 5, 5, 5), GRect(0, 10, 10, 0), true, true);
    // A zero extent gives no ratio to scale by; the point lands on (0, 0), not on the target's
    // centre (5, 5).
    EXPECT_EQ(point.Transform(GIntPoint(5, 5)), GVector(0, 0));
}

}  // namespace
