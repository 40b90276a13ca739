/*
 * Turns a Windows-style message box request into a modal QMessageBox and the user's answer back
 * into a result code. One type word steers it all: MessageBoxButtons gives the list of results,
 * iconOf the picture and defaultIndexOf the preselected button. Buttons are added in the order of
 * that list, so the position of the clicked one finds its result.
 */
#include "platform/ui/qt/QtMessageBox.h"

#include <vector>

#include <QMessageBox>
#include <QPushButton>

#include "platform/ui/Constants.h"
#include "platform/ui/FrameworkStrings.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/qt/QtText.h"
#include "platform/ui/qt/WindowPlacement.h"

namespace ui {

namespace {

struct ButtonKind {
    uint32_t textId;
    QMessageBox::ButtonRole role;
};

// Only Cancel (and OK alone) may answer Esc: the roles keep the box from picking another.
ButtonKind kindOf(int32_t result) {
    switch (result) {
        case IDCANCEL:
            return {kStringButtonCancel, QMessageBox::RejectRole};
        case IDABORT:
            return {kStringButtonAbort, QMessageBox::ActionRole};
        case IDRETRY:
            return {kStringButtonRetry, QMessageBox::ActionRole};
        case IDIGNORE:
            return {kStringButtonIgnore, QMessageBox::ActionRole};
        case IDYES:
            return {kStringButtonYes, QMessageBox::ActionRole};
        case IDNO:
            return {kStringButtonNo, QMessageBox::ActionRole};
        default:
            // IDOK ends up here, together with results that have no case of their own.
            return {kStringButtonOk, QMessageBox::AcceptRole};
    }
}

QMessageBox::Icon iconOf(uint32_t type) {
    switch (type & MB_ICONMASK) {
        case MB_ICONHAND:
            return QMessageBox::Critical;
        case MB_ICONQUESTION:
            return QMessageBox::Question;
        case MB_ICONEXCLAMATION:
            return QMessageBox::Warning;
        case MB_ICONASTERISK:
            return QMessageBox::Information;
        default:
            return QMessageBox::NoIcon;
    }
}

size_t defaultIndexOf(uint32_t type, size_t buttonCount) {
    // The number of the default button starts at bit 8: MB_DEFBUTTON2 is 0x100, so the shift gives
    // index 1. In a box with one button that is out of range and becomes 0.
    size_t index = (type & MB_DEFMASK) >> 8;
    return index < buttonCount ? index : 0;
}

QString buttonText(uint32_t textId) {
    std::string text;
    FindString(textId, text);
    return ToQString(text);
}

}  // namespace

int32_t ShowQtMessageBox(const std::string& caption, const std::string& text, uint32_t type,
                         QWidget* transientFor) {
    QMessageBox box;
    box.setWindowTitle(ToQString(caption));
    // Left to itself, Qt would guess the format and render a text that looks like HTML instead of
    // showing it as written.
    box.setTextFormat(Qt::PlainText);
    box.setText(ToQString(text));
    box.setIcon(iconOf(type));
    box.setWindowModality(Qt::ApplicationModal);

    const std::vector<int32_t> results = MessageBoxButtons(type);
    std::vector<QPushButton*> buttons;
    for (int32_t result : results) {
        const ButtonKind kind = kindOf(result);
        buttons.push_back(box.addButton(buttonText(kind.textId), kind.role));
    }
    // Index 0 is read even for an empty list, so the type must give at least one button.
    box.setDefaultButton(buttons[defaultIndexOf(type, buttons.size())]);

    KeepInFrontOf(box, transientFor);
    box.exec();
    // For buttons added with a role of their own, exec returns no usable code, so the clicked
    // button is found by its pointer.
    for (size_t i = 0; i < buttons.size(); ++i) {
        if (box.clickedButton() == buttons[i]) {
            return results[i];
        }
    }
    // It cannot be closed without a button, but never leave it unanswered.
    return MessageBoxDismissResult(type);
}

}  // namespace ui
