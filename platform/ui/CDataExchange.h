#pragma once

// Dialog data exchange: one exchange object per UpdateData call, and the DDX_ functions that
// move one member to or from one control. A rejected field tells the user, then Fail() puts
// the focus on it and throws the framework's silent CUserException, which UpdateData catches:
// the dialog stays open.
#include <cstdint>
#include <string>

class CWnd;

class CDataExchange {
public:
    CDataExchange(CWnd* dialog, bool saveAndValidate);

    // The control about to be exchanged (remembered for Fail). A control the dialog lacks is
    // a programming error and throws std::logic_error.
    CWnd* PrepareCtrl(int32_t controlId);
    CWnd* PrepareEditCtrl(int32_t controlId);
    // Focuses the last prepared control (an edit with all its text selected) and throws
    // CUserException (allocated with new, as the framework's exceptions are).
    [[noreturn]] void Fail();

    bool m_bSaveAndValidate;  // true: controls → members; false: members → controls
    CWnd* m_pDlgWnd;
    int32_t m_idLastControl = 0;
    bool m_bEditLastControl = false;
};

// Text of a control.
void DDX_Text(CDataExchange* dx, int32_t controlId, std::string& value);
// An integer shown with "%d"; a text that is not one shows "Please enter an integer." and fails.
void DDX_Text(CDataExchange* dx, int32_t controlId, int32_t& value);
// A number shown with 15 significant digits; a text that is not one shows "Please enter a
// number." and fails.
void DDX_Text(CDataExchange* dx, int32_t controlId, double& value);
// Check state of a check box: 0, 1 or 2 (indeterminate).
void DDX_Check(CDataExchange* dx, int32_t controlId, int32_t& value);
void DDX_Check(CDataExchange* dx, int32_t controlId, bool& value);
// A radio group starting with controlId (its radio buttons up to the next control that starts
// a group, see ui::RadioGroupOf): the index of the checked button, −1 for none.
void DDX_Radio(CDataExchange* dx, int32_t controlId, int32_t& value);
// Text of a combo box. Loading selects the first item that begins with the value, without
// regard to case (SelectString; no item begins with it: the selection stays); saving takes
// the current item's text from a drop list (empty when none is selected) and the typed text
// from a combo box with an edit.
void DDX_CBString(CDataExchange* dx, int32_t controlId, std::string& value);
// Binds a control object (CEdit, CProgressCtrl, ...) to the dialog's control.
void DDX_Control(CDataExchange* dx, int32_t controlId, CWnd& control);

// Combo boxes (drop lists above all). DDX_CBIndex: the index of the current item, −1 for none.
void DDX_CBIndex(CDataExchange* dx, int32_t controlId, int32_t& index);
// DDX_CBStringExact: loading selects the item whose whole text equals the value without regard
// to case (no item when none does); saving takes the current item's text. With no current
// item saving keeps the value: a name the list lacks is never lost to an empty one.
void DDX_CBStringExact(CDataExchange* dx, int32_t controlId, std::string& value);

// Range checks (inclusive), run when the dialog is read, after the DDX call of the field they
// check: a value outside shows "Please enter an integer between %d and %d." or "Please enter a
// number between %s and %s." and fails on that field.
void DDV_MinMaxInt(CDataExchange* dx, int32_t value, int32_t minimum, int32_t maximum);
void DDV_MinMaxDouble(CDataExchange* dx, double value, double minimum, double maximum);
