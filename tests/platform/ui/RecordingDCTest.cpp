/*
 * Draws on device contexts that record their calls and checks what a call returns, the state it
 * leaves and the record it adds. Two small helpers reduce the records to a list of operations or
 * of filled rectangles, so that a whole run can be compared at once. Two further device classes
 * expose behaviour of the base class CDC: its defaults when no area was set, and its way of
 * building frames and edges from solid fills. Each test makes its own contexts, but within a test
 * the order counts, because a record holds the state at the moment of its call.
 */
#include "platform/ui/headless/RecordingDC.h"

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

namespace {

using ui::DcOp;

// Keeps the order of the calls and drops their arguments, so a call that was refused or left
// unrecorded shows up as a gap.
std::vector<DcOp> opsOf(const ui::RecordingDC& dc) {
    std::vector<DcOp> ops;
    for (const auto& record : dc.records()) {
        ops.push_back(record.op);
    }
    return ops;
}

TEST(RecordingDCTest, StartsWithTheStockObjectsAndSelectionGivesThePreviousObjectBack) {
    ui::RecordingDC dc;
    // Compared by address: the context points at the shared stock objects and holds no copies of
    // them.
    EXPECT_EQ(dc.GetCurrentPen(), GetStockObject(BLACK_PEN));
    EXPECT_EQ(dc.GetCurrentBrush(), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(dc.GetCurrentFont(), GetStockObject(SYSTEM_FONT));

    CPen red(PS_SOLID, 0, RGB(255, 0, 0));
    CPen dotted(PS_DOT, 0, RGB(0, 0, 255));
    EXPECT_EQ(dc.SelectObject(&red), GetStockObject(BLACK_PEN));
    CPen* old = dc.SelectObject(&dotted);
    EXPECT_EQ(old, &red);
    // The state describes the pen by its attributes, while GetCurrentPen gives the object itself.
    EXPECT_EQ(dc.State().pen, (PenAttributes{PS_DOT, 0, RGB(0, 0, 255)}));

    // An empty object is refused and changes nothing.
    CPen empty;
    EXPECT_EQ(dc.SelectObject(&empty), nullptr);
    EXPECT_EQ(dc.GetCurrentPen(), &dotted);

    // A stock object comes back as the previous object of its kind and cannot be deleted.
    EXPECT_EQ(dc.SelectStockObject(NULL_BRUSH), GetStockObject(WHITE_BRUSH));
    EXPECT_TRUE(dc.State().brush.hollow);
    // The brush selected in between does not matter here: selecting a pen gives back the previous
    // pen.
    EXPECT_EQ(dc.SelectObject(old), &dotted);
    EXPECT_FALSE(GetStockObject(NULL_BRUSH)->DeleteObject());
    EXPECT_TRUE(GetStockObject(NULL_BRUSH)->IsCreated());
    // A number that names no stock object selects nothing.
    EXPECT_EQ(dc.SelectStockObject(12345), nullptr);

    // For a stock object the record's value is its stock number. This is the first brush
    // selection, as the starting brush leaves no record.
    EXPECT_EQ(dc.recordsOf(DcOp::SelectBrush).at(0).value, NULL_BRUSH);
}

TEST(RecordingDCTest, RestoreBringsBackTheWholeSavedStateAndDropsLaterLevels) {
    ui::RecordingDC dc;
    CPen red(PS_SOLID, 2, RGB(255, 0, 0));
    CBrush grey(RGB(192, 192, 192));
    LogFont description;
    description.height = -11;
    description.faceName = "Ariel";
    CFont font;
    ASSERT_TRUE(font.CreateFontIndirect(description));

    dc.SelectObject(&red);
    // A copy, so later calls on the context do not change it.
    const ui::DcState first = dc.State();
    // Levels count from 1, and the returned number can be passed to RestoreDC.
    EXPECT_EQ(dc.SaveDC(), 1);

    dc.SelectObject(&grey);
    dc.SelectObject(&font);
    dc.SetTextColor(RGB(255, 0, 0));
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextAlign(TA_RIGHT | TA_BOTTOM);
    dc.SetViewportOrg(-30, -40);
    dc.MoveTo(5, 6);
    const ui::DcState second = dc.State();
    EXPECT_EQ(dc.SaveDC(), 2);

    dc.SelectStockObject(NULL_PEN);
    dc.SetBkColor(RGB(1, 2, 3));
    dc.SetMapMode(MM_ANISOTROPIC);
    // A negative number counts back from the newest level, so -1 undoes the empty pen, the
    // background colour and the map mode set since the second save.
    EXPECT_TRUE(dc.RestoreDC(-1));
    EXPECT_EQ(dc.State(), second);
    EXPECT_EQ(dc.GetCurrentFont(), &font);

    // Restoring used up level 2, so the next save gets that number again.
    EXPECT_EQ(dc.SaveDC(), 2);
    EXPECT_TRUE(dc.RestoreDC(1));  // drops level 2 as well
    EXPECT_EQ(dc.State(), first);
    EXPECT_EQ(dc.GetCurrentPen(), &red);
    EXPECT_EQ(dc.GetCurrentBrush(), GetStockObject(WHITE_BRUSH));

    // Restoring level 1 emptied the stack. The old number, zero and the relative form must all be
    // refused without touching the state.
    for (int32_t level : {1, 0, -1}) {
        EXPECT_FALSE(dc.RestoreDC(level)) << level;
    }
    EXPECT_EQ(dc.State(), first);
}

TEST(RecordingDCTest, RecordsDrawingWithItsArgumentsAndTheStateOfTheMoment) {
    ui::RecordingDC dc;
    CPen blue(PS_SOLID, 0, RGB(0, 0, 255));
    dc.SelectObject(&blue);
    dc.MoveTo(1, 2);
    dc.LineTo(10, 2);
    dc.LineTo(10, 20);
    const CPoint corners[] = {{0, 0}, {5, 0}, {5, 5}};
    EXPECT_TRUE(dc.Polyline(corners, 3));
    // A single point makes no line. The call fails and leaves no record, so the list below holds
    // one Polyline.
    EXPECT_FALSE(dc.Polyline(corners, 1));
    dc.Rectangle(1, 1, 4, 4);
    dc.Ellipse(CRect(0, 0, 8, 6));
    dc.FillSolidRect(2, 3, 10, 5, RGB(192, 192, 192));
    CBrush white(RGB(255, 255, 255));
    dc.FillRect(CRect(0, 0, 2, 2), &white);
    dc.FillRect(CRect(0, 0, 2, 2), nullptr);  // fills nothing
    dc.DrawFocusRect(CRect(3, 3, 7, 7));

    // The refused Polyline and the fill without a brush are missing from this list, while
    // selecting the pen and moving are in it.
    EXPECT_EQ(opsOf(dc),
              (std::vector<DcOp>{DcOp::SelectPen, DcOp::MoveTo, DcOp::LineTo, DcOp::LineTo,
                                 DcOp::Polyline, DcOp::Rectangle, DcOp::Ellipse,
                                 DcOp::FillSolidRect, DcOp::FillRect, DcOp::DrawFocusRect}));
    auto lines = dc.recordsOf(DcOp::LineTo);
    // A line's record holds both ends. The start comes from the current position, which MoveTo or
    // the line before has set.
    EXPECT_EQ(lines.at(0).points, (std::vector<CPoint>{{1, 2}, {10, 2}}));
    EXPECT_EQ(lines.at(1).points, (std::vector<CPoint>{{10, 2}, {10, 20}}));
    EXPECT_EQ(lines.at(1).state.pen.color, RGB(0, 0, 255));
    // Still the end of the last LineTo: neither Polyline nor the shapes move the current position.
    EXPECT_EQ(dc.GetCurrentPosition(), (CPoint{10, 20}));
    EXPECT_EQ(dc.recordsOf(DcOp::Polyline).at(0).points.size(), 3u);

    // Filling with a colour leaves that colour as the background colour.
    auto fill = dc.recordsOf(DcOp::FillSolidRect).at(0);
    // This form of the call takes a corner and a size, the record holds edges: 2 + 10 = 12 and 3 +
    // 5 = 8.
    EXPECT_EQ(fill.rect, CRect(2, 3, 12, 8));
    EXPECT_EQ(fill.color, RGB(192, 192, 192));
    EXPECT_EQ(dc.GetBkColor(), RGB(192, 192, 192));
    EXPECT_EQ(dc.recordsOf(DcOp::FillRect).at(0).brush.color, RGB(255, 255, 255));
}

// A run of lines drawn at once reaches the device as the lines LineTo draws one by one, each
// with the state of its moment, and leaves the pen where the last LineTo would.
TEST(RecordingDCTest, PolylineToDrawsTheLinesOfLineToInTurn) {
    // Holds the same point twice in a row, so a line without length must be recorded too and not
    // dropped.
    const CPoint run[] = {{10, 2}, {10, 20}, {10, 20}, {-3, 7}};
    CPen blue(PS_SOLID, 0, RGB(0, 0, 255));
    ui::RecordingDC oneByOne;
    oneByOne.SelectObject(&blue);
    oneByOne.MoveTo(1, 2);
    for (const CPoint& point : run) {
        oneByOne.LineTo(point.x, point.y);
    }
    ui::RecordingDC atOnce;
    atOnce.SelectObject(&blue);
    atOnce.MoveTo(1, 2);
    EXPECT_TRUE(atOnce.PolylineTo(run, 4));
    // An empty run and a null pointer are refused without a record; otherwise the record counts
    // compared below would differ.
    EXPECT_FALSE(atOnce.PolylineTo(run, 0));
    EXPECT_FALSE(atOnce.PolylineTo(nullptr, 4));

    // Stops the test on a mismatch, since the loop uses one index for both lists.
    ASSERT_EQ(atOnce.records().size(), oneByOne.records().size());
    for (size_t i = 0; i < atOnce.records().size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(atOnce.records()[i].op, oneByOne.records()[i].op);
        EXPECT_EQ(atOnce.records()[i].points, oneByOne.records()[i].points);
        EXPECT_TRUE(atOnce.records()[i].state == oneByOne.records()[i].state);
    }
    EXPECT_EQ(atOnce.GetCurrentPosition(), (CPoint{-3, 7}));
}

TEST(RecordingDCTest, TextIsPlacedAndMeasured) {
    ui::RecordingDC dc;
    LogFont description;
    description.height = -10;
    CFont font;
    font.CreateFontIndirect(description);
    dc.SelectObject(&font);
    // The recording device measures with fixed widths: half the font height per character, here 4
    // * 5 = 20 wide and 10 high.
    EXPECT_EQ(dc.GetTextExtent("abcd"), (CSize{20, 10}));

    dc.TextOut(3, 4, "fixed");
    dc.SetTextAlign(TA_UPDATECP);
    dc.MoveTo(100, 50);
    // With TA_UPDATECP the given point is ignored. The text starts at (100, 50), and two
    // characters of 5 move the position to 110.
    dc.TextOut(0, 0, "ab");  // at the current position, which moves on
    EXPECT_EQ(dc.GetCurrentPosition(), (CPoint{110, 50}));

    CRect fitted(10, 10, 500, 500);
    // DT_CALCRECT shrinks the rectangle to the text: 10 + 3 * 5 = 25 on the right and 10 + 10 = 20
    // at the bottom. The result is the text height.
    EXPECT_EQ(dc.DrawText("abc", &fitted, DT_CALCRECT | DT_SINGLELINE), 10);
    EXPECT_EQ(fitted, CRect(10, 10, 25, 20));
    EXPECT_EQ(dc.DrawText("abc", nullptr, 0), 0);

    auto texts = dc.recordsOf(DcOp::TextOut);
    EXPECT_EQ(texts.at(0).points.at(0), (CPoint{3, 4}));
    EXPECT_EQ(texts.at(1).points.at(0), (CPoint{100, 50}));
    EXPECT_EQ(texts.at(1).text, "ab");
    // The measuring call is recorded like a drawing one, with its flags as the value.
    EXPECT_EQ(dc.recordsOf(DcOp::DrawText).at(0).value, DT_CALCRECT | DT_SINGLELINE);
}

TEST(RecordingDCTest, BitmapsDrawAtTheirSizeOrStretched) {
    ui::RecordingDC dc;
    CBitmap bitmap;
    EXPECT_FALSE(dc.DrawBitmap(0, 0, bitmap)) << "empty";
    // Two by two needs four pixels and three are given, so nothing is created and the bitmap can
    // still be created below.
    EXPECT_FALSE(bitmap.CreateBitmap(2, 2, {1, 2, 3}));
    ASSERT_TRUE(bitmap.CreateBitmap(3, 2, std::vector<COLORREF>(6, RGB(9, 9, 9))));
    EXPECT_TRUE(dc.DrawBitmap(5, 6, bitmap));
    EXPECT_TRUE(dc.StretchBitmap(CRect(0, 0, 30, 20), bitmap));
    // The rectangle comes from the bitmap's size: 5 + 3 = 8 and 6 + 2 = 8.
    EXPECT_EQ(dc.recordsOf(DcOp::DrawBitmap).at(0).rect, CRect(5, 6, 8, 8));
    // When stretching, the record's rectangle is the target, so the bitmap's own size is kept
    // separately.
    EXPECT_EQ(dc.recordsOf(DcOp::StretchBitmap).at(0).bitmapSize, (CSize{3, 2}));
    EXPECT_TRUE(bitmap.DeleteObject());
    // The first call has already emptied the object, so there is nothing left to delete.
    EXPECT_FALSE(bitmap.DeleteObject());
    EXPECT_TRUE(bitmap.Pixels().empty());
}

TEST(RecordingDCTest, MappingAndClipFollowOriginsAndExtents) {
    ui::RecordingDC dc;
    dc.setDeviceArea(CRect(0, 0, 200, 100));
    // A view scrolled by (50, 30): logical = client + scroll.
    dc.SetViewportOrg(-50, -30);
    // The viewport origin is added to the logical point: 60 - 50 = 10 and 40 - 30 = 10.
    EXPECT_EQ(dc.LPtoDP(CPoint{60, 40}), (CPoint{10, 10}));
    CRect clip;
    EXPECT_EQ(dc.GetClipBox(&clip), SIMPLEREGION);
    // The clip box comes back in logical units, so the device area 0..200 by 0..100 is shifted by
    // the scroll to 50..250 by 30..130.
    EXPECT_EQ(clip, CRect(50, 30, 250, 130));
    EXPECT_TRUE(dc.RectVisible(CRect(240, 120, 300, 300)));
    // This rectangle meets the area at the corner (50, 30) alone. Right and bottom edges do not
    // belong to a rectangle, so nothing of it is visible.
    EXPECT_FALSE(dc.RectVisible(CRect(0, 0, 50, 30)));

    // Printing: one screen pixel becomes 600 / 96 printer dots.
    dc.SetViewportOrg(0, 0);
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetViewportExt(600, 600);
    dc.SetWindowExt(96, 96);
    EXPECT_EQ(dc.LPtoDP(CPoint{96, 48}), (CPoint{600, 300}));
    EXPECT_EQ(dc.DPtoLP(CPoint{600, 300}), (CPoint{96, 48}));
    // A zero extent would leave the mapping dividing by zero. The call returns an empty size and
    // keeps the old extent.
    EXPECT_EQ(dc.SetWindowExt(0, 5), (CSize{0, 0})) << "refused";
    EXPECT_EQ(dc.State().windowExt, (CSize{96, 96}));
    dc.SetMapMode(MM_TEXT);  // extents no longer count
    EXPECT_EQ(dc.LPtoDP(CPoint{96, 48}), (CPoint{96, 48}));
    // An unknown map mode is refused with 0 in place of the previous mode.
    EXPECT_EQ(dc.SetMapMode(12345), 0);
}

// Points mapped together come out as each mapped alone: moved by the origins, scaled by the
// extents in MM_ANISOTROPIC, and kept in the 32-bit range.
TEST(RecordingDCTest, PointsMappedTogetherMapAsEachAlone) {
    struct Mapping {
        int32_t mapMode;
        CPoint viewportOrg;
        CPoint windowOrg;
    };
    // In MM_TEXT a point loses the window origin and gains the viewport origin: with the second
    // mapping (60, 40) becomes 60 - 7 - 50 = 3 and 40 + 9 + 30 = 79. The third one uses the
    // largest origins to push sums past 32 bits.
    const Mapping mappings[] = {
        {MM_TEXT, {0, 0}, {0, 0}},
        {MM_TEXT, {-50, 30}, {7, -9}},
        {MM_TEXT, {INT32_MAX, INT32_MIN}, {-5, 5}},
        {MM_ANISOTROPIC, {3, -4}, {10, 20}},
    };
    const std::vector<CPoint> logical = {
        {0, 0}, {60, 40}, {-7, 13}, {INT32_MAX, INT32_MIN}, {INT32_MIN, INT32_MAX}, {96, 48}};
    for (const Mapping& mapping : mappings) {
        SCOPED_TRACE(mapping.viewportOrg.x);
        ui::RecordingDC dc;
        dc.SetMapMode(mapping.mapMode);
        // Set for the MM_TEXT cases too, where the extents must have no effect.
        dc.SetViewportExt(600, 600);
        dc.SetWindowExt(96, 96);
        dc.SetViewportOrg(mapping.viewportOrg.x, mapping.viewportOrg.y);
        dc.SetWindowOrg(mapping.windowOrg.x, mapping.windowOrg.y);
        std::vector<CPoint> mapped = logical;
        // This form maps the array in place, so it works on a copy and the loop can map the
        // untouched points one by one.
        dc.LPtoDP(mapped.data(), static_cast<int32_t>(mapped.size()));
        for (size_t i = 0; i < logical.size(); ++i) {
            EXPECT_EQ(mapped[i], dc.LPtoDP(logical[i])) << i;
        }
    }
}

// A device that paints nothing and never sets its area.
class AreaLessDC : public CDC {
protected:
    // The paint functions do nothing and no area is given, so what the test reads back comes from
    // CDC's own defaults.
    void PaintLine(CPoint, CPoint) override {}
    void PaintPolyline(const std::vector<CPoint>&) override {}
    void PaintRectangle(const CRect&) override {}
    void PaintEllipse(const CRect&) override {}
    void PaintSolidRect(const CRect&, COLORREF) override {}
    void PaintBrushRect(const CRect&, const BrushAttributes&) override {}
    void PaintFocusRect(const CRect&) override {}
    void PaintText(CPoint, const std::string&) override {}
    int32_t PaintTextInRect(const std::string&, CRect&, uint32_t) override { return 0; }
    CSize MeasureText(const std::string&) const override { return {}; }
    void PaintBitmap(CPoint, const CBitmap&) override {}
    void PaintStretchedBitmap(const CRect&, const CBitmap&) override {}
};

TEST(RecordingDCTest, ADeviceThatNeverSetItsAreaIsLargeButMeasurable) {
    AreaLessDC dc;
    const int32_t width = dc.GetDeviceCaps(HORZRES);
    const int32_t height = dc.GetDeviceCaps(VERTRES);
    // Large enough to count as unlimited, yet right minus left must still fit into 32 bits, which
    // the width check on the clip box relies on.
    EXPECT_GE(width, 1 << 28);
    EXPECT_EQ(height, width);
    CRect clip;
    EXPECT_EQ(dc.GetClipBox(&clip), SIMPLEREGION);
    EXPECT_EQ(clip.Width(), width);
    EXPECT_EQ(clip.Height(), height);
    // The default area also reaches far into negative coordinates; it does not start at zero.
    EXPECT_TRUE(dc.RectVisible(CRect(-100000, -100000, -99990, -99990)));
}

// A clip rectangle narrows the paintable area in device pixels (the scroll included), a second
// one narrows it further, and RestoreDC brings back the area saved with the state.
TEST(RecordingDCTest, ClipRectanglesNarrowThePaintableAreaUntilRestored) {
    ui::RecordingDC dc;
    dc.setDeviceArea(CRect(0, 0, 200, 100));
    dc.SetViewportOrg(-50, -30);
    const int32_t saved = dc.SaveDC();
    EXPECT_EQ(dc.IntersectClipRect(CRect(70, 30, 250, 110)), SIMPLEREGION);
    // The state keeps the clip in device pixels: 70 - 50 = 20, 30 - 30 = 0, 250 - 50 = 200 and 110
    // - 30 = 80.
    EXPECT_EQ(dc.State().clip, CRect(20, 0, 200, 80));
    CRect clip;
    dc.GetClipBox(&clip);
    EXPECT_EQ(clip, CRect(70, 30, 250, 110));
    EXPECT_FALSE(dc.RectVisible(CRect(50, 30, 70, 130)));  // where a ruler lies
    // The second rectangle ends at 60, left of the first one's start at 70, so nothing is left to
    // paint on, not even the area visible before.
    EXPECT_EQ(dc.IntersectClipRect(CRect(0, 0, 60, 60)), NULLREGION);
    EXPECT_FALSE(dc.RectVisible(CRect(70, 30, 250, 110)));
    // A clip that leaves nothing is recorded as well.
    EXPECT_EQ(dc.recordsOf(ui::DcOp::IntersectClipRect).size(), 2u);
    dc.RestoreDC(saved);
    // The state was saved before any clip was set, so the flag goes back too and the clip box is
    // the whole device area again.
    EXPECT_FALSE(dc.State().clipped);
    dc.GetClipBox(&clip);
    EXPECT_EQ(clip, CRect(50, 30, 250, 130));
}

// A device that leaves frames and edges to the device context's own strips.
class StripDC : public ui::RecordingDC {
protected:
    void Paint3dRect(const CRect& rect, COLORREF topLeft, COLORREF bottomRight) override {
        // Naming CDC bypasses the recording version of this function. The base class then paints
        // through solid fills, which are recorded one by one.
        CDC::Paint3dRect(rect, topLeft, bottomRight);
    }
    void PaintEdge(const CRect& rect, uint32_t edge, uint32_t flags) override {
        CDC::PaintEdge(rect, edge, flags);
    }
};

// The fills come in the order they were painted, which matters where strips overlap: the later one
// covers the corner.
std::vector<std::pair<CRect, COLORREF>> fillsOf(const ui::RecordingDC& dc) {
    std::vector<std::pair<CRect, COLORREF>> fills;
    for (const auto& record : dc.recordsOf(DcOp::FillSolidRect)) {
        fills.emplace_back(record.rect, record.color);
    }
    return fills;
}

TEST(RecordingDCTest, FramesAndEdgesArePaintedAsOnePixelStrips) {
    StripDC dc;
    dc.Draw3dRect(CRect(0, 0, 10, 5), RGB(255, 255, 255), RGB(0, 0, 0));
    // The top strip stops at 9 and the left one at 4, so the top right and bottom left corners go
    // to the second colour.
    EXPECT_EQ(fillsOf(dc), (std::vector<std::pair<CRect, COLORREF>>{
                               {{0, 0, 9, 1}, RGB(255, 255, 255)},
                               {{0, 0, 1, 4}, RGB(255, 255, 255)},
                               {{9, 0, 10, 5}, RGB(0, 0, 0)},
                               {{0, 4, 10, 5}, RGB(0, 0, 0)},
                           }));
    // Each strip is a solid fill that sets the background colour, so the last one, black, remains.
    EXPECT_EQ(dc.GetBkColor(), RGB(0, 0, 0));

    dc.clearRecords();
    const COLORREF bk = dc.GetBkColor();
    CRect rect(0, 0, 10, 10);
    EXPECT_TRUE(dc.DrawEdge(&rect, EDGE_SUNKEN, BF_RECT | BF_ADJUST));
    // EDGE_SUNKEN is two rings. The outer one lies on the rectangle's border and the inner one a
    // pixel further in, from 1 to 9.
    EXPECT_EQ(fillsOf(dc), (std::vector<std::pair<CRect, COLORREF>>{
                               {{0, 0, 1, 10}, kColor3dShadow},
                               {{0, 0, 10, 1}, kColor3dShadow},
                               {{9, 0, 10, 10}, kColor3dHighlight},
                               {{0, 9, 10, 10}, kColor3dHighlight},
                               {{1, 1, 2, 9}, kColor3dDarkShadow},
                               {{1, 1, 9, 2}, kColor3dDarkShadow},
                               {{8, 1, 9, 9}, kColor3dLight},
                               {{1, 8, 9, 9}, kColor3dLight},
                           }));
    // BF_ADJUST moves each side in by one pixel per ring, leaving what is inside the edge.
    EXPECT_EQ(rect, CRect(2, 2, 8, 8));
    EXPECT_EQ(dc.GetBkColor(), bk) << "an edge leaves the background colour alone";

    dc.clearRecords();
    CRect top(0, 0, 10, 10);
    // One ring with one side. BF_MIDDLE then fills the rest, starting at row 1 because just the
    // top is taken by the edge.
    dc.DrawEdge(&top, BDR_RAISEDOUTER, BF_TOP | BF_MIDDLE);
    EXPECT_EQ(fillsOf(dc), (std::vector<std::pair<CRect, COLORREF>>{
                               {{0, 0, 10, 1}, kColor3dLight},
                               {{0, 1, 10, 10}, kColor3dFace},
                           }));
    EXPECT_EQ(top, CRect(0, 0, 10, 10)) << "not adjusted without BF_ADJUST";
    EXPECT_FALSE(dc.DrawEdge(nullptr, EDGE_RAISED, BF_RECT));
}

}  // namespace
