/*
 * Turns user actions into changes of the window model and calls into the dialog's handlers. An
 * action whose target cannot be reached changes nothing and returns false. Text, check and item
 * changes are stored first, reported to the host next and to the dialog last, so a handler that
 * reads the control back finds the new state. Keys, mouse actions and closing have no control to
 * change here and go straight to the dialog object. Handlers run inside these calls, so focus and
 * other state may have changed by the time a notification returns.
 */
#include "platform/ui/UserInput.h"

#include <algorithm>

#include "platform/ui/CDialog.h"
#include "platform/ui/WindowEvents.h"

namespace ui {

namespace {

// The user can reach a control only while it and its dialog exist, are shown and enabled,
// and the dialog has not ended.
bool reachable(const WindowState& control) {
    if (control.destroyed || !control.enabled || !control.visible) {
        return false;
    }
    const WindowState* dialog = control.parent;
    if (dialog == nullptr) {
        return false;
    }
    // Only the direct parent is examined, as a control's parent is its dialog. A control without a
    // parent was turned away above.
    if (dialog->destroyed || !dialog->enabled || !dialog->visible) {
        return false;
    }
    // A parent whose object is not a CDialog has no ended state to ask about, so it passes on the
    // flags alone.
    auto* owner = dynamic_cast<CDialog*>(dialog->object);
    return owner == nullptr || !owner->IsEnded();
}

// The counterpart of reachable for actions aimed at the dialog as a whole. A null handle means
// there is no window to act on, and it must be tested before the flags are read.
bool dialogReachable(CDialog& dialog) {
    WindowState* w = dialog.GetSafeHwnd();
    return w != nullptr && w->enabled && w->visible && !dialog.IsEnded();
}

void setCheck(WindowState& button, int32_t check) {
    // Writing only on a difference means the host hears nothing about buttons whose mark stays as
    // it was, such as the unchecked rest of a radio group.
    if (button.check != check) {
        button.check = check;
        NotifyHost(button, WindowChange::Check);
    }
}

// An auto radio button becomes the checked one among the radio buttons of its group.
void checkRadioInGroup(WindowState& chosen) {
    // Going back to the group's start and then forward covers the whole group whichever of its
    // buttons was chosen.
    for (WindowState* button : RadioGroupOf(GroupStartOf(chosen))) {
        setCheck(*button, button == &chosen ? 1 : 0);
    }
}

int32_t nextCheckState(const WindowState& box) {
    // A three-state box cycles 0, 1, 2 and back to 0, since (2 + 1) % 3 is 0. In a two-state box
    // any value but 0 counts as checked and goes to 0.
    if (box.hasStyle(Style::ThreeState)) {
        return (box.check + 1) % 3;
    }
    return box.check != 0 ? 0 : 1;
}

bool isList(const WindowState& control) {
    return control.kind == ControlKind::ListBox || control.kind == ControlKind::ComboBox ||
           control.kind == ControlKind::TabControl;
}

bool selectItem(WindowState& control, int32_t index) {
    // The negative test and the upper bound together keep the index valid for items[index] below;
    // an empty list refuses every index.
    if (!reachable(control) || !isList(control) || index < 0 ||
        index >= static_cast<int32_t>(control.items.size())) {
        return false;
    }
    // Picking the item that is already current is still reported, to the host and to the dialog.
    control.currentItem = index;
    NotifyHost(control, WindowChange::Selection);
    if (control.kind == ControlKind::ComboBox) {
        // A combo box also shows the picked item as its own text. This is done before
        // CBN_SELCHANGE goes out, so the handler finds the item and the text in agreement.
        control.text = control.items[index].text;
        NotifyHost(control, WindowChange::Text);
    }
    NotifyParentOf(control, control.kind == ControlKind::ComboBox     ? CBN_SELCHANGE
                            : control.kind == ControlKind::TabControl ? TCN_SELCHANGE
                                                                      : LBN_SELCHANGE);
    return true;
}

}  // namespace

bool UserSetText(WindowState& control, const std::string& text) {
    if (!reachable(control)) {
        return false;
    }
    if (control.kind == ControlKind::Edit && !control.hasStyle(Style::ReadOnly)) {
        control.text = text;
        // Typing leaves the caret after the last character.
        control.selectionStart = control.selectionEnd = static_cast<int32_t>(text.size());
        NotifyHost(control, WindowChange::Text);
        NotifyParentOf(control, EN_CHANGE);
        return true;
    }
    // A drop list has no edit to type into, so it falls through to the refusal below.
    if (control.kind == ControlKind::ComboBox && !control.hasStyle(Style::DropList)) {
        control.text = text;
        NotifyHost(control, WindowChange::Text);
        NotifyParentOf(control, CBN_EDITCHANGE);
        return true;
    }
    return false;
}

bool UserClick(WindowState& control) {
    if (!reachable(control)) {
        return false;
    }
    if (control.kind != ControlKind::PushButton && control.kind != ControlKind::CheckBox &&
        control.kind != ControlKind::RadioButton) {
        return false;
    }
    // A clicked button takes the focus, as on screen. A field that refuses to let the focus go
    // (it shows why and takes the focus back) swallows the click, as its message does on
    // screen.
    MoveFocus(control);
    // MoveFocus runs the kill-focus handler of the field being left, and that handler may move the
    // focus again. The focus is therefore read afresh. True is returned because the click was used
    // up, though no check changed and no BN_CLICKED was sent.
    if (control.topLevel().focus != &control) {
        return true;
    }
    if (control.kind == ControlKind::CheckBox && control.hasStyle(Style::AutoCheck)) {
        // The check changes before BN_CLICKED, so the handler reads the new state. Without
        // AutoCheck the mark is left to the dialog's own handler.
        setCheck(control, nextCheckState(control));
    } else if (control.kind == ControlKind::RadioButton && control.hasStyle(Style::AutoCheck)) {
        checkRadioInGroup(control);
    }
    NotifyParentOf(control, BN_CLICKED);
    return true;
}

bool UserSelectItem(WindowState& control, int32_t index) {
    return selectItem(control, index);
}

bool UserDoubleClickItem(WindowState& control, int32_t index) {
    // The kind is tested first because selectItem also accepts combo boxes and tabs and would
    // change their selection before the refusal.
    if (control.kind != ControlKind::ListBox || !selectItem(control, index)) {
        return false;
    }
    NotifyParentOf(control, LBN_DBLCLK);
    return true;
}

bool UserFocus(WindowState& control) {
    if (!reachable(control)) {
        return false;
    }
    if (!CanTakeFocus(control.kind)) {
        return false;
    }
    MoveFocus(control);
    return true;
}

bool UserSelectText(WindowState& control, int32_t start, int32_t end) {
    if (!reachable(control) || control.kind != ControlKind::Edit) {
        return false;
    }
    auto length = static_cast<int32_t>(control.text.size());
    // An end that is negative or past the text means its last position. In a text of 5 characters,
    // start 9 and end -1 give 5 to 5, an empty selection at the end.
    if (end < 0 || end > length) {
        end = length;
    }
    start = std::clamp(start, 0, length);
    // A selection dragged backwards is stored in order: start 4 and end 2 become 2 to 4.
    control.selectionStart = std::min(start, end);
    control.selectionEnd = std::max(start, end);
    NotifyHost(control, WindowChange::EditSelection);
    return true;
}

bool UserPressEnter(CDialog& dialog) {
    if (!dialogReachable(dialog)) {
        return false;
    }
    WindowState* w = dialog.GetSafeHwnd();
    WindowState* focus = w->focus;
    int32_t target = dialog.GetDefID() != 0 ? dialog.GetDefID() : IDOK;
    if (focus != nullptr && focus->kind == ControlKind::PushButton) {
        target = focus->id;  // a focused push button is the one Enter presses
    } else if (focus != nullptr && focus->kind == ControlKind::Edit &&
               focus->hasStyle(Style::MultiLine) && focus->hasStyle(Style::WantReturn)) {
        return false;  // the edit takes Enter as a line break
    }
    // A target without a button still gets its command, so Enter sends IDOK to a dialog that has
    // no such button. A button that exists but is disabled or hidden blocks the key.
    if (WindowState* button = w->child(target)) {
        if (!button->enabled || !button->visible) {
            return false;
        }
    }
    dialog.OnCommand(target, BN_CLICKED);
    return true;
}

bool UserKeyDown(CDialog& dialog, uint32_t virtualKey) {
    // False can mean that the dialog could not be reached or that it did not take the key.
    return dialogReachable(dialog) && dialog.PreTranslateKeyDown(virtualKey);
}

bool UserPressEscape(CDialog& dialog) {
    if (!dialogReachable(dialog)) {
        return false;
    }
    dialog.OnCommand(IDCANCEL, BN_CLICKED);
    return true;
}

bool UserClose(CDialog& dialog) {
    if (!dialogReachable(dialog)) {
        return false;
    }
    dialog.OnClose();
    return true;
}

namespace {

// Whether a mouse action at the point reaches the dialog.
bool MouseReaches(CDialog& dialog, CPoint point) {
    if (!dialogReachable(dialog)) {
        return false;
    }
    // With the capture held, a drag that leaves the client area keeps reaching the dialog,
    // including the release that ends it.
    if (dialog.HasCapture()) {
        return true;
    }
    CRect area;
    dialog.GetClientRect(&area);
    return area.PtInRect(point);
}

}  // namespace

bool UserMouseDown(CDialog& dialog, CPoint point, uint32_t flags) {
    if (!MouseReaches(dialog, point)) {
        return false;
    }
    // The flags describe the state after the event: the left button counts as held on the way down
    // and is cleared on the way up. A move passes them unchanged, so a caller reporting a drag
    // must include MK_LBUTTON itself.
    dialog.OnLButtonDown(flags | MK_LBUTTON, point);
    return true;
}

bool UserMouseMove(CDialog& dialog, CPoint point, uint32_t flags) {
    if (!MouseReaches(dialog, point)) {
        return false;
    }
    dialog.OnMouseMove(flags, point);
    return true;
}

bool UserMouseUp(CDialog& dialog, CPoint point, uint32_t flags) {
    if (!MouseReaches(dialog, point)) {
        return false;
    }
    dialog.OnLButtonUp(flags & ~MK_LBUTTON, point);
    return true;
}

bool UserResize(CDialog& dialog, int32_t cx, int32_t cy) {
    WindowState* w = dialog.GetSafeHwnd();
    // w may be null here; dialogReachable comes first in the condition so that w->resizable is
    // read only for an existing window.
    if (!dialogReachable(dialog) || !w->resizable) {
        return false;
    }
    CSize smallest = dialog.GetMinTrackSize();
    DialogRect rect = w->rect;
    // The position stays and each side is limited by itself: with a smallest size of 200 x 100, a
    // request for 150 x 120 gives 200 x 120.
    dialog.MoveWindow(rect.x, rect.y, std::max(cx, smallest.cx), std::max(cy, smallest.cy));
    return true;
}

}  // namespace ui
