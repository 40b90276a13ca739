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

CRect DefaultPixelRect(const WindowState& window) {
    // 6 x 12 pixels per character: a horizontal dialog unit (a quarter character) and a
    // vertical one (an eighth) are both 1.5 pixels. Each edge is rounded on its own.
    auto pixels = [](int32_t units) {
        return static_cast<int32_t>((static_cast<int64_t>(units) * 3 + (units >= 0 ? 1 : -1)) / 2);
    };
    bool dialog = window.parent == nullptr;
    int32_t x = dialog ? 0 : window.rect.x;
    int32_t y = dialog ? 0 : window.rect.y;
    return CRect(pixels(x), pixels(y), pixels(x + window.rect.cx), pixels(y + window.rect.cy));
}

CRect UiHost::pixelRect(const WindowState& window) const {
    return DefaultPixelRect(window);
}

CPoint UiHost::clientOrigin(const WindowState& window) const {
    if (window.parent == nullptr) {
        return CPoint{0, 0};
    }
    CPoint origin = clientOrigin(*window.parent);
    CRect place = pixelRect(window);
    return CPoint{origin.x + place.left, origin.y + place.top};
}

void PumpWaitingMessages() {
    if (UiHost* host = CurrentHost()) {
        host->pumpMessages();
    }
}

}  // namespace ui
