#include "platform/ui/UiHost.h"

namespace ui {

namespace {

UiHost*& currentHost() {
    static UiHost* host = nullptr;
    return host;
}

}  // namespace

UiHost* CurrentHost() {
    return currentHost();
}

UiHost* SetCurrentHost(UiHost* host) {
    UiHost* previous = currentHost();
    currentHost() = host;
    return previous;
}

void PumpWaitingMessages() {
    if (UiHost* host = CurrentHost()) {
        host->pumpMessages();
    }
}

bool IsShiftDown() {
    UiHost* host = CurrentHost();
    return host != nullptr && host->IsShiftDown();
}

bool IsInteractive() {
    UiHost* host = CurrentHost();
    return host != nullptr && host->IsInteractive();
}

}  // namespace ui
