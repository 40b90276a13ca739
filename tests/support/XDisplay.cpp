/*
 * Drives an X server over one Xlib connection, as a user would, and reads the result back. Windows
 * are found by walking the tree from the root and comparing titles; input goes through XTEST, with
 * a sync after it so that the server has handled it before the next step. Typed text passes from
 * UTF-8 to key symbols to keycodes, and symbols the keymap lacks borrow empty keys. Pictures are
 * read from the root window, clipped for a window to the screen's far edges. Check Connected()
 * first, since the other methods use the connection without testing it.
 */
#include "tests/support/XDisplay.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <thread>

namespace test {

namespace {

using namespace std::chrono_literals;

// Windows come and go while the tests walk the tree: a request about a window that has just
// gone is no failure.
int IgnoreXErrors(Display* /*display*/, XErrorEvent* /*error*/) {
    // Xlib's default handler would end the process. With this one a failed request shows only in
    // the return value of the call, which is why the callers test it.
    return 0;
}

// The key symbol of a character: Latin-1 has its own, everything else the Unicode range.
XKeySymbol SymbolOf(char32_t character) {
    if (character == U'\n') {
        return XK_Return;
    }
    if (character == U'\t') {
        return XK_Tab;
    }
    // Latin-1 symbols equal their code points, so U+00E9 stays 0xE9. Control characters are left
    // out of both ranges.
    if ((character >= 0x20 && character < 0x7f) || (character >= 0xa0 && character <= 0xff)) {
        return character;
    }
    // For example the euro sign, U+20AC, becomes 0x010020AC.
    return 0x01000000u | character;
}

// Expects well-formed UTF-8: the lead byte alone decides the length, and each following byte adds
// six bits. For E2 82 AC the length is 3 and the value goes from 0x2 to 0x82 to 0x20AC. A sequence
// cut off by the end of the text stops there without reading past it.
std::u32string DecodeUtf8(const std::string& text) {
    std::u32string result;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int length = lead < 0x80 ? 1 : lead < 0xe0 ? 2 : lead < 0xf0 ? 3 : 4;
        char32_t value = length == 1   ? lead
                         : length == 2 ? lead & 0x1fu
                         : length == 3 ? lead & 0x0fu
                                       : lead & 0x07u;
        for (int k = 1; k < length && i + k < text.size(); ++k) {
            value = (value << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3fu);
        }
        result.push_back(value);
        i += static_cast<size_t>(length);
    }
    return result;
}

}  // namespace

int64_t ScreenPicture::Count(uint32_t rgb) const {
    return CountIn(rgb, 0, 0, width, height);
}

// The right and bottom edges are exclusive. The area is clamped to the picture, so At is never
// asked for a pixel outside it, and an area that is empty or wholly outside counts 0.
int64_t ScreenPicture::CountIn(uint32_t rgb, int left, int top, int right, int bottom) const {
    int64_t count = 0;
    for (int y = std::max(top, 0); y < std::min(bottom, height); ++y) {
        for (int x = std::max(left, 0); x < std::min(right, width); ++x) {
            count += At(x, y) == rgb ? 1 : 0;
        }
    }
    return count;
}

bool ScreenPicture::SavePpm(const std::filesystem::path& path) const {
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << width << ' ' << height << "\n255\n";
    for (uint32_t pixel : pixels) {
        // Each cast keeps the low 8 bits, so 0x112233 is written as the bytes 11, 22, 33, the
        // red-green-blue order P6 needs.
        const char rgb[3] = {static_cast<char>(pixel >> 16), static_cast<char>(pixel >> 8),
                             static_cast<char>(pixel)};
        out.write(rgb, 3);
    }
    return static_cast<bool>(out);
}

XDisplay::XDisplay(const std::string& name, std::chrono::milliseconds timeout) {
    // The handler belongs to the whole process, not to this connection, and it stays set after the
    // object is gone.
    XSetErrorHandler(IgnoreXErrors);
    const auto giveUp = std::chrono::steady_clock::now() + timeout;
    // The connection is tried before the clock is read, so even a zero timeout gets one attempt.
    while ((display_ = XOpenDisplay(name.c_str())) == nullptr &&
           std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(50ms);
    }
    int event = 0;
    int error = 0;
    int major = 0;
    int minor = 0;
    // Without XTEST no key or mouse event could be sent, so such a server counts as not connected.
    if (display_ != nullptr && !XTestQueryExtension(display_, &event, &error, &major, &minor)) {
        XCloseDisplay(display_);
        display_ = nullptr;
    }
}

XDisplay::~XDisplay() {
    if (display_ != nullptr) {
        XCloseDisplay(display_);
    }
}

XWindowId XDisplay::Root() const {
    return DefaultRootWindow(display_);
}

void XDisplay::Pause() {
    std::this_thread::sleep_for(20ms);
}

void XDisplay::Sync() {
    // False keeps events that have already arrived in the queue instead of discarding them.
    XSync(display_, False);
}

// Prefers _NET_WM_NAME, the UTF-8 title, and falls back to the older WM_NAME, which XFetchName
// reads. Both buffers belong to Xlib and are copied before XFree.
std::string XDisplay::Title(XWindowId window) {
    std::string title;
    XTextProperty property{};
    const Atom netName = XInternAtom(display_, "_NET_WM_NAME", False);
    if (XGetTextProperty(display_, window, &property, netName) != 0 && property.value != nullptr) {
        title.assign(reinterpret_cast<const char*>(property.value), property.nitems);
        XFree(property.value);
        return title;
    }
    char* name = nullptr;
    if (XFetchName(display_, window, &name) != 0 && name != nullptr) {
        title = name;
        XFree(name);
    }
    return title;
}

// Walks depth first and adds a parent before its children. A window that is not viewable ends its
// branch, since nothing below it can be on the screen either. The root is searched but never
// reported.
void XDisplay::CollectWindows(XWindowId window, const std::string& title,
                              std::vector<XWindowId>& found) {
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display_, window, &attributes) == 0 ||
        attributes.map_state != IsViewable) {
        return;
    }
    if (window != Root() && Title(window) == title) {
        found.push_back(window);
    }
    Window rootWindow = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display_, window, &rootWindow, &parent, &children, &count) == 0) {
        return;
    }
    for (unsigned int i = 0; i < count; ++i) {
        CollectWindows(children[i], title, found);
    }
    if (children != nullptr) {
        XFree(children);
    }
}

std::vector<XWindowId> XDisplay::FindWindows(const std::string& title) {
    std::vector<XWindowId> found;
    XGrabServer(display_);  // the tree holds still while it is walked
    CollectWindows(Root(), title, found);
    XUngrabServer(display_);
    // Sends the ungrab out at once; left in Xlib's buffer, it would keep the other clients
    // blocked.
    Sync();
    return found;
}

std::optional<XWindowId> XDisplay::WaitForWindow(const std::string& title,
                                                 std::chrono::milliseconds timeout) {
    const auto giveUp = std::chrono::steady_clock::now() + timeout;
    do {
        std::vector<XWindowId> found = FindWindows(title);
        if (!found.empty()) {
            // XQueryTree lists children from bottom to top, so among siblings with the same title
            // this is the lowest in the stack.
            return found.front();
        }
        Pause();
    } while (std::chrono::steady_clock::now() < giveUp);
    return std::nullopt;
}

std::optional<XWindowId> XDisplay::WaitForPaintedWindow(const std::string& title,
                                                        std::chrono::milliseconds timeout) {
    const auto giveUp = std::chrono::steady_clock::now() + timeout;
    do {
        // A picture in which every pixel equals the first one is still blank. In a 100 by 50
        // window that means a count of 5000 out of 5000; a single different pixel gives 4999 and
        // ends the wait. Each round looks the windows up again, so one that was replaced meanwhile
        // is not missed.
        for (XWindowId window : FindWindows(title)) {
            std::optional<ScreenPicture> picture = GrabWindow(window);
            if (picture && !picture->pixels.empty() &&
                picture->Count(picture->pixels.front()) <
                    static_cast<int64_t>(picture->pixels.size())) {
                return window;
            }
        }
        Pause();
    } while (std::chrono::steady_clock::now() < giveUp);
    return std::nullopt;
}

std::optional<ScreenRect> XDisplay::Rect(XWindowId window) {
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display_, window, &attributes) == 0 ||
        attributes.map_state != IsViewable) {
        return std::nullopt;
    }
    int x = 0;
    int y = 0;
    Window child = 0;
    // The attributes give a position relative to the parent window, so the window's own origin is
    // translated into root coordinates instead.
    if (XTranslateCoordinates(display_, window, Root(), 0, 0, &x, &y, &child) == 0) {
        return std::nullopt;
    }
    return ScreenRect{x, y, attributes.width, attributes.height};
}

bool XDisplay::WaitUntilGone(XWindowId window, std::chrono::milliseconds timeout) {
    const auto giveUp = std::chrono::steady_clock::now() + timeout;
    do {
        // Rect returns none both for a destroyed window and for one that is merely unmapped, and
        // either ends the wait.
        if (!Rect(window)) {
            return true;
        }
        Pause();
    } while (std::chrono::steady_clock::now() < giveUp);
    return false;
}

void XDisplay::Activate(XWindowId window) {
    // Raised before the pointer moves, so that the pointer comes to rest on this window and not on
    // a sibling that covered it.
    XRaiseWindow(display_, window);
    if (std::optional<ScreenRect> area = Rect(window)) {
        MovePointer(area->CentreX(), area->CentreY());
    }
    // The server refuses focus for a window that is not viewable; the error handler swallows that,
    // so the focus then stays where it was.
    XSetInputFocus(display_, window, RevertToPointerRoot, CurrentTime);
    Sync();
}

XWindowId XDisplay::FocusedWindow() {
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(display_, &focus, &revert);
    // PointerRoot is a special value and not a window id, so it is reported as 0, like no focus at
    // all.
    return focus == PointerRoot ? 0 : focus;
}

bool XDisplay::WaitForWindowManager(std::chrono::milliseconds timeout) {
    const Atom check = XInternAtom(display_, "_NET_SUPPORTING_WM_CHECK", False);
    const auto giveUp = std::chrono::steady_clock::now() + timeout;
    do {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        // The call also returns Success when the property is missing or has another type, so only
        // a count of 1 shows that a window id is there.
        const bool found = XGetWindowProperty(display_, Root(), check, 0, 1, False, XA_WINDOW,
                                              &type, &format, &count, &after, &data) == Success &&
                           count == 1;
        if (data != nullptr) {
            XFree(data);
        }
        if (found) {
            return true;
        }
        Pause();
    } while (std::chrono::steady_clock::now() < giveUp);
    return false;
}

void XDisplay::CloseWindow(XWindowId window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server delivers the event to the client that created the
    // window. Closing is then up to that program, so follow this with WaitUntilGone.
    XSendEvent(display_, window, False, NoEventMask, &event);
    Sync();
}

void XDisplay::MovePointer(int x, int y) {
    // Screen -1 means the screen the pointer is on now.
    XTestFakeMotionEvent(display_, -1, x, y, CurrentTime);
    Sync();
}

void XDisplay::ButtonDown(int button) {
    XTestFakeButtonEvent(display_, static_cast<unsigned int>(button), True, CurrentTime);
    Sync();
}

void XDisplay::ButtonUp(int button) {
    XTestFakeButtonEvent(display_, static_cast<unsigned int>(button), False, CurrentTime);
    Sync();
}

void XDisplay::Click(int x, int y, int button) {
    MovePointer(x, y);
    ButtonDown(button);
    ButtonUp(button);
}

void XDisplay::Drag(int fromX, int fromY, int toX, int toY, int button, int steps) {
    MovePointer(fromX, fromY);
    ButtonDown(button);
    // Multiplying before dividing keeps the rounding small and makes the last step land exactly on
    // the target. From 10 to 30 in 8 steps, x goes 12, 15, 17 and so on up to 30.
    for (int step = 1; step <= steps; ++step) {
        // Each move is its own event, as a hand makes them; a pause lets the program follow.
        MovePointer(fromX + (toX - fromX) * step / steps, fromY + (toY - fromY) * step / steps);
        Pause();
    }
    ButtonUp(button);
}

void XDisplay::FindSpareKeycodes() {
    int low = 0;
    int high = 0;
    XDisplayKeycodes(display_, &low, &high);
    int perKey = 0;
    // The result is one row of perKey symbols for each keycode, starting at low. With low 8 and
    // perKey 7, the symbols of code 10 start at index 14.
    KeySym* map = XGetKeyboardMapping(display_, static_cast<KeyCode>(low), high - low + 1, &perKey);
    // The keys with no symbol at all: no real keyboard sends them.
    for (int code = high; code >= low && map != nullptr; --code) {
        bool empty = true;
        for (int level = 0; level < perKey; ++level) {
            empty = empty && map[(code - low) * perKey + level] == NoSymbol;
        }
        if (empty) {
            spareKeycodes_.push_back(static_cast<unsigned int>(code));
        }
    }
    // Runs parallel to the keycodes; NoSymbol marks a spare key that has not been given a symbol
    // yet.
    spareSymbols_.assign(spareKeycodes_.size(), NoSymbol);
    if (map != nullptr) {
        XFree(map);
    }
}

// Returns the spare key that holds the symbol, assigning one if needed, or 0 when the keymap has
// no empty key. The keymap is scanned on first use, and again on later calls as long as no spare
// key was found.
unsigned int XDisplay::KeycodeFor(XKeySymbol symbol) {
    if (spareKeycodes_.empty()) {
        FindSpareKeycodes();
        if (spareKeycodes_.empty()) {
            return 0;
        }
    }
    for (size_t spare = 0; spare < spareSymbols_.size(); ++spare) {
        if (spareSymbols_[spare] == symbol) {
            return spareKeycodes_[spare];
        }
    }
    // A program reads the keymap some time after the change notice, maybe after further
    // changes: a symbol keeps its key, and a key is given a new symbol only once every spare
    // key is taken, so the keys still on their way mean what they meant when sent.
    const size_t spare = nextSpare_;
    // Goes round in a ring: with three spare keys the slots are 0, 1, 2 and then 0 again, which
    // overwrites the symbol given out longest ago.
    nextSpare_ = (nextSpare_ + 1) % spareKeycodes_.size();
    spareSymbols_[spare] = symbol;
    // The same symbol on the plain and the shifted level, so a held Shift does not change what the
    // key types.
    KeySym both[2] = {symbol, symbol};
    XChangeKeyboardMapping(display_, static_cast<int>(spareKeycodes_[spare]), 2, both, 1);
    // The new mapping must be in place on the server before the caller sends the key.
    Sync();
    return spareKeycodes_[spare];
}

// Looks at the first group only: level 0 is the plain key, level 1 the key with Shift. On a US
// layout "a" gives its key unshifted and "A" the same key shifted. A symbol found on another
// level, or on no key, goes to a spare key; keycode 0 means there was none.
XDisplay::KeyStroke XDisplay::KeyFor(XKeySymbol symbol) {
    const KeyCode code = XKeysymToKeycode(display_, symbol);
    if (code != 0) {
        if (XkbKeycodeToKeysym(display_, code, 0, 0) == symbol) {
            return {code, false};
        }
        if (XkbKeycodeToKeysym(display_, code, 0, 1) == symbol) {
            return {code, true};
        }
    }
    return {KeycodeFor(symbol), false};
}

// Presses just the key; the shifted flag is acted on in TapKey, not here. A symbol without a key
// is skipped silently.
void XDisplay::KeyDown(XKeySymbol symbol) {
    const KeyStroke stroke = KeyFor(symbol);
    if (stroke.keycode != 0) {
        XTestFakeKeyEvent(display_, stroke.keycode, True, CurrentTime);
        Sync();
    }
}

void XDisplay::KeyUp(XKeySymbol symbol) {
    // Looked up afresh, which finds the key that KeyDown pressed as long as the symbol has not
    // lost its spare key in between.
    const KeyStroke stroke = KeyFor(symbol);
    if (stroke.keycode != 0) {
        XTestFakeKeyEvent(display_, stroke.keycode, False, CurrentTime);
        Sync();
    }
}

void XDisplay::TapKey(XKeySymbol symbol, std::initializer_list<XKeySymbol> modifiers) {
    // Resolved before any modifier goes down, so a symbol without a key leaves no modifier
    // pressed.
    const KeyStroke stroke = KeyFor(symbol);
    if (stroke.keycode == 0) {
        return;
    }
    for (XKeySymbol modifier : modifiers) {
        KeyDown(modifier);
    }
    if (stroke.shifted) {
        KeyDown(XK_Shift_L);
    }
    XTestFakeKeyEvent(display_, stroke.keycode, True, CurrentTime);
    XTestFakeKeyEvent(display_, stroke.keycode, False, CurrentTime);
    Sync();
    if (stroke.shifted) {
        KeyUp(XK_Shift_L);
    }
    // Released in the reverse of the order pressed, as nested holds are, after the Shift that was
    // added for the symbol itself.
    for (auto modifier = std::rbegin(modifiers); modifier != std::rend(modifiers); ++modifier) {
        KeyUp(*modifier);
    }
}

void XDisplay::TypeText(const std::string& utf8) {
    for (char32_t character : DecodeUtf8(utf8)) {
        TapKey(SymbolOf(character));
        Pause();
    }
}

// The rectangle must lie within the screen; otherwise the server refuses the request and the
// result is an empty picture of width and height 0.
ScreenPicture XDisplay::Grab(const ScreenRect& area) {
    ScreenPicture picture;
    XImage* image =
        XGetImage(display_, Root(), area.x, area.y, static_cast<unsigned int>(area.width),
                  static_cast<unsigned int>(area.height), AllPlanes, ZPixmap);
    if (image == nullptr) {
        return picture;
    }
    picture.width = area.width;
    picture.height = area.height;
    picture.pixels.reserve(static_cast<size_t>(area.width) * area.height);
    for (int y = 0; y < area.height; ++y) {
        for (int x = 0; x < area.width; ++x) {
            // Xvfb's 24-bit screens are TrueColor with 8 bits per channel.
            const unsigned long pixel = XGetPixel(image, x, y);
            picture.pixels.push_back(static_cast<uint32_t>(pixel & 0xffffffu));
        }
    }
    XDestroyImage(image);
    return picture;
}

std::optional<ScreenPicture> XDisplay::GrabWindow(XWindowId window) {
    std::optional<ScreenRect> area = Rect(window);
    if (!area) {
        return std::nullopt;
    }
    // Only the part on the screen can be read.
    XWindowAttributes screen{};
    XGetWindowAttributes(display_, Root(), &screen);
    // The size is cut before the position is changed, as it depends on the original position. On a
    // screen 1280 wide, a window at x 1200 with width 200 keeps 80 columns.
    area->width = std::min(area->width, screen.width - std::max(area->x, 0));
    area->height = std::min(area->height, screen.height - std::max(area->y, 0));
    area->x = std::max(area->x, 0);
    area->y = std::max(area->y, 0);
    return Grab(*area);
}

std::filesystem::path XDisplay::SaveScreenshot(const std::string& name) {
    const char* folder = std::getenv("VELTO_TEST_SCREENSHOTS");
    if (folder == nullptr || *folder == '\0') {
        return {};
    }
    std::error_code error;
    // A failure here is not reported on its own: without the folder the file cannot be opened,
    // SavePpm returns false and the caller gets an empty path.
    std::filesystem::create_directories(folder, error);
    XWindowAttributes screen{};
    XGetWindowAttributes(display_, Root(), &screen);
    const std::filesystem::path path = std::filesystem::path(folder) / (name + ".ppm");
    return Grab({0, 0, screen.width, screen.height}).SavePpm(path) ? path : std::filesystem::path();
}

}  // namespace test
