#pragma once

// A test's own connection to an X server, acting as the person at the screen: it finds windows
// by their title, sends real key and mouse events through the XTEST extension (the server
// treats them as the keyboard's and the mouse's), and reads back what the screen shows.
//
// Xlib stays inside the kit: windows and key symbols are plain numbers here (the XK_ names of
// <X11/keysym.h> give the symbols). Every wait is bounded.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

// Xlib's own name for its connection.
struct _XDisplay;  // NOLINT(bugprone-reserved-identifier)

namespace test {

using XWindowId = unsigned long;
using XKeySymbol = unsigned long;

struct ScreenRect {
    int x = 0;  // of the top-left corner, on the screen
    int y = 0;
    int width = 0;
    int height = 0;
    int CentreX() const { return x + width / 2; }
    int CentreY() const { return y + height / 2; }
};

// Pixels read back from the screen, 0xRRGGBB each, row by row.
struct ScreenPicture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;

    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    // How many pixels of the area (the whole picture by default) have the colour.
    int64_t Count(uint32_t rgb) const;
    int64_t CountIn(uint32_t rgb, int left, int top, int right, int bottom) const;
    // A binary PPM (P6) a person can open; false when it cannot be written.
    bool SavePpm(const std::filesystem::path& path) const;
};

class XDisplay {
public:
    // Connects to the display (":N"), retrying until timeout; Connected() tells.
    explicit XDisplay(const std::string& name,
                      std::chrono::milliseconds timeout = std::chrono::seconds(20));
    ~XDisplay();
    XDisplay(const XDisplay&) = delete;
    XDisplay& operator=(const XDisplay&) = delete;

    bool Connected() const { return display_ != nullptr; }
    XWindowId Root() const;

    // The first shown window (at any depth) whose title is the text, waiting for it at most
    // timeout; none on time-out.
    std::optional<XWindowId> WaitForWindow(
        const std::string& title, std::chrono::milliseconds timeout = std::chrono::seconds(30));
    // The same, once the window has painted something (more than one colour), as a person
    // waits to see a window before using it.
    std::optional<XWindowId> WaitForPaintedWindow(
        const std::string& title, std::chrono::milliseconds timeout = std::chrono::seconds(30));
    // Every shown window whose title is the text.
    std::vector<XWindowId> FindWindows(const std::string& title);
    // The window's title, "" when it has none or is gone.
    std::string Title(XWindowId window);
    // Where the window lies on the screen; none when it is gone or not shown.
    std::optional<ScreenRect> Rect(XWindowId window);
    // Waits until the window is gone or hidden; false on time-out.
    bool WaitUntilGone(XWindowId window,
                       std::chrono::milliseconds timeout = std::chrono::seconds(30));

    // Raises the window, rests the mouse on it and gives it the keyboard focus, as a click on
    // its title bar would under a window manager (this server runs none).
    void Activate(XWindowId window);
    // The window that has the keyboard focus (0 for none or the pointer's window).
    XWindowId FocusedWindow();
    // Waits until a window manager runs on the screen (it names its check window on the root
    // window); false on time-out.
    bool WaitForWindowManager(std::chrono::milliseconds timeout = std::chrono::seconds(30));
    // Asks the window to close, as a window manager's close box does (WM_DELETE_WINDOW).
    void CloseWindow(XWindowId window);

    // The mouse, in screen pixels; buttons 1 left, 2 middle, 3 right.
    void MovePointer(int x, int y);
    void ButtonDown(int button);
    void ButtonUp(int button);
    void Click(int x, int y, int button = 1);
    // Presses the button at from, moves to to in steps, and lets go there.
    void Drag(int fromX, int fromY, int toX, int toY, int button = 1, int steps = 8);

    // The keyboard. A symbol the keymap lacks is put on a spare key first, as input methods
    // do. Modifiers are key symbols too (XK_Shift_L, XK_Control_L).
    void KeyDown(XKeySymbol symbol);
    void KeyUp(XKeySymbol symbol);
    void TapKey(XKeySymbol symbol, std::initializer_list<XKeySymbol> modifiers = {});
    // Types UTF-8 text one character at a time.
    void TypeText(const std::string& utf8);

    // Reads the screen's pixels in the rectangle (what a person sees, overlapping windows
    // included), or the whole window's area.
    ScreenPicture Grab(const ScreenRect& area);
    std::optional<ScreenPicture> GrabWindow(XWindowId window);
    // Waits until the picture of the window satisfies the test (read again every few
    // milliseconds); false on time-out.
    template <class Test>
    bool WaitForPicture(XWindowId window, Test test,
                        std::chrono::milliseconds timeout = std::chrono::seconds(30)) {
        const auto giveUp = std::chrono::steady_clock::now() + timeout;
        do {
            std::optional<ScreenPicture> picture = GrabWindow(window);
            if (picture && test(*picture)) {
                return true;
            }
            Pause();
        } while (std::chrono::steady_clock::now() < giveUp);
        return false;
    }
    // Saves the whole screen as a PPM for a person to look at: into the folder named by
    // VELTO_TEST_SCREENSHOTS when it is set (created as needed), else nowhere. Returns the
    // file written, or an empty path.
    std::filesystem::path SaveScreenshot(const std::string& name);

    // Sends what is queued and waits until the server has handled it.
    void Sync();

private:
    struct KeyStroke {
        unsigned int keycode = 0;
        bool shifted = false;
    };
    KeyStroke KeyFor(XKeySymbol symbol);
    unsigned int KeycodeFor(XKeySymbol symbol);
    void FindSpareKeycodes();
    void CollectWindows(XWindowId window, const std::string& title, std::vector<XWindowId>& found);
    static void Pause();

    _XDisplay* display_ = nullptr;  // NOLINT(bugprone-reserved-identifier)
    // Keys no real keyboard sends, each given one symbol the keymap lacks, and the symbol each
    // holds (in the same order).
    std::vector<unsigned int> spareKeycodes_;
    std::vector<XKeySymbol> spareSymbols_;
    size_t nextSpare_ = 0;
};

}  // namespace test
