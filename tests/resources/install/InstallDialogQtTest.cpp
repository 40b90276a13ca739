// The installer's component dialog as the Qt host shows it: its texts and buttons rendered
// offscreen, and the About box offered as the dialog's context menu (the window manager owns
// the title bar's menu).
#include <QAction>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QImage>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "install/core/CInstallDlg.h"
#include "platform/ui/Constants.h"
#include "resources/install/InstallIds.h"
#include "resources/install/InstallResources.h"
#include "tests/platform/ui/qt/QtTestSupport.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace install_ids;
using InstallDialogQtTest = test::QtHostTest;

// DoModal blocks until the dialog closes, so everything done to the open dialog is registered
// beforehand as a handler, and the two results are checked after it returns.
TEST_F(InstallDialogQtTest, TheDialogIsRenderedAndOffersTheAboutBox) {
    resources::InstallInstallerResources();
    test::TempFolder folder;
    CInstallDlg dialog(folder.path());
    // Set before the dialog opens; the handler expects to find it as a ticked check box.
    dialog.m_mainProgram = 1;
    bool aboutShown = false;
    test::WhenModalOpens([&](QWidget& window) {
        EXPECT_EQ(window.windowTitle(), "Velto Installation");
        auto* box = test::ControlWidgetAs<QCheckBox>(*host, dialog, kCtlMainProgram);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), "Velto main program");
        EXPECT_TRUE(box->isChecked());
        EXPECT_TRUE(box->isEnabled());
        auto* help = test::ControlWidgetAs<QPushButton>(*host, dialog, kCtlHelp);
        ASSERT_NE(help, nullptr);
        EXPECT_EQ(help->text(), "&Help");
        const QImage picture = window.grab().toImage();
        ASSERT_FALSE(picture.isNull());
        EXPECT_GT(picture.width(), 300);

        // Both inner handlers are registered before the event that sets them off: the context menu
        // opens first, and the click on its entry then brings up the About box.
        test::WhenModalOpens([&](QWidget& about) {
            EXPECT_EQ(about.windowTitle(), "About Install");
            aboutShown = true;
            QTest::keyClick(&about, Qt::Key_Escape);
        });
        test::WhenPopupOpens([](QMenu& menu) {
            const QList<QAction*> actions = menu.actions();
            // This guards the two index accesses below; a failure leaves only this lambda, not the
            // test.
            ASSERT_EQ(actions.size(), 2);
            EXPECT_TRUE(actions[0]->isSeparator());
            EXPECT_EQ(actions[1]->text(), "&About Install...");
            QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(actions[1]).center());
        });
        // The event carries the same point twice, relative to the window and on the screen.
        // sendEvent delivers it at once and does not take ownership, so it can live on the stack.
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(10, 10),
                                window.mapToGlobal(QPoint(10, 10)));
        QCoreApplication::sendEvent(&window, &event);
        QTest::keyClick(&window, Qt::Key_Escape);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // Shows that the inner handler really ran, which the dialog's own result cannot tell.
    EXPECT_TRUE(aboutShown);
}

}  // namespace
