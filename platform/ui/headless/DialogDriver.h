#pragma once

// DialogDriver: a test's hands on an open dialog. It acts as the user would (through
// platform/ui/UserInput.h, so handlers run exactly as on screen) and reads the controls back.
// Actions return false when the control is missing, disabled or hidden, or the dialog has
// closed. Acting on or reading a control id the open dialog does not have is a fault of the
// test: the current host is told (the headless host lists it among its problems); exists()
// only asks.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/CDialog.h"
#include "platform/ui/Constants.h"
#include "platform/ui/WindowState.h"
#include "platform/ui/headless/RecordingDC.h"

namespace ui {

class DialogDriver {
public:
    explicit DialogDriver(CDialog& dialog) : m_dialog(&dialog) {}

    CDialog& dialog() const { return *m_dialog; }
    // True while the dialog's window exists and it has not ended.
    bool isOpen() const;
    uint32_t templateId() const { return m_dialog->GetTemplateId(); }
    std::string caption() const;

    // User actions.
    bool setText(int32_t controlId, const std::string& text);
    bool press(int32_t controlId);  // click a push button, check box or radio button
    bool select(int32_t controlId, int32_t index);
    bool doubleClick(int32_t controlId, int32_t index);
    bool focus(int32_t controlId);  // click into a control
    bool pressEnter();
    bool pressEscape();
    // A key (VK_ value) goes down; true when the dialog took it. SHIFT and CTRL are the
    // host's (HeadlessHost::SetShiftDown, SetControlDown).
    bool PressKey(uint32_t virtualKey);
    bool close();
    // The mouse at a point of the dialog's client area in pixels (see UiHost::PixelRect for
    // where a control lies), and a resize to a size in dialog units.
    bool MouseDown(CPoint point, uint32_t flags = 0);
    bool MouseMove(CPoint point, uint32_t flags = 0);
    bool MouseUp(CPoint point, uint32_t flags = 0);
    bool Resize(int32_t cx, int32_t cy);

    // Reading back.
    bool exists(int32_t controlId) const { return find(controlId) != nullptr; }
    std::string text(int32_t controlId) const;
    int32_t checked(int32_t controlId) const;
    bool isEnabled(int32_t controlId) const;
    bool isVisible(int32_t controlId) const;
    // The focused control's id, 0 when none has the focus.
    int32_t focusedId() const;
    int32_t defaultButton() const { return m_dialog->GetDefID(); }
    // An edit's selection, both ends within its text.
    std::pair<int32_t, int32_t> selection(int32_t controlId) const;
    std::vector<std::string> items(int32_t controlId) const;
    int32_t currentItem(int32_t controlId) const;
    // A progress bar's position and range.
    int32_t position(int32_t controlId) const;
    std::pair<int32_t, int32_t> range(int32_t controlId) const;
    // The control's state, or none.
    WindowState* control(int32_t controlId) const;

    // Has the dialog draw an owner-drawn control (Style::OwnerDraw) as the host would paint
    // it now, and returns every call it made. The control's size in pixels is that of its
    // template rectangle in an 8-point dialog font at 96 dots per inch (a dialog unit 6/4
    // pixel wide, 13/8 pixel high). Empty for a control that is not owner-drawn.
    std::vector<DcRecord> DrawItem(int32_t controlId, uint32_t state = 0) const;
    // That pixel size of a template rectangle.
    static CRect PixelRect(const DialogRect& rect);
    // The control's place in the dialog's client area, in pixels.
    CRect ControlPixelRect(int32_t controlId) const;
    bool HasCapture() const { return m_dialog->HasCapture(); }
    // The dialog's size in dialog units.
    DialogRect size() const { return m_dialog->GetWindowRect(); }

private:
    WindowState* find(int32_t controlId) const;

    CDialog* m_dialog;
};

}  // namespace ui
