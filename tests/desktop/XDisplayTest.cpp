// The X test kit against a window of its own: it finds the window by title, reads its pixels,
// and its keys (a symbol the keymap lacks included) and clicks arrive as the keyboard's and
// the mouse's would.
#include <chrono>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/XServerTest.h"

// Xlib last: its macros (None, Bool) would rename what the headers above declare.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

namespace {

using namespace std::chrono_literals;

// A plain window of the test's own, red, with the title given.
class PlainWindow {
public:
    PlainWindow(const std::string& display, const std::string& title) {
        display_ = XOpenDisplay(display.c_str());
        const int screen = DefaultScreen(display_);
        window_ = XCreateSimpleWindow(display_, RootWindow(display_, screen), 100, 50, 200, 120, 0,
                                      0, 0xff0000);
        XStoreName(display_, window_, title.c_str());
        XSelectInput(display_, window_, KeyPressMask | ButtonPressMask);
        XMapWindow(display_, window_);
        XSync(display_, False);
    }
    ~PlainWindow() { XCloseDisplay(display_); }

    // The next key press (of a key other than a modifier) or button press, waiting at most
    // 20 s.
    std::optional<XEvent> NextEvent() {
        const auto giveUp = std::chrono::steady_clock::now() + 20s;
        while (std::chrono::steady_clock::now() < giveUp) {
            while (XPending(display_) > 0) {
                XEvent event{};
                XNextEvent(display_, &event);
                if ((event.type == KeyPress && !IsModifierKey(SymbolOf(event))) ||
                    event.type == ButtonPress) {
                    return event;
                }
            }
            std::this_thread::sleep_for(10ms);
        }
        return std::nullopt;
    }
    // The symbol the server's keymap gives the key now. Xlib's own copy of the keymap (behind
    // XLookupString) follows the kit's remapping of a spare key only once it has fetched the
    // change, which on a loaded machine can be after the key is read.
    KeySym SymbolOf(const XEvent& event) {
        int perKey = 0;
        KeySym* symbols =
            XGetKeyboardMapping(display_, static_cast<KeyCode>(event.xkey.keycode), 1, &perKey);
        if (symbols == nullptr) {
            return NoSymbol;
        }
        const int level = ((event.xkey.state & ShiftMask) != 0 && perKey > 1) ? 1 : 0;
        const KeySym symbol = perKey > 0 ? symbols[level] : NoSymbol;
        XFree(symbols);
        return symbol;
    }

private:
    Display* display_ = nullptr;
    Window window_ = 0;
};

class XDisplayTest : public test::XServerTest {};

TEST_F(XDisplayTest, FindsTheWindowReadsItsPixelsAndSendsItKeysAndClicks) {
    PlainWindow window(server->DisplayName(), "Kit window");
    const std::optional<test::XWindowId> found = x->WaitForWindow("Kit window");
    ASSERT_TRUE(found);
    const std::optional<test::ScreenRect> rect = x->Rect(*found);
    ASSERT_TRUE(rect);
    EXPECT_EQ(rect->x, 100);
    EXPECT_EQ(rect->y, 50);
    EXPECT_EQ(rect->width, 200);
    EXPECT_TRUE(x->WaitForPicture(*found, [](const test::ScreenPicture& picture) {
        return picture.Count(0xff0000) == int64_t{200} * 120;
    }));
    EXPECT_TRUE(x->FindWindows("Another window").empty());

    x->Activate(*found);
    x->MovePointer(rect->CentreX(), rect->CentreY());
    // A letter, a shifted one, and two the US keymap of the server does not have.
    for (test::XKeySymbol sent : {test::XKeySymbol{XK_a}, test::XKeySymbol{XK_A},
                                  test::XKeySymbol{XK_EuroSign}, test::XKeySymbol{0x1002122}}) {
        x->TapKey(sent);
        std::optional<XEvent> event = window.NextEvent();
        ASSERT_TRUE(event);
        ASSERT_EQ(event->type, KeyPress);
        EXPECT_EQ(window.SymbolOf(*event), sent) << std::hex << sent;
    }
    x->Click(rect->x + 30, rect->y + 40, 3);
    std::optional<XEvent> click = window.NextEvent();
    ASSERT_TRUE(click);
    ASSERT_EQ(click->type, ButtonPress);
    EXPECT_EQ(click->xbutton.button, 3U);
    EXPECT_EQ(click->xbutton.x, 30);
    EXPECT_EQ(click->xbutton.y, 40);
}

TEST_F(XDisplayTest, EachTestHasAServerOfItsOwn) {
    test::XvfbServer second;
    ASSERT_TRUE(second.Running()) << second.Error();
    EXPECT_NE(second.DisplayName(), server->DisplayName());
    test::XDisplay other(second.DisplayName());
    EXPECT_TRUE(other.Connected());
    // No window of one server shows on the other.
    PlainWindow window(server->DisplayName(), "Kit window");
    ASSERT_TRUE(x->WaitForWindow("Kit window"));
    EXPECT_TRUE(other.FindWindows("Kit window").empty());
}

}  // namespace
