/*
 * Writes the state of a control's model into its Qt widget, one kind of change at a time.
 * MirrorControl holds a MirrorGuard for the whole call, so the handlers in ControlInput.cpp do not
 * take the resulting signals for user actions, and hands the change to a helper that finds the
 * widget's class by the control's kind or by a cast. The text and edit selection helpers first
 * compare with what is shown and write only a difference, which spares the user's caret.
 * MirrorWholeControl runs a fixed series of changes whose order matters.
 */
#include "platform/ui/qt/ControlMirror.h"

#include <algorithm>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTabBar>
#include <QTextCursor>

#include "platform/ui/qt/IconPictures.h"
#include "platform/ui/qt/QtText.h"

namespace ui {

namespace {

// Brings the model's selection into the bounds of its text, with start never after end. A negative
// end means the end of the text: for a text of 5, start 2 and end -1 give {2, 5}, and start 9 with
// end 3 gives {5, 5}.
std::pair<int, int> modelSelection(const WindowState& edit) {
    auto length = static_cast<int>(edit.text.size());
    int start = std::clamp(edit.selectionStart, 0, length);
    int end = edit.selectionEnd < 0 ? length : std::clamp(edit.selectionEnd, start, length);
    return {start, end};
}

void mirrorLineSelection(const WindowState& control, QLineEdit& edit) {
    auto [start, end] = modelSelection(control);
    // Away from the focus an edit shows no selection, only where its caret stands; the
    // selection shows again when the focus comes back (ModelLineEdit).
    if (edit.window()->focusWidget() != &edit) {
        start = end;
    }
    // An unchanged selection is not set again: setSelection with a positive length puts the caret
    // at the right end, which would move it after the user selected from right to left.
    int shownStart = edit.hasSelectedText() ? edit.selectionStart() : edit.cursorPosition();
    int shownEnd = shownStart + static_cast<int>(edit.selectedText().size());
    if (shownStart == start && shownEnd == end) {
        return;
    }
    // Removing the selection does not place the caret, so that is done separately.
    if (start == end) {
        edit.deselect();
        edit.setCursorPosition(start);
    } else {
        edit.setSelection(start, end - start);
    }
}

void mirrorTextSelection(const WindowState& control, QPlainTextEdit& edit) {
    auto [start, end] = modelSelection(control);
    // The model's offsets count its own line ends, the widget's cursor counts one position for
    // each, so the comparison and the setting both use translated offsets.
    int shownStart = ShownOffsetOf(control.text, start);
    int shownEnd = ShownOffsetOf(control.text, end);
    QTextCursor cursor = edit.textCursor();
    if (cursor.selectionStart() == shownStart && cursor.selectionEnd() == shownEnd) {
        return;
    }
    // The first call moves anchor and position together, the second only the position, so the
    // selection spans the two. The cursor is a copy, and the widget changes only with
    // setTextCursor.
    cursor.setPosition(shownStart);
    cursor.setPosition(shownEnd, QTextCursor::KeepAnchor);
    edit.setTextCursor(cursor);
}

void mirrorEditSelection(const WindowState& control, QWidget& widget) {
    if (auto* line = qobject_cast<QLineEdit*>(&widget)) {
        mirrorLineSelection(control, *line);
    } else if (auto* text = qobject_cast<QPlainTextEdit*>(&widget)) {
        mirrorTextSelection(control, *text);
    }
}

void mirrorEditText(const WindowState& control, QWidget& widget) {
    // While the user types, the model may take the text in another form (a character it
    // cannot hold shows as "?"): the cursor stays where the typing left it.
    const bool typing = UserTypingScope::IsTyping(control);
    if (auto* line = qobject_cast<QLineEdit*>(&widget)) {
        QString text = ToQString(control.text);
        if (line->text() != text) {
            // setText moves the caret to the end, so the place is remembered first. If the model's
            // form is shorter, the caret is limited to it: caret 5 in a new text of 3 characters
            // goes to 3.
            const int cursor = line->cursorPosition();
            line->setText(text);
            if (typing) {
                line->setCursorPosition(std::min(cursor, static_cast<int>(text.size())));
            }
        }
    } else if (auto* multi = qobject_cast<QPlainTextEdit*>(&widget)) {
        QString text = EditTextToQString(control.text);
        if (multi->toPlainText() != text) {
            // Replacing the whole text resets the cursor, as in the single-line case.
            const int cursor = multi->textCursor().position();
            multi->setPlainText(text);
            if (typing) {
                QTextCursor place = multi->textCursor();
                place.setPosition(std::min(cursor, static_cast<int>(text.size())));
                multi->setTextCursor(place);
            }
        }
    }
    // Outside typing the model's selection is applied even if the text was already equal. During
    // typing the model's offsets are still those from before the change, and connectLineEdit and
    // connectTextEdit update them afterwards.
    if (!typing) {
        mirrorEditSelection(control, widget);
    }
}

void mirrorComboText(const WindowState& control, QComboBox& combo) {
    // An equal text is not written again, which leaves the caret in the combo box's edit field
    // alone.
    if (combo.isEditable() && combo.currentText() != ToQString(control.text)) {
        combo.setEditText(ToQString(control.text));
    }
}

void mirrorText(const WindowState& control, QWidget& widget) {
    // These casts are unchecked: they rely on the widget having been built by CreateControlWidget
    // for the same kind. A new kind with a text needs a case here and a matching class there.
    switch (control.kind) {
        case ControlKind::PushButton:
        case ControlKind::CheckBox:
        case ControlKind::RadioButton:
            static_cast<QAbstractButton&>(widget).setText(ToQString(control.text));
            break;
        case ControlKind::GroupBox:
            static_cast<QGroupBox&>(widget).setTitle(ToQString(control.text));
            break;
        case ControlKind::Static:
            // A QLabel without a buddy would draw the mnemonic's "&" as a character.
            static_cast<QLabel&>(widget).setText(WithoutMnemonics(ToQString(control.text)));
            break;
        case ControlKind::Edit:
            mirrorEditText(control, widget);
            break;
        case ControlKind::ComboBox:
            mirrorComboText(control, static_cast<QComboBox&>(widget));
            break;
        default:
            break;
    }
}

void mirrorCheck(const WindowState& control, QWidget& widget) {
    // QCheckBox is itself a QAbstractButton, so it has to be tested first or the third state would
    // be lost. For a check box 1 is checked, 2 is partial and any other value is unchecked; other
    // buttons count any nonzero value as checked.
    if (auto* box = qobject_cast<QCheckBox*>(&widget)) {
        Qt::CheckState state = control.check == 1   ? Qt::Checked
                               : control.check == 2 ? Qt::PartiallyChecked
                                                    : Qt::Unchecked;
        box->setCheckState(state);
    } else if (auto* button = qobject_cast<QAbstractButton*>(&widget)) {
        button->setChecked(control.check != 0);
    }
}

void mirrorSelection(const WindowState& control, QWidget& widget) {
    if (auto* list = qobject_cast<QListWidget*>(&widget)) {
        // A negative index means that nothing is chosen. Qt keeps the current row and the
        // highlighted selection apart, so both are reset.
        if (control.currentItem < 0) {
            list->clearSelection();
        }
        list->setCurrentRow(control.currentItem);
    } else if (auto* combo = qobject_cast<QComboBox*>(&widget)) {
        // Changing the index also replaces the text of an editable combo box, so the model's text
        // is written after it.
        combo->setCurrentIndex(control.currentItem);
        mirrorComboText(control, *combo);
    } else if (auto* tabs = qobject_cast<QTabBar*>(&widget)) {
        tabs->setCurrentIndex(control.currentItem);
    }
}

// How many of the shown items begin the model's items, text for text; -1 when the widget
// shows something the model no longer has at that place (or more items than the model).
int shownPrefix(const WindowState& control, int shownCount, const auto& shownText) {
    // More shown items than the model has means that something was removed.
    if (shownCount > static_cast<int>(control.items.size())) {
        return -1;
    }
    for (int i = 0; i < shownCount; ++i) {
        if (shownText(i) != ToQString(control.items[static_cast<size_t>(i)].text)) {
            return -1;
        }
    }
    return shownCount;
}

// The model's items from index first on.
QStringList itemTexts(const WindowState& control, int first) {
    QStringList texts;
    for (size_t i = static_cast<size_t>(first); i < control.items.size(); ++i) {
        texts.append(ToQString(control.items[i].text));
    }
    return texts;
}

// Items added at the end (AddString on an unsorted list, or one in sorted order) are appended
// to what the widget shows; any other change refills it.
void mirrorItems(const WindowState& control, QWidget& widget) {
    if (auto* list = qobject_cast<QListWidget*>(&widget)) {
        // If the widget shows a, b and the model has a, b, c, kept is 2 and only c is added. If
        // the model has b, c, the first comparison fails and the list is refilled.
        int kept =
            shownPrefix(control, list->count(), [list](int i) { return list->item(i)->text(); });
        // The -1 must be turned into 0 before itemTexts, which casts it to an unsigned index and
        // would return no items.
        if (kept < 0) {
            list->clear();
            kept = 0;
        }
        list->addItems(itemTexts(control, kept));
    } else if (auto* combo = qobject_cast<QComboBox*>(&widget)) {
        int kept =
            shownPrefix(control, combo->count(), [combo](int i) { return combo->itemText(i); });
        if (kept < 0) {
            combo->clear();
            kept = 0;
        }
        combo->addItems(itemTexts(control, kept));
    } else if (auto* tabs = qobject_cast<QTabBar*>(&widget)) {
        // Tabs are rebuilt on each change, without looking for a common beginning.
        while (tabs->count() > 0) {
            tabs->removeTab(0);
        }
        for (const QString& text : itemTexts(control, 0)) {
            tabs->addTab(text);
        }
    }
    // Clearing and filling changes the widget's own current item (a tab bar, for one, makes its
    // first tab current), so the model's choice is applied last.
    mirrorSelection(control, widget);
}

void mirrorProgress(const WindowState& control, QWidget& widget) {
    if (auto* bar = qobject_cast<QProgressBar*>(&widget)) {
        // The model's bounds may be reversed: 100 and 0 become the range 0 to 100. The range comes
        // before the value because QProgressBar ignores a value outside its present range.
        bar->setRange(std::min(control.rangeLower, control.rangeUpper),
                      std::max(control.rangeLower, control.rangeUpper));
        bar->setValue(control.position);
    }
}

// Only the read-only style is followed after creation; the other styles are read when the widget
// is built.
void mirrorStyle(const WindowState& control, QWidget& widget) {
    bool readOnly = control.hasStyle(Style::ReadOnly);
    if (auto* line = qobject_cast<QLineEdit*>(&widget)) {
        line->setReadOnly(readOnly);
    } else if (auto* multi = qobject_cast<QPlainTextEdit*>(&widget)) {
        multi->setReadOnly(readOnly);
    }
}

void mirrorPicture(const WindowState& control, QWidget& widget) {
    if (auto* button = qobject_cast<QAbstractButton*>(&widget)) {
        button->setIcon(ButtonIcon(control.iconId, *button->style()));
    }
}

}  // namespace

void MirrorControl(const WindowState& control, QWidget& widget, WindowChange what) {
    // The guard counts its depth, so a nested call does not end the outer one's protection.
    MirrorGuard guard;
    switch (what) {
        case WindowChange::Text:
            mirrorText(control, widget);
            break;
        case WindowChange::Check:
            mirrorCheck(control, widget);
            break;
        case WindowChange::Enabled:
            widget.setEnabled(control.enabled);
            // The mouse over a disabled control is its dialog's, as on every window system.
            widget.setAttribute(Qt::WA_TransparentForMouseEvents, !control.enabled);
            break;
        case WindowChange::Visible:
            widget.setVisible(control.visible);
            break;
        case WindowChange::Items:
            mirrorItems(control, widget);
            break;
        case WindowChange::Selection:
            mirrorSelection(control, widget);
            break;
        case WindowChange::EditSelection:
            mirrorEditSelection(control, widget);
            break;
        case WindowChange::Range:
        case WindowChange::Position:
            mirrorProgress(control, widget);
            break;
        case WindowChange::Style:
            mirrorStyle(control, widget);
            break;
        case WindowChange::Redraw:
            widget.update();
            break;
        case WindowChange::Picture:
            mirrorPicture(control, widget);
            break;
        case WindowChange::Capture:
        case WindowChange::Focus:
        case WindowChange::DefaultButton:
        case WindowChange::Geometry:
        case WindowChange::Ended:
        case WindowChange::Menu:  // controls have no menu bar
            break;
    }
}

void MirrorWholeControl(const WindowState& control, QWidget& widget) {
    // Items come before Text because filling an editable combo box alters its text, which Text
    // then corrects. Selection, EditSelection and Position are not listed: mirrorItems ends with
    // the selection, mirrorEditText with the edit selection outside typing, and Range also sets
    // the position.
    for (WindowChange what :
         {WindowChange::Style, WindowChange::Items, WindowChange::Text, WindowChange::Picture,
          WindowChange::Check, WindowChange::Range, WindowChange::Enabled, WindowChange::Visible}) {
        MirrorControl(control, widget, what);
    }
}

}  // namespace ui
