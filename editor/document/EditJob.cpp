#include "editor/document/EditJob.h"

#include "common/dialogs/LengthField.h"
#include "editor/document/CorvaneData.h"
#include "editor/document/DialogFieldChecks.h"
#include "platform/ui/CDataExchange.h"

using namespace editor_ids;

EditJob::EditJob(const CorvaneData* job, CWnd* parent) : CDialog(IDD, parent), job_(job) {
    MapCommand(kCtlEditJobFitToData, [this] { OnFitToData(); });
}

void EditJob::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Length(dx, kCtlEditJobX, m_x);
    DDX_Length(dx, kCtlEditJobY, m_y);
    // The far corner is offset + size: a size that would carry it out of the coordinate
    // range is refused on its field.
    DDX_Length(dx, kCtlEditJobWidth, m_width);
    DDV_ExtentFrom(dx, m_x, m_width);
    DDX_Length(dx, kCtlEditJobHeight, m_height);
    DDV_ExtentFrom(dx, m_y, m_height);
}

void EditJob::OnFitToData() {
    // All four fields are replaced, so one that does not read (its message is shown) does not
    // keep the rectangle from being proposed.
    UpdateData(true);
    GRect r;
    if (job_ != nullptr) {
        job_->layers.GetOutsideRect(&r, false, false, nullptr);
    }
    m_x = r.left;
    m_y = r.bottom;
    m_width = ClampedDifference(r.right, r.left);
    m_height = ClampedDifference(r.top, r.bottom);
    UpdateData(false);
}
