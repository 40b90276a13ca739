/*
 * Creates, empties and shares the drawing objects. The creation methods refuse bad arguments or an
 * object in use before they store anything, and finish with MarkCreated, so a refused call changes
 * nothing. After DeleteObject an object can be created again. GetStockObject hands out shared
 * instances, which makeStockObject builds through the same creation methods.
 */
#include "platform/ui/DrawingObjects.h"

#include <map>
#include <memory>

bool CGdiObject::DeleteObject() {
    if (!created_ || stock_) {
        return false;
    }
    // Virtual: a bitmap frees its pixels here, while pens, brushes and fonts do not override it,
    // so their Attributes() keep the last values after deletion.
    Release();
    created_ = false;
    return true;
}

bool CGdiObject::MarkCreated() {
    if (created_) {
        return false;
    }
    created_ = true;
    return true;
}

// The result of CreatePen is not passed on: after an unknown style or a negative width the pen is
// empty, which IsCreated tells.
CPen::CPen(int32_t style, int32_t width, COLORREF color) : CGdiObject(Kind::Pen) {
    CreatePen(style, width, color);
}

bool CPen::CreatePen(int32_t style, int32_t width, COLORREF color) {
    if (style < PS_SOLID || style > PS_INSIDEFRAME || width < 0 || IsCreated()) {
        return false;
    }
    attributes_ = PenAttributes{style, width, color};
    return MarkCreated();
}

CBrush::CBrush(COLORREF color) : CGdiObject(Kind::Brush) {
    CreateSolidBrush(color);
}

bool CBrush::CreateSolidBrush(COLORREF color) {
    if (IsCreated()) {
        return false;
    }
    attributes_ = BrushAttributes{false, color};
    return MarkCreated();
}

bool CBrush::CreateHollowBrush() {
    if (IsCreated()) {
        return false;
    }
    // The colour is only a filler, though it still counts when two BrushAttributes are compared.
    attributes_ = BrushAttributes{true, RGB(0, 0, 0)};
    return MarkCreated();
}

bool CFont::CreateFontIndirect(const LogFont& font) {
    if (IsCreated()) {
        return false;
    }
    attributes_ = font;
    // Cuts the copy, so the caller's LogFont keeps its full name.
    if (attributes_.faceName.size() > 31) {
        attributes_.faceName.resize(31);
    }
    return MarkCreated();
}

bool CFont::GetLogFont(LogFont* font) const {
    if (!IsCreated() || font == nullptr) {
        return false;
    }
    *font = attributes_;
    return true;
}

bool CBitmap::CreateBitmap(int32_t width, int32_t height, std::vector<COLORREF> pixels) {
    // The product is taken in size_t because 50000 × 50000 would overflow int32_t. A 3 × 2 bitmap
    // needs exactly 6 values.
    if (IsCreated() || width <= 0 || height <= 0 ||
        pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) {
        return false;
    }
    width_ = width;
    height_ = height;
    pixels_ = std::move(pixels);
    return MarkCreated();
}

void CBitmap::Release() {
    width_ = 0;
    height_ = 0;
    pixels_.clear();
    // clear() alone keeps the vector's capacity; this asks for the memory to be given back.
    pixels_.shrink_to_fit();
}

namespace {

// A stock object ignores DeleteObject: it is shared by every device context.
template <class Base>
class StockObject : public Base {
public:
    // The callable creates the object, since each kind has its own creation method. Deriving from
    // Base gives access to the protected MarkStock.
    template <class Create>
    explicit StockObject(Create create) {
        create(static_cast<Base&>(*this));
        this->MarkStock();
    }
};

std::unique_ptr<CGdiObject> makeStockObject(int32_t index) {
    auto pen = [](int32_t style, COLORREF color) {
        return std::make_unique<StockObject<CPen>>([=](CPen& p) { p.CreatePen(style, 0, color); });
    };
    auto brush = [](COLORREF color) {
        return std::make_unique<StockObject<CBrush>>([=](CBrush& b) { b.CreateSolidBrush(color); });
    };
    auto font = [](const char* face, int32_t height, int32_t weight) {
        return std::make_unique<StockObject<CFont>>([=](CFont& f) {
            LogFont description;
            description.height = height;
            description.weight = weight;
            description.faceName = face;
            f.CreateFontIndirect(description);
        });
    };
    switch (index) {
        case WHITE_BRUSH:
            return brush(RGB(255, 255, 255));
        case LTGRAY_BRUSH:
            return brush(RGB(192, 192, 192));
        case GRAY_BRUSH:
            return brush(RGB(128, 128, 128));
        case DKGRAY_BRUSH:
            return brush(RGB(64, 64, 64));
        case BLACK_BRUSH:
            return brush(RGB(0, 0, 0));
        case NULL_BRUSH:
            return std::make_unique<StockObject<CBrush>>([](CBrush& b) { b.CreateHollowBrush(); });
        case WHITE_PEN:
            return pen(PS_SOLID, RGB(255, 255, 255));
        case BLACK_PEN:
            return pen(PS_SOLID, RGB(0, 0, 0));
        case NULL_PEN:
            return pen(PS_NULL, RGB(0, 0, 0));
        case SYSTEM_FONT:
            return font("System", 16, FW_BOLD);
        case DEFAULT_GUI_FONT:
            return font("Sans Serif", -11, FW_NORMAL);
        default:
            return nullptr;
    }
}

}  // namespace

CGdiObject* GetStockObject(int32_t index) {
    static std::map<int32_t, std::unique_ptr<CGdiObject>> stock;
    auto found = stock.find(index);
    // An index without a stock object is stored too, as a null pointer, and gives null again next
    // time. The map owns the objects, so callers must not delete the pointers; they stay valid as
    // the map grows.
    if (found == stock.end()) {
        found = stock.emplace(index, makeStockObject(index)).first;
    }
    return found->second.get();
}
