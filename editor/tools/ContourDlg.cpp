/*
 * Shows a layer name, a side and a size in three controls and reads them back through one exchange
 * routine that serves both directions.
 */
#include "editor/tools/ContourDlg.h"

#include "common/dialogs/LengthField.h"
#include "editor/tools/LayerProposal.h"
#include "platform/ui/CDataExchange.h"

using namespace editor_ids;

ContourDlg::ContourDlg(CorvaneData* data, CWnd* parent) : CDialog(IDD, parent), m_data(data) {}

bool ContourDlg::OnInitDialog() {
    // Must run before the base call, whose first data exchange already shows m_layerName.
    FillLayerChoice(*this, *m_data, kCtlContourLayer, kStrToolCompensation, m_layerName);
    const bool result = CDialog::OnInitDialog();
    ProposeLayer(*this, kCtlContourLayer, m_layerName);
    return result;
}

void ContourDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_CBString(dx, kCtlContourLayer, m_layerName);
    DDX_Check(dx, kCtlContourLeft, m_left);
    DDX_Length(dx, kCtlContourSize, m_size);
}
