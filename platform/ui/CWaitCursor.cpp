#include "platform/ui/CWaitCursor.h"

#include <cstdint>

#include "platform/ui/UiHost.h"

namespace {

// The wait cursors alive: the host hears of the first and of the last.
int32_t waitCursorDepth = 0;

void TellHost(bool shown) {
    if (ui::UiHost* host = ui::CurrentHost()) {
        host->SetWaitCursor(shown);
    }
}

}  // namespace

CWaitCursor::CWaitCursor() {
    if (waitCursorDepth++ == 0) {
        TellHost(true);
    }
}

CWaitCursor::~CWaitCursor() {
    Restore();
}

void CWaitCursor::Restore() {
    if (!shown_) {
        return;
    }
    shown_ = false;
    if (--waitCursorDepth == 0) {
        TellHost(false);
    }
}
