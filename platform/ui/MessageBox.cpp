/*
 * Routes message boxes to the current host under the application title, and maps a style to the
 * buttons it shows and to the answer for closing without a press. The id overload resolves its
 * text and then calls the text overload, so both go through the same check for a host.
 */
#include "platform/ui/MessageBox.h"

#include "platform/ui/AppGlobals.h"
#include "platform/ui/ResourceRegistry.h"
#include "platform/ui/UiHost.h"

int32_t AfxMessageBox(const std::string& text, uint32_t type) {
    ui::UiHost* host = ui::CurrentHost();
    if (host == nullptr) {
        return 0;
    }
    return host->messageBox(ui::ApplicationTitle(), text, type);
}

int32_t AfxMessageBox(uint32_t stringId, uint32_t type) {
    std::string text;
    // A failed look-up leaves text untouched, so it stays empty.
    ui::FindString(stringId, text);
    return AfxMessageBox(text, type);
}

namespace ui {

std::vector<int32_t> MessageBoxButtons(uint32_t type) {
    switch (type & MB_TYPEMASK) {
        case MB_OKCANCEL:
            return {IDOK, IDCANCEL};
        case MB_ABORTRETRYIGNORE:
            return {IDABORT, IDRETRY, IDIGNORE};
        case MB_YESNOCANCEL:
            return {IDYES, IDNO, IDCANCEL};
        case MB_YESNO:
            return {IDYES, IDNO};
        case MB_RETRYCANCEL:
            return {IDRETRY, IDCANCEL};
        default:
            return {IDOK};
    }
}

int32_t MessageBoxDismissResult(uint32_t type) {
    // The mask drops the icon and default-button bits, so MB_YESNO combined with an icon flag
    // still answers IDNO.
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

}  // namespace ui
