#pragma once

// Owner-drawn controls: a push button or static frame styled ui::Style::OwnerDraw shows no
// picture of its own; whenever the host paints it, its dialog draws it in OnDrawItem. The
// headless host draws it on request into a recording device (DialogDriver::drawItem), the Qt
// host with QPainter whenever the control is painted.
#include <cstdint>

#include "platform/ui/CDCTypes.h"

class CDC;

// The state of an owner-drawn item (DrawItem::state).
constexpr uint32_t ODS_SELECTED = 0x0001;  // a button held down
constexpr uint32_t ODS_DISABLED = 0x0004;
constexpr uint32_t ODS_FOCUS = 0x0010;

namespace ui {

struct WindowState;

// What the dialog gets to draw one owner-drawn control with.
struct DrawItem {
    int32_t controlId = 0;
    CRect rect;          // the control's area in pixels, top-left at (0, 0)
    CDC* dc = nullptr;   // draws on the control only
    uint32_t state = 0;  // ODS_ flags
};

// Has the control's dialog draw it (CWnd::OnDrawItem) into dc; rect is the control's size in
// pixels. False when the control is not owner-drawn or its dialog object is gone.
bool DrawOwnerDrawnControl(const WindowState& control, CDC& dc, const CRect& rect,
                           uint32_t state = 0);

}  // namespace ui
