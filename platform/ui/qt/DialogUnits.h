#pragma once

// Dialog units to pixels through the metrics of the dialog's font, as the templates mean them:
// a horizontal unit is a quarter of the font's average character width, a vertical unit an
// eighth of its height. Every edge is mapped on its own, so controls that touch in the
// template touch on screen.
#include <cstdint>
#include <string>

#include <QFont>
#include <QRect>

#include "platform/ui/WindowState.h"

namespace ui {

class DialogUnits {
public:
    explicit DialogUnits(const QFont& font);

    // The font a template names, in points (a sans-serif face when the name is unknown).
    static QFont TemplateFont(const std::string& family, int16_t pointSize);

    int baseWidth() const { return m_baseWidth; }
    int baseHeight() const { return m_baseHeight; }
    int toPixelsX(int dialogUnits) const;
    int toPixelsY(int dialogUnits) const;
    QRect toPixels(const DialogRect& rect) const;

private:
    int m_baseWidth;
    int m_baseHeight;
};

}  // namespace ui
