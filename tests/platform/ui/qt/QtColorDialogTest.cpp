// The colour chooser as a real window, on the programs' 0x00BBGGRR colours.
#include "platform/ui/qt/QtColorDialog.h"

#include <QColorDialog>
#include <QTest>

#include <gtest/gtest.h>

#include "platform/ui/CColorDialog.h"
#include "tests/platform/ui/qt/QtTestSupport.h"

namespace {

using QtColorDialogTest = test::QtHostTest;

TEST_F(QtColorDialogTest, OpensOnTheColourAndGivesBackTheChoice) {
    CColorDialog dialog(0x00336699);
    test::WhenModalOpens([](QWidget& window) {
        auto& chooser = static_cast<QColorDialog&>(window);
        EXPECT_EQ(chooser.currentColor(), QColor(0x99, 0x66, 0x33));
        chooser.setCurrentColor(QColor(255, 0, 0));
        chooser.accept();
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetColor(), 0x000000FFu);
}

TEST_F(QtColorDialogTest, CancelKeepsTheColour) {
    CColorDialog dialog(0x00112233);
    test::WhenModalOpens([](QWidget& window) {
        static_cast<QColorDialog&>(window).setCurrentColor(Qt::green);
        QTest::keyClick(&window, Qt::Key_Escape);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.GetColor(), 0x00112233u);
}

}  // namespace
