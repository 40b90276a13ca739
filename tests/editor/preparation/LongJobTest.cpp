// "Long Job": the overlap, dragging a feed position in the preview, and the dialog's size.
#include "editor/preparation/LongJob.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "common/core/RegistrySettings.h"
#include "common/geometry/Rounding.h"
#include "resources/editor/EditorIds.h"
#include "tests/editor/preparation/ProductionTestJob.h"
#include "tests/platform/registry/ScopedRegistryDatabase.h"
#include "tests/support/HeadlessUiTest.h"

namespace {

using namespace editor_ids;

// Opens the Long Job dialog without a screen over a job longer than the table, and checks how the
// feed positions follow the overlap, how a drag in the preview moves them and how the window size
// is kept. Each test queues a script with answerNextDialog before DoModal, which runs it while the
// dialog is open. The dialog is given pointers into the fixture, so a script can watch positions
// change. Lengths are in thousandths of a millimetre.
class LongJobTest : public test::HeadlessUiTest {
protected:
    // A job 2000 mm long on the 800 mm table, as placed.
    std::unique_ptr<LongJob> Dialog() {
        auto dialog = std::make_unique<LongJob>(data.get(), &positions, &source, &matrix, true);
        dialog->overlap = 20000;
        return dialog;
    }

    test::ScopedRegistryDatabase database;
    std::unique_ptr<CorvaneData> data = prodtest::NewJob();
    FeedPositions positions;
    // Left, top, right, bottom: 2000 mm along the feed and 100 mm high.
    GRect source{0, 100000, 2000000, 0};
    GMatrix matrix;
};

TEST_F(LongJobTest, ThePositionsFollowTheOverlapAndAnOverlapTheTableCannotTakeIsRefused) {
    auto dialog = Dialog();
    host.answerNextDialog(kDlgLongJob, [&](ui::DialogDriver& d) {
        // A feed advances by the table length minus the overlap: 800 - 20 = 780 mm. From 1560 the
        // table reaches 2360, past the job's end at 2000, so there is no third feed.
        EXPECT_EQ(positions, (FeedPositions{780000, 1560000}));
        EXPECT_EQ(d.text(kCtlLongJobOverlap), " 20.000 mm");
        d.focus(kCtlLongJobOverlap);
        d.setText(kCtlLongJobOverlap, "100");
        // The step shrinks to 800 - 100 = 700 mm. A feed at 700 goes in because 780 is now too far
        // from the start, 780 stays and 1480 follows it; from there the table covers the end, so
        // 1560 drops out.
        d.focus(IDOK);  // leaving the field takes the overlap
        // The operator's positions stay where they are still needed.
        EXPECT_EQ(positions, (FeedPositions{700000, 780000, 1480000}));

        // 800 would leave a step of 0 and -1 is below the range. A refusal keeps the dialog open
        // and the positions as they were.
        d.setText(kCtlLongJobOverlap, "800");
        d.press(IDOK);
        EXPECT_TRUE(d.isOpen());
        d.setText(kCtlLongJobOverlap, "-1");
        d.press(IDOK);
        EXPECT_TRUE(d.isOpen());
        EXPECT_EQ(positions, (FeedPositions{700000, 780000, 1480000}));
        // A step of 750 mm spans the gaps of 700, 80 and 700 mm, so nothing moves.
        d.setText(kCtlLongJobOverlap, "50");
        d.press(IDOK);
    });
    EXPECT_EQ(dialog->DoModal(), IDOK);
    EXPECT_EQ(dialog->overlap, 50000);
    EXPECT_EQ(positions, (FeedPositions{700000, 780000, 1480000}));
    ASSERT_EQ(host.messageBoxes().size(), 2u);
    EXPECT_EQ(host.messageBoxes()[0].text,
              "The overlap must be at least 0 and less than the table length (800.000 mm).");
}

TEST_F(LongJobTest, DraggingALineMovesItsPositionAndTheOthersFollow) {
    auto dialog = Dialog();
    host.answerNextDialog(kDlgLongJob, [&](ui::DialogDriver& d) {
        // The preview: a sunken frame filled light grey, the table in white, a red line per
        // feed position.
        std::vector<ui::DcRecord> drawn = d.DrawItem(kCtlLongJobPreview);
        int32_t redLines = 0;
        std::vector<COLORREF> fills;
        for (const ui::DcRecord& record : drawn) {
            redLines += record.op == ui::DcOp::LineTo && record.state.pen.color == RGB(255, 0, 0);
            if (record.op == ui::DcOp::FillSolidRect) {
                fills.push_back(record.color);
            }
        }
        EXPECT_EQ(redLines, 2);
        ASSERT_FALSE(fills.empty());
        EXPECT_EQ(fills.back(), RGB(255, 255, 255));
        EXPECT_NE(std::find(fills.begin(), fills.end(), RGB(240, 240, 240)), fills.end());
        EXPECT_TRUE(d.DrawItem(kCtlLongJobOverlap).empty());
        CRect preview = d.ControlPixelRect(kCtlLongJobPreview);
        // Table X to preview pixels as drawn: 1200 mm of table height fill the preview.
        const GMatrix& display = dialog->preview.displayMatrix;
        EXPECT_DOUBLE_EQ(display.m00, (preview.Height() - 4) / 1200000.0);
        const int32_t y = preview.top + 100;
        // Scale by m00, shift by m20, then add the control's left edge to get a mouse position.
        const int32_t line = preview.left + RoundHalfAway(780000 * display.m00 + display.m20);

        // Four pixels away is no hit.
        d.MouseDown(CPoint{line + 4, y});
        EXPECT_FALSE(d.HasCapture());
        d.MouseUp(CPoint{line + 4, y});

        int32_t redraws = host.RedrawRequests();
        // Three pixels off still grabs the line.
        d.MouseDown(CPoint{line + 3, y});
        EXPECT_TRUE(d.HasCapture());
        const int32_t drop = 96;
        d.MouseMove(CPoint{preview.left + drop, y}, MK_LBUTTON);
        EXPECT_EQ(dialog->preview.dragX, drop);
        EXPECT_GT(host.RedrawRequests(), redraws);
        d.MouseUp(CPoint{preview.left + drop, y});
        EXPECT_FALSE(d.HasCapture());
        // About 500 mm; the next feed is forced one step (780 mm) on.
        const auto dropped =
            static_cast<uint32_t>(RoundHalfAway((drop - display.m20) / display.m00));
        // The drop is converted back by the inverse mapping. It lands on a whole pixel, hence the
        // 6 mm allowance.
        EXPECT_NEAR(dropped, 500000, 6000);
        // From 500 mm the old feed at 1560 is more than one step away, so it moves to about 1280,
        // where the table still covers the job's end.
        EXPECT_EQ(positions, (FeedPositions{dropped, dropped + 780000}));

        // Released outside the preview: the position stays.
        d.DrawItem(kCtlLongJobPreview);
        d.MouseDown(CPoint{preview.left + drop, y});
        EXPECT_TRUE(d.HasCapture());
        d.MouseMove(CPoint{preview.left - 5, y}, MK_LBUTTON);
        // -1 marks a pointer outside the preview; letting go in that state moves nothing.
        EXPECT_EQ(dialog->preview.dragX, -1);
        d.MouseUp(CPoint{preview.left - 5, y});
        EXPECT_EQ(positions, (FeedPositions{dropped, dropped + 780000}));
        d.press(IDOK);
    });
    EXPECT_EQ(dialog->DoModal(), IDOK);
}

TEST_F(LongJobTest, TheDialogGrowsNotBelowItsFirstSizeAndReopensAtTheSizeItWasLeftAt) {
    {
        auto dialog = Dialog();
        host.answerNextDialog(kDlgLongJob, [&](ui::DialogDriver& d) {
            EXPECT_EQ(d.size().cx, 330);
            d.Resize(100, 100);
            EXPECT_EQ(d.size().cx, 330);
            EXPECT_EQ(d.size().cy, 200);
            d.Resize(400, 250);
            ui::DialogRect preview = d.control(kCtlLongJobPreview)->rect;
            EXPECT_EQ(preview.cx, 386);
            EXPECT_EQ(preview.cy, 191);
            EXPECT_EQ(d.control(IDOK)->rect.x, 337);
            EXPECT_EQ(d.control(IDCANCEL)->rect.x, 337);
            EXPECT_EQ(d.control(kCtlLongJobOverlap)->rect.x, 74);
            // Cancel is pressed, yet the size is stored: keeping it does not depend on accepting
            // the dialog.
            d.press(IDCANCEL);
        });
        EXPECT_EQ(dialog->DoModal(), IDCANCEL);
    }
    EXPECT_EQ(ReadRegistryInt(0, "CX", "DialogSize"), 400);
    EXPECT_EQ(ReadRegistryInt(0, "CY", "DialogSize"), 250);

    // Two runs, so a size that crept with each opening would show in the second.
    for (int run = 0; run < 2; ++run) {
        auto dialog = Dialog();
        host.answerNextDialog(kDlgLongJob, [&](ui::DialogDriver& d) {
            EXPECT_EQ(d.size().cx, 400);
            EXPECT_EQ(d.size().cy, 250);
            EXPECT_EQ(d.control(kCtlLongJobPreview)->rect.cx, 386);
            EXPECT_EQ(d.control(IDOK)->rect.x, 337);
            d.press(IDOK);
        });
        EXPECT_EQ(dialog->DoModal(), IDOK);
        EXPECT_EQ(ReadRegistryInt(0, "CX", "DialogSize"), 400);
        EXPECT_EQ(ReadRegistryInt(0, "CY", "DialogSize"), 250);
    }
}

}  // namespace
