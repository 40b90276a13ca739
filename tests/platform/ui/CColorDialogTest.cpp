#include "platform/ui/CColorDialog.h"

#include <gtest/gtest.h>

#include "platform/ui/headless/HeadlessHost.h"

namespace {

TEST(CColorDialog, OkTakesTheChosenColourCancelKeepsTheInitialOne) {
    ui::HeadlessHost host;
    CColorDialog dialog(0x00336699);
    host.answerNextColorDialog(0x000000FF);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetColor(), 0x000000FFu);

    CColorDialog kept(0x00112233);
    host.cancelNextColorDialog();
    EXPECT_EQ(kept.DoModal(), IDCANCEL);
    EXPECT_EQ(kept.DoModal(), IDCANCEL);  // unanswered
    EXPECT_EQ(kept.GetColor(), 0x00112233u);

    ASSERT_EQ(host.colorDialogs().size(), 3u);
    EXPECT_EQ(host.colorDialogs()[0].initialColor, 0x00336699u);
    EXPECT_TRUE(host.colorDialogs()[1].answered);
    EXPECT_FALSE(host.colorDialogs()[1].accepted);
    EXPECT_FALSE(host.colorDialogs()[2].answered);
}

TEST(CColorDialog, WithoutAHostNothingIsChosen) {
    CColorDialog dialog(0x00112233);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.GetColor(), 0x00112233u);
}

}  // namespace
