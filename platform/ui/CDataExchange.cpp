/*
 * Moves values between a dialog's controls and the program's variables, in the direction set by
 * m_bSaveAndValidate: true reads the controls, false fills them. The DDX functions that convert or
 * copy a value first get their control through PrepareCtrl or PrepareEditCtrl, which also record
 * it as the last one used. When text doesn't parse or a DDV range check fails, a message is shown
 * and Fail puts the focus on that recorded control and leaves by throwing. A DDV call therefore
 * has to come straight after the DDX call for the same control, before another one is recorded.
 */
#include "platform/ui/CDataExchange.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string_view>

#include "platform/ui/CWnd.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Exceptions.h"
#include "platform/ui/FrameworkStrings.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ResourceRegistry.h"
#include "platform/ui/WindowEvents.h"

namespace {

// The result is a view into the caller's characters, so it must not outlive them. For " 12 " first
// is 1 and last is 2, which gives a length of 2; text of blanks alone gives an empty view.
std::string_view trimBlanks(std::string_view text) {
    size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// An optional sign and decimal digits, blanks around; nothing else, and within 32 bits.
bool parseInteger(std::string_view text, int32_t& value) {
    text = trimBlanks(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // from_chars takes a leading '-' but no '+', so the plus is removed by hand. Without this
        // test "+-5" would then be read as -5.
        if (!text.empty() && text.front() == '-') {
            return false;
        }
    }
    int32_t parsed = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    // An empty text or a number beyond 32 bits sets error, while "12abc" stops early and leaves
    // end short of the text's end. In either case value keeps what it had.
    if (error != std::errc() || end != text.data() + text.size()) {
        return false;
    }
    value = parsed;
    return true;
}

// A decimal number: sign, digits with an optional point, an optional exponent; blanks around.
bool looksLikeNumber(std::string_view text) {
    size_t i = 0;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        ++i;
    }
    // Counts digits on both sides of the point together, so "5." and ".5" pass but "." alone
    // doesn't.
    size_t digits = 0;
    while (i < text.size() && isDigit(text[i])) {
        ++i;
        ++digits;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isDigit(text[i])) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0) {
        return false;
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
            ++i;
        }
        size_t exponentDigits = 0;
        while (i < text.size() && isDigit(text[i])) {
            ++i;
            ++exponentDigits;
        }
        if (exponentDigits == 0) {
            return false;
        }
    }
    return i == text.size();
}

// The shape is checked first because from_chars would also accept words such as "inf" and "nan".
// That check guarantees at least one digit, so front() below never meets an empty text, and it
// allows a single sign only, so nothing like "+-5" is left once the plus is removed. A well-formed
// number too large for a double, such as 1e999, is refused by the error code.
bool parseNumber(std::string_view text, double& value) {
    text = trimBlanks(text);
    if (!looksLikeNumber(text)) {
        return false;
    }
    if (text.front() == '+') {
        text.remove_prefix(1);
    }
    double parsed = 0.0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(parsed)) {
        return false;
    }
    value = parsed;
    return true;
}

// Fifteen significant digits show 0.1 as "0.1" rather than 0.10000000000000001. The text may
// therefore differ from the variable in its last bits: 0.1 + 0.2 is shown as "0.3" and reads back
// as exactly 0.3.
std::string formatNumber(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.15g", value);
    return buffer;
}

// The framework's range message of that id, formatted with the two limits.
template <typename... Limits>
void showRangeMessage(uint32_t messageId, Limits... limits) {
    // The conversions in the stored string must match the types passed as limits: int32_t from
    // DDV_MinMaxInt, C strings from DDV_MinMaxDouble. The finished message is cut at 255
    // characters.
    std::string format;
    ui::FindString(messageId, format);
    char text[256];
    std::snprintf(text, sizeof text, format.c_str(), limits...);
    AfxMessageBox(std::string(text), MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace

CDataExchange::CDataExchange(CWnd* dialog, bool saveAndValidate)
    : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog) {}

CWnd* CDataExchange::PrepareCtrl(int32_t controlId) {
    CWnd* control = m_pDlgWnd->GetDlgItem(controlId);
    if (control == nullptr) {
        throw std::logic_error("dialog " + std::to_string(m_pDlgWnd->GetDlgCtrlID()) +
                               " has no control " + std::to_string(controlId));
    }
    // Recorded only once the control is known to exist. The edit flag is cleared here, so
    // PrepareEditCtrl has to set it after this call.
    m_idLastControl = controlId;
    m_bEditLastControl = false;
    return control;
}

CWnd* CDataExchange::PrepareEditCtrl(int32_t controlId) {
    CWnd* control = PrepareCtrl(controlId);
    m_bEditLastControl = true;
    return control;
}

void CDataExchange::Fail() {
    if (m_bSaveAndValidate && m_idLastControl != 0) {
        if (CWnd* control = m_pDlgWnd->GetDlgItem(m_idLastControl)) {
            ui::WindowState* w = control->GetSafeHwnd();
            // The kind is tested before the cast because PrepareEditCtrl accepts any control, not
            // only edit fields. SetSel(0, -1) selects the whole text, ready to be typed over.
            if (m_bEditLastControl && w->kind == ui::ControlKind::Edit) {
                static_cast<CEdit*>(control)->SetSel(0, -1);
            }
            control->SetFocus();
        }
    }
    // Thrown as a pointer, so a handler must catch CUserException*. Fail never returns, and the
    // exchange calls after it are skipped.
    throw new CUserException();
}

void DDX_Text(CDataExchange* dx, int32_t controlId, std::string& value) {
    CWnd* control = dx->PrepareEditCtrl(controlId);
    if (dx->m_bSaveAndValidate) {
        value = control->GetWindowText();
    } else {
        control->SetWindowText(value);
    }
}

void DDX_Text(CDataExchange* dx, int32_t controlId, int32_t& value) {
    CWnd* control = dx->PrepareEditCtrl(controlId);
    if (!dx->m_bSaveAndValidate) {
        control->SetWindowText(std::to_string(value));
        return;
    }
    // On failure the variable keeps its old value, since the parser writes only on success. The
    // message has to come before Fail, which throws.
    if (!parseInteger(control->GetWindowText(), value)) {
        AfxMessageBox(ui::kStringEnterInteger, MB_OK | MB_ICONEXCLAMATION);
        dx->Fail();
    }
}

void DDX_Text(CDataExchange* dx, int32_t controlId, double& value) {
    CWnd* control = dx->PrepareEditCtrl(controlId);
    if (!dx->m_bSaveAndValidate) {
        control->SetWindowText(formatNumber(value));
        return;
    }
    if (!parseNumber(control->GetWindowText(), value)) {
        AfxMessageBox(ui::kStringEnterNumber, MB_OK | MB_ICONEXCLAMATION);
        dx->Fail();
    }
}

void DDX_Check(CDataExchange* dx, int32_t controlId, int32_t& value) {
    dx->PrepareCtrl(controlId);
    if (dx->m_bSaveAndValidate) {
        value = dx->m_pDlgWnd->IsDlgButtonChecked(controlId);
    } else {
        // 2 is passed on as the third check state; any other nonzero value, such as -1, becomes 1.
        dx->m_pDlgWnd->CheckDlgButton(controlId, value == 2 ? 2 : (value != 0 ? 1 : 0));
    }
}

void DDX_Check(CDataExchange* dx, int32_t controlId, bool& value) {
    int32_t check = value ? 1 : 0;
    DDX_Check(dx, controlId, check);
    // A control in state 2 is stored as true. When filling the dialog, this just writes the same
    // value back.
    value = check != 0;
}

// The value is the zero-based position of the checked button within the group, or -1 when none is
// checked. When filling, a value outside the group, -1 included, unchecks every button.
void DDX_Radio(CDataExchange* dx, int32_t controlId, int32_t& value) {
    CWnd* first = dx->PrepareCtrl(controlId);
    std::vector<ui::WindowState*> group = ui::RadioGroupOf(*first->GetSafeHwnd());
    if (dx->m_bSaveAndValidate) {
        value = -1;
        for (size_t i = 0; i < group.size(); ++i) {
            if (group[i]->check != 0) {
                value = static_cast<int32_t>(i);
                break;
            }
        }
        return;
    }
    for (size_t i = 0; i < group.size(); ++i) {
        int32_t check = static_cast<int32_t>(i) == value ? 1 : 0;
        // Only buttons whose state really changes are written and reported to the host.
        if (group[i]->check != check) {
            group[i]->check = check;
            ui::NotifyHost(*group[i], ui::WindowChange::Check);
        }
    }
}

void DDX_CBString(CDataExchange* dx, int32_t controlId, std::string& value) {
    auto* combo = static_cast<CComboBox*>(dx->PrepareCtrl(controlId));
    if (!dx->m_bSaveAndValidate) {
        combo->SelectString(-1, value);
        return;
    }
    const ui::WindowState* state = combo->GetSafeHwnd();
    // With the DropList style the text comes from the selected list entry, and no selection stores
    // an empty string. Other combo boxes give their window text.
    if (state != nullptr && state->hasStyle(ui::Style::DropList)) {
        const int32_t current = combo->GetCurSel();
        value = current >= 0 ? combo->GetLBText(current) : std::string();
        return;
    }
    value = combo->GetWindowText();
}

// Works the same in both directions. The comparison makes a repeated exchange harmless: a control
// already attached to that window is left alone.
void DDX_Control(CDataExchange* dx, int32_t controlId, CWnd& control) {
    CWnd* item = dx->PrepareCtrl(controlId);
    if (control.GetSafeHwnd() != item->GetSafeHwnd()) {
        control.Attach(item->WindowModel());
    }
}

void DDX_CBIndex(CDataExchange* dx, int32_t controlId, int32_t& index) {
    auto* combo = static_cast<CComboBox*>(dx->PrepareCtrl(controlId));
    if (dx->m_bSaveAndValidate) {
        index = combo->GetCurSel();
    } else {
        combo->SetCurSel(index);
    }
}

void DDX_CBStringExact(CDataExchange* dx, int32_t controlId, std::string& value) {
    auto* combo = static_cast<CComboBox*>(dx->PrepareCtrl(controlId));
    if (dx->m_bSaveAndValidate) {
        int32_t current = combo->GetCurSel();
        // With nothing selected the variable keeps its old value, unlike DDX_CBString, which
        // empties it for a drop-down list.
        if (current >= 0) {
            value = combo->GetLBText(current);
        }
        return;
    }
    combo->SetCurSel(combo->FindStringExact(-1, value));
}

// Both limits are allowed: with 1 to 10, 10 passes and 11 fails. The variable already holds the
// rejected value by then, because the DDX call stored it earlier.
void DDV_MinMaxInt(CDataExchange* dx, int32_t value, int32_t minimum, int32_t maximum) {
    if (!dx->m_bSaveAndValidate || (value >= minimum && value <= maximum)) {
        return;
    }
    showRangeMessage(ui::kStringEnterIntegerBetween, minimum, maximum);
    dx->Fail();
}

void DDV_MinMaxDouble(CDataExchange* dx, double value, double minimum, double maximum) {
    if (!dx->m_bSaveAndValidate || (value >= minimum && value <= maximum)) {
        return;
    }
    // The limits are formatted as the edit field shows numbers. The temporary strings live until
    // the call ends, so their c_str() pointers stay valid inside it.
    showRangeMessage(ui::kStringEnterNumberBetween, formatNumber(minimum).c_str(),
                     formatNumber(maximum).c_str());
    dx->Fail();
}
