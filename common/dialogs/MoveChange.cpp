/*
 * Edits one knife's values in a modal dialog and refuses to save a warning distance that the
 * caller could not split into an int32 of kilometres plus a rest.
 */
#include "common/dialogs/MoveChange.h"

#include "common/core/Messages.h"
#include "platform/ui/CDataExchange.h"
#include "resources/common/CommonIds.h"

namespace {

// The limit is kept as whole kilometres in an int32 and the rest in micrometres.
constexpr double kFirstUnstorableWarning = 2147483648.0 * 1000.0;

}  // namespace

MoveChange::MoveChange(CWnd* parent) : CDialog(common_ids::kDlgMoveChange, parent) {
    MapCommand(common_ids::kCtlMoveChangeReset, [this] { OnReset(); });
}

bool MoveChange::IsStorableWarning(double metres) {
    // The upper bound is exclusive: 2147483647.9 km still truncates to 2147483647, while
    // 2147483648 km would overflow.
    return metres >= 0.0 && metres < kFirstUnstorableWarning;
}

void MoveChange::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, common_ids::kCtlMoveChangeName, name);
    DDX_Text(dx, common_ids::kCtlMoveChangeWarning, warning);
    if (dx->m_bSaveAndValidate && !IsStorableWarning(warning)) {
        MessageBoxId(0, common_ids::kStrMoveChangeWarningRange);
        dx->Fail();
    }
    DDX_Text(dx, common_ids::kCtlMoveChangeCount, count);
}

void MoveChange::OnReset() {
    // The typed name and warning are taken first, because UpdateData(false) below rewrites all the
    // fields from the members.
    if (!UpdateData(true)) {
        return;
    }
    count = 0.0;
    UpdateData(false);
}
