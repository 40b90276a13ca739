#pragma once

// The small window that shows where the marks of the current table are expected, the mark
// being located highlighted, while the production walks them. At most one exists at a time.
#include <cstdint>

#include "common/geometry/GMatrix.h"
#include "common/geometry/GRect.h"
#include "platform/ui/CPopupWnd.h"

class CDC;
class RegMarkArray;

// The matrix that maps source into target (both y up): about their centres when centre is
// set, else from corner to corner; with keepAspect one scale for both axes, the smaller. A
// source without extent in both directions is only moved; one without extent in one direction
// counts as 2147483647 wide there.
GMatrix FitRectTransform(const GRect& source, const GRect& target, bool keepAspect, bool centre);

// A window of its own at (20, 20)-(400, 400) on the screen, with a dialog frame and no caption.
class RegmarkView : public CPopupWnd {
public:
    // Creates and shows the view of marks (which must outlive it) unless one exists; false
    // when there are no marks or the window cannot be created (then the operator is told).
    static bool Show(const RegMarkArray& marks);
    // Highlights the mark of that index (-1: none) and draws the view again.
    static void SetCurrent(int32_t index);
    static void Close();
    // The view that is shown, or none.
    static RegmarkView* Current();

    // Draws the marks into a client area of that size: a circle each, the current one in red,
    // invalid ones crossed out.
    void OnDraw(CDC& dc, const CRect& client) const;
    // The frame, the white client area and the marks in it.
    void OnPaint(CDC& dc) override;

    // Where the window lies on the screen, its frame included, and the frame's width.
    static constexpr CRect kScreenRect{20, 20, 400, 400};
    static constexpr int32_t kFrameWidth = 3;
    int32_t GetCurrentIndex() const { return current_; }

private:
    explicit RegmarkView(const RegMarkArray& marks);

    const RegMarkArray& marks_;
    int32_t current_ = -1;
    GRect bounds_;
    int32_t plotterWidth_;
    int32_t plotterHeight_;
};
