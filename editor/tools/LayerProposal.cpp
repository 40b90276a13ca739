/*
 * Prepares a dialog's layer list in two calls around its first data exchange: FillLayerChoice
 * before it, as it sets the name to be shown, and ProposeLayer after it.
 */
#include "editor/tools/LayerProposal.h"

#include "common/core/Messages.h"
#include "editor/document/CorvaneData.h"
#include "editor/document/Layer.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/Constants.h"
#include "platform/ui/Controls.h"

void FillLayerChoice(CDialog& dialog, const CorvaneData& data, int32_t comboId, uint32_t textId,
                     std::string& name) {
    auto* combo = static_cast<CComboBox*>(dialog.GetDlgItem(comboId));
    for (int32_t i = 0; i < data.layers.GetSize(); ++i) {
        const int32_t at = combo->AddString(data.layers.GetAt(i)->Name);
        // AddString returns the entry's place in the list, which need not be i.
        combo->SetItemData(at, static_cast<uintptr_t>(i));
    }
    const std::string text = LoadResString(textId);
    dialog.SetWindowText(text);
    name = text;
}

void ProposeLayer(CDialog& dialog, int32_t comboId, const std::string& name) {
    auto* combo = static_cast<CComboBox*>(dialog.GetDlgItem(comboId));
    if (combo->SelectString(-1, name) == CB_ERR) {
        combo->SetWindowText(name);
    }
}
