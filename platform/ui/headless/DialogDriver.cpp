/*
 * Drives an open dialog from a test by looking up controls by id and passing the action to the
 * UserInput functions, so reachability checks and handlers apply as for a real user. Reading back
 * takes values straight from the model. Both go through control(), which reports an unknown id to
 * the host, after which the caller gets a neutral result such as false, 0 or an empty text. Those
 * results can equal real values, so a test that must tell them apart asks exists().
 */
#include "platform/ui/headless/DialogDriver.h"

#include <algorithm>

#include "platform/ui/OwnerDraw.h"
#include "platform/ui/UiHost.h"
#include "platform/ui/UserInput.h"

namespace ui {

bool DialogDriver::isOpen() const {
    return m_dialog->GetSafeHwnd() != nullptr && !m_dialog->IsEnded();
}

std::string DialogDriver::caption() const {
    return m_dialog->GetWindowText();
}

// The silent lookup, shared by exists() and control(). It yields none when the dialog has no
// window.
WindowState* DialogDriver::find(int32_t controlId) const {
    WindowState* w = m_dialog->GetSafeHwnd();
    return w != nullptr ? w->child(controlId) : nullptr;
}

WindowState* DialogDriver::control(int32_t controlId) const {
    WindowState* found = find(controlId);
    WindowState* w = m_dialog->GetSafeHwnd();
    // With no window at all nothing is reported: the id is then not known to be wrong, as the
    // dialog may simply have closed.
    if (found == nullptr && w != nullptr) {
        if (UiHost* host = CurrentHost()) {
            host->controlMissing(*w, controlId);
        }
    }
    return found;
}

CRect DialogDriver::PixelRect(const DialogRect& rect) {
    // Rounded as the window system maps dialog units: (units × base + half a step) / step.
    auto scale = [](int32_t units, int32_t base, int32_t step) {
        // Adding half a step before the integer division rounds to the nearest pixel. A rectangle
        // of 50 x 14 units becomes (300 + 2) / 4 = 75 by (182 + 4) / 8 = 23 pixels. Only the size
        // is converted; the result starts at 0, 0.
        return (units * base + step / 2) / step;
    };
    return CRect(0, 0, scale(rect.cx, 6, 4), scale(rect.cy, 13, 8));
}

std::vector<DcRecord> DialogDriver::DrawItem(int32_t controlId, uint32_t state) const {
    WindowState* c = control(controlId);
    if (c == nullptr) {
        return {};
    }
    RecordingDC dc;
    const CRect area = PixelRect(c->rect);
    // The recording context gets the same area that the control is drawn into, in the control's
    // own coordinates.
    dc.setDeviceArea(area);
    if (!DrawOwnerDrawnControl(*c, dc, area, state)) {
        return {};
    }
    return dc.records();
}

bool DialogDriver::setText(int32_t controlId, const std::string& text) {
    WindowState* c = control(controlId);
    return c != nullptr && UserSetText(*c, text);
}

bool DialogDriver::press(int32_t controlId) {
    WindowState* c = control(controlId);
    // True says that the click was delivered, not that BN_CLICKED was sent: a field that takes the
    // focus back uses the click up.
    return c != nullptr && UserClick(*c);
}

bool DialogDriver::select(int32_t controlId, int32_t index) {
    WindowState* c = control(controlId);
    return c != nullptr && UserSelectItem(*c, index);
}

bool DialogDriver::doubleClick(int32_t controlId, int32_t index) {
    WindowState* c = control(controlId);
    return c != nullptr && UserDoubleClickItem(*c, index);
}

bool DialogDriver::focus(int32_t controlId) {
    WindowState* c = control(controlId);
    return c != nullptr && UserFocus(*c);
}

bool DialogDriver::pressEnter() {
    return UserPressEnter(*m_dialog);
}

bool DialogDriver::pressEscape() {
    return UserPressEscape(*m_dialog);
}

bool DialogDriver::close() {
    return UserClose(*m_dialog);
}

bool DialogDriver::PressKey(uint32_t virtualKey) {
    return UserKeyDown(*m_dialog, virtualKey);
}

bool DialogDriver::MouseDown(CPoint point, uint32_t flags) {
    return UserMouseDown(*m_dialog, point, flags);
}

bool DialogDriver::MouseMove(CPoint point, uint32_t flags) {
    return UserMouseMove(*m_dialog, point, flags);
}

bool DialogDriver::MouseUp(CPoint point, uint32_t flags) {
    return UserMouseUp(*m_dialog, point, flags);
}

bool DialogDriver::Resize(int32_t cx, int32_t cy) {
    return UserResize(*m_dialog, cx, cy);
}

CRect DialogDriver::ControlPixelRect(int32_t controlId) const {
    WindowState* c = control(controlId);
    if (c == nullptr) {
        return CRect();
    }
    UiHost* host = CurrentHost();
    // A host may lay controls out its own way, so its answer comes first and the default mapping
    // serves only when there is no host. Unlike PixelRect, this includes the position in the
    // dialog.
    return host != nullptr ? host->PixelRect(*c) : DefaultPixelRect(*c);
}

std::string DialogDriver::text(int32_t controlId) const {
    WindowState* c = control(controlId);
    return c != nullptr ? c->text : std::string();
}

int32_t DialogDriver::checked(int32_t controlId) const {
    WindowState* c = control(controlId);
    return c != nullptr ? c->check : 0;
}

bool DialogDriver::isEnabled(int32_t controlId) const {
    WindowState* c = control(controlId);
    return c != nullptr && c->enabled;
}

bool DialogDriver::isVisible(int32_t controlId) const {
    WindowState* c = control(controlId);
    return c != nullptr && c->visible;
}

int32_t DialogDriver::focusedId() const {
    WindowState* w = m_dialog->GetSafeHwnd();
    // The id comes from the dialog's own focus field, so no lookup takes place and nothing is
    // reported as missing.
    return w != nullptr && w->focus != nullptr ? w->focus->id : 0;
}

std::pair<int32_t, int32_t> DialogDriver::selection(int32_t controlId) const {
    WindowState* c = control(controlId);
    if (c == nullptr) {
        return {0, 0};
    }
    auto length = static_cast<int32_t>(c->text.size());
    int32_t start = std::clamp(c->selectionStart, 0, length);
    // The stored range may reach past the text. With 3 characters, a stored 2 to 8 reads as 2 to
    // 3. Clamping start first keeps it at or below length, as std::clamp needs its lower bound not
    // above its upper one.
    int32_t end = std::clamp(c->selectionEnd, start, length);
    return {start, end};
}

std::vector<std::string> DialogDriver::items(int32_t controlId) const {
    std::vector<std::string> texts;
    if (WindowState* c = control(controlId)) {
        for (const ListItem& item : c->items) {
            texts.push_back(item.text);
        }
    }
    return texts;
}

int32_t DialogDriver::currentItem(int32_t controlId) const {
    WindowState* c = control(controlId);
    // A missing control gives the same -1 as a list with nothing selected.
    return c != nullptr ? c->currentItem : -1;
}

int32_t DialogDriver::position(int32_t controlId) const {
    WindowState* c = control(controlId);
    return c != nullptr ? c->position : 0;
}

std::pair<int32_t, int32_t> DialogDriver::range(int32_t controlId) const {
    WindowState* c = control(controlId);
    return c != nullptr ? std::pair{c->rangeLower, c->rangeUpper} : std::pair{0, 0};
}

}  // namespace ui
