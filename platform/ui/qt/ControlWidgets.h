#pragma once

// The widgets of the control kinds, and where they go. A control's widget shows the model's
// state; the buttons below never change their check themselves, the model does (so a check box
// that is not "auto" stays as the dialog's code leaves it).
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRect>

#include "platform/ui/WindowState.h"
#include "platform/ui/qt/DialogUnits.h"

class QWidget;

namespace ui {

class ModelCheckBox : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

protected:
    void nextCheckState() override {}
};

class ModelRadioButton : public QRadioButton {
public:
    explicit ModelRadioButton(QWidget* parent);

protected:
    void nextCheckState() override {}
};

// A push button its dialog draws (Style::OwnerDraw): every paint asks the dialog's
// OnDrawItem, drawing through a PainterDC on the button.
class OwnerDrawnButton : public QPushButton {
public:
    OwnerDrawnButton(const WindowState& control, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const WindowState& m_control;  // lives as long as the dialog window that holds the button
};

// A static frame its dialog draws (a static control styled Style::OwnerDraw), such as the
// area a camera's picture goes to: every paint asks the dialog's OnDrawItem.
class OwnerDrawnStatic : public QLabel {
public:
    OwnerDrawnStatic(const WindowState& control, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const WindowState& m_control;  // lives as long as the dialog window that holds the frame
};

// A new widget for the control, a child of the dialog's window, not yet placed or filled.
// Static controls (texts, icons, frames, group boxes) take no mouse input: what the mouse does
// over them reaches their dialog's own handlers, as on the system the dialogs were made for.
QWidget* CreateControlWidget(const WindowState& control, QWidget* dialog);

// The control's place in pixels. A combo box's template height includes its dropped list:
// on screen it is as high as its font needs, within that height.
QRect ControlGeometry(const WindowState& control, const QWidget& widget, const DialogUnits& units);
// How many items a combo box's list shows at once, from its template height.
int ComboVisibleItems(const WindowState& control, const QWidget& widget, const DialogUnits& units);

}  // namespace ui
