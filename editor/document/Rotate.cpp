/*
 * Exchanges the angle, direction and centre of a rotation, taking its starting centre and the
 * centre exchange from Mirror.
 */
#include "editor/document/Rotate.h"

#include <cstdio>

#include "editor/document/Mirror.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CWnd.h"

using namespace editor_ids;

Rotate::Rotate(const CorvaneData* job, CWnd* parent)
    : CDialog(IDD, parent), m_center(DefaultTransformCenter(job)) {}

void Rotate::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    if (dx->m_bSaveAndValidate) {
        DDX_Text(dx, kCtlRotateAngle, m_angle);
        DDV_MinMaxDouble(dx, m_angle, -360.0, 360.0);
    } else {
        char text[64];
        // Formatted by hand to fix the three decimals: 12.3457 is shown as 12.346, and the next
        // read takes 12.346 into m_angle.
        std::snprintf(text, sizeof text, "%1.3f", m_angle);
        dx->PrepareEditCtrl(kCtlRotateAngle)->SetWindowText(text);
    }
    DDX_Radio(dx, kCtlRotateClockwise, m_direction);
    DDX_TransformCenter(dx, kCtlRotateCenterSelected, m_center);
}
