#pragma once

// The host: what only a window system can do for the framework. The framework owns the model
// of every window (WindowState); a host shows it and feeds the user's actions back through
// the calls of platform/ui/UserInput.h. One host is current per process: a program installs
// its host at start-up, a test installs the headless host.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/ui/CDCTypes.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/WindowState.h"

class CDialog;
class CScrollView;
class CSplitterWnd;

namespace ui {

// How a view is printed (CScrollView::Print).
enum class PrintMode : uint8_t { Dialog, Direct, Preview };

class UiHost {
public:
    virtual ~UiHost() = default;

    // A window entered the model (a dialog with its controls, or a top-level window).
    virtual void windowCreated(WindowState& window) = 0;
    // A window is about to leave the model; the state stays readable during the call.
    virtual void windowDestroyed(WindowState& window) = 0;
    // Some state of a window or control changed.
    virtual void windowChanged(WindowState& window, WindowChange what) = 0;
    // Code asked a window for a control id it does not have (GetDlgItem and the calls built
    // on it, which then do nothing). A wrong id is a fault of the program: a host may report it.
    virtual void controlMissing(WindowState& window, int32_t controlId) {}

    // Runs the modal loop of a dialog that has been built and initialised. Returns once the
    // dialog has ended (CDialog::IsEnded); a host that cannot go on must end it itself.
    virtual void runModalLoop(CDialog& dialog) = 0;
    // Shows a modeless dialog that has been built and initialised. False when it cannot.
    virtual bool showModeless(CDialog& dialog) = 0;

    // Shows a message box and returns the button pressed (IDOK, IDYES, ...).
    virtual int32_t messageBox(const std::string& caption, const std::string& text,
                               uint32_t type) = 0;

    // Shows a file dialog. True with the user's answer, false when cancelled. The host checks
    // nothing beyond what its own dialog checks: CFileDialog adds the default extension and
    // asks the overwrite question.
    virtual bool fileDialog(const FileDialogRequest& request, FileDialogAnswer& answer) = 0;
    // Shows the colour chooser on the request's colour. True with the chosen colour in color,
    // false when cancelled.
    virtual bool colorDialog(const ColorDialogRequest& request, uint32_t& color) = 0;

    // Shows the folder browser modally. True with the chosen folder's path in path, false
    // when cancelled or when the chosen item is no folder of the file system. The default (a
    // host without dialogs) cancels.
    virtual bool BrowseForFolder(const FolderBrowserRequest& request, std::string& path) {
        return false;
    }

    // Shows a pop-up menu and returns the command of the item chosen, 0 when it was dismissed.
    // The default (a host without menus) dismisses it.
    virtual uint32_t TrackPopupMenu(const PopupMenuRequest& request) { return 0; }

    // Handles every waiting message, then returns; no idle processing.
    virtual void pumpMessages() = 0;
    // Runs the program's event loop until its main window is gone. idle runs whenever the
    // queue has become empty (the bars are brought up to date there). Closing the window
    // sends it the command File Exit, whose handler decides. The default, for a host that
    // nobody can answer, returns at once.
    virtual void RunMainLoop(WindowState& mainWindow, const std::function<void()>& idle) {}

    // Timers by id per window; each tick calls the window object's OnTimer.
    virtual bool setTimer(WindowState& window, uint32_t timerId, uint32_t milliseconds) = 0;
    virtual void killTimer(WindowState& window, uint32_t timerId) = 0;

    // Calls onReadable on the user-interface thread (from the event loop or a message pump)
    // while the descriptor has something to read; the call reads it. Another program's change
    // notices arrive this way. Watching a descriptor again replaces its call. False when the
    // host cannot watch descriptors.
    virtual bool WatchDescriptor(int fd, std::function<void()> onReadable) { return false; }
    virtual void UnwatchDescriptor(int fd) {}
    // Runs the event loop until the descriptor is readable: the windows go on painting and
    // the watches and timers run meanwhile (what may take the user's input is the caller's to
    // close first). The default, for a host without an event loop, waits on the descriptor.
    virtual void RunUntilReadable(int fd);

    // The wait cursor over every window of the program goes up (shown) or down.
    virtual void SetWaitCursor(bool shown) {}
    // Paints the shown window on the screen before returning, for a window whose program is
    // busy and pumps messages only now and then (a progress window). With waitUntilShown the
    // host first waits, a bounded time, for the window system to show the window just made.
    virtual void PaintNow(WindowState& window, bool waitUntilShown) {}
    // Pixels. A window's place in pixels: a control's within its dialog's client area, a
    // dialog's client area at (0, 0). The default, for a host without a window system, maps
    // dialog units as an 8-point dialog font at 96 dots per inch does (6/4 pixel wide, 13/8
    // pixel high).
    virtual CRect PixelRect(const WindowState& window) const;
    // Where the window's client area begins on the screen. The default puts a dialog at the
    // screen's origin.
    virtual CPoint ClientOrigin(const WindowState& window) const;
    // Whether a SHIFT key is held down now.
    virtual bool IsShiftDown() { return false; }
    // Whether a CTRL key is held down now, and whether SCROLL LOCK is on.
    virtual bool IsControlDown() { return false; }
    virtual bool IsScrollLockOn() { return false; }
    // Whether an ALT key is held down now.
    virtual bool IsAltDown() { return false; }
    // Prints the view on one page: after the printer dialog, on the default printer at once,
    // or in a preview. False when nothing was printed (cancelled, no printer, no host).
    virtual bool PrintView(CScrollView& view, PrintMode mode) { return false; }
    // A frame's client area is now cut into the splitter's panes: the host shows them.
    virtual void FrameClientCreated(WindowState& frame, CSplitterWnd& splitter) {}
    // The splitter's pane of that column became the active one: it gets the keyboard focus.
    virtual void PaneActivated(CSplitterWnd& splitter, int32_t column) {}
    // The splitter's column widths changed, or its keyboard move began or ended: the host shows
    // the bar where the splitter has it.
    virtual void SplitterChanged(CSplitterWnd& splitter) {}
    // The printer set-up (printer, paper, orientation) for the printing that follows, its
    // lengths in inches or else in millimetres, as the program shows lengths. False when it was
    // cancelled or nobody can answer it.
    virtual bool PrinterSetup(bool inches) { return false; }
    // Whether a person sees the windows and can press their buttons (a display is there).
    virtual bool IsInteractive() const { return false; }
    // The program was asked to end and nobody will answer its windows any more: every modal
    // window open now ends as its Cancel (or its one button) ends it, and every one opened
    // from now on ends at once the same way. A host whose windows never wait does nothing.
    virtual void EndModalWindows() {}
};

// The default pixel place of a window (see UiHost::PixelRect), also used without a host.
CRect DefaultPixelRect(const WindowState& window);

// The current host, or none. Without a host modal dialogs fail (DoModal gives −1), modeless
// dialogs cannot be created, message boxes answer 0, common dialogs are cancelled and pumping
// does nothing.
UiHost* CurrentHost();
// Installs a host (or none) and returns the one it replaces.
UiHost* SetCurrentHost(UiHost* host);

// Dispatches every waiting message of the user-interface thread and returns when none is left.
void PumpWaitingMessages();
// The current host's PaintNow, when there is a host.
void PaintWindowNow(WindowState& window, bool waitUntilShown);

// While a host hands the program a key event, the modifier keys as they were held for that key,
// which IsShiftDown and IsControlDown then tell: by the time the event is handled the keys may
// have been let go (a quick Shift+Left).
class KeyEventModifiers {
public:
    KeyEventModifiers(bool shift, bool control);
    ~KeyEventModifiers();
    KeyEventModifiers(const KeyEventModifiers&) = delete;
    KeyEventModifiers& operator=(const KeyEventModifiers&) = delete;

private:
    bool shift_;
    bool control_;
    const KeyEventModifiers* outer_;

    friend bool IsShiftDown();
    friend bool IsControlDown();
};

// Whether a SHIFT key is held down now (for the key being handled, as it was pressed); false
// without a host.
bool IsShiftDown();
// Whether a CTRL key is held down now, and whether SCROLL LOCK is on; false without a host.
bool IsControlDown();
bool IsScrollLockOn();
// Whether an ALT key is held down now; false without a host.
bool IsAltDown();
// Whether a person can answer the program's windows: false without a host and in a headless
// run, where nobody could ever press Cancel.
bool IsInteractive();
// Ends the current host's modal windows for good (UiHost::EndModalWindows); nothing without a
// host.
void EndModalWindows();

}  // namespace ui
