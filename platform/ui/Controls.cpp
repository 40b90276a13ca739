/*
 * Carries out the calls of the control handles on the window model. A method fetches the control's
 * WindowState with GetSafeHwnd, gives a neutral result such as 0, an empty string or LB_ERR when
 * there is none, and otherwise works on that record directly. A change the host has to show is
 * stored first and then reported with NotifyChanged. List boxes, combo boxes and tab controls
 * share one set of item operations, which keep currentItem either −1 or a valid index.
 */
#include "platform/ui/Controls.h"

#include <algorithm>
#include <functional>
#include <string_view>

#include "platform/text/Latin1Case.h"
#include "platform/ui/WindowEvents.h"

namespace {

// Orders by folded character values, not by a language's alphabet; a text comes before a longer
// one that begins with it, so "Tool" precedes "tools".
bool lessIgnoringCase(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return FoldLatin1Case(x) < FoldLatin1Case(y);
    });
}

bool validIndex(const ui::WindowState& w, int32_t index) {
    return index >= 0 && index < static_cast<int32_t>(w.items.size());
}

// A combo box shows the current item's text in its edit part.
void showCurrentItem(ui::WindowState& w) {
    // List boxes and tab controls reach this through the shared methods too, and their text is
    // left alone.
    if (w.kind == ui::ControlKind::ComboBox) {
        w.text = validIndex(w, w.currentItem) ? w.items[w.currentItem].text : std::string();
        ui::NotifyHost(w, ui::WindowChange::Text);
    }
}

}  // namespace

void CButton::SetCheck(int32_t check) {
    ui::WindowState* w = GetSafeHwnd();
    if (w != nullptr && w->check != check) {
        w->check = check;
        NotifyChanged(ui::WindowChange::Check);
    }
}

int32_t CButton::GetCheck() const {
    ui::WindowState* w = GetSafeHwnd();
    return w != nullptr ? w->check : 0;
}

// A result of 0 means either that no picture was set or that the handle has no window.
int32_t CButton::SetIcon(int32_t iconId) {
    ui::WindowState* w = GetSafeHwnd();
    if (w == nullptr) {
        return 0;
    }
    int32_t previous = w->iconId;
    if (previous != iconId) {
        w->iconId = iconId;
        NotifyChanged(ui::WindowChange::Picture);
    }
    return previous;
}

int32_t CButton::GetIcon() const {
    ui::WindowState* w = GetSafeHwnd();
    return w != nullptr ? w->iconId : 0;
}

void CEdit::SetSel(int32_t start, int32_t end) {
    ui::WindowState* w = GetSafeHwnd();
    if (w == nullptr) {
        return;
    }
    auto length = static_cast<int32_t>(w->text.size());
    if (start < 0) {
        // Removes the selection; the caret stays at the selection's end.
        start = std::min(w->selectionEnd, length);
        end = start;
    }
    // With five characters of text, SetSel(2, −1) selects 2 to 5 and SetSel(1, 9) selects 1 to 5.
    if (end < 0 || end > length) {
        end = length;
    }
    start = std::min(start, length);
    // The ends may come in either order: SetSel(4, 1) is stored as 1 to 4.
    w->selectionStart = std::min(start, end);
    w->selectionEnd = std::max(start, end);
    NotifyChanged(ui::WindowChange::EditSelection);
}

void CEdit::GetSel(int32_t& start, int32_t& end) const {
    ui::WindowState* w = GetSafeHwnd();
    if (w == nullptr) {
        start = end = 0;
        return;
    }
    auto length = static_cast<int32_t>(w->text.size());
    // The text may have become shorter since the selection was stored, so the ends are fitted to
    // it on reading: a stored 3 to 8 in five characters reads as 3 to 5. Start comes first because
    // it is the lower bound for end.
    start = std::clamp(w->selectionStart, 0, length);
    end = std::clamp(w->selectionEnd, start, length);
}

void CEdit::SetReadOnly(bool readOnly) {
    ui::WindowState* w = GetSafeHwnd();
    if (w == nullptr || w->hasStyle(ui::Style::ReadOnly) == readOnly) {
        return;
    }
    w->style = readOnly ? (w->style | ui::Style::ReadOnly) : (w->style & ~ui::Style::ReadOnly);
    NotifyChanged(ui::WindowChange::Style);
}

int32_t CListControl::AddString(const std::string& text) {
    ui::WindowState* w = GetSafeHwnd();
    if (w == nullptr) {
        return LB_ERR;
    }
    auto index = static_cast<int32_t>(w->items.size());
    if (w->hasStyle(ui::Style::Sorted)) {
        // upper_bound places a text after entries that differ from it only in case, so these stay
        // in the order they were added. It relies on the items being sorted already, which
        // InsertString does not ensure for an index the caller chooses.
        auto at = std::upper_bound(w->items.begin(), w->items.end(), text,
                                   [](const std::string& t, const ui::ListItem& item) {
                                       return lessIgnoringCase(t, item.text);
                                   });
        index = static_cast<int32_t>(at - w->items.begin());
    }
    return InsertString(index, text);
}

int32_t CListControl::InsertString(int32_t index, const std::string& text) {
    ui::WindowState* w = GetSafeHwnd();
    auto count = w != nullptr ? static_cast<int32_t>(w->items.size()) : 0;
    if (w == nullptr || index > count) {
        return LB_ERR;
    }
    if (index < 0) {
        index = count;
    }
    w->items.insert(w->items.begin() + index, ui::ListItem{text, 0});
    // With item 1 selected, inserting at 0 or 1 moves the selection to 2; inserting at 2 leaves
    // it. A currentItem of −1 is never shifted, as index is no longer negative here.
    if (w->currentItem >= index) {
        ++w->currentItem;  // the selection stays on its item
    }
    NotifyChanged(ui::WindowChange::Items);
    return index;
}

int32_t CListControl::DeleteString(int32_t index) {
    ui::WindowState* w = GetSafeHwnd();
    if (w == nullptr || !validIndex(*w, index)) {
        return LB_ERR;
    }
    w->items.erase(w->items.begin() + index);
    // Deleting the selected item leaves nothing selected. A selection further down follows its
    // item: with item 3 selected, deleting item 1 makes it 2.
    if (w->currentItem == index) {
        w->currentItem = -1;
    } else if (w->currentItem > index) {
        --w->currentItem;
    }
    NotifyChanged(ui::WindowChange::Items);
    return static_cast<int32_t>(w->items.size());
}

void CListControl::ResetContent() {
    ui::WindowState* w = GetSafeHwnd();
    if (w == nullptr) {
        return;
    }
    w->items.clear();
    w->currentItem = -1;
    NotifyChanged(ui::WindowChange::Items);
    // Has to come after currentItem is reset, so that a combo box's text becomes empty.
    showCurrentItem(*w);
}

int32_t CListControl::GetCount() const {
    ui::WindowState* w = GetSafeHwnd();
    return w != nullptr ? static_cast<int32_t>(w->items.size()) : 0;
}

int32_t CListControl::GetCurSel() const {
    ui::WindowState* w = GetSafeHwnd();
    return w != nullptr ? w->currentItem : LB_ERR;
}

int32_t CListControl::SetCurSel(int32_t index) {
    ui::WindowState* w = GetSafeHwnd();
    if (w == nullptr) {
        return LB_ERR;
    }
    // An index out of range clears the selection instead of keeping the old one. The result is
    // LB_ERR for −1 as well, so there it does not mean failure.
    w->currentItem = validIndex(*w, index) ? index : -1;
    NotifyChanged(ui::WindowChange::Selection);
    showCurrentItem(*w);
    return validIndex(*w, index) ? index : LB_ERR;
}

std::string CListControl::GetItemText(int32_t index) const {
    ui::WindowState* w = GetSafeHwnd();
    return w != nullptr && validIndex(*w, index) ? w->items[index].text : std::string();
}

uintptr_t CListControl::GetItemData(int32_t index) const {
    ui::WindowState* w = GetSafeHwnd();
    return w != nullptr && validIndex(*w, index) ? w->items[index].data : 0;
}

int32_t CListControl::SetItemData(int32_t index, uintptr_t data) {
    ui::WindowState* w = GetSafeHwnd();
    if (w == nullptr || !validIndex(*w, index)) {
        return LB_ERR;
    }
    w->items[index].data = data;
    return 0;
}

int32_t CListControl::FindItem(int32_t start,
                               const std::function<bool(const std::string&)>& matches) const {
    ui::WindowState* w = GetSafeHwnd();
    if (w == nullptr || w->items.empty()) {
        return LB_ERR;
    }
    auto count = static_cast<int32_t>(w->items.size());
    // The item at start is looked at last: with four items and start 2 the order is 3, 0, 1, 2.
    // With start 3, first is 4 and the remainder brings it back to 0. An invalid start of any
    // value begins at the top.
    int32_t first = validIndex(*w, start) ? start + 1 : 0;
    // The search runs to the end and wraps round to the start item.
    for (int32_t k = 0; k < count; ++k) {
        int32_t index = (first + k) % count;
        if (matches(w->items[index].text)) {
            return index;
        }
    }
    return LB_ERR;
}

int32_t CListControl::FindStringExact(int32_t start, const std::string& text) const {
    return FindItem(start,
                    [&](const std::string& item) { return EqualIgnoringLatin1Case(item, text); });
}

int32_t CListControl::FindString(int32_t start, const std::string& text) const {
    return FindItem(start, [&](const std::string& item) {
        // Rules out items shorter than the text, for which substr would just return the whole
        // item.
        return item.size() >= text.size() &&
               EqualIgnoringLatin1Case(std::string_view(item).substr(0, text.size()), text);
    });
}

int32_t CListControl::SelectString(int32_t start, const std::string& text) {
    int32_t index = FindString(start, text);
    if (index != LB_ERR) {
        SetCurSel(index);
    }
    return index;
}

void CProgressCtrl::SetRange(int32_t lower, int32_t upper) {
    ui::WindowState* w = GetSafeHwnd();
    if (w == nullptr) {
        return;
    }
    w->rangeLower = lower;
    w->rangeUpper = upper;
    NotifyChanged(ui::WindowChange::Range);
}

void CProgressCtrl::GetRange(int32_t& lower, int32_t& upper) const {
    ui::WindowState* w = GetSafeHwnd();
    lower = w != nullptr ? w->rangeLower : 0;
    upper = w != nullptr ? w->rangeUpper : 0;
}

int32_t CProgressCtrl::SetPos(int32_t position) {
    ui::WindowState* w = GetSafeHwnd();
    if (w == nullptr) {
        return 0;
    }
    int32_t previous = w->position;
    // The bar never leaves its range, whatever position it is given.
    int32_t low = std::min(w->rangeLower, w->rangeUpper);
    // std::clamp needs its lower bound not to exceed its upper one, and SetRange stores the ends
    // as given, so they are ordered first. For a range of 100 to 0, position 150 becomes 100.
    int32_t high = std::max(w->rangeLower, w->rangeUpper);
    w->position = std::clamp(position, low, high);
    NotifyChanged(ui::WindowChange::Position);
    return previous;
}

int32_t CProgressCtrl::GetPos() const {
    ui::WindowState* w = GetSafeHwnd();
    return w != nullptr ? w->position : 0;
}

int32_t CProgressCtrl::SetStep(int32_t step) {
    ui::WindowState* w = GetSafeHwnd();
    if (w == nullptr) {
        return 0;
    }
    int32_t previous = w->step;
    w->step = step;
    // The host learns of a new step through the same kind of change as a new range.
    NotifyChanged(ui::WindowChange::Range);
    return previous;
}
