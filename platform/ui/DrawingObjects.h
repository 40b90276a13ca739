#pragma once

// The drawing objects a device context (CDC) draws with: pens, brushes, fonts and bitmaps.
// Each is a description only; a host turns it into its own toolkit's object when it draws.
// An object is empty until it is created and can be created once; DeleteObject empties it.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/fonts/LogFont.h"
#include "platform/ui/CDCTypes.h"

struct PenAttributes {
    int32_t style = PS_SOLID;
    int32_t width = 0;  // 0: one device pixel whatever the mapping
    COLORREF color = RGB(0, 0, 0);
    bool operator==(const PenAttributes&) const = default;
};

struct BrushAttributes {
    bool hollow = false;  // a hollow brush paints nothing
    COLORREF color = RGB(255, 255, 255);
    bool operator==(const BrushAttributes&) const = default;
};

class CGdiObject {
public:
    enum class Kind : uint8_t { Pen, Brush, Font, Bitmap };

    virtual ~CGdiObject() = default;
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;

    Kind GetKind() const { return kind_; }
    // True once created and until deleted.
    bool IsCreated() const { return created_; }
    // Empties the object; false when it was empty already or is a stock object.
    bool DeleteObject();
    bool IsStockObject() const { return stock_; }

protected:
    explicit CGdiObject(Kind kind) : kind_(kind) {}
    // Marks the object created; false (and nothing changes) when it was created already.
    bool MarkCreated();
    // Makes the object a shared stock object, which DeleteObject leaves alone.
    void MarkStock() { stock_ = true; }
    // Frees what the object holds when it is deleted.
    virtual void Release() {}

private:
    Kind kind_;
    bool created_ = false;
    bool stock_ = false;
};

class CPen : public CGdiObject {
public:
    CPen() : CGdiObject(Kind::Pen) {}
    CPen(int32_t style, int32_t width, COLORREF color);
    // False for an unknown style, a negative width, or a pen created already.
    bool CreatePen(int32_t style, int32_t width, COLORREF color);
    const PenAttributes& Attributes() const { return attributes_; }

private:
    PenAttributes attributes_;
};

class CBrush : public CGdiObject {
public:
    CBrush() : CGdiObject(Kind::Brush) {}
    explicit CBrush(COLORREF color);
    bool CreateSolidBrush(COLORREF color);
    // A brush that paints nothing (the stock NULL_BRUSH is one).
    bool CreateHollowBrush();
    const BrushAttributes& Attributes() const { return attributes_; }

private:
    BrushAttributes attributes_;
};

class CFont : public CGdiObject {
public:
    CFont() : CGdiObject(Kind::Font) {}
    // The face name is cut to 31 characters.
    bool CreateFontIndirect(const LogFont& font);
    // Copies the description; false when the font is empty.
    bool GetLogFont(LogFont* font) const;
    const LogFont& Attributes() const { return attributes_; }

private:
    LogFont attributes_;
};

// An image held in memory, one 0x00BBGGRR value per pixel, rows from the top.
class CBitmap : public CGdiObject {
public:
    CBitmap() : CGdiObject(Kind::Bitmap) {}
    // False unless width and height are positive and pixels holds width × height values.
    bool CreateBitmap(int32_t width, int32_t height, std::vector<COLORREF> pixels);
    CSize GetSize() const { return {width_, height_}; }
    const std::vector<COLORREF>& Pixels() const { return pixels_; }

protected:
    void Release() override;

private:
    int32_t width_ = 0;
    int32_t height_ = 0;
    std::vector<COLORREF> pixels_;
};

// The shared stock object of that index (WHITE_BRUSH ... DEFAULT_GUI_FONT), or none for an
// index without one. Stock objects live for the whole run; deleting one does nothing.
CGdiObject* GetStockObject(int32_t index);
