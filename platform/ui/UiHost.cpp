/*
 * Holds the process's current host and forwards the framework's calls to it, with a harmless
 * result when there is none. It also supplies the default mapping from dialog units to pixels and
 * a stack of key events, whose recorded modifiers take precedence over the host's live key state.
 */
#include "platform/ui/UiHost.h"

#include <poll.h>

#include <cerrno>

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

// Returning the previous host lets a caller put it back afterwards.
UiHost* SetCurrentHost(UiHost* host) {
    UiHost* previous = currentHost();
    currentHost() = host;
    return previous;
}

CRect DefaultPixelRect(const WindowState& window) {
    // An 8-point dialog font at 96 dots per inch: a dialog unit 6/4 pixel wide and 13/8 pixel
    // high, rounded as the window system maps them: (units x base + half a step) / step.
    auto scale = [](int32_t units, int32_t base, int32_t step) {
        // The 64-bit product cannot overflow, and halves round away from zero on both sides: 7
        // units across give (42 + 2) / 4 = 11 pixels, and -7 give -11.
        int64_t scaled = static_cast<int64_t>(units) * base;
        return static_cast<int32_t>((scaled >= 0 ? scaled + step / 2 : scaled - step / 2) / step);
    };
    bool dialog = window.parent == nullptr;
    int32_t left = dialog ? 0 : scale(window.rect.x, 6, 4);
    int32_t top = dialog ? 0 : scale(window.rect.y, 13, 8);
    // The size is scaled apart from the position, so equal controls stay equally wide anywhere.
    // With x = 1 and cx = 1, left is 2 and right is 4, whereas scaling the sum would give 3.
    return CRect(left, top, left + scale(window.rect.cx, 6, 4), top + scale(window.rect.cy, 13, 8));
}

void UiHost::RunUntilReadable(int fd) {
    pollfd watched{fd, POLLIN, 0};
    // The wait has no time limit; a signal restarts it, while any other error ends it.
    while (::poll(&watched, 1, -1) < 0 && errno == EINTR) {
    }
}

CRect UiHost::PixelRect(const WindowState& window) const {
    return DefaultPixelRect(window);
}

// Adds up the places of the window and its ancestors until it reaches one without a parent.
// PixelRect is virtual, so a host's own mapping is used here too.
CPoint UiHost::ClientOrigin(const WindowState& window) const {
    if (window.parent == nullptr) {
        return CPoint{0, 0};
    }
    CPoint origin = ClientOrigin(*window.parent);
    CRect place = PixelRect(window);
    return CPoint{origin.x + place.left, origin.y + place.top};
}

void PumpWaitingMessages() {
    if (UiHost* host = CurrentHost()) {
        host->pumpMessages();
    }
}

void PaintWindowNow(WindowState& window, bool waitUntilShown) {
    if (UiHost* host = CurrentHost()) {
        host->PaintNow(window, waitUntilShown);
    }
}

namespace {

const KeyEventModifiers*& HandledKeyEvent() {
    static const KeyEventModifiers* handled = nullptr;
    return handled;
}

}  // namespace

// Remembers the event that was current, so a nested one hides it only for its own lifetime.
// Objects must end in reverse order of creation, as scoped locals do.
KeyEventModifiers::KeyEventModifiers(bool shift, bool control)
    : shift_(shift), control_(control), outer_(HandledKeyEvent()) {
    HandledKeyEvent() = this;
}

KeyEventModifiers::~KeyEventModifiers() {
    HandledKeyEvent() = outer_;
}

// A key event being handled decides even without a host; the live state is asked only outside one.
bool IsShiftDown() {
    if (const KeyEventModifiers* key = HandledKeyEvent()) {
        return key->shift_;
    }
    UiHost* host = CurrentHost();
    return host != nullptr && host->IsShiftDown();
}

bool IsControlDown() {
    if (const KeyEventModifiers* key = HandledKeyEvent()) {
        return key->control_;
    }
    UiHost* host = CurrentHost();
    return host != nullptr && host->IsControlDown();
}

bool IsScrollLockOn() {
    UiHost* host = CurrentHost();
    return host != nullptr && host->IsScrollLockOn();
}

// KeyEventModifiers does not record ALT, so this is always the live state.
bool IsAltDown() {
    UiHost* host = CurrentHost();
    return host != nullptr && host->IsAltDown();
}

bool IsInteractive() {
    UiHost* host = CurrentHost();
    return host != nullptr && host->IsInteractive();
}

void EndModalWindows() {
    if (UiHost* host = CurrentHost()) {
        host->EndModalWindows();
    }
}

}  // namespace ui
