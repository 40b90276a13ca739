// Drawing a layer's curves into the recording device context.
#include "editor/document/DrawCurveCallback.h"

#include <gtest/gtest.h>

#include "editor/document/CorvaneData.h"
#include "platform/ui/DrawingObjects.h"
#include "platform/ui/headless/RecordingDC.h"
#include "tests/editor/document/DocumentTestSupport.h"

namespace {

using curvetest::Polygon;
using curvetest::Square;

// A LineTo record holds the start of the line as well as its end, so each pair is a full segment
// and the pairs come in drawing order. A record with fewer points makes at() throw.
std::vector<std::pair<CPoint, CPoint>> LinesOf(const ui::RecordingDC& dc) {
    std::vector<std::pair<CPoint, CPoint>> lines;
    for (const ui::DcRecord& record : dc.recordsOf(ui::DcOp::LineTo)) {
        lines.emplace_back(record.points.at(0), record.points.at(1));
    }
    return lines;
}

class DrawCurveCallbackTest : public ::testing::Test {
protected:
    // World micrometres to view pixels: 1 pixel per 100 micrometres, y down from 500.
    DrawCurveCallbackTest() {
        GMatrix flip;
        flip.SetScale(0.01, -0.01);
        GMatrix place;
        place.SetTranslation(10, 500);
        view = flip;
        // The order matters: scale first, then shift. World (1000, 1000) becomes (10, -10) and
        // then pixel (20, 490). The other way round, the shift would be scaled down too.
        view.Multiply(place);
    }

    void Draw() {
        DrawCurveCallback draw(&dc, job.get(), &pen, &selectionPen, 0, 100.0, 1000.0, &view);
        draw.showDirection = showDirection;
        // The tree is dereferenced without a check, and a layer may have none, so a test has to
        // add a curve before it calls Draw.
        layer.CurveTree->RunThrough(draw, false);
    }

    std::unique_ptr<CorvaneData> job = doctest::NewJob();
    Layer layer{"A", 0, 0, 0};
    // The two pens share a colour and differ in style, so the style recorded with a line tells
    // which pen drew it.
    CPen pen{PS_SOLID, 0, RGB(0, 128, 0)};
    CPen selectionPen{PS_DOT, 0, RGB(0, 128, 0)};
    GMatrix view;
    uint8_t showDirection = 0;
    ui::RecordingDC dc;
};

TEST_F(DrawCurveCallbackTest, ClosedCurveIsDrawnRoundAndClosed) {
    layer.AddCurve(Square(0, 0, 1000));
    Draw();
    const auto moves = dc.recordsOf(ui::DcOp::MoveTo);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].points.at(0), CPoint(10, 500));
    // Four corners give four lines, the last one leading back to the start. A side of 1000
    // micrometres is 10 pixels, and y falls from 500 to 490 as the curve goes up.
    const std::vector<std::pair<CPoint, CPoint>> expected = {{{10, 500}, {20, 500}},
                                                             {{20, 500}, {20, 490}},
                                                             {{20, 490}, {10, 490}},
                                                             {{10, 490}, {10, 500}}};
    EXPECT_EQ(LinesOf(dc), expected);
    for (const ui::DcRecord& line : dc.recordsOf(ui::DcOp::LineTo)) {
        EXPECT_EQ(line.state.pen.style, PS_SOLID);
    }
}

TEST_F(DrawCurveCallbackTest, SelectedCurveIsDrawnWithTheSelectionPenAndOpenOneStaysOpen) {
    GCurveTree* line = layer.AddCurve(Polygon({{0, 0}, {1000, 0}, {1000, 1000}}, false));
    job->SelectCurve(line, true, false);
    Draw();
    const auto lines = LinesOf(dc);
    // Three points of an open curve give two lines. The second ends at the last point, with no
    // line back to the start.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines.back().second, CPoint(20, 490));
    for (const ui::DcRecord& record : dc.recordsOf(ui::DcOp::LineTo)) {
        EXPECT_EQ(record.state.pen.style, PS_DOT);
    }
}

// Points that fall on the pixel last drawn add no line.
TEST_F(DrawCurveCallbackTest, PointsOnTheSamePixelDrawNothing) {
    layer.AddCurve(Polygon({{0, 0}, {30, 0}, {60, 10}, {1000, 0}}, false));
    Draw();
    // The point at x 30 falls on 10.3, the start pixel 10, and is skipped. The next one, at (10.6,
    // 499.9), goes to (11, 500), and the line to the end starts from there.
    const std::vector<std::pair<CPoint, CPoint>> expected = {{{10, 500}, {11, 500}},
                                                             {{11, 500}, {20, 500}}};
    EXPECT_EQ(LinesOf(dc), expected);
}

// A point half way between pixels goes to the one farther from zero, on either side of it.
TEST_F(DrawCurveCallbackTest, PointsBetweenPixelsGoToThePixelAwayFromZero) {
    // In view pixels: (10.5, 500), (-0.5, 500), (-1.5, 499.5), (0, -1.5), (0, -0.4), (0, 0).
    layer.AddCurve(Polygon(
        {{50, 0}, {-1050, 0}, {-1150, 50}, {-1000, 50150}, {-1000, 50040}, {-1000, 50000}}, false));
    Draw();
    // Adding a half and rounding down would put -0.5 on 0 and -1.5 on -1; here they go to -1 and
    // -2. The last two points both fall on (0, 0), so six points give four lines.
    EXPECT_EQ(dc.recordsOf(ui::DcOp::MoveTo).at(0).points.at(0), CPoint(11, 500));
    const std::vector<std::pair<CPoint, CPoint>> expected = {
        {{11, 500}, {-1, 500}}, {{-1, 500}, {-2, 500}}, {{-2, 500}, {0, -2}}, {{0, -2}, {0, 0}}};
    EXPECT_EQ(LinesOf(dc), expected);
}

// The arrowhead stands on the start point and points along the curve.
TEST_F(DrawCurveCallbackTest, DirectionArrowMarksTheStart) {
    // The start point is there twice, and the curve type keeps the repeat. The first two points
    // therefore give no direction, and the arrow has to take it from the point at 2000.
    layer.AddCurve(Polygon({{0, 0}, {0, 0}, {2000, 0}}, false, GCurve::kTypeKeepRepeats));
    showDirection = 1;
    Draw();
    const auto lines = LinesOf(dc);
    ASSERT_GE(lines.size(), 2u);
    // The two strokes of the arrow are drawn before the curve. Each begins 8 pixels behind the
    // start point and 4 to one side, and ends on it, which makes a head pointing right.
    EXPECT_EQ(lines[0], std::make_pair(CPoint(2, 504), CPoint(10, 500)));
    EXPECT_EQ(lines[1], std::make_pair(CPoint(2, 496), CPoint(10, 500)));
}

TEST_F(DrawCurveCallbackTest, PointMarkersShowTheirTypeWhereAsked) {
    GCurveTree* node = layer.AddCurve(Polygon({{0, 0}, {1000, 0}}, false));
    node->curve->PointRef(1)->type = kPointBezier;
    node->curve->PointRef(0)->type = 9;  // no colour of its own: no marker
    // The types were written straight into the points, so whatever the curve has cached is dropped
    // before it is drawn.
    node->curve->InvalidateCache();

    Draw();  // not shown by default
    EXPECT_TRUE(dc.recordsOf(ui::DcOp::FillSolidRect).empty());

    job->showPoints = 1;
    // FillSolidRect changes the background colour of a device context, so the callback has to put
    // the old one back after drawing a marker.
    const COLORREF background = dc.GetBkColor();
    Draw();
    auto fills = dc.recordsOf(ui::DcOp::FillSolidRect);
    ASSERT_EQ(fills.size(), 1u);
    // The Bezier point lies on pixel (20, 500). The marker reaches two pixels to each side of it,
    // and as right and bottom are exclusive, it ends at 23 and 503.
    EXPECT_EQ(fills[0].rect, CRect(18, 498, 23, 503));
    EXPECT_EQ(fills[0].color, RGB(0, 255, 0));
    EXPECT_EQ(dc.GetBkColor(), background);

    // In point-edit mode only the selected curve shows its points.
    dc.clearRecords();
    job->editMode = 1;
    Draw();
    EXPECT_TRUE(dc.recordsOf(ui::DcOp::FillSolidRect).empty());
    job->SelectCurve(node, true, false);
    Draw();
    EXPECT_EQ(dc.recordsOf(ui::DcOp::FillSolidRect).size(), 1u);
}

}  // namespace
