/*
 * Packs the colour, owner and placement into a request and lets the current host show the chooser.
 */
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
    request.placeByOwner = m_placeByOwner;
    request.ownerTopOffset = m_ownerTopOffset;
    request.ownerRightOffset = m_ownerRightOffset;
    if (CWnd* owner = CWnd::GetSafeOwner(m_parent)) {
        request.owner = owner->GetSafeHwnd();
    }
    // The host writes to a copy, so cancelling leaves m_color as it was.
    uint32_t chosen = m_color;
    if (!host->colorDialog(request, chosen)) {
        return IDCANCEL;
    }
    m_color = chosen & 0x00FFFFFFu;
    return IDOK;
}

void CColorDialog::PlaceByOwner(int32_t topOffset, int32_t rightOffset) {
    m_placeByOwner = true;
    m_ownerTopOffset = topOffset;
    m_ownerRightOffset = rightOffset;
}
