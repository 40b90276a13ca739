/*
 * Runs colour choosers against a HeadlessHost, which takes the place of a real screen. A test
 * queues an answer or a cancel, DoModal uses it up, and the host keeps a record of each showing
 * for later checks. GetColor gives the initial colour unless an answer was accepted.
 */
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

    // There are three records for two dialog objects, because each DoModal call counts. A showing
    // with nothing queued also ends in IDCANCEL, and only the answered flag tells it from a real
    // cancel.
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

namespace {

// A chooser that asks to stand beside its owner, as the programs' own choosers do.
class BesideOwner : public CColorDialog {
public:
    // The offsets are set during construction, so they are in place before DoModal hands them to
    // the host.
    explicit BesideOwner(uint32_t color) : CColorDialog(color) { PlaceByOwner(-10, 10); }
};

TEST(CColorDialog, PlacementBesideTheOwnerIsPassedToTheHost) {
    ui::HeadlessHost host;
    CColorDialog plain(0);
    plain.DoModal();
    BesideOwner beside(0);
    beside.DoModal();
    ASSERT_EQ(host.colorDialogs().size(), 2u);
    EXPECT_FALSE(host.colorDialogs()[0].placeByOwner);
    EXPECT_TRUE(host.colorDialogs()[1].placeByOwner);
    EXPECT_EQ(host.colorDialogs()[1].ownerTopOffset, -10);
    EXPECT_EQ(host.colorDialogs()[1].ownerRightOffset, 10);
}

}  // namespace
