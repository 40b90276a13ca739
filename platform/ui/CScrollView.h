#pragma once

// CScrollView: a view larger than its window. It keeps its total size and the scroll
// position (what the scroll bars show), offsets the device context by the position before
// OnDraw, and holds what the host needs to show it: the client size, the mouse capture, the
// cursor and the tooltips. The host (a ui::ViewSite) feeds in the mouse and keys and paints
// through PaintView; a test drives the same calls directly.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/CView.h"
#include "platform/ui/UiHost.h"
#include "platform/ui/ViewSite.h"

class CDC;

// Scroll bar requests (OnHScroll, OnVScroll).
constexpr uint32_t SB_LINEUP = 0;
constexpr uint32_t SB_LINELEFT = 0;
constexpr uint32_t SB_LINEDOWN = 1;
constexpr uint32_t SB_LINERIGHT = 1;
constexpr uint32_t SB_PAGEUP = 2;
constexpr uint32_t SB_PAGELEFT = 2;
constexpr uint32_t SB_PAGEDOWN = 3;
constexpr uint32_t SB_PAGERIGHT = 3;
constexpr uint32_t SB_THUMBPOSITION = 4;
constexpr uint32_t SB_THUMBTRACK = 5;
constexpr uint32_t SB_TOP = 6;
constexpr uint32_t SB_BOTTOM = 7;

// Keyboard messages a view may filter (PreTranslateMessage).
constexpr uint32_t WM_KEYDOWN = 0x0100;
constexpr uint32_t WM_KEYUP = 0x0101;
constexpr uint32_t WM_SYSKEYDOWN = 0x0104;

struct MSG {
    uint32_t message = 0;
    uint32_t wParam = 0;  // the key (VK_ value) of a key message
};

// What a tooltip hit test tells about the tool under the mouse.
struct TOOLINFO {
    int32_t id = 0;
    CRect rect;  // client pixels: the tip stays while the mouse is inside
};

class CScrollView : public CView {
public:
    CScrollView() = default;
    ~CScrollView() override;

    // --- Size and position ------------------------------------------------------------------

    // The total size in pixels, and the steps of a page and a line (0: a tenth of the total,
    // a tenth of a page). The position is kept inside the new range.
    void SetScrollSizes(int32_t mapMode, CSize total, CSize page = {}, CSize line = {});
    CSize GetTotalSize() const { return total_; }
    CSize GetPageSize() const { return page_; }
    CSize GetLineSize() const { return line_; }
    CPoint GetScrollPosition() const { return position_; }
    CPoint GetDeviceScrollPosition() const { return position_; }
    // Scrolls to the point (clamped to the range) and redraws.
    void ScrollToPosition(CPoint point);
    // The largest scroll position: the total size less the client size, at least 0.
    CPoint GetScrollLimit() const;

    // The client area: (0, 0) to the size the host or splitter gave.
    void SetClientSize(CSize size);
    void GetClientRect(CRect* rect) const;

    // --- Painting ---------------------------------------------------------------------------

    virtual void OnDraw(CDC* dc) = 0;
    // Offsets the device context by the scroll position (not on a printer).
    virtual void OnPrepareDC(CDC* dc);
    // A paint of the host: OnPrepareDC then OnDraw.
    void PaintView(CDC& dc);
    void Invalidate(bool erase = true);
    // rect in client pixels; none: all of it.
    void InvalidateRect(const CRect* rect, bool erase = true);
    // A device context on the client area (client pixels), or none without a host.
    std::unique_ptr<CDC> GetDC();

    // Prints the view on one page through the host (OnPreparePrinting first). False when
    // nothing was printed.
    bool Print(ui::PrintMode mode);
    // The preparation before printing: false cancels. The default prepares nothing.
    virtual bool OnPreparePrinting() { return true; }

    // --- Input ------------------------------------------------------------------------------

    // Scroll bar requests: the position moves by a line, a page or to the thumb.
    virtual void OnHScroll(uint32_t code, uint32_t position);
    virtual void OnVScroll(uint32_t code, uint32_t position);
    virtual void OnRButtonDown(uint32_t flags, CPoint point) {}
    virtual void OnRButtonUp(uint32_t flags, CPoint point) {}
    virtual void OnLButtonDblClk(uint32_t flags, CPoint point) {}
    // A key message before it goes to the framework: true when the view took it.
    virtual bool PreTranslateMessage(const MSG& message) { return false; }

    // The mouse: after SetCapture every mouse action goes to this view until ReleaseCapture.
    // Held per view, not per window.
    void SetCapture();
    void ReleaseCapture();
    bool HasCapture() const { return capture_; }

    // The cursor over the view: 0 the arrow, else a program cursor resource. Returns the
    // previous one.
    int32_t SetCursor(int32_t cursorId);
    int32_t GetCursor() const { return cursor_; }

    // Tooltips: while enabled the host asks OnToolHitTest where the mouse rests and, for a
    // tool, its text.
    void EnableToolTips(bool enable = true) { toolTips_ = enable; }
    bool ToolTipsEnabled() const { return toolTips_; }
    // The tool under the point (client pixels) and its rectangle, or −1 for none.
    virtual int32_t OnToolHitTest(CPoint point, TOOLINFO* info) const { return -1; }
    // The text of a tool, asked for when the tip shows.
    virtual std::string GetToolTipText(int32_t toolId) { return {}; }

    // --- Host -------------------------------------------------------------------------------

    void SetSite(ui::ViewSite* site) { site_ = site; }
    ui::ViewSite* GetSite() const { return site_; }
    void ClientToScreen(CPoint* point) const;
    void ScreenToClient(CPoint* point) const;

private:
    void Scroll(int32_t& position, int32_t limit, int32_t line, int32_t page, uint32_t code,
                uint32_t thumb);

    CSize total_{100, 100};
    CSize page_;
    CSize line_;
    CPoint position_;
    CSize client_;
    bool capture_ = false;
    int32_t cursor_ = 0;
    bool toolTips_ = false;
    ui::ViewSite* site_ = nullptr;
};
