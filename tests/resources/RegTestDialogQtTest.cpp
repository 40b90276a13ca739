// The mark test dialog shown by the Qt host with frames of a camera in memory: its timer
// snaps and analyses a frame, the numbers reach the edits, and the annotated frame is painted
// into the video frame, which has the camera image's size.
#include "production/core/camera/RegTestDialog.h"

#include <memory>

#include <QImage>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include "platform/ui/Constants.h"
#include "production/core/camera/Pixci.h"
#include "resources/production/ProductionIds.h"
#include "tests/platform/ui/qt/QtTestSupport.h"
#include "tests/support/FakeFrameGrabber.h"
#include "tests/support/ProgramResources.h"

namespace {

using namespace dravon_ids;

class RegTestDialogQt : public test::QtHostTest {
protected:
    RegTestDialogQt() { test::InstallProgram(test::Program::Production); }
};

TEST_F(RegTestDialogQt, ShowsTheAnalysedFrameAndItsNumbers) {
    ::CameraFrame frame = test::BlankFrame(320, 240);
    test::DrawDisc(frame, 163, 118, 40);
    Pixci camera(std::make_unique<test::FakeFrameGrabber>(320, 240, [frame] { return frame; }));
    ASSERT_TRUE(camera.Open());
    RegTestDialog dialog;
    dialog.m_locator = &camera;
    test::WhenModalOpens([&](QWidget& window) {
        EXPECT_EQ(window.windowTitle(), "Regmark Test");
        QWidget* video = test::ControlWidget(*host, dialog, kCtlRegTestVideo);
        ASSERT_NE(video, nullptr);
        EXPECT_NEAR(video->width(), 320, 1);
        EXPECT_NEAR(video->height(), 240, 1);
        auto* contrast = test::ControlWidgetAs<QLineEdit>(*host, dialog, kCtlRegTestContrast);
        ASSERT_NE(contrast, nullptr);
        // A tick or two of the 250 ms timer.
        for (int32_t wait = 0; wait < 40 && contrast->text() == "0"; ++wait) {
            QTest::qWait(50);
        }
        EXPECT_GT(contrast->text().toInt(), 5);
        const QImage picture = video->grab().toImage();
        // The mark's dark inside, and the blue ring round the image centre.
        const QColor inside = picture.pixelColor(163 + 20, 118 + 20);
        EXPECT_LT(inside.red() + inside.green() + inside.blue(), 3 * 100);
        const QColor ring = picture.pixelColor(160 + 3, 120 + 6);
        EXPECT_EQ(ring, QColor(0, 0, 255));
        QTest::keyClick(&window, Qt::Key_Escape);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

}  // namespace
