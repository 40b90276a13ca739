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
    ui::FindString(stringId, text);
    return AfxMessageBox(text, type);
}
