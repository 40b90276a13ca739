/*
 * Turns the signals of a control's widget into user actions on its model. ConnectUserInput picks
 * the handlers by widget class; they ignore signals emitted while a MirrorGuard lives, pass the
 * rest to a User... function and, when that returns false, have the whole model shown on the
 * widget again. For an edit the text goes to the model first and the caret and selection after it,
 * because their offsets fit only equal texts. The connected lambdas share ownership of the
 * control.
 */
#include "platform/ui/qt/ControlInput.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTextCursor>

#include "platform/ui/UserInput.h"
#include "platform/ui/qt/ControlMirror.h"
#include "platform/ui/qt/QtText.h"

namespace ui {

namespace {

using ControlPtr = std::shared_ptr<WindowState>;

// After a refused action the widget shows the model again.
void restoreIfRefused(bool done, const ControlPtr& control, QWidget* widget) {
    // The action itself may have destroyed the control. The caller's shared pointer keeps the flag
    // readable, and the widget is then left alone.
    if (!done && !control->destroyed) {
        MirrorWholeControl(*control, *widget);
    }
}

void connectButton(QAbstractButton* button, const ControlPtr& control, QObject& context) {
    QObject::connect(button, &QAbstractButton::clicked, &context, [control, button] {
        if (!MirrorGuard::Active()) {
            restoreIfRefused(UserClick(*control), control, button);
        }
    });
}

void connectLineEdit(QLineEdit* edit, const ControlPtr& control, QObject& context) {
    // Qt emits textEdited only for the user's edits, not for setText, whereas the selection and
    // cursor signals below come from both.
    QObject::connect(edit, &QLineEdit::textEdited, &context, [control, edit](const QString& text) {
        if (MirrorGuard::Active()) {
            return;
        }
        // The typing scope covers only the model's change, during which mirrorEditText keeps the
        // user's caret. It has to end before restoreIfRefused, which would otherwise put back the
        // text but not the model's selection.
        bool done = false;
        {
            UserTypingScope typing(*control);
            done = UserSetText(*control, TextFromQString(text));
        }
        restoreIfRefused(done, control, edit);
        // The caret signals that came while the two texts differed were dropped by
        // TakeEditSelection, so the caret is taken here.
        if (done) {
            TakeEditSelection(*control, *edit);
        }
    });
    auto takeSelection = [control, edit] {
        if (!MirrorGuard::Active()) {
            TakeEditSelection(*control, *edit);
        }
    };
    QObject::connect(edit, &QLineEdit::selectionChanged, &context, takeSelection);
    QObject::connect(edit, &QLineEdit::cursorPositionChanged, &context, takeSelection);
}

void connectTextEdit(QPlainTextEdit* edit, const ControlPtr& control, QObject& context) {
    // QPlainTextEdit has no signal for user edits alone, so this one also comes when the program
    // sets the text; the guard and the comparison below sort those cases out.
    QObject::connect(edit, &QPlainTextEdit::textChanged, &context, [control, edit] {
        if (MirrorGuard::Active()) {
            return;
        }
        // The widget's text does not tell which line ends the model uses, so the model's present
        // text decides: "a\r\nb" gives true, an empty or single-line text gives false.
        bool crlf = control->text.find("\r\n") != std::string::npos;
        std::string text = EditTextFromQString(edit->toPlainText(), crlf);
        if (text == control->text) {
            return;
        }
        bool done = false;
        {
            UserTypingScope typing(*control);
            done = UserSetText(*control, text);
        }
        restoreIfRefused(done, control, edit);
        if (done) {
            TakeEditSelection(*control, *edit);
        }
    });
    auto takeSelection = [control, edit] {
        if (!MirrorGuard::Active()) {
            TakeEditSelection(*control, *edit);
        }
    };
    QObject::connect(edit, &QPlainTextEdit::selectionChanged, &context, takeSelection);
    QObject::connect(edit, &QPlainTextEdit::cursorPositionChanged, &context, takeSelection);
}

void connectList(QListWidget* list, const ControlPtr& control, QObject& context) {
    QObject::connect(list, &QListWidget::currentRowChanged, &context, [control, list](int row) {
        // Qt reports row -1 when no row is current, which is no choice of the user's. A row the
        // model already has needs no action either.
        if (!MirrorGuard::Active() && row >= 0 && row != control->currentItem) {
            restoreIfRefused(UserSelectItem(*control, row), control, list);
        }
    });
    QObject::connect(
        list, &QListWidget::itemDoubleClicked, &context, [control, list](QListWidgetItem* item) {
            if (!MirrorGuard::Active()) {
                restoreIfRefused(UserDoubleClickItem(*control, list->row(item)), control, list);
            }
        });
}

void ConnectTabs(QTabBar* tabs, const ControlPtr& control, QObject& context) {
    QObject::connect(tabs, &QTabBar::currentChanged, &context, [control, tabs](int index) {
        if (!MirrorGuard::Active() && index >= 0 && index != control->currentItem) {
            restoreIfRefused(UserSelectItem(*control, index), control, tabs);
        }
    });
}

void connectCombo(QComboBox* combo, const ControlPtr& control, QObject& context) {
    // Qt emits activated only for a choice by the user, even when the same item is chosen again,
    // so the index is not compared with the model's.
    QObject::connect(combo, &QComboBox::activated, &context, [control, combo](int index) {
        if (!MirrorGuard::Active()) {
            restoreIfRefused(UserSelectItem(*control, index), control, combo);
        }
    });
    // The line edit is null for a combo box that is not editable, so setEditable must have been
    // called before the signals are connected.
    if (QLineEdit* edit = combo->lineEdit()) {
        QObject::connect(
            edit, &QLineEdit::textEdited, &context, [control, combo](const QString& text) {
                if (!MirrorGuard::Active()) {
                    restoreIfRefused(UserSetText(*control, TextFromQString(text)), control, combo);
                }
            });
    }
}

}  // namespace

void ConnectUserInput(QWidget& widget, const std::shared_ptr<WindowState>& control,
                      QObject& context) {
    // The first matching class wins. QAbstractButton covers push buttons, check boxes and radio
    // buttons alike; labels, group boxes and progress bars match nothing and stay unconnected.
    if (auto* button = qobject_cast<QAbstractButton*>(&widget)) {
        connectButton(button, control, context);
    } else if (auto* line = qobject_cast<QLineEdit*>(&widget)) {
        connectLineEdit(line, control, context);
    } else if (auto* text = qobject_cast<QPlainTextEdit*>(&widget)) {
        connectTextEdit(text, control, context);
    } else if (auto* list = qobject_cast<QListWidget*>(&widget)) {
        connectList(list, control, context);
    } else if (auto* combo = qobject_cast<QComboBox*>(&widget)) {
        connectCombo(combo, control, context);
    } else if (auto* tabs = qobject_cast<QTabBar*>(&widget)) {
        ConnectTabs(tabs, control, context);
    }
}

void TakeEditSelection(WindowState& control, const QWidget& widget) {
    // While the widget's text is ahead of the model's (the caret moves before the change is
    // reported), the positions would not fit the model's text: the change takes them after.
    if (auto* line = qobject_cast<const QLineEdit*>(&widget)) {
        if (line->text() != ToQString(control.text)) {
            return;
        }
        // With "cd" selected in "abcdef" start is 2 and end is 4; without a selection both are the
        // cursor position. Which end the caret stands at is not passed on.
        int start = line->hasSelectedText() ? line->selectionStart() : line->cursorPosition();
        int end = start + static_cast<int>(line->selectedText().size());
        UserSelectText(control, start, end);
    } else if (auto* multi = qobject_cast<const QPlainTextEdit*>(&widget)) {
        if (multi->toPlainText() != EditTextToQString(control.text)) {
            return;
        }
        // QTextCursor counts a line break as one position, while the model's text may hold "\r\n"
        // for it, so both ends are translated to model offsets.
        QTextCursor cursor = multi->textCursor();
        UserSelectText(control, ModelOffsetOf(control.text, cursor.selectionStart()),
                       ModelOffsetOf(control.text, cursor.selectionEnd()));
    }
}

}  // namespace ui
