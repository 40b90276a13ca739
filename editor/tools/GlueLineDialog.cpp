/*
 * Runs a form in which three check boxes decide what other fields can be edited. Opening it fills
 * the layer list, lets the base class show the values and then proposes the layer. A click on one
 * of the three boxes reads all fields and shows them again, which also refreshes the enabled
 * states.
 */
#include "editor/tools/GlueLineDialog.h"

#include "common/dialogs/LengthField.h"
#include "editor/tools/LayerProposal.h"
#include "platform/ui/CDataExchange.h"

using namespace editor_ids;

GlueLineDialog::GlueLineDialog(CorvaneData* data, CWnd* parent)
    : CDialog(IDD, parent), m_data(data) {
    for (int32_t id : {kCtlGlueDependOnDirection, kCtlGlueWeedingFrame, kCtlGluePartialFrame}) {
        MapCommand(id, [this] { OnSwitch(); });
    }
}

bool GlueLineDialog::OnInitDialog() {
    FillLayerChoice(*this, *m_data, kCtlGlueLayer, kStrGlueLine, m_layerName);
    const bool result = CDialog::OnInitDialog();
    ProposeLayer(*this, kCtlGlueLayer, m_layerName);
    return result;
}

void GlueLineDialog::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_CBString(dx, kCtlGlueLayer, m_layerName);
    DDX_Check(dx, kCtlGlueDependOnDirection, m_dependOnDirection);
    DDX_Check(dx, kCtlGlueLeft, m_left);
    DDX_Length(dx, kCtlGlueSize, m_size);
    DDX_Text(dx, kCtlGlueAngleGap, m_angleGap);
    // Follows its field's exchange directly, so that a failed check refers to that field.
    DDV_MinMaxInt(dx, m_angleGap, kSmallestAngleGap, kLargestAngleGap);
    DDX_Length(dx, kCtlGlueMinSize, m_minSize);
    DDX_Check(dx, kCtlGlueWeedingFrame, m_weedingFrame);
    DDX_Length(dx, kCtlGlueFrameDistance, m_frameDistance);
    DDX_Radio(dx, kCtlGlueFromAll, m_fromSelected);
    DDX_Length(dx, kCtlGlueTabSize, m_tabSize);
    DDX_Length(dx, kCtlGlueTabDistance, m_tabDistance);
    DDX_Check(dx, kCtlGluePartialFrame, m_partialFrame);
    DDX_Length(dx, kCtlGlueSpikeWidth, m_spikeWidth);
    // Comes last because EnableFields reads the check boxes on screen, which the lines above have
    // just set.
    if (!dx->m_bSaveAndValidate) {
        EnableFields();
    }
}

void GlueLineDialog::EnableFields() {
    const bool direction = IsDlgButtonChecked(kCtlGlueDependOnDirection) != 0;
    const bool frame = IsDlgButtonChecked(kCtlGlueWeedingFrame) != 0;
    const bool partial = IsDlgButtonChecked(kCtlGluePartialFrame) != 0;
    GetDlgItem(kCtlGlueLeft)->EnableWindow(direction);
    for (int32_t id : {kCtlGlueFrameDistance, kCtlGlueTabSize, kCtlGlueFromAll,
                       kCtlGlueFromSelected, kCtlGlueTabDistance, kCtlGluePartialFrame}) {
        GetDlgItem(id)->EnableWindow(frame);
    }
    // The partial frame is part of the weeding frame, so its own tick is not enough.
    GetDlgItem(kCtlGlueSpikeWidth)->EnableWindow(frame && partial);
}

void GlueLineDialog::OnSwitch() {
    if (UpdateData(true)) {
        UpdateData(false);
    } else {
        // A field could not be read, so the values are not shown again and the typed text stays;
        // only the enabled states follow the click.
        EnableFields();
    }
}
