/*
 * Measures the controls of a shown dialog against the room they have, and paints a window into a
 * PNG file. LayoutFaults goes through the visible controls once, testing each against the dialog's
 * area and against the size from neededSize, and then compares the collected rectangles pair by
 * pair. ButtonTextFaults makes a narrower check on the push buttons of a plain widget tree. Both
 * return their findings as texts and leave the judgement to the caller, while WritePicture uses
 * gtest assertions itself and so belongs inside a running test.
 */
#include "tests/resources/LayoutCheck.h"

#include <algorithm>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

#include <gtest/gtest.h>

#include "platform/ui/qt/DialogWindow.h"
#include "platform/ui/qt/QtText.h"

namespace test {

namespace {

std::string describe(const ui::WindowState& control) {
    std::string text = "control " + std::to_string(control.id);
    if (!control.text.empty()) {
        text += " \"" + control.text + "\"";
    }
    return text;
}

std::string sizeText(const QSize& size) {
    return std::to_string(size.width()) + "x" + std::to_string(size.height());
}

std::string cutOff(const ui::WindowState& control, const QSize& needed, const QSize& has) {
    return describe(control) + " cuts its text off (needs " + sizeText(needed) + " px, has " +
           sizeText(has) + ")";
}

// Wrapping breaks a text between words and not inside them, so the widest single word is the least
// width the label can do with.
int widestWord(const QLabel& label) {
    int widest = 0;
    for (const QString& line : label.text().split(u'\n')) {
        for (const QString& word : line.split(u' ', Qt::SkipEmptyParts)) {
            widest = std::max(widest, label.fontMetrics().horizontalAdvance(word));
        }
    }
    return widest;
}

// The size a control's text needs, or an empty size when the control shows no text of its own
// (edits, lists and bars show the program's data and scroll or clip it by design).
QSize neededSize(const ui::WindowState& control, const QWidget& widget) {
    const QFontMetrics& metrics = widget.fontMetrics();
    const QStyle& style = *widget.style();
    int frame = style.pixelMetric(QStyle::PM_DefaultFrameWidth);
    switch (control.kind) {
        case ui::ControlKind::PushButton: {
            const auto& button = static_cast<const QPushButton&>(widget);
            QString text = ui::WithoutMnemonics(button.text());
            // An icon stands left of the text, a small gap between them.
            int icon = button.icon().isNull() ? 0 : button.iconSize().width() + 4;
            // With a text 40 px wide and 14 px high, a 16 px icon, a button margin of 6 and a
            // frame of 2, this gives 16 + 4 + 40 + 6 + 4 = 70 px by 16 + 4 = 20 px.
            return {icon + metrics.horizontalAdvance(text) +
                        style.pixelMetric(QStyle::PM_ButtonMargin) + 2 * frame,
                    std::max(metrics.height(),
                             button.icon().isNull() ? 0 : button.iconSize().height()) +
                        2 * frame};
        }
        case ui::ControlKind::CheckBox:
        case ui::ControlKind::RadioButton:
            // The hint's width includes the indicator beside the text. The height asks for the
            // text line alone, so a box lower than the style would like is no fault.
            return {widget.sizeHint().width(), metrics.height()};
        case ui::ControlKind::GroupBox:
            return {widget.minimumSizeHint().width(), metrics.height()};
        case ui::ControlKind::Static: {
            const auto& label = static_cast<const QLabel&>(widget);
            if (label.text().isEmpty()) {
                // A default QSize is -1 by -1, so neither comparison in LayoutFaults can report
                // the control.
                return {};
            }
            // The height depends on the width the label has now: the narrower it is, the more
            // lines its wrapped text takes.
            return {widestWord(label), label.heightForWidth(widget.width())};
        }
        case ui::ControlKind::Icon: {
            const auto& label = static_cast<const QLabel&>(widget);
            // Widget geometry is in device-independent pixels, so a 64 px pixmap with a pixel
            // ratio of 2 counts as 32.
            return label.pixmap().deviceIndependentSize().toSize();
        }
        case ui::ControlKind::Edit:
            if (control.hasStyle(ui::Style::MultiLine)) {
                return {};
            }
            // A width of 0 switches the width check off and leaves the height check.
            return {0, widget.minimumSizeHint().height()};
        case ui::ControlKind::ComboBox:
            return {0, widget.sizeHint().height()};
        default:
            return {};
    }
}

bool holds(const ui::WindowState& frame, const QRect& frameArea, const QRect& inner) {
    // The frame must contain the whole inner rectangle; a control that crosses the group box's
    // border still counts as an overlap.
    return frame.kind == ui::ControlKind::GroupBox && frameArea.contains(inner);
}

}  // namespace

std::vector<std::string> LayoutFaults(const ui::DialogWindow& window) {
    std::vector<std::string> faults;
    // rect() starts at 0,0 and geometry() is relative to the parent, so the two compare directly
    // for controls that are children of the window itself.
    QRect client = window.rect();
    std::vector<std::pair<const ui::WindowState*, QRect>> shown;
    for (const auto& [control, widget] : window.controls()) {
        if (!control->visible) {
            continue;
        }
        QRect area = widget->geometry();
        shown.emplace_back(control.get(), area);
        if (!client.contains(area)) {
            faults.push_back(describe(*control) + " lies outside the dialog");
        }
        QSize needed = neededSize(*control, *widget);
        if (needed.width() > area.width() || needed.height() > area.height()) {
            faults.push_back(cutOff(*control, needed, area.size()));
        }
    }
    for (size_t i = 0; i < shown.size(); ++i) {
        // Starting after i visits each pair once. Neighbours that only touch do not intersect: a
        // control at x 0 with width 50 ends at pixel 49, and the next may start at 50.
        for (size_t k = i + 1; k < shown.size(); ++k) {
            const auto& [first, firstArea] = shown[i];
            const auto& [second, secondArea] = shown[k];
            if (firstArea.intersects(secondArea) && !holds(*first, firstArea, secondArea) &&
                !holds(*second, secondArea, firstArea)) {
                faults.push_back(describe(*first) + " and " + describe(*second) + " overlap");
            }
        }
    }
    return faults;
}

std::vector<std::string> ButtonTextFaults(const QWidget& window) {
    std::vector<std::string> faults;
    for (const QPushButton* button : window.findChildren<QPushButton*>()) {
        if (!button->isVisible() || button->text().isEmpty()) {
            continue;
        }
        // Only the bare text is measured, without margin, frame or icon, so this is laxer than
        // neededSize: a 60 px text passes in a 62 px button.
        int needed = button->fontMetrics().horizontalAdvance(ui::WithoutMnemonics(button->text()));
        if (needed > button->width()) {
            faults.push_back("button \"" + button->text().toStdString() + "\" cuts its text off");
        }
    }
    return faults;
}

void WritePicture(QWidget& window, const std::string& folder, const std::string& name) {
    // grab() renders the widget without the window manager's title bar, which is why a strip is
    // drawn above it: with a font height of 16, a 300x200 window gives a 300x226 picture.
    QPixmap content = window.grab();
    QFontMetrics metrics(window.font());
    int titleHeight = metrics.height() + 10;
    QImage picture(content.width(), content.height() + titleHeight, QImage::Format_RGB32);
    picture.fill(window.palette().color(QPalette::Window));
    QPainter painter(&picture);
    QRect title(0, 0, content.width(), titleHeight);
    painter.fillRect(title, window.palette().color(QPalette::Highlight));
    painter.setPen(window.palette().color(QPalette::HighlightedText));
    painter.setFont(window.font());
    painter.drawText(title.adjusted(6, 0, -6, 0), Qt::AlignVCenter | Qt::AlignLeft,
                     window.windowTitle());
    painter.drawPixmap(0, titleHeight, content);
    painter.end();

    QString directory =
        QString::fromUtf8(VELTO_DIALOG_PICTURES) + u'/' + QString::fromStdString(folder);
    // A failed ASSERT returns from this function only, and the caller goes on. mkpath also
    // succeeds when the folder already exists.
    ASSERT_TRUE(QDir().mkpath(directory));
    QString path = directory + u'/' + QString::fromStdString(name) + QStringLiteral(".png");
    EXPECT_TRUE(picture.save(path, "PNG")) << path.toStdString();
}

}  // namespace test
