// Jtq's operator window as the Qt host shows it: the tab strip switches the tabs' controls, the
// loader picture is painted.
#include <QImage>
#include <QTabBar>

#include <gtest/gtest.h>

#include "common/core/SharedSettingAccess.h"
#include "common/core/SharedSettings.h"
#include "feeder/core/JtqMainDlg.h"
#include "resources/feeder/FeederIds.h"
#include "resources/feeder/FeederResources.h"
#include "tests/platform/ui/qt/QtTestSupport.h"
#include "tests/support/SimulatedFeeder.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace jtq_ids;
using JtqWindowQtTest = test::QtHostTest;

TEST_F(JtqWindowQtTest, TheMainTabIsRenderedAndTheTabsSwitch) {
    resources::InstallFeederResources();
    test::SimulatedFeeder feeder;
    WriteSetting(shared_settings::kPortDevice, 3, feeder.devicePath());
    test::TempFolder folder;
    JtqMainDlg window(folder.path());
    ASSERT_TRUE(window.Start());

    auto* tabs = test::ControlWidgetAs<QTabBar>(*host, window, kCtlTabs);
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->count(), 3);
    EXPECT_EQ(tabs->tabText(0), "Main");
    EXPECT_EQ(tabs->tabText(2), "Settings");
    EXPECT_EQ(tabs->currentIndex(), 0);

    // The picture: our background, and the carriage frame at its start place (1320, 1800 twips)
    // drawn in black.
    QWidget* picture = test::ControlWidget(*host, window, kCtlLoaderPicture);
    ASSERT_NE(picture, nullptr);
    const QImage image = picture->grab().toImage();
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.pixelColor(4, 4), QColor(225, 232, 240));
    EXPECT_EQ(image.pixelColor(1320 / 15 + 20, 1800 / 15), QColor(0, 0, 0));

    QWidget* home = test::ControlWidget(*host, window, kCtlHomeCycle);
    ASSERT_NE(home, nullptr);
    EXPECT_FALSE(home->isVisible());
    tabs->setCurrentIndex(1);  // as a click on the tab does
    EXPECT_TRUE(home->isVisible());
    EXPECT_FALSE(test::ControlWidget(*host, window, kCtlCycleStatus)->isVisible());
    window.CloseProgram();
}

}  // namespace
