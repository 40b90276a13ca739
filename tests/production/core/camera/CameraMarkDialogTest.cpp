// The mark dialog with the camera: the snapped frames every 100 ms without live video, the live
// frames with it, dragging the picture, and the manual icon.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/core/RegistrySettings.h"
#include "common/plotter/PlotterLanguage.h"
#include "platform/ui/Constants.h"
#include "production/core/GSerialPort.h"
#include "production/core/camera/Pixci.h"
#include "production/core/marks/CorvanePlotCallback.h"
#include "production/core/marks/MarkRunState.h"
#include "production/core/marks/RegmarkDialog.h"
#include "resources/production/ProductionIds.h"
#include "tests/production/core/EngineTestKit.h"
#include "tests/support/FakeFrameGrabber.h"

namespace {

using namespace dravon_ids;

// Keeps the StretchBitmap records in drawing order, so the size of the result tells how many
// camera pictures were painted: 0 before the first frame, 1 once there is one.
std::vector<ui::DcRecord> Bitmaps(const std::vector<ui::DcRecord>& drawn) {
    std::vector<ui::DcRecord> bitmaps;
    for (const ui::DcRecord& record : drawn) {
        if (record.op == ui::DcOp::StretchBitmap) {
            bitmaps.push_back(record);
        }
    }
    return bitmaps;
}

// Puts a real Pixci over a fake grabber and a real plot callback over the simulated table's link,
// so a test can look at both ends: what the dialog asks of the camera and what reaches the table.
class CameraMarkDialogTest : public test::EngineTest {
protected:
    CameraMarkDialogTest() {
        plotters.SelectLanguage(test::kHpgl);
        // EXPECT rather than ASSERT, since a fatal assertion returns from its function and gtest
        // does not allow that in a constructor.
        EXPECT_TRUE(link.Open(1, 19200, 'N', 8, 1, nullptr));
        ::CameraFrame frame = test::BlankFrame(640, 480);
        test::DrawDisc(frame, 330, 235, 60);
        // The lambda holds its own copy of the frame, which outlives this constructor; every snap
        // gives the same picture, a disc 10 pixels right of and 5 above the image centre (320,
        // 240).
        auto grabber =
            std::make_unique<test::FakeFrameGrabber>(640, 480, [frame] { return frame; });
        // Taken before the move, because afterwards the camera owns the grabber; the pointer is
        // good only as long as that camera lives.
        fake = grabber.get();
        camera = std::make_unique<Pixci>(std::move(grabber));
        EXPECT_TRUE(camera->Open());
        callback =
            std::make_unique<CorvanePlotCallback>(100.0, 1000.0, GMatrix(), nullptr, link, nullptr,
                                                  nullptr, DravonTableSettings::Read(), 4, 0, run);
    }
    ~CameraMarkDialogTest() override { link.Close(); }

    // Blocks until the queued dialog answer closes the dialog, so an answer must be queued first.
    // The dialog is gone on return; a test that needs its end position has to build its own.
    int32_t Show(int32_t liveVideo, int32_t manual = 0) {
        WriteRegistryInt(liveVideo, "LiveVideo", "Production");
        RegmarkDialog dialog("Centre it");
        dialog.m_x = 10000;
        dialog.m_y = 10000;
        dialog.m_locator = camera.get();
        dialog.m_plotCallback = callback.get();
        dialog.m_reduced = true;
        dialog.m_manual = manual;
        return dialog.DoModal();
    }

    // The order of these members matters: the link is given the address of the plotters, and the
    // callback is built on link and run, so it is declared last and destroyed first.
    PlotterLanguage plotters{test::ShippedDefinitionFile()};
    GSerialPort link{false, &plotters};
    MarkRunState run;
    test::FakeFrameGrabber* fake = nullptr;
    std::unique_ptr<Pixci> camera;
    std::unique_ptr<CorvanePlotCallback> callback;
};

TEST_F(CameraMarkDialogTest, WithoutLiveVideoAFrameIsSnappedEveryTenthOfASecond) {
    host.answerNextDialog(kDlgRegmark, [this](ui::DialogDriver& d) {
        EXPECT_FALSE(fake->liveOn);
        EXPECT_EQ(host.timerInterval(d.dialog(), 1), 100U);
        // Nothing snapped yet: the crosshair over an empty frame.
        EXPECT_TRUE(Bitmaps(d.DrawItem(kCtlRegmarkVideo)).empty());
        // The timer is fired by hand, so exactly one tick passes and the snap count is exact
        // without waiting.
        host.fireTimer(d.dialog(), 1);
        EXPECT_EQ(fake->snaps, 1);
        const std::vector<ui::DcRecord> drawn = d.DrawItem(kCtlRegmarkVideo);
        const std::vector<ui::DcRecord> bitmaps = Bitmaps(drawn);
        // A failed ASSERT leaves only this lambda, before the index below could reach into an
        // empty vector.
        ASSERT_EQ(bitmaps.size(), 1U);
        const CRect frame = d.ControlPixelRect(kCtlRegmarkVideo);
        EXPECT_EQ(bitmaps[0].rect,
                  FitImageRect(640, 480, CRect(0, 0, frame.Width(), frame.Height())));
        // The crosshair's circle comes after the picture.
        const auto at = [&drawn](ui::DcOp op) {
            // Gives the index of the first record of that kind, or drawn.size() if there is none.
            return std::find_if(drawn.begin(), drawn.end(),
                                [op](const ui::DcRecord& r) { return r.op == op; }) -
                   drawn.begin();
        };
        EXPECT_LT(at(ui::DcOp::StretchBitmap), at(ui::DcOp::Ellipse));
        // Proves that an ellipse was drawn at all; with the line above, the picture must then be
        // there too.
        EXPECT_LT(at(ui::DcOp::Ellipse), static_cast<ptrdiff_t>(drawn.size()));
        EXPECT_FALSE(d.isVisible(kCtlRegmarkManualIcon));
        d.press(IDOK);
    });
    EXPECT_EQ(Show(0), RegmarkDialog::kEndOk);
    EXPECT_FALSE(camera->IsDirectVideoOn());
}

TEST_F(CameraMarkDialogTest, LiveVideoRunsWhileTheDialogIsOpenAndIsPaintedUnderTheCrosshair) {
    host.answerNextDialog(kDlgRegmark, [this](ui::DialogDriver& d) {
        EXPECT_TRUE(fake->liveOn);
        EXPECT_TRUE(camera->IsDirectVideoOn());
        EXPECT_EQ(Bitmaps(d.DrawItem(kCtlRegmarkVideo)).size(), 1U);
        // The icon shows while the manual placing is ticked.
        EXPECT_TRUE(d.isVisible(kCtlRegmarkManualIcon));
        d.press(kCtlRegmarkManual);
        EXPECT_FALSE(d.isVisible(kCtlRegmarkManualIcon));
        d.press(IDOK);
    });
    EXPECT_EQ(Show(1, 1), RegmarkDialog::kEndOk);
    EXPECT_FALSE(fake->liveOn);
    EXPECT_FALSE(camera->IsDirectVideoOn());
}

TEST_F(CameraMarkDialogTest, DraggingByTheFrameWidthMovesTheHeadByAnImageWidth) {
    host.answerNextDialog(kDlgRegmark, [this](ui::DialogDriver& d) {
        const CRect frame = d.ControlPixelRect(kCtlRegmarkVideo);
        const CPoint start(frame.left + 5, frame.top + 5);
        // Outside the frame nothing is dragged.
        EXPECT_TRUE(d.MouseDown(CPoint(frame.right + 5, frame.top + 5)));
        EXPECT_FALSE(d.HasCapture());
        EXPECT_TRUE(d.MouseUp(CPoint(frame.right + 5, frame.top + 5)));
        EXPECT_TRUE(d.MouseDown(start));
        EXPECT_TRUE(d.HasCapture());
        // Ends 5 pixels beyond the right edge; the drag still counts because it began inside and
        // the mouse is captured.
        EXPECT_TRUE(d.MouseMove(CPoint(start.x + frame.Width(), start.y), MK_LBUTTON));
        EXPECT_TRUE(d.MouseUp(CPoint(start.x + frame.Width(), start.y)));
        EXPECT_FALSE(d.HasCapture());
        d.press(IDOK);
    });
    // Marks the end of what was sent earlier, so that only the bytes of the drag are compared.
    const size_t before = table.received().size();
    RegmarkDialog dialog("Centre it");
    WriteRegistryInt(0, "LiveVideo", "Production");
    dialog.m_x = 10000;
    dialog.m_y = 10000;
    dialog.m_locator = camera.get();
    dialog.m_plotCallback = callback.get();
    dialog.m_reduced = true;
    ASSERT_EQ(dialog.DoModal(), RegmarkDialog::kEndOk);
    // 640 pixels at the unlearned scale of -0.26 pixels per hundredth of a millimetre.
    const int32_t moved = 640 * 100000 / -26000;
    // 64000000 / -26000 is cut to -2461, so a drag to the right takes x from 10000 down to 7539.
    EXPECT_EQ(dialog.m_x, 10000 + moved);
    EXPECT_EQ(dialog.m_y, 10000);
    const std::string move = "PU " + std::to_string(10000 + moved) + ",10000;\r\n";
    ASSERT_TRUE(table.waitForBytes(before + move.size()));
    EXPECT_EQ(table.received().substr(before), move);
}

}  // namespace
