// The feed positions of a long job, their preview and dragging a position without a window.
#include "editor/preparation/CInfoButton.h"

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "common/core/GRecordShow.h"
#include "platform/ui/headless/RecordingDC.h"
#include "tests/editor/preparation/ProductionTestJob.h"
#include "tests/platform/registry/ScopedRegistryDatabase.h"

namespace {

using ui::DcOp;
using ui::DcRecord;

class CInfoButtonTest : public ::testing::Test {
protected:
    // The job ends at jobEnd on the table (identity job matrix); the table is 800 mm long.
    CInfoButton Button(int32_t jobEnd) {
        return CInfoButton(data.get(), &positions, GRect(0, 100000, jobEnd, 0), GMatrix(), true,
                           nullptr);
    }

    test::ScopedRegistryDatabase database;
    std::unique_ptr<CorvaneData> data = prodtest::NewJob();
    FeedPositions positions;
};

TEST_F(CInfoButtonTest, PositionsCoverTheJobOneTableLessTheOverlapApart) {
    struct Case {
        const char* what;
        int32_t jobEnd;
        int32_t overlap;
        FeedPositions given;
        FeedPositions expected;
        bool changed;
    };
    const Case cases[] = {
        {"none given: forced every step", 2000000, 20000, {}, {780000, 1560000}, true},
        {"the operator's position stays", 2000000, 20000, {500000}, {500000, 1280000}, true},
        {"one reached without the other goes",
         2000000,
         20000,
         {300000, 400000},
         {400000, 1180000, 1960000},
         true},
        {"unsorted but regular: only sorted",
         2000000,
         20000,
         {1960000, 400000, 1180000},
         {400000, 1180000, 1960000},
         false},
        {"twice the same position", 2000000, 20000, {500000, 500000}, {500000, 1280000}, true},
        {"beyond the job's end",
         2000000,
         20000,
         {780000, 1560000, 2100000},
         {780000, 1560000},
         true},
        {"a job within one step needs none", 780000, 20000, {100, 500000}, {}, true},
        {"job end exactly one step on", 780001, 20000, {}, {780000}, true},
        {"an overlap of the whole table gives none", 2000000, 800000, {780000}, {}, true},
        {"a negative overlap gives none", 2000000, -1, {}, {}, false},
        {"dragged left of the origin: wrapped, then dropped",
         2000000,
         20000,
         {4294947296u, 500000},
         {500000, 1280000},
         true},
    };
    for (const Case& c : cases) {
        positions = c.given;
        CInfoButton button = Button(c.jobEnd);
        EXPECT_EQ(button.SetFeedPositions(c.overlap), c.changed) << c.what;
        EXPECT_EQ(positions, c.expected) << c.what;
        // Regular positions stay as they are.
        EXPECT_FALSE(button.SetFeedPositions(c.overlap)) << c.what;
        EXPECT_EQ(positions, c.expected) << c.what;
    }
}

TEST_F(CInfoButtonTest, ALongJobOfAThousandTablesGetsItsFeedsInOrder) {
    // 1000 tables long; every tenth step already has an operator's position, slightly early.
    constexpr int32_t kStep = 780000;
    const int32_t jobEnd = 2000000000;
    for (int32_t k = 2560; k > 0; k -= 10) {
        positions.push_back(static_cast<uint32_t>(k * kStep - 1000));
    }
    CInfoButton button = Button(jobEnd);
    EXPECT_TRUE(button.SetFeedPositions(20000));
    ASSERT_FALSE(positions.empty());
    EXPECT_LT(positions.back(), static_cast<uint32_t>(jobEnd));
    EXPECT_GE(int64_t{positions.back()} + kStep, jobEnd);
    for (size_t i = 0; i < positions.size(); ++i) {
        int64_t previous = i == 0 ? 0 : positions[i - 1];
        ASSERT_GT(int64_t{positions[i]}, previous) << i;
        ASSERT_LE(int64_t{positions[i]} - previous, kStep) << i;
    }
    EXPECT_EQ(positions[9], 10u * kStep - 1000);
}

TEST_F(CInfoButtonTest, ThePreviewShowsTableFeedsDragAndCurvesScaledToTheJobsEnd) {
    Layer& layer = prodtest::AddLayer(*data, "Cut", "Pen");
    layer.Color = RGB(0, 0, 200);
    prodtest::AddRectangle(layer, 0, 0, 2000000, 100000);
    positions = {780000, 1560000};
    GRecordShow background;
    background.AddColor(RGB(0, 0, 0));
    background.AddColor(RGB(255, 255, 255));
    background.AddColor(RGB(240, 240, 240));
    background.AddItem(std::make_unique<RectItem>(CRect(2, 2, 202, 202), 2));
    CInfoButton button(data.get(), &positions, GRect(0, 100000, 2000000, 0), GMatrix(), true,
                       &background);
    button.dragX = 120;

    ui::RecordingDC dc;
    // Inside, 200 x 200 pixels: the job's 2000 mm fill the width (the table's 1200 mm would
    // allow more), 10 mm to the pixel, table Y upwards from the bottom edge.
    button.DrawItem(&dc, CRect(0, 0, 204, 204));

    std::vector<DcRecord> fills = dc.recordsOf(DcOp::FillSolidRect);
    ASSERT_EQ(fills.size(), 2u);
    EXPECT_EQ(fills[0].color, RGB(240, 240, 240));  // the background list first
    EXPECT_EQ(fills[1].rect, CRect(2, 82, 82, 202));
    EXPECT_EQ(fills[1].color, RGB(255, 255, 255));
    std::vector<DcRecord> lines = dc.recordsOf(DcOp::LineTo);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0].points, (std::vector<CPoint>{{80, 82}, {80, 202}}));
    EXPECT_EQ(lines[0].state.pen.color, RGB(255, 0, 0));
    EXPECT_EQ(lines[1].points, (std::vector<CPoint>{{158, 82}, {158, 202}}));
    EXPECT_EQ(lines[2].points, (std::vector<CPoint>{{120, 82}, {120, 202}}));
    EXPECT_EQ(lines[2].state.pen.color, RGB(0, 255, 0));
    // The curve in the layer's colour, through the job and display matrices.
    bool curveDrawn = false;
    for (const DcRecord& line : dc.recordsOf(DcOp::LineTo)) {
        if (line.state.pen.color == RGB(0, 0, 200)) {
            curveDrawn = true;
            EXPECT_GE(line.points.back().x, 2);
            EXPECT_LE(line.points.back().x, 202);
            EXPECT_GE(line.points.back().y, 192);
        }
    }
    EXPECT_TRUE(curveDrawn);
    // The device context is as it was.
    EXPECT_EQ(dc.records().back().op, DcOp::RestoreDC);
}

TEST_F(CInfoButtonTest, AHitMustComeWithinFourPixelsAndADropMovesThePosition) {
    positions = {780000, 1560000};
    CInfoButton button = Button(2000000);
    ui::RecordingDC dc;
    button.DrawPreview(&dc, CRect(2, 2, 202, 202));

    EXPECT_FALSE(button.HitTest(CPoint{84, 100}));
    EXPECT_FALSE(button.HitTest(CPoint{76, 100}));
    EXPECT_EQ(button.dragIndex, -1);
    EXPECT_TRUE(button.HitTest(CPoint{83, 100}));
    EXPECT_EQ(button.dragIndex, 0);

    // Dropped at pixel 122: table X (122 - 2) x 10 mm.
    button.dragX = 122;
    button.EndDrag();
    EXPECT_EQ(positions, (FeedPositions{1200000, 1560000}));
    EXPECT_EQ(button.dragIndex, -1);
    EXPECT_EQ(button.dragX, -1);

    // Released outside the preview: nothing moves.
    ASSERT_TRUE(button.HitTest(CPoint{158, 100}));
    button.EndDrag();
    EXPECT_EQ(positions, (FeedPositions{1200000, 1560000}));

    // Dropped left of the table's origin: the position wraps far beyond the job and goes.
    ASSERT_TRUE(button.HitTest(CPoint{158, 100}));
    button.dragX = 0;
    button.EndDrag();
    EXPECT_EQ(positions[1], static_cast<uint32_t>(-20000));
    EXPECT_TRUE(button.SetFeedPositions(20000));
    EXPECT_EQ(positions, (FeedPositions{780000, 1200000, 1980000}));
}

}  // namespace
