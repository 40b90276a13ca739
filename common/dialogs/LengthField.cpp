/*
 * Moves lengths between int32 micrometres and the text of a window, with the unit handling left to
 * the parse and format functions. DDX_Length ties both directions into a dialog's data exchange.
 */
#include "common/dialogs/LengthField.h"

#include "common/core/Messages.h"
#include "common/core/Units.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/Controls.h"
#include "resources/common/CommonIds.h"

namespace {

// The value that stands for "leave the field as it is".
constexpr int32_t kUnchangedLength = -1;

}  // namespace

bool ParseLength(CWnd* window, int32_t& out) {
    // Parsed into a local first, so a bad text never touches the caller's value.
    int32_t value = 0;
    if (!ParseLengthText(window->GetWindowText(), value)) {
        return false;
    }
    out = value;
    return true;
}

void SetLengthText(CWnd* window, int32_t um) {
    if (um == kUnchangedLength) {
        return;
    }
    window->SetWindowText(FormatLength(um, true));
}

void DDX_Length(CDataExchange* dx, int32_t controlId, int32_t& um) {
    CWnd* field = dx->PrepareEditCtrl(controlId);
    if (!dx->m_bSaveAndValidate) {
        SetLengthText(field, um);
        if (auto* edit = dynamic_cast<CEdit*>(field)) {
            edit->SetSel(0, -1);
        }
        return;
    }
    // On failure um still holds the length from before the exchange.
    if (!ParseLength(field, um)) {
        MessageBoxId(0, common_ids::kStrInvalidCoordinateFormat);
        dx->Fail();
    }
}
