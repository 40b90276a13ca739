#pragma once

// Handles for the control kinds. They add calls, no state: all state is in the window model,
// so any handle of the right kind (from GetDlgItem or bound with DDX_Control) sees the same.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/ui/CWnd.h"

class CButton : public CWnd {
public:
    void SetCheck(int32_t check);
    int32_t GetCheck() const;
    // The icon resource a push button shows beside its text (0: none); returns the previous.
    // Radio buttons and check boxes show it beside their text as well.
    int32_t SetIcon(int32_t iconId);
    int32_t GetIcon() const;
    // The bitmap resource the button shows (0: none); returns the previous. Bitmaps are
    // pictures of the same table as icons (ui::InstallProgramIcons, ids never shared), so a
    // button shows one picture: the last set, either way.
    int32_t SetBitmap(int32_t bitmapId) { return SetIcon(bitmapId); }
    int32_t GetBitmap() const { return GetIcon(); }
};

class CStatic : public CWnd {};

class CEdit : public CWnd {
public:
    // Selects from start to end; end −1 means to the end of the text, start −1 removes the
    // selection.
    void SetSel(int32_t start, int32_t end);
    // The selection, both ends within the text.
    void GetSel(int32_t& start, int32_t& end) const;
    void SetReadOnly(bool readOnly = true);
};

// List operations shared by list boxes and combo boxes.
class CListControl : public CWnd {
public:
    // Appends (or, in a sorted control, inserts in order) and returns the index.
    int32_t AddString(const std::string& text);
    // Inserts at index (−1 appends) and returns the index, or LB_ERR.
    int32_t InsertString(int32_t index, const std::string& text);
    // Removes an item and returns the remaining count, or LB_ERR.
    int32_t DeleteString(int32_t index);
    void ResetContent();
    int32_t GetCount() const;
    int32_t GetCurSel() const;
    // Selects an item (−1 for none); returns the index or LB_ERR when out of range.
    int32_t SetCurSel(int32_t index);
    // The item's text, empty when the index is out of range.
    std::string GetItemText(int32_t index) const;
    uintptr_t GetItemData(int32_t index) const;
    int32_t SetItemData(int32_t index, uintptr_t data);
    // Index of the first item after start (−1: from the top) whose whole text equals text,
    // compared without regard to case; LB_ERR when none.
    int32_t FindStringExact(int32_t start, const std::string& text) const;
    // Index of the first item after start (−1: from the top) whose text begins with text,
    // compared without regard to case, the search wrapping round to start; an empty text
    // matches the first item looked at. LB_ERR when none.
    int32_t FindString(int32_t start, const std::string& text) const;
    // Selects the item FindString finds and returns its index; when none begins with the text
    // the selection stays as it is and the result is LB_ERR.
    int32_t SelectString(int32_t start, const std::string& text);

private:
    // The first item after start (−1: from the top) whose text matches, wrapping round to start.
    int32_t FindItem(int32_t start, const std::function<bool(const std::string&)>& matches) const;
};

class CListBox : public CListControl {
public:
    std::string GetText(int32_t index) const { return GetItemText(index); }
};

class CComboBox : public CListControl {
public:
    std::string GetLBText(int32_t index) const { return GetItemText(index); }
};

// A tab control: its tabs are its items, the selected tab its current item (GetCurSel,
// SetCurSel). The dialog shows and hides the controls of each tab itself when told
// TCN_SELCHANGE.
class CTabCtrl : public CListControl {
public:
    // Adds a tab at the end (the index is where it goes, as the tabs are only ever appended).
    int32_t InsertItem(int32_t index, const std::string& text) { return AddString(text); }
};

class CProgressCtrl : public CWnd {
public:
    void SetRange(int32_t lower, int32_t upper);
    void GetRange(int32_t& lower, int32_t& upper) const;
    // Moves the bar (kept within the range) and returns the previous position.
    int32_t SetPos(int32_t position);
    int32_t GetPos() const;
    // Sets the bar's step increment and returns the previous one.
    int32_t SetStep(int32_t step);
};
