// A pop-up menu on screen: the model's items as a real menu near the owner's point, and the
// item the user clicks sent to the owner as its command; Esc dismisses it.
#include "platform/ui/qt/QtPopupMenu.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "platform/ui/CMenu.h"
#include "tests/platform/ui/TestFrame.h"
#include "tests/platform/ui/qt/QtTestSupport.h"

namespace {

using namespace test;

using QtPopupMenuTest = QtHostTest;

TEST_F(QtPopupMenuTest, TheClickedItemIsSentToTheOwnerAndEscDismisses) {
    TestFrame frame;
    ASSERT_TRUE(frame.CreateTopLevel("Velto"));
    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, kCmdNested, "&Nested");
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, kCmdCount, "&Count");

    QStringList texts;
    WhenPopupOpens([&](QMenu& shown) {
        for (QAction* action : shown.actions()) {
            texts << (action->isSeparator() ? QString("-") : action->text());
        }
        QTest::mouseClick(&shown, Qt::LeftButton, {},
                          shown.actionGeometry(shown.actions().at(2)).center());
    });
    EXPECT_NE(menu.TrackPopupMenu(TPM_RIGHTBUTTON, 10, 10, &frame), 0u);
    EXPECT_EQ(texts, QStringList({"&Nested", "-", "&Count"}));
    EXPECT_EQ(frame.count, 1);

    WhenPopupOpens([](QMenu& shown) { QTest::keyClick(&shown, Qt::Key_Escape); });
    EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD, 10, 10, &frame), 0u);
    EXPECT_EQ(frame.count, 1);
    EXPECT_EQ(frame.nested, 0);
}

}  // namespace
