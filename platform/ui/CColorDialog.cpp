#include "platform/ui/CColorDialog.h"

#include "platform/ui/CWnd.h"
#include "platform/ui/UiHost.h"

CColorDialog::CColorDialog(uint32_t initialColor, CWnd* parent)
    : m_color(initialColor & 0x00FFFFFFu), m_parent(parent) {}

int32_t CColorDialog::DoModal() {
    ui::UiHost* host = ui::CurrentHost();
    if (host == nullptr) {
        return IDCANCEL;
    }
    ui::ColorDialogRequest request;
    request.color = m_color;
    if (CWnd* owner = CWnd::GetSafeOwner(m_parent)) {
        request.owner = owner->GetSafeHwnd();
    }
    uint32_t chosen = m_color;
    if (!host->colorDialog(request, chosen)) {
        return IDCANCEL;
    }
    m_color = chosen & 0x00FFFFFFu;
    return IDOK;
}
