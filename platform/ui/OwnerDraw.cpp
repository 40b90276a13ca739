/*
 * Lets the parent window's object draw a control on the given device, bracketed by a save and
 * restore of that device's state.
 */
#include "platform/ui/OwnerDraw.h"

#include "platform/ui/CDC.h"
#include "platform/ui/CWnd.h"
#include "platform/ui/WindowState.h"

namespace ui {

bool DrawOwnerDrawnControl(const WindowState& control, CDC& dc, const CRect& rect, uint32_t state) {
    if (control.destroyed || !control.hasStyle(Style::kOwnerDraw) || control.parent == nullptr ||
        control.parent->destroyed || control.parent->object == nullptr) {
        return false;
    }
    DrawItem item;
    item.controlId = control.id;
    item.rect = rect;
    item.dc = &dc;
    // A disabled control gains its flag whatever the caller passed: ODS_SELECTED (0x0001) becomes
    // 0x0005.
    item.state = state | (control.enabled ? 0 : ODS_DISABLED);
    // The drawing starts from the device's own state and leaves nothing selected behind.
    const int32_t saved = dc.SaveDC();
    // The guard above has already ruled out a null parent or object here.
    control.parent->object->OnDrawItem(control.id, item);
    dc.RestoreDC(saved);
    return true;
}

}  // namespace ui
