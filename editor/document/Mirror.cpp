/*
 * Offers the direction and centre of a mirroring, and supplies the starting centre and the centre
 * exchange that Rotate uses too.
 */
#include "editor/document/Mirror.h"

#include <algorithm>

#include "editor/document/CorvaneData.h"
#include "platform/ui/CDataExchange.h"

using namespace editor_ids;

int32_t DefaultTransformCenter(const CorvaneData* job) {
    if (job == nullptr) {
        return 1;
    }
    return job->layers.GetSelectedCurveCount(true, true, false, job, nullptr) == 0 ? 1 : 0;
}

void DDX_TransformCenter(CDataExchange* dx, int32_t controlId, int32_t& center) {
    if (dx->m_bSaveAndValidate) {
        DDX_Radio(dx, controlId, center);
        return;
    }
    // A copy is limited, so showing a centre of 3 picks the button for 2 and leaves the member at
    // 3. The next read replaces it with the button's own number.
    int32_t shown = std::min(center, 2);
    DDX_Radio(dx, controlId, shown);
}

Mirror::Mirror(const CorvaneData* job, CWnd* parent)
    : CDialog(IDD, parent), m_center(DefaultTransformCenter(job)) {}

void Mirror::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Radio(dx, kCtlMirrorVertically, m_direction);
    DDX_TransformCenter(dx, kCtlMirrorCenterSelected, m_center);
}
