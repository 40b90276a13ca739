/*
 * Adds one registration mark to the job when the dialog is confirmed. OnInitDialog offers the
 * job's layers by name, the exchange reads the layer name, position and size, and OnOK passes them
 * to AddMark, which changes the job before the dialog closes. Without a job the list stays empty
 * and OK merely closes the dialog.
 */
#include "editor/document/RegmarkDlg.h"

#include <memory>

#include "common/core/RegistrySettings.h"
#include "common/dialogs/LengthField.h"
#include "common/plotter/Tool.h"
#include "editor/document/CorvaneData.h"
#include "editor/document/Layer.h"
#include "editor/document/Undo.h"
#include "editor/document/UndoArchive.h"
#include "editor/document/ViewHints.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/Controls.h"

using namespace editor_ids;

namespace {

constexpr const char* kDefaultLayer = "Regmark";

}  // namespace

RegmarkDlg::RegmarkDlg(CorvaneData* job, int32_t xValue, int32_t yValue, CWnd* parent)
    : CDialog(IDD, parent),
      x(xValue),
      y(yValue),
      size(ReadRegistryInt(kDefaultSize, "Size", kSection)),
      job_(job) {}

bool RegmarkDlg::OnInitDialog() {
    const bool result = CDialog::OnInitDialog();
    auto* list = static_cast<CComboBox*>(GetDlgItem(kCtlAddRegmarkLayer));
    list->ResetContent();
    if (job_ != nullptr) {
        for (int32_t i = 0; i < job_->layers.GetSize(); ++i) {
            const int32_t index = list->AddString(job_->layers[i]->Name);
            // The layer's index travels with its entry, because the position AddString returns
            // need not be the layer's place in the job.
            list->SetItemData(index, static_cast<uintptr_t>(i));
        }
    }
    return result;
}

void RegmarkDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, kCtlAddRegmarkLayer, layerName);
    DDX_Length(dx, kCtlAddRegmarkX, x);
    DDX_Length(dx, kCtlAddRegmarkY, y);
    DDX_Length(dx, kCtlAddRegmarkSize, size);
}

void RegmarkDlg::OnOK() {
    if (!UpdateData(true)) {
        return;
    }
    AddMark();
    EndDialog(IDOK);
}

void RegmarkDlg::AddMark() {
    if (job_ == nullptr) {
        return;
    }
    // The undo record of the whole job has to come before the first change, so that it covers a
    // newly created layer as well as the circle.
    AddUndo(std::make_unique<UndoAll>(job_, kCmdShape));
    WriteRegistryInt(size, "Size", kSection);
    const std::string name = layerName.empty() ? std::string(kDefaultLayer) : layerName;
    // A negative index means that no layer has the name. Add then returns the new layer's index,
    // so both paths reach AddCircle with a valid one.
    int32_t index = job_->layers.FindLayer(name);
    if (index < 0) {
        index = job_->layers.Add(std::make_unique<Layer>(name, 0u, int32_t{0}, int32_t{0}));
        job_->layers[index]->Tool = CameraToolName();
    }
    job_->layers[index]->AddCircle(x, y, size);
    // The views repaint in the mapping they have, whether or not the work area grew.
    job_->GrowWorkArea();
    // Comes last, once the mark is in its layer and the work area has been grown.
    job_->FinishWithHint(view_hints::kChanged);
}
