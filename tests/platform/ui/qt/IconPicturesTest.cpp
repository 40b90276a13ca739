// Icons on screen: icon controls, push buttons (icon or bitmap) and radio buttons draw the
// program's picture resources.
#include "platform/ui/qt/IconPictures.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

#include <gtest/gtest.h>

#include "platform/ui/Controls.h"
#include "platform/ui/ResourceRegistry.h"
#include "tests/platform/ui/qt/KindsDialog.h"
#include "tests/platform/ui/qt/QtTestSupport.h"

namespace {

using IconPicturesTest = test::QtHostTest;

// Each test registers the same two pictures, one standard icon and one made of plain pixels, and
// then checks what Qt is given to draw. The first test asks the lookup functions directly. The
// other two open the dialog from KindsDialog.h, set pictures through the framework's CButton and
// read them back from the Qt widget with the same control id.
constexpr uint32_t kRedSquare = 132;

void installIcons() {
    // The id 159 is the one the icon control in kindsTemplate names. The other picture is 2 by 2
    // pixels of opaque red.
    ui::InstallProgramIcons({
        ui::StandardIconResource(159, ui::StandardIcon::Question),
        ui::IconFromRows(kRedSquare, {"RR", "RR"}, {{'R', 0xFFFF0000u}}),
    });
}

TEST_F(IconPicturesTest, OwnPicturesAreDrawnPixelByPixel) {
    installIcons();
    const QStyle& style = *QApplication::style();
    // Asked for at its own size of 2 by 2, so no scaling can blend the colour that is read at the
    // last pixel, (1, 1).
    QImage picture = ui::ButtonIcon(kRedSquare, style).pixmap(2, 2).toImage();
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.pixelColor(1, 1), QColor(255, 0, 0));
    // Id 0 stands for no picture, and SetIcon(0) relies on the same rule to take an icon off a
    // button.
    EXPECT_TRUE(ui::ButtonIcon(0, style).isNull());
    // A standard icon is the style's picture of its kind.
    EXPECT_EQ(ui::IconPicture(159, style).toImage(),
              style.standardIcon(QStyle::SP_MessageBoxQuestion)
                  .pixmap(style.pixelMetric(QStyle::PM_MessageBoxIconSize))
                  .toImage());
}

TEST_F(IconPicturesTest, PushButtonShowsItsIconBesideItsText) {
    installIcons();
    test::installKindsResources();
    test::KindsDialog dialog;
    ASSERT_TRUE(dialog.Create(test::kKindsDialog));
    auto* button = test::ControlWidgetAs<QPushButton>(*host, dialog, IDOK);
    ASSERT_NE(button, nullptr);
    // Empty at first, so the icon found later must come from SetIcon. The widget pointer stays the
    // same throughout, which shows that the live button changes.
    EXPECT_TRUE(button->icon().isNull());
    static_cast<CButton*>(dialog.GetDlgItem(IDOK))->SetIcon(kRedSquare);
    EXPECT_FALSE(button->icon().isNull());
    EXPECT_EQ(button->text(), "OK");
    static_cast<CButton*>(dialog.GetDlgItem(IDOK))->SetIcon(0);
    EXPECT_TRUE(button->icon().isNull());
    dialog.DestroyWindow();
}

TEST_F(IconPicturesTest, ABitmapOnAPushButtonAndAnIconOnARadioButtonShow) {
    installIcons();
    test::installKindsResources();
    test::KindsDialog dialog;
    ASSERT_TRUE(dialog.Create(test::kKindsDialog));
    auto* button = test::ControlWidgetAs<QPushButton>(*host, dialog, IDOK);
    auto* radio = test::ControlWidgetAs<QRadioButton>(*host, dialog, test::kFirstRadio + 1);
    ASSERT_NE(button, nullptr);
    ASSERT_NE(radio, nullptr);
    auto* okButton = static_cast<CButton*>(dialog.GetDlgItem(IDOK));
    // Gives 0 because no bitmap was set before.
    EXPECT_EQ(okButton->SetBitmap(kRedSquare), 0);
    EXPECT_EQ(okButton->GetBitmap(), kRedSquare);
    EXPECT_FALSE(button->icon().isNull());
    // The radio button must still be bare after the push button got its bitmap.
    EXPECT_TRUE(radio->icon().isNull());
    static_cast<CButton*>(dialog.GetDlgItem(test::kFirstRadio + 1))->SetIcon(kRedSquare);
    EXPECT_EQ(radio->icon().pixmap(2, 2).toImage().pixelColor(1, 1), QColor(255, 0, 0));
    dialog.DestroyWindow();
}

}  // namespace
