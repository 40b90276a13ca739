#pragma once

// The items of a retained drawing list (GRecordShow): simple shapes recorded once in a
// window's device units and drawn again at every paint, at any offset.
#include <cstdint>

#include "platform/ui/CDC.h"

class GRecordShow;

class GRecordItem {
public:
    explicit GRecordItem(const CRect& rect) : rectangle(rect) {}
    virtual ~GRecordItem() = default;
    GRecordItem(const GRecordItem&) = delete;
    GRecordItem& operator=(const GRecordItem&) = delete;

    // Draws the rectangle moved by (dx, dy) with the device context's pen and brush.
    virtual void Draw(CDC* dc, int32_t dx, int32_t dy);
    // The rectangle with left ≤ right and top ≤ bottom.
    virtual CRect GetRect() const;

    GRecordShow* owner = nullptr;  // the list the item was added to; not owned
    CRect rectangle;               // device units of the window that paints

protected:
    CRect MovedBy(int32_t dx, int32_t dy) const;
};

// A rectangle filled with one colour of the owner's colour table.
class RectItem : public GRecordItem {
public:
    RectItem(const CRect& rect, int32_t colorIndex) : GRecordItem(rect), colorIndex(colorIndex) {}
    // Fills the moved rectangle with the owner's colour at colorIndex; black when the index
    // lies outside the table or the item belongs to no list.
    void Draw(CDC* dc, int32_t dx, int32_t dy) override;

    int32_t colorIndex;
};

// A 3-D edge around a rectangle (DrawEdge with its edge and flags).
class EdgeItem : public GRecordItem {
public:
    EdgeItem(const CRect& rect, uint32_t edge, uint32_t flags)
        : GRecordItem(rect), edge(edge), flags(flags) {}
    // Draws around a moved copy, so that BF_ADJUST never changes the recorded rectangle.
    void Draw(CDC* dc, int32_t dx, int32_t dy) override;

    uint32_t edge;   // EDGE_SUNKEN, ...
    uint32_t flags;  // BF_RECT, ...
};
