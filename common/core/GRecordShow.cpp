/*
 * Keeps recorded items and replays them in the order they were added, so a later item paints over
 * an earlier one. Filled rectangles fetch their colour from this list while drawing. Clearing the
 * colours but keeping the items therefore turns them black until colours are added again.
 */
#include "common/core/GRecordShow.h"

GRecordShow::~GRecordShow() {
    Clear(true, true, true, true);
}

int32_t GRecordShow::AddColor(COLORREF color) {
    colors_.push_back(color);
    return static_cast<int32_t>(colors_.size()) - 1;
}

int32_t GRecordShow::AddItem(std::unique_ptr<GRecordItem> item) {
    if (!item) {
        return -1;
    }
    // Set before the move, because item is null afterwards.
    item->owner = this;
    items_.push_back(std::move(item));
    return static_cast<int32_t>(items_.size()) - 1;
}

void GRecordShow::Draw(CDC* dc, int32_t dx, int32_t dy) {
    for (const auto& item : items_) {
        item->Draw(dc, dx, dy);
    }
}

void GRecordShow::Clear(bool fonts, bool colors, bool bitmaps, bool items) {
    if (fonts) {
        fonts_.clear();
    }
    if (colors) {
        colors_.clear();
    }
    if (bitmaps) {
        for (const auto& bitmap : bitmaps_) {
            bitmap->DeleteObject();
        }
        bitmaps_.clear();
    }
    if (items) {
        items_.clear();
    }
}

COLORREF GRecordShow::GetColor(int32_t index) const {
    // With three colours, 0 to 2 are valid; -1 and 3 give black.
    if (index < 0 || index >= static_cast<int32_t>(colors_.size())) {
        return RGB(0, 0, 0);
    }
    return colors_[static_cast<size_t>(index)];
}

GRecordItem* GRecordShow::GetItem(int32_t index) const {
    if (index < 0 || index >= static_cast<int32_t>(items_.size())) {
        return nullptr;
    }
    return items_[static_cast<size_t>(index)].get();
}
