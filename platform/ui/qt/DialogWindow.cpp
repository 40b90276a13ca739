/*
 * Ties one dialog of the model to a Qt window, in both directions. Model changes enter through
 * mirror, which updates the window itself or the widget paired with the control in m_controls.
 * User input enters through Qt's event handlers and an application-wide key filter, and goes to
 * the dialog object through the User... functions. A MirrorGuard marks the updates that come from
 * the model, so that resizeEvent does not send them back as the user's. After detach, dialogObject
 * returns null and the handlers no longer reach the dialog.
 */
#include "platform/ui/qt/DialogWindow.h"

#include <cmath>

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>

#include "platform/ui/CDialog.h"
#include "platform/ui/ResourceRegistry.h"
#include "platform/ui/SystemMenu.h"
#include "platform/ui/UiHost.h"
#include "platform/ui/UserInput.h"
#include "platform/ui/qt/ControlInput.h"
#include "platform/ui/qt/ControlMirror.h"
#include "platform/ui/qt/ControlWidgets.h"
#include "platform/ui/qt/QtPopupMenu.h"
#include "platform/ui/qt/QtText.h"

namespace ui {

namespace {

// A dialog whose template is not registered gets the font name and size a default-constructed
// DialogTemplate carries.
QFont fontOf(const WindowState& dialog) {
    const DialogTemplate* source = FindDialogTemplate(dialog.templateId);
    DialogTemplate defaults;
    return DialogUnits::TemplateFont(source != nullptr ? source->fontName : defaults.fontName,
                                     source != nullptr ? source->fontSize : defaults.fontSize);
}

bool isEnterKey(const QKeyEvent& event) {
    return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
}

bool plainKey(const QKeyEvent& event) {
    // The Enter key of the number pad carries KeypadModifier; masking it out lets that key count
    // as plain too.
    return (event.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// Qt's buttons() is the state after the event, so a left press carries MK_LBUTTON while the left
// release that ends it does not.
uint32_t MouseFlags(const QMouseEvent& event) {
    uint32_t flags = 0;
    if ((event.buttons() & Qt::LeftButton) != 0) {
        flags |= MK_LBUTTON;
    }
    if ((event.buttons() & Qt::RightButton) != 0) {
        flags |= MK_RBUTTON;
    }
    if ((event.modifiers() & Qt::ShiftModifier) != 0) {
        flags |= MK_SHIFT;
    }
    if ((event.modifiers() & Qt::ControlModifier) != 0) {
        flags |= MK_CONTROL;
    }
    return flags;
}

CPoint PointOf(const QMouseEvent& event) {
    QPoint at = event.position().toPoint();
    return CPoint{at.x(), at.y()};
}

// The inverse of the DialogUnits conversion, rounded: 100 pixels at a base of 7 and a divisor of 4
// are 57.14, so 57 units.
int ToUnits(int pixels, int base, int divisor) {
    return static_cast<int>(std::lround(static_cast<double>(pixels) * divisor / base));
}

}  // namespace

// The initializers build on each other: the font is looked up from m_dialog and the units are
// measured from m_font. This works because the class declares those members in the same order.
DialogWindow::DialogWindow(std::shared_ptr<WindowState> dialog)
    : m_dialog(std::move(dialog)),
      m_font(fontOf(*m_dialog)),
      m_units(m_font),
      m_connections(new QObject(this)) {
    setFont(m_font);
    setWindowTitle(ToQString(m_dialog->text));
    setSizeGripEnabled(m_dialog->resizable);
    // Moves reach the dialog's handlers without a button held, as on every window system.
    setMouseTracking(true);
    // Needs m_units, and comes before the controls are built.
    ApplyModelSize();
    setEnabled(m_dialog->enabled);
    buildControls();
    mirrorDefaultButton();
    // The dialog sees its keys before any of its controls, whichever has the focus.
    qApp->installEventFilter(this);
}

// Handlers ask for the object at the time they need it and do not keep it over a call that may end
// the dialog; contextMenuEvent asks a second time for that reason.
CDialog* DialogWindow::dialogObject() const {
    if (m_detached || m_dialog->destroyed) {
        return nullptr;
    }
    return dynamic_cast<CDialog*>(m_dialog->object);
}

// A dialog that is not resizable is fixed at the model's size. A resizable one gets its minimum
// from GetMinTrackSize, if the dialog object exists, and then the model's size.
void DialogWindow::ApplyModelSize() {
    QSize size(m_units.toPixelsX(m_dialog->rect.cx), m_units.toPixelsY(m_dialog->rect.cy));
    if (!m_dialog->resizable) {
        setFixedSize(size);
        return;
    }
    if (CDialog* dialog = dialogObject()) {
        CSize smallest = dialog->GetMinTrackSize();
        setMinimumSize(m_units.toPixelsX(smallest.cx), m_units.toPixelsY(smallest.cy));
    }
    // While the user's own resize is on its way into the model, the window keeps its size. Sending
    // the rounded size back would shift it under the user's hand: at a base width of 7, 101 pixels
    // become 58 units, which map to 102 pixels.
    if (!m_takingUserSize) {
        resize(size);
    }
}

void DialogWindow::buildControls() {
    for (const std::shared_ptr<WindowState>& control : m_dialog->children) {
        QWidget* widget = CreateControlWidget(*control, this);
        // The pair shares ownership of the control's state, which the widgets refer to; the widget
        // itself belongs to this window as its Qt parent.
        m_controls.emplace_back(control, widget);
        placeControl(*control, *widget);
        // The widget is filled before it is connected, so signals that filling it sets off find no
        // connection to the model yet.
        MirrorWholeControl(*control, *widget);
        ConnectUserInput(*widget, control, *m_connections);
        if (control->kind == ControlKind::GroupBox) {
            widget->lower();  // the controls it frames lie on top of it
        }
    }
}

void DialogWindow::placeControl(const WindowState& control, QWidget& widget) {
    widget.setGeometry(ControlGeometry(control, widget, m_units));
    // Only a combo box needs this second step: its template height also tells how many items its
    // open list shows.
    if (auto* combo = qobject_cast<QComboBox*>(&widget)) {
        combo->setMaxVisibleItems(ComboVisibleItems(control, widget, m_units));
    }
}

// If several controls share an id, the first in template order is returned; widgetOf compares
// addresses instead and is exact.
QWidget* DialogWindow::controlWidget(int32_t controlId) const {
    for (const auto& [control, widget] : m_controls) {
        if (control->id == controlId) {
            return widget;
        }
    }
    return nullptr;
}

QWidget* DialogWindow::widgetOf(const WindowState& control) const {
    for (const auto& [state, widget] : m_controls) {
        if (state.get() == &control) {
            return widget;
        }
    }
    return nullptr;
}

// Climbs from the widget through its parents until one is a control's own widget. An inner part,
// such as the viewport of a multi-line edit, thus leads to its control; reaching the window itself
// gives null.
WindowState* DialogWindow::controlAt(const QWidget* widget) const {
    for (; widget != nullptr && widget != this; widget = widget->parentWidget()) {
        for (const auto& [state, controlWidget] : m_controls) {
            if (controlWidget == widget) {
                return state.get();
            }
        }
    }
    return nullptr;
}

// Entry point for changes of the model. The address decides whether the dialog or one of its
// controls changed; a window without a widget here is ignored, as is everything after detach.
void DialogWindow::mirror(WindowState& window, WindowChange what) {
    if (m_detached) {
        return;
    }
    if (&window == m_dialog.get()) {
        mirrorDialog(what);
        return;
    }
    QWidget* widget = widgetOf(window);
    if (widget == nullptr) {
        return;
    }
    if (what == WindowChange::Geometry) {
        placeControl(window, *widget);
    } else {
        MirrorControl(window, *widget, what);
    }
}

void DialogWindow::mirrorDialog(WindowChange what) {
    // Setting a size below can call resizeEvent at once; the active guard tells it that the model,
    // not the user, made the change.
    MirrorGuard guard;
    switch (what) {
        case WindowChange::Text:
            setWindowTitle(ToQString(m_dialog->text));
            break;
        case WindowChange::Enabled:
            setEnabled(m_dialog->enabled);
            break;
        case WindowChange::Focus:
            applyModelFocus();
            break;
        case WindowChange::DefaultButton:
            mirrorDefaultButton();
            break;
        case WindowChange::Geometry:
            ApplyModelSize();
            break;
        // Only the modal loop ends here; the window is neither hidden nor deleted.
        case WindowChange::Ended:
            quitModalLoop();
            break;
        case WindowChange::Redraw:
            update();
            for (const auto& [control, widget] : m_controls) {
                widget->update();
            }
            break;
        // The grab sends mouse events from outside the window to its mouse handlers until the
        // model gives up the capture.
        case WindowChange::Capture:
            if (m_dialog->capture) {
                grabMouse();
            } else {
                releaseMouse();
            }
            break;
        default:
            // Showing and hiding the window is the host's: it knows whether it was opened.
            break;
    }
}

// Goes through all push buttons, so the former default loses its mark in the same pass; an id that
// matches none leaves no default button.
void DialogWindow::mirrorDefaultButton() {
    for (const auto& [control, widget] : m_controls) {
        if (auto* button = qobject_cast<QPushButton*>(widget)) {
            button->setDefault(control->id == m_dialog->defaultButton);
        }
    }
}

void DialogWindow::applyModelFocus() {
    MirrorGuard guard;
    WindowState* focus = m_dialog->focus;
    QWidget* widget = focus != nullptr ? widgetOf(*focus) : nullptr;
    if (widget != nullptr) {
        // The reason matters: ModelLineEdit restores the model's selection for OtherFocusReason,
        // but not for a Tab or a mouse click.
        widget->setFocus(Qt::OtherFocusReason);
    } else {
        setFocus(Qt::OtherFocusReason);
    }
}

// The flag is set first, so whatever the later steps set off already finds dialogObject null and
// mirror inactive. Deleting the context object drops the connections made with it.
void DialogWindow::detach() {
    m_detached = true;
    delete m_connections;  // no user action reaches the model any more
    m_connections = nullptr;
    quitModalLoop();
    hide();
}

// Does nothing when no modal loop has been set.
void DialogWindow::quitModalLoop() {
    if (m_modalLoop != nullptr) {
        m_modalLoop->quit();
    }
}

bool DialogWindow::pressEnter() {
    CDialog* dialog = dialogObject();
    return dialog != nullptr && UserPressEnter(*dialog);
}

// Keys other than the four arrows return false without asking the dialog, as do all keys once the
// dialog object is gone.
bool DialogWindow::ArrowKeyTaken(const QKeyEvent& event) {
    CDialog* dialog = dialogObject();
    if (dialog == nullptr) {
        return false;
    }
    const KeyEventModifiers held((event.modifiers() & Qt::ShiftModifier) != 0,
                                 (event.modifiers() & Qt::ControlModifier) != 0);
    switch (event.key()) {
        case Qt::Key_Left:
            return UserKeyDown(*dialog, VK_LEFT);
        case Qt::Key_Right:
            return UserKeyDown(*dialog, VK_RIGHT);
        case Qt::Key_Up:
            return UserKeyDown(*dialog, VK_UP);
        case Qt::Key_Down:
            return UserKeyDown(*dialog, VK_DOWN);
        default:
            return false;
    }
}

// Keys sent to the window itself arrive here without passing the filter's checks, which leave them
// alone. Plain Enter and Esc go to the model and stop here; with Shift, Ctrl or Alt held they take
// the base handler instead.
void DialogWindow::keyPressEvent(QKeyEvent* event) {
    if (ArrowKeyTaken(*event)) {
        return;
    }
    CDialog* dialog = dialogObject();
    if (dialog != nullptr && plainKey(*event) && isEnterKey(*event)) {
        UserPressEnter(*dialog);
        return;
    }
    if (dialog != nullptr && plainKey(*event) && event->key() == Qt::Key_Escape) {
        UserPressEscape(*dialog);
        return;
    }
    // Not the dialog's own keys (the base class would end the dialog on Enter and Esc).
    QWidget::keyPressEvent(event);
}

void DialogWindow::closeEvent(QCloseEvent* event) {
    // The close box is the dialog's (Cancel unless it says otherwise); whether it goes is its
    // own decision.
    event->ignore();
    if (CDialog* dialog = dialogObject()) {
        UserClose(*dialog);
    }
}

void DialogWindow::contextMenuEvent(QContextMenuEvent* event) {
    CDialog* dialog = dialogObject();
    const MenuState* items = dialog != nullptr ? SystemMenuItems(*dialog) : nullptr;
    // Without added items there is nothing to offer, so the event keeps Qt's usual handling.
    if (items == nullptr || items->items.empty()) {
        QDialog::contextMenuEvent(event);
        return;
    }
    PopupMenuRequest request;
    request.menu = items;
    request.owner = m_dialog.get();
    request.x = event->globalPos().x();
    request.y = event->globalPos().y();
    // The position is in screen pixels, to match globalPos, and the chosen command comes back as
    // the return value; 0 leaves nothing to send.
    request.flags = TPM_SCREENPIXELS | TPM_RETURNCMD;
    const uint32_t chosen = ShowQtPopupMenu(request, this);
    // The dialog may have ended while the menu was open.
    if (chosen != 0 && (dialog = dialogObject()) != nullptr) {
        UserSystemCommand(*dialog, chosen);
    }
}

// Only the left button goes to the dialog; presses of other buttons, or any press without a dialog
// object, take Qt's own path. The point is in pixels relative to this window, not in dialog units.
void DialogWindow::mousePressEvent(QMouseEvent* event) {
    CDialog* dialog = dialogObject();
    if (dialog != nullptr && event->button() == Qt::LeftButton) {
        UserMouseDown(*dialog, PointOf(*event), MouseFlags(*event));
        return;
    }
    QDialog::mousePressEvent(event);
}

void DialogWindow::mouseMoveEvent(QMouseEvent* event) {
    if (CDialog* dialog = dialogObject()) {
        UserMouseMove(*dialog, PointOf(*event), MouseFlags(*event));
        return;
    }
    QDialog::mouseMoveEvent(event);
}

void DialogWindow::mouseReleaseEvent(QMouseEvent* event) {
    CDialog* dialog = dialogObject();
    if (dialog != nullptr && event->button() == Qt::LeftButton) {
        UserMouseUp(*dialog, PointOf(*event), MouseFlags(*event));
        return;
    }
    QDialog::mouseReleaseEvent(event);
}

void DialogWindow::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    CDialog* dialog = dialogObject();
    // Fixed dialogs have no user size to take over, and an active guard means that the model
    // itself set this size.
    if (dialog == nullptr || !m_dialog->resizable || MirrorGuard::Active()) {
        return;
    }
    int cx = ToUnits(event->size().width(), m_units.baseWidth(), 4);
    int cy = ToUnits(event->size().height(), m_units.baseHeight(), 8);
    // Compared in units, because several pixel sizes share one unit size: a window the model set
    // to 57 units is 100 pixels wide at a base of 7, and 100 pixels give 57 again.
    if (cx == m_dialog->rect.cx && cy == m_dialog->rect.cy) {
        return;
    }
    // Set around the call because the model may answer with a Geometry change, which comes back
    // through mirror to ApplyModelSize; the flag keeps that from resizing the window.
    m_takingUserSize = true;
    UserResize(*dialog, cx, cy);
    m_takingUserSize = false;
}

// The filter sits on the application, so it also sees events for other windows and for objects
// that are not widgets; both are turned away here.
bool DialogWindow::KeyIsOurs(QObject* watched) const {
    if (!watched->isWidgetType()) {
        return false;
    }
    auto* widget = static_cast<QWidget*>(watched);
    // A key goes to the focus widget first and then up to its parents: it is offered once, on
    // its way to the first of them.
    QWidget* first = QApplication::focusWidget();
    return widget->window() == this && (widget == first || (first == nullptr && widget == this));
}

// Returning true stops the key before the control sees it. Keys addressed to the window itself are
// left to keyPressEvent, which handles them there.
bool DialogWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || watched == this || !KeyIsOurs(watched)) {
        return QDialog::eventFilter(watched, event);
    }
    auto* key = static_cast<QKeyEvent*>(event);
    if (ArrowKeyTaken(*key)) {
        return true;
    }
    // A multi-line edit takes Enter as a new line only when it wants it; otherwise Enter is the
    // dialog's, as in a single-line edit.
    WindowState* control = controlAt(static_cast<QWidget*>(watched));
    if (control != nullptr && control->kind == ControlKind::Edit &&
        control->hasStyle(Style::MultiLine) && isEnterKey(*key) && plainKey(*key) &&
        !control->hasStyle(Style::WantReturn)) {
        // The result does not matter here: the key is consumed either way, so no line break enters
        // the text.
        pressEnter();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace ui
