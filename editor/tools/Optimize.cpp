/*
 * Runs a form whose switches all go through Reshow, which reads the fields, adjusts the members
 * and shows them again. EnableFields works from the members, so they must be up to date before it
 * runs.
 */
#include "editor/tools/Optimize.h"

#include "common/dialogs/LengthField.h"
#include "platform/ui/CDataExchange.h"

using namespace editor_ids;

Optimize::Optimize(CWnd* parent) : CDialog(IDD, parent) {
    for (int32_t id : {kCtlOptimizeReplace, kCtlOptimizeNewLayer, kCtlOptimizeBreak}) {
        MapCommand(id, [this] { Reshow([] {}); });
    }
    MapCommand(kCtlOptimizeSharp, [this] { OnSharpCorner(); });
    MapCommand(kCtlOptimizeRound, [this] { OnRoundCorner(); });
}

void Optimize::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    if (!dx->m_bSaveAndValidate) {
        // The members already hold the values to show, so this need not wait for the controls to
        // be filled.
        EnableFields();
    }
    DDX_Check(dx, kCtlOptimizeBreak, m_break);
    DDX_Length(dx, kCtlOptimizeTolerance, m_tolerance);
    DDX_Radio(dx, kCtlOptimizeReplace, m_result);
    DDX_Length(dx, kCtlOptimizeLength, m_breakLength);
    DDX_Text(dx, kCtlOptimizeName, m_layerName);
    DDX_Check(dx, kCtlOptimizeSharp, m_sharpCorner);
    DDX_Check(dx, kCtlOptimizeRound, m_roundCorner);
    DDX_Length(dx, kCtlOptimizeRadius, m_radius);
}

void Optimize::EnableFields() {
    GetDlgItem(kCtlOptimizeName)->EnableWindow(m_result == 1);
    GetDlgItem(kCtlOptimizeLength)->EnableWindow(m_break != 0);
    GetDlgItem(kCtlOptimizeRadius)->EnableWindow(m_sharpCorner != 0 || m_roundCorner != 0);
}

template <typename Change>
void Optimize::Reshow(Change change) {
    // When a field cannot be read, nothing is changed or shown again, so the typed text survives.
    if (!UpdateData(true)) {
        return;
    }
    change();
    UpdateData(false);
}

void Optimize::OnSharpCorner() {
    // Only the other box is cleared, so unticking this one leaves both off.
    Reshow([this] { m_roundCorner = 0; });
}

void Optimize::OnRoundCorner() {
    Reshow([this] { m_sharpCorner = 0; });
}
