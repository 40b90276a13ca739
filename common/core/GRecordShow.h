#pragma once

// A retained drawing list: a window records simple drawing items once (a filled rectangle,
// a 3-D edge) and replays them whenever it paints, at any offset. The list owns the items
// and the drawing resources they refer to; items refer to a colour by its index in the
// list's colour table.
#include <cstdint>
#include <memory>
#include <vector>

#include "common/core/GRecordItem.h"
#include "platform/ui/CDC.h"
#include "platform/ui/DrawingObjects.h"

class GRecordShow {
public:
    GRecordShow() = default;
    // Clear with all four flags.
    virtual ~GRecordShow();
    GRecordShow(const GRecordShow&) = delete;
    GRecordShow& operator=(const GRecordShow&) = delete;

    // Appends a colour and returns its index.
    int32_t AddColor(COLORREF color);
    // Takes the item, makes the list its owner and appends it; returns its index (−1, adding
    // nothing, for no item).
    int32_t AddItem(std::unique_ptr<GRecordItem> item);

    // Draws every item in list order, moved by (dx, dy) device units.
    void Draw(CDC* dc, int32_t dx, int32_t dy);

    // Empties each chosen list: fonts and items are deleted, colours dropped, bitmaps
    // released and deleted. Colours kept keep their indices.
    void Clear(bool fonts, bool colors, bool bitmaps, bool items);

    // The colour at index; black (0) for an index outside the table.
    COLORREF GetColor(int32_t index) const;
    int32_t GetColorCount() const { return static_cast<int32_t>(colors_.size()); }
    int32_t GetItemCount() const { return static_cast<int32_t>(items_.size()); }
    GRecordItem* GetItem(int32_t index) const;

private:
    std::vector<std::unique_ptr<CFont>> fonts_;
    std::vector<COLORREF> colors_;
    std::vector<std::unique_ptr<CBitmap>> bitmaps_;
    std::vector<std::unique_ptr<GRecordItem>> items_;
};
