/*
 * Records drawing items and a colour table in a GRecordShow, replays them on a RecordingDC, and
 * compares the resulting operations with what was recorded. Items refer to colours by index, so
 * the order of the AddColor calls decides what a fill looks like. The tests also cover replay at
 * an offset, indexes outside the table, reversed rectangles, and clearing items and colours
 * separately.
 */
#include "common/core/GRecordShow.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/headless/RecordingDC.h"

namespace {

using ui::DcOp;

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kLightGrey = RGB(240, 240, 240);

// The long-job preview's background: a sunken edge over the whole button and a light grey
// fill inside it.
void LayOutBackground(GRecordShow& background) {
    background.AddItem(
        std::make_unique<EdgeItem>(CRect(0, 0, 200, 100), EDGE_SUNKEN, BF_RECT | BF_ADJUST));
    // The last argument is an index into the colour table: both callers add kLightGrey as their
    // third colour, which gives it index 2.
    background.AddItem(std::make_unique<RectItem>(CRect(2, 2, 198, 98), 2));
    // Left and right are deliberately reversed, to show that replay does not reorder them.
    background.AddItem(std::make_unique<GRecordItem>(CRect(50, 60, 10, 20)));
}

TEST(GRecordShowTest, ReplaysEveryItemInOrderAtTheOffset) {
    GRecordShow background;
    EXPECT_EQ(background.AddColor(kBlack), 0);
    EXPECT_EQ(background.AddColor(kWhite), 1);
    EXPECT_EQ(background.AddColor(kLightGrey), 2);
    LayOutBackground(background);

    ui::RecordingDC dc;
    background.Draw(&dc, 10, 5);
    background.Draw(&dc, 0, 0);  // a second paint: nothing recorded has moved

    const auto& records = dc.records();
    ASSERT_EQ(records.size(), 6u);
    EXPECT_EQ(records[0].op, DcOp::DrawEdge);
    // The offset is added to both corners: (0, 0) becomes (10, 5) and (200, 100) becomes (210,
    // 105).
    EXPECT_EQ(records[0].rect, CRect(10, 5, 210, 105));
    EXPECT_EQ(records[0].value, EDGE_SUNKEN);
    EXPECT_EQ(records[0].flags, BF_RECT | BF_ADJUST);
    EXPECT_EQ(records[1].op, DcOp::FillSolidRect);
    EXPECT_EQ(records[1].rect, CRect(12, 7, 208, 103));
    EXPECT_EQ(records[1].color, kLightGrey);
    EXPECT_EQ(records[2].op, DcOp::Rectangle);  // the base item, drawn as recorded
    EXPECT_EQ(records[2].rect, CRect(60, 65, 20, 25));
    EXPECT_EQ(records[3].rect, CRect(0, 0, 200, 100));
    EXPECT_EQ(records[4].rect, CRect(2, 2, 198, 98));
    EXPECT_EQ(records[5].rect, CRect(50, 60, 10, 20));

    background.Draw(nullptr, 0, 0);  // nothing to draw on: nothing happens
}

TEST(GRecordShowTest, FillColourComesFromTheTableAndIsBlackOutsideIt) {
    GRecordShow list;
    list.AddColor(kWhite);
    list.AddItem(std::make_unique<RectItem>(CRect(0, 0, 5, 5), 0));
    list.AddItem(std::make_unique<RectItem>(CRect(0, 0, 5, 5), 1));   // past the end
    list.AddItem(std::make_unique<RectItem>(CRect(0, 0, 5, 5), -1));  // before the start
    // A null item is refused with -1 and is not counted, so the count below stays at 3.
    EXPECT_EQ(list.AddItem(nullptr), -1);
    EXPECT_EQ(list.GetItemCount(), 3);

    ui::RecordingDC dc;
    list.Draw(&dc, 0, 0);
    // Index 0 is white in the list above, but an item without an owner has no table to look in and
    // is filled black.
    RectItem alone(CRect(0, 0, 5, 5), 0);  // in no list
    alone.Draw(&dc, 0, 0);

    std::vector<COLORREF> colors;
    for (const auto& fill : dc.recordsOf(DcOp::FillSolidRect)) {
        colors.push_back(fill.color);
    }
    EXPECT_EQ(colors, (std::vector<COLORREF>{kWhite, kBlack, kBlack, kBlack}));
}

TEST(GRecordShowTest, GetRectSwapsReversedCoordinates) {
    const CRect reversed(50, 40, 10, 20);
    const CRect expected(10, 20, 50, 40);
    GRecordItem plain(reversed);
    RectItem fill(reversed, 0);
    EdgeItem edge(reversed, EDGE_RAISED, BF_RECT);
    // GetRect returns an ordered copy, the same for all three item kinds, while the rectangle
    // field keeps the reversed corners that Draw replays.
    for (const GRecordItem* item : std::vector<const GRecordItem*>{&plain, &fill, &edge}) {
        EXPECT_EQ(item->GetRect(), expected);
        EXPECT_EQ(item->rectangle, reversed) << "the recorded rectangle stays as given";
    }
}

TEST(GRecordShowTest, ClearingOnlyTheItemsKeepsTheColourIndices) {
    GRecordShow background;
    background.AddColor(kBlack);
    background.AddColor(kWhite);
    background.AddColor(kLightGrey);
    LayOutBackground(background);

    // A resize: the items are rebuilt, the colour table stays.
    background.Clear(false, false, false, true);
    EXPECT_EQ(background.GetItemCount(), 0);
    EXPECT_EQ(background.GetColorCount(), 3);
    background.AddItem(std::make_unique<RectItem>(CRect(2, 2, 298, 148), 2));
    // The new item is tied to the list again when added. Through that link it finds its colour, so
    // index 2 still gives light grey below.
    EXPECT_EQ(background.GetItem(0)->owner, &background);

    ui::RecordingDC dc;
    background.Draw(&dc, 0, 0);
    EXPECT_EQ(dc.recordsOf(DcOp::FillSolidRect).at(0).color, kLightGrey);

    // The second flag drops only the colours. The remaining item keeps its index 2, for which the
    // empty table now answers black.
    background.Clear(false, true, false, false);
    EXPECT_EQ(background.GetColorCount(), 0);
    EXPECT_EQ(background.GetItemCount(), 1);
    EXPECT_EQ(background.GetColor(2), kBlack);
}

}  // namespace
