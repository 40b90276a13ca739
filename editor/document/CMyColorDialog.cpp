/*
 * Sets the placement during construction, so a caller needs no extra step before showing the
 * dialog.
 */
#include "editor/document/CMyColorDialog.h"

namespace {
constexpr int32_t kAboveOwner = -10;
constexpr int32_t kRightOfOwner = 10;
}  // namespace

CMyColorDialog::CMyColorDialog(uint32_t initialColor, CWnd* parent)
    : CColorDialog(initialColor, parent) {
    PlaceByOwner(kAboveOwner, kRightOfOwner);
}
