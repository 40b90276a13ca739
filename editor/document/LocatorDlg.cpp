/*
 * Exchanges the locator's settings with the dialog's controls and checks the pen number and the
 * two circle diameters. The pen's limits come from the current command language at the time of
 * each exchange. The Z position field is usable only while the Z-axis box is ticked, which both
 * DoDataExchange and OnUseZAxis see to. Nothing is stored here: the values stay in the public
 * members.
 */
#include "editor/document/LocatorDlg.h"

#include "common/dialogs/LengthField.h"
#include "common/plotter/PlotterLanguage.h"
#include "common/plotter/PlotterLanguageRecord.h"
#include "platform/ui/CDataExchange.h"

using namespace editor_ids;

namespace {

// The circles' radii are stored as halves of these diameters and read back within 1 to
// 100000000 micrometres.
constexpr int32_t kSmallestDiameter = 2;
constexpr int32_t kLargestDiameter = 200000000;

}  // namespace

LocatorDlg::LocatorDlg(const PlotterLanguage* plotters, CWnd* parent)
    : CDialog(IDD, parent), plotters_(plotters) {
    MapCommand(kCtlLocatorUseZAxis, [this] { OnUseZAxis(); });
}

void LocatorDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    const PlotterLanguageRecord defaults;
    // With no language list, or no current language in it, the limits of a default record apply,
    // so the pen check has a range in either case. The record is a local of this function because
    // limits may refer to it until the end.
    const PlotterLanguageRecord* language = plotters_ != nullptr ? plotters_->current() : nullptr;
    const PlotterLanguageRecord& limits = language != nullptr ? *language : defaults;

    DDX_Text(dx, kCtlLocatorKind, m_locatorText);
    DDX_Text(dx, kCtlLocatorPen, m_pen);
    DDV_MinMaxInt(dx, m_pen, limits.MinSP, limits.MaxSP);
    DDX_Check(dx, kCtlLocatorUseSelectPen, m_useSelectPen);
    DDX_Check(dx, kCtlLocatorUsePenDown, m_usePenDown);
    DDX_Length(dx, kCtlLocatorCalibDiameter, m_calibDiameter);
    DDV_MinMaxInt(dx, m_calibDiameter, kSmallestDiameter, kLargestDiameter);
    DDX_Length(dx, kCtlLocatorCheckDiameter, m_checkDiameter);
    DDV_MinMaxInt(dx, m_checkDiameter, kSmallestDiameter, kLargestDiameter);
    DDX_Check(dx, kCtlLocatorUseZAxis, m_useZAxis);
    DDX_Length(dx, kCtlLocatorZPosition, m_zPosition);
    DDX_Length(dx, kCtlLocatorEdgeX, m_edgeX);
    DDX_Length(dx, kCtlLocatorEdgeY, m_edgeY);
    if (!dx->m_bSaveAndValidate) {
        // The box has just been filled from m_useZAxis, so the member can be used here; OnUseZAxis
        // gets the field's new state through this line after a good read.
        GetDlgItem(kCtlLocatorZPosition)->EnableWindow(m_useZAxis);
    }
}

void LocatorDlg::OnUseZAxis() {
    if (UpdateData(true)) {
        UpdateData(false);
    } else {
        // A field that does not read yet keeps the values; the Z field still follows the box.
        GetDlgItem(kCtlLocatorZPosition)
            ->EnableWindow(IsDlgButtonChecked(kCtlLocatorUseZAxis) != 0);
    }
}
