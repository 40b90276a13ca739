/*
 * Paints recorded shapes at an offset. The drawing methods work on a shifted copy from MovedBy, so
 * the recorded rectangle stays unchanged and can be replayed at another offset.
 */
#include "common/core/GRecordItem.h"

#include "common/core/GRecordShow.h"

CRect GRecordItem::MovedBy(int32_t dx, int32_t dy) const {
    CRect moved = rectangle;
    moved.OffsetRect(dx, dy);
    return moved;
}

void GRecordItem::Draw(CDC* dc, int32_t dx, int32_t dy) {
    if (dc != nullptr) {
        dc->Rectangle(MovedBy(dx, dy));
    }
}

CRect GRecordItem::GetRect() const {
    CRect normalized = rectangle;
    normalized.NormalizeRect();
    return normalized;
}

void RectItem::Draw(CDC* dc, int32_t dx, int32_t dy) {
    if (dc == nullptr) {
        return;
    }
    // Looked up at each paint, so a change to the owner's colours shows at the next Draw.
    COLORREF color = owner != nullptr ? owner->GetColor(colorIndex) : RGB(0, 0, 0);
    dc->FillSolidRect(MovedBy(dx, dy), color);
}

void EdgeItem::Draw(CDC* dc, int32_t dx, int32_t dy) {
    if (dc == nullptr) {
        return;
    }
    CRect moved = MovedBy(dx, dy);
    dc->DrawEdge(&moved, edge, flags);
}
