/*
 * Measures the font once, in the constructor, and keeps two base sizes of at least one pixel.
 * Later conversions scale by these bases and round to the nearest pixel, so a DialogUnits has to
 * be built anew when the font changes.
 */
#include "platform/ui/qt/DialogUnits.h"

#include <cmath>

#include <QFontMetrics>

#include "platform/ui/qt/QtText.h"

namespace ui {

namespace {

// The average width is taken over the 52 letters, rounded, as the templates were laid out.
int averageCharacterWidth(const QFontMetrics& metrics) {
    int width = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // Halves the average of the letter pairs, rounding up: an advance of 390 gives 390 / 26 = 15,
    // then (15 + 1) / 2 = 8.
    return (width / 26 + 1) / 2;
}

int scaled(int units, int base, int divisor) {
    return static_cast<int>(std::lround(static_cast<double>(units) * base / divisor));
}

}  // namespace

DialogUnits::DialogUnits(const QFont& font) {
    QFontMetrics metrics(font);
    m_baseWidth = std::max(1, averageCharacterWidth(metrics));
    m_baseHeight = std::max(1, metrics.height());
}

QFont DialogUnits::TemplateFont(const std::string& family, int16_t pointSize) {
    QFont font(ToQString(family));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(pointSize > 0 ? pointSize : 8);
    return font;
}

int DialogUnits::toPixelsX(int dialogUnits) const {
    return scaled(dialogUnits, m_baseWidth, 4);
}

int DialogUnits::toPixelsY(int dialogUnits) const {
    return scaled(dialogUnits, m_baseHeight, 8);
}

QRect DialogUnits::toPixels(const DialogRect& rect) const {
    int left = toPixelsX(rect.x);
    int top = toPixelsY(rect.y);
    // With a base width of 7, x = 1 and cx = 1 give the edges 2 and 4; a neighbour at x = 2 starts
    // at 4 too.
    int right = toPixelsX(rect.x + rect.cx);
    int bottom = toPixelsY(rect.y + rect.cy);
    return QRect(left, top, right - left, bottom - top);
}

}  // namespace ui
