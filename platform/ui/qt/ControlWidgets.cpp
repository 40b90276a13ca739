/*
 * Builds the Qt widget for a control's model and works out its place in the dialog.
 * CreateControlWidget has createWidget choose the class and apply the styles, then sets how the
 * widget takes the mouse and the focus. Each widget is a child of the dialog widget, which owns it
 * in Qt's way. Texts, items and check states are not set here but by ControlMirror.cpp, which
 * casts by the same kinds, so the two must agree. Owner-drawn controls paint through a PainterDC
 * instead of Qt's own drawing.
 */
#include "platform/ui/qt/ControlWidgets.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>

#include "platform/ui/OwnerDraw.h"
#include "platform/ui/qt/IconPictures.h"
#include "platform/ui/qt/ModelLineEdit.h"
#include "platform/ui/qt/PainterDC.h"

namespace ui {

namespace {

// The bar is either permanently there or permanently absent: an edit with the style shows it even
// when its text fits.
Qt::ScrollBarPolicy scrollPolicy(const WindowState& control, uint32_t flag) {
    return control.hasStyle(flag) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
}

QWidget* createStatic(const WindowState& control, QWidget* dialog) {
    // Both branches give a QLabel, so mirrorText can set the text of either, and the frame chosen
    // below also serves the owner-drawn one.
    auto* label = control.hasStyle(Style::kOwnerDraw) ? new OwnerDrawnStatic(control, dialog)
                                                      : new QLabel(dialog);
    // By default QLabel guesses whether a text is rich; as plain text, "<b>" in a control's text
    // is shown as written.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    Qt::Alignment horizontal = Qt::AlignLeft;
    // Centring wins if both alignment styles are set.
    if (control.hasStyle(Style::AlignCenter)) {
        horizontal = Qt::AlignHCenter;
    } else if (control.hasStyle(Style::AlignRight)) {
        horizontal = Qt::AlignRight;
    }
    label->setAlignment(horizontal | Qt::AlignTop);
    if (control.hasStyle(Style::Border)) {
        label->setFrameShape(QFrame::Box);
    }
    return label;
}

QWidget* createIcon(const WindowState& control, QWidget* dialog) {
    auto* label = new QLabel(dialog);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setPixmap(IconPicture(control.iconId, *label->style()));
    return label;
}

QWidget* createEdit(const WindowState& control, QWidget* dialog) {
    // The password style is looked at only for single-line edits, since QPlainTextEdit has no echo
    // mode.
    if (!control.hasStyle(Style::MultiLine)) {
        auto* edit = new ModelLineEdit(control, dialog);
        edit->setFrame(control.hasStyle(Style::Border));
        if (control.hasStyle(Style::Password)) {
            edit->setEchoMode(QLineEdit::Password);
        }
        return edit;
    }
    auto* edit = new QPlainTextEdit(dialog);
    // Tab moves on to the next control, as in every dialog.
    edit->setTabChangesFocus(true);
    // With a horizontal scroll bar long lines run on and are scrolled; without one they wrap at
    // the widget's width, so no text lies out of reach to the right.
    edit->setLineWrapMode(control.hasStyle(Style::HScroll) ? QPlainTextEdit::NoWrap
                                                           : QPlainTextEdit::WidgetWidth);
    edit->setVerticalScrollBarPolicy(scrollPolicy(control, Style::VScroll));
    edit->setHorizontalScrollBarPolicy(scrollPolicy(control, Style::HScroll));
    if (!control.hasStyle(Style::Border)) {
        edit->setFrameShape(QFrame::NoFrame);
    }
    return edit;
}

QWidget* createCombo(const WindowState& control, QWidget* dialog) {
    auto* combo = new QComboBox(dialog);
    // A drop list stays non-editable and so has no line edit, which is why connectCombo and
    // mirrorComboText check for that.
    if (!control.hasStyle(Style::DropList)) {
        combo->setEditable(true);
        // The list is the program's: Enter adds nothing, typing completes nothing.
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->setCompleter(nullptr);
    }
    return combo;
}

QWidget* createList(const WindowState& control, QWidget* dialog) {
    auto* list = new QListWidget(dialog);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    // Unlike the bars of a multi-line edit, a list's bars appear only when the items need them.
    list->setVerticalScrollBarPolicy(control.hasStyle(Style::VScroll) ? Qt::ScrollBarAsNeeded
                                                                      : Qt::ScrollBarAlwaysOff);
    list->setHorizontalScrollBarPolicy(control.hasStyle(Style::HScroll) ? Qt::ScrollBarAsNeeded
                                                                        : Qt::ScrollBarAlwaysOff);
    return list;
}

QWidget* createProgress(QWidget* dialog) {
    auto* bar = new QProgressBar(dialog);
    // The bar would otherwise print its percentage.
    bar->setTextVisible(false);
    return bar;
}

QWidget* CreatePushButton(const WindowState& control, QWidget* dialog) {
    auto* button = control.hasStyle(Style::kOwnerDraw) ? new OwnerDrawnButton(control, dialog)
                                                       : new QPushButton(dialog);
    // Enter is the dialog's: it presses the focused or the default button itself.
    button->setAutoDefault(false);
    return button;
}

bool IsStaticKind(ControlKind kind) {
    return kind == ControlKind::Static || kind == ControlKind::Icon ||
           kind == ControlKind::GroupBox;
}

QWidget* createWidget(const WindowState& control, QWidget* dialog) {
    switch (control.kind) {
        case ControlKind::PushButton:
            return CreatePushButton(control, dialog);
        case ControlKind::CheckBox: {
            auto* box = new ModelCheckBox(dialog);
            // Without the style the user's clicks only switch between checked and unchecked.
            box->setTristate(control.hasStyle(Style::ThreeState));
            return box;
        }
        case ControlKind::RadioButton:
            return new ModelRadioButton(dialog);
        case ControlKind::GroupBox:
            return new QGroupBox(dialog);
        case ControlKind::Static:
            return createStatic(control, dialog);
        case ControlKind::Icon:
            return createIcon(control, dialog);
        case ControlKind::Edit:
            return createEdit(control, dialog);
        case ControlKind::ListBox:
            return createList(control, dialog);
        case ControlKind::ComboBox:
            return createCombo(control, dialog);
        case ControlKind::Progress:
            return createProgress(dialog);
        case ControlKind::TabControl:
            return new QTabBar(dialog);
        // These kinds are windows rather than controls. They leave the switch and get a plain,
        // empty widget, so the caller never receives null.
        case ControlKind::TopLevel:
        case ControlKind::Dialog:
            break;
    }
    return new QWidget(dialog);
}

}  // namespace

OwnerDrawnButton::OwnerDrawnButton(const WindowState& control, QWidget* parent)
    : QPushButton(parent), m_control(control) {}

void OwnerDrawnButton::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    PainterDC dc(painter, rect());
    // The bits combine: a focused button that is held down passes ODS_SELECTED | ODS_FOCUS, an
    // idle one passes 0.
    uint32_t state = 0;
    if (isDown()) {
        state |= ODS_SELECTED;
    }
    if (hasFocus()) {
        state |= ODS_FOCUS;
    }
    DrawOwnerDrawnControl(m_control, dc, CRect(0, 0, width(), height()), state);
}

OwnerDrawnStatic::OwnerDrawnStatic(const WindowState& control, QWidget* parent)
    : QLabel(parent), m_control(control) {}

void OwnerDrawnStatic::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    {
        // The inner block destroys the device context before drawFrame uses the same painter. The
        // frame comes last, so it lies over whatever the owner drew.
        PainterDC dc(painter, rect());
        DrawOwnerDrawnControl(m_control, dc, CRect(0, 0, width(), height()));
    }
    drawFrame(&painter);
}

ModelRadioButton::ModelRadioButton(QWidget* parent) : QRadioButton(parent) {
    // The group is the model's: only the dialog's code or an auto button's click checks.
    setAutoExclusive(false);
}

QWidget* CreateControlWidget(const WindowState& control, QWidget* dialog) {
    QWidget* widget = createWidget(control, dialog);
    if (IsStaticKind(control.kind)) {
        widget->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    // Each branch replaces the default policy of the Qt class, so the control's kind and its
    // TabStop style alone decide. StrongFocus accepts both Tab and a click.
    if (!CanTakeFocus(control.kind)) {
        widget->setFocusPolicy(Qt::NoFocus);
    } else if (control.hasStyle(Style::TabStop)) {
        widget->setFocusPolicy(Qt::StrongFocus);
    } else {
        widget->setFocusPolicy(Qt::ClickFocus);  // reachable by the mouse, not by Tab
    }
    return widget;
}

QRect ControlGeometry(const WindowState& control, const QWidget& widget, const DialogUnits& units) {
    QRect place = units.toPixels(control.rect);
    // A combo box's rectangle in the model also includes its dropped-down list, while the widget
    // is only the closed field. With a rectangle 200 pixels high and a size hint of 24, the widget
    // gets 24; a rectangle of 20 stays 20.
    if (control.kind == ControlKind::ComboBox) {
        place.setHeight(std::min(place.height(), widget.sizeHint().height()));
    }
    return place;
}

int ComboVisibleItems(const WindowState& control, const QWidget& widget, const DialogUnits& units) {
    // What the rectangle leaves below the closed field is the list's height. With 200 pixels, a
    // hint of 24 and a font height of 16, 176 / 18 gives 9 whole rows. A rectangle no higher than
    // the field gives zero or less, which the last line raises to 1.
    int listHeight = units.toPixels(control.rect).height() - widget.sizeHint().height();
    // The lower limit of 1 keeps the divisor below from being zero.
    int itemHeight = std::max(1, widget.fontMetrics().height() + 2);
    return std::max(1, listHeight / itemHeight);
}

}  // namespace ui
