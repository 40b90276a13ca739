// The scrolling view and the static splitter: the scroll range and its clamping, the scroll
// bar requests, the device context offset by the scroll position, per-view capture, and the
// splitter's layout of a fixed left pane beside one that takes the rest, and its active pane.
#include "platform/ui/CScrollView.h"

#include <memory>

#include <gtest/gtest.h>

#include "platform/ui/CDC.h"
#include "platform/ui/CSplitterWnd.h"
#include "platform/ui/headless/HeadlessHost.h"
#include "platform/ui/headless/RecordingDC.h"
#include "platform/ui/headless/RecordingViewSite.h"

namespace {

// Paints one fixed rectangle in view coordinates and never looks at the scroll position, so a
// recorded fill shows what offset PaintView put on the device context. The splitter tests use the
// same class as a plain pane.
class DotView : public CScrollView {
public:
    void OnDraw(CDC* dc) override { dc->FillSolidRect(CRect(10, 10, 20, 20), RGB(1, 2, 3)); }
};

TEST(ScrollViewTest, PositionStaysInsideTheRangeThatTheClientLeaves) {
    DotView view;
    ui::RecordingViewSite site;
    view.SetSite(&site);
    view.SetClientSize({300, 200});
    // The arguments after the mode are total size, page step and line step. With a 300 by 200
    // client the limit is total minus client: 1000 - 300 = 700 across and 500 - 200 = 300 down.
    view.SetScrollSizes(MM_TEXT, {1000, 500}, {100, 100}, {10, 10});
    EXPECT_EQ(view.GetScrollLimit(), CPoint(700, 300));
    struct Step {
        bool horizontal;
        uint32_t code;
        uint32_t thumb;
        CPoint expected;
    };
    // The steps share one view, so every expected position builds on the step before it, and
    // reordering them changes the numbers. The thumb value counts only for SB_THUMBTRACK: 250 is
    // taken as it is, 9000 is cut to the limit of 300. SB_BOTTOM and SB_TOP sent to the horizontal
    // bar mean its right and left ends, and a line left from 0 stays at 0.
    const Step steps[] = {
        {true, SB_LINERIGHT, 0, {10, 0}},         {true, SB_PAGERIGHT, 0, {110, 0}},
        {false, SB_PAGEDOWN, 0, {110, 100}},      {false, SB_THUMBTRACK, 250, {110, 250}},
        {false, SB_THUMBTRACK, 9000, {110, 300}}, {true, SB_BOTTOM, 0, {700, 300}},
        {true, SB_LINELEFT, 0, {690, 300}},       {true, SB_TOP, 0, {0, 300}},
        {true, SB_LINELEFT, 0, {0, 300}},
    };
    for (const Step& step : steps) {
        if (step.horizontal) {
            view.OnHScroll(step.code, step.thumb);
        } else {
            view.OnVScroll(step.code, step.thumb);
        }
        EXPECT_EQ(view.GetScrollPosition(), step.expected);
    }
    // A smaller total size pulls the position back.
    view.SetScrollSizes(MM_TEXT, {400, 250});
    // The new limit is 400 - 300 = 100 across and 250 - 200 = 50 down. The old position (0, 300)
    // keeps its x and has its y cut to 50.
    EXPECT_EQ(view.GetScrollPosition(), CPoint(0, 50));
    EXPECT_FALSE(site.Repaints().empty());

    ui::RecordingDC dc;
    view.PaintView(dc);
    // The origin is the negated scroll position, so what lies at y = 50 in the view lands on the
    // client's top edge while OnDraw goes on using view coordinates.
    EXPECT_EQ(dc.recordsOf(ui::DcOp::FillSolidRect).at(0).state.viewportOrg, CPoint(0, -50));
    ui::RecordingDC printer;
    // The view is still scrolled to y = 50 here. A printing context must keep its origin at 0, or
    // the page would start at whatever happens to be scrolled into sight.
    printer.setPrinting(true);
    view.PaintView(printer);
    EXPECT_EQ(printer.State().viewportOrg, CPoint(0, 0));
    // The site is declared after the view and so is destroyed before it. Detaching first keeps the
    // view from holding a pointer to a site that is gone.
    view.SetSite(nullptr);
}

TEST(ScrollViewTest, CaptureCursorAndClientDeviceContextGoThroughTheSite) {
    DotView left;
    DotView right;
    ui::RecordingViewSite leftSite;
    ui::RecordingViewSite rightSite;
    left.SetSite(&leftSite);
    right.SetSite(&rightSite);
    rightSite.SetClientOrigin({156, 0});
    right.SetCapture();
    EXPECT_TRUE(right.HasCapture());
    EXPECT_FALSE(left.HasCapture());
    EXPECT_TRUE(rightSite.Captured());
    right.ReleaseCapture();
    EXPECT_FALSE(rightSite.Captured());
    EXPECT_EQ(right.SetCursor(136), 0);
    EXPECT_EQ(rightSite.Cursor(), 136);
    {
        std::unique_ptr<CDC> dc = left.GetDC();
        ASSERT_NE(dc, nullptr);
        dc->DrawFocusRect(CRect(1, 2, 3, 4));
    }
    // The block above has destroyed the device context by now, so the site's records must outlast
    // the context that made them.
    ASSERT_EQ(leftSite.DrawnRecordsOf(ui::DcOp::DrawFocusRect).size(), 1u);
    // From the right view's client pixels to the left view's.
    CPoint point{-10, 40};
    right.ClientToScreen(&point);
    left.ScreenToClient(&point);
    // Going through screen coordinates, -10 + 156 = 146; the left site's origin was never set and
    // counts as 0, so nothing is taken off again.
    EXPECT_EQ(point, CPoint(146, 40));
    left.SetSite(nullptr);
    right.SetSite(nullptr);
}

TEST(ScrollViewTest, StaticSplitterKeepsTheLeftPaneWidth) {
    CSplitterWnd splitter;
    // A refused grid does not use up the splitter: the 1 by 2 call after it still succeeds, and a
    // second creation on the same splitter is refused.
    EXPECT_FALSE(splitter.CreateStatic(nullptr, 2, 2));
    ASSERT_TRUE(splitter.CreateStatic(nullptr, 1, 2));
    EXPECT_FALSE(splitter.CreateStatic(nullptr, 1, 2));
    ASSERT_TRUE(splitter.CreateView(0, 0, std::make_unique<DotView>(), {150, 0}));
    ASSERT_TRUE(splitter.CreateView(0, 1, std::make_unique<DotView>(), {0, 0}));
    // The cell is already taken here, and in the next call column 2 lies outside the two columns 0
    // and 1.
    EXPECT_FALSE(splitter.CreateView(0, 1, std::make_unique<DotView>(), {0, 0}));
    EXPECT_FALSE(splitter.CreateView(0, 2, std::make_unique<DotView>(), {0, 0}));
    splitter.RecalcLayout({800, 600});
    CRect client;
    splitter.GetPane(0, 0)->GetClientRect(&client);
    EXPECT_EQ(client, CRect(0, 0, 150, 600));
    splitter.GetPane(0, 1)->GetClientRect(&client);
    // The right pane gets the window width less the left pane's 150 and the bar. Its client
    // rectangle starts at (0, 0) because it is relative to the pane, not to the splitter.
    EXPECT_EQ(client, CRect(0, 0, 800 - 150 - CSplitterWnd::kBarWidth, 600));
    // A window narrower than the left pane leaves the right one empty, never negative.
    splitter.RecalcLayout({100, 50});
    splitter.GetPane(0, 1)->GetClientRect(&client);
    EXPECT_EQ(client.Width(), 0);
    EXPECT_EQ(splitter.GetPane(0, 5), nullptr);
}

TEST(ScrollViewTest, NextAndPreviousPaneGoRoundAndPassOverEmptyPanes) {
    // Declared before the splitter so that it is destroyed after it; the test reads the focused
    // pane from this host.
    ui::HeadlessHost host;
    CSplitterWnd splitter;
    ASSERT_TRUE(splitter.CreateStatic(nullptr, 1, 4));
    for (const int32_t column : {0, 1, 3}) {  // column 2 stays empty
        ASSERT_TRUE(splitter.CreateView(0, column, std::make_unique<DotView>(), {100, 0}));
    }
    splitter.ActivateNext();  // nothing is active yet: nothing happens
    EXPECT_EQ(splitter.GetActivePane(), nullptr);
    EXPECT_EQ(host.FocusedPane(), nullptr);
    // Column 2 exists but holds no view, while row 1 lies outside the single row. Both are
    // refused.
    EXPECT_FALSE(splitter.SetActivePane(0, 2));
    EXPECT_FALSE(splitter.SetActivePane(1, 0));

    ASSERT_TRUE(splitter.SetActivePane(0, 0));
    EXPECT_EQ(host.FocusedPane(), splitter.GetPane(0, 0));
    struct Step {
        bool previous;
        int32_t column;
    };
    // Starting from column 0: forward to 1, over the empty 2 to 3, and round to 0; then backward
    // round to 3, over 2 to 1, and to 0. Changing the filled columns above means changing this
    // list.
    const Step steps[] = {{false, 1}, {false, 3}, {false, 0}, {true, 3}, {true, 1}, {true, 0}};
    for (const Step& step : steps) {
        splitter.ActivateNext(step.previous);
        EXPECT_EQ(splitter.GetActiveColumn(), step.column);
        EXPECT_EQ(host.FocusedPane(), splitter.GetPane(0, step.column));
    }
}

}  // namespace
