// The colour chooser as a real window, on the programs' 0x00BBGGRR colours.
#include "platform/ui/qt/QtColorDialog.h"

#include <QColorDialog>
#include <QTest>

#include <gtest/gtest.h>

#include "platform/ui/CColorDialog.h"
#include "platform/ui/qt/DialogWindow.h"
#include "tests/platform/ui/qt/KindsDialog.h"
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

// A chooser asked to stand beside its owner: its top edge 10 pixels above the owner's, its
// right edge 10 pixels right of the owner's (no window manager here to overrule it).
TEST_F(QtColorDialogTest, ChooserStandsBesideItsOwnerWhenAsked) {
    test::installKindsResources();
    test::KindsDialog owner;
    ASSERT_TRUE(owner.Create(test::kKindsDialog));
    ui::DialogWindow* ownerWindow = host->dialogWindowOf(owner);
    ASSERT_NE(ownerWindow, nullptr);
    ownerWindow->move(400, 300);

    struct Beside : CColorDialog {
        explicit Beside(CWnd* parent) : CColorDialog(0, parent) { PlaceByOwner(-10, 10); }
    } chooser(&owner);
    QRect ownerFrame = ownerWindow->frameGeometry();
    QRect chooserFrame;
    test::WhenModalOpens([&](QWidget& window) {
        chooserFrame = window.frameGeometry();
        QTest::keyClick(&window, Qt::Key_Escape);
    });
    chooser.DoModal();
    EXPECT_EQ(chooserFrame.top(), ownerFrame.top() - 10);
    EXPECT_EQ(chooserFrame.right(), ownerFrame.right() + 10);
    owner.DestroyWindow();
}

}  // namespace
