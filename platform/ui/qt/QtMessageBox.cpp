#include "platform/ui/qt/QtMessageBox.h"

#include <vector>

#include <QMessageBox>
#include <QPushButton>

#include "platform/ui/Constants.h"
#include "platform/ui/FrameworkStrings.h"
#include "platform/ui/qt/QtText.h"
#include "platform/ui/qt/WindowPlacement.h"

namespace ui {

namespace {

struct ButtonKind {
    int32_t result;
    uint32_t textId;
    QMessageBox::ButtonRole role;
};

// Only Cancel (and OK alone) may answer Esc: the roles keep the box from picking another.
std::vector<ButtonKind> buttonsOf(uint32_t type) {
    const ButtonKind ok{IDOK, kStringButtonOk, QMessageBox::AcceptRole};
    const ButtonKind cancel{IDCANCEL, kStringButtonCancel, QMessageBox::RejectRole};
    const ButtonKind abort{IDABORT, kStringButtonAbort, QMessageBox::ActionRole};
    const ButtonKind retry{IDRETRY, kStringButtonRetry, QMessageBox::ActionRole};
    const ButtonKind ignore{IDIGNORE, kStringButtonIgnore, QMessageBox::ActionRole};
    const ButtonKind yes{IDYES, kStringButtonYes, QMessageBox::ActionRole};
    const ButtonKind no{IDNO, kStringButtonNo, QMessageBox::ActionRole};
    switch (type & MB_TYPEMASK) {
        case MB_OKCANCEL:
            return {ok, cancel};
        case MB_ABORTRETRYIGNORE:
            return {abort, retry, ignore};
        case MB_YESNOCANCEL:
            return {yes, no, cancel};
        case MB_YESNO:
            return {yes, no};
        case MB_RETRYCANCEL:
            return {retry, cancel};
        default:
            return {ok};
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
    size_t index = (type & MB_DEFMASK) >> 8;
    return index < buttonCount ? index : 0;
}

QString buttonText(uint32_t textId) {
    std::string text;
    FindString(textId, text);
    return ToQString(text);
}

// The answer of a box closed without a button (it cannot be, but never leave it unanswered).
int32_t closedWithoutButton(uint32_t type) {
    switch (type & MB_TYPEMASK) {
        case MB_OK:
            return IDOK;
        case MB_YESNO:
            return IDNO;
        case MB_ABORTRETRYIGNORE:
            return IDABORT;
        default:
            return IDCANCEL;
    }
}

}  // namespace

int32_t ShowQtMessageBox(const std::string& caption, const std::string& text, uint32_t type,
                         QWidget* transientFor) {
    QMessageBox box;
    box.setWindowTitle(ToQString(caption));
    box.setTextFormat(Qt::PlainText);
    box.setText(ToQString(text));
    box.setIcon(iconOf(type));
    box.setWindowModality(Qt::ApplicationModal);

    std::vector<ButtonKind> kinds = buttonsOf(type);
    std::vector<QPushButton*> buttons;
    for (const ButtonKind& kind : kinds) {
        buttons.push_back(box.addButton(buttonText(kind.textId), kind.role));
    }
    box.setDefaultButton(buttons[defaultIndexOf(type, buttons.size())]);

    KeepInFrontOf(box, transientFor);
    box.exec();
    for (size_t i = 0; i < buttons.size(); ++i) {
        if (box.clickedButton() == buttons[i]) {
            return kinds[i].result;
        }
    }
    return closedWithoutButton(type);
}

}  // namespace ui
