#pragma once

// The Qt host: every dialog of the model becomes a real window (DialogWindow), every top-level
// window a plain window; message boxes, file and colour dialogs are real dialogs; a modal
// dialog runs its own event loop until EndDialog; timers are real timers. The dialogs' code is
// the same as under the headless host: the host only mirrors the model and reports the user's
// actions through platform/ui/UserInput.h.
//
// Only one user-interface thread exists; the host and every window belong to it.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include <QPointer>
#include <QWidget>

#include "platform/ui/UiHost.h"

class CWnd;
class QApplication;
class QPrinter;
class QSplitter;
class QTimer;
class QSocketNotifier;

namespace ui {

class DialogWindow;
class QtInputFilter;

class QtHost : public UiHost {
public:
    // Becomes the current host. The application object is created when the program has none,
    // with the program's arguments when it gives them; the host then also deletes it.
    QtHost();
    QtHost(int& argc, char** argv);
    ~QtHost() override;
    QtHost(const QtHost&) = delete;
    QtHost& operator=(const QtHost&) = delete;

    // The real window of a dialog or top-level window of the model, or none.
    QWidget* windowOf(const WindowState& window) const;
    DialogWindow* dialogWindowOf(const CWnd& dialog) const;

    // UiHost.
    void windowCreated(WindowState& window) override;
    void windowDestroyed(WindowState& window) override;
    void windowChanged(WindowState& window, WindowChange what) override;
    void runModalLoop(CDialog& dialog) override;
    bool showModeless(CDialog& dialog) override;
    int32_t messageBox(const std::string& caption, const std::string& text, uint32_t type) override;
    bool fileDialog(const FileDialogRequest& request, FileDialogAnswer& answer) override;
    bool colorDialog(const ColorDialogRequest& request, uint32_t& color) override;
    bool BrowseForFolder(const FolderBrowserRequest& request, std::string& path) override;
    uint32_t TrackPopupMenu(const PopupMenuRequest& request) override;
    void pumpMessages() override;
    void RunMainLoop(WindowState& mainWindow, const std::function<void()>& idle) override;
    bool setTimer(WindowState& window, uint32_t timerId, uint32_t milliseconds) override;
    void killTimer(WindowState& window, uint32_t timerId) override;
    bool WatchDescriptor(int fd, std::function<void()> onReadable) override;
    void UnwatchDescriptor(int fd) override;
    void RunUntilReadable(int fd) override;
    void SetWaitCursor(bool shown) override;
    void PaintNow(WindowState& window, bool waitUntilShown) override;
    CRect PixelRect(const WindowState& window) const override;
    CPoint ClientOrigin(const WindowState& window) const override;
    bool IsShiftDown() override;
    bool IsControlDown() override;
    bool IsAltDown() override;
    // The panes become views side by side in a splitter, the frame's central widget.
    // QPrinter at high resolution; the dialog and the preview only where a person can answer.
    bool PrintView(CScrollView& view, PrintMode mode) override;
    void FrameClientCreated(WindowState& frame, CSplitterWnd& splitter) override;
    void PaneActivated(CSplitterWnd& splitter, int32_t column) override;
    // The bar goes where the splitter has it; while its keyboard move runs the cursor shows
    // the move.
    void SplitterChanged(CSplitterWnd& splitter) override;
    // The page set-up of the printer that Print and Print Preview then use; only where a
    // person can answer.
    bool PrinterSetup(bool inches) override;
    // From the keyboard's SCROLL LOCK light, where the system shows it.
    bool IsScrollLockOn() override;
    // False on the platforms that show windows nowhere ("offscreen", "minimal"), and once the
    // modal windows were ended for good.
    bool IsInteractive() const override;
    // The model's dialogs end with IDCANCEL, the toolkit's own (message boxes, file, colour,
    // folder and printer dialogs) are rejected, an open pop-up menu closes.
    void EndModalWindows() override;
    // The desktop session ends: the main window answers as its close does, asking the save
    // question when mayAsk (the session manager allows it), else keeping the job unasked.
    // False when the user cancelled: the session should go on.
    bool AnswerSessionEnd(bool mayAsk);

private:
    // Shows and lays out a main window's client area at once, not at the next event loop.
    static void LayOutClientAreaNow(QWidget& widget);
    // The widget showing the window (a dialog, a top-level window or a control), or none.
    QWidget* WidgetOf(const WindowState& window) const;
    class FocusReasonWatcher;
    using TimerKey = std::pair<const WindowState*, uint32_t>;

    void start(int& argc, char** argv);
    void showDialog(DialogWindow& window, bool modal);
    void showMenuBar(WindowState& window);
    // A program's frame appears at its placement, with its toolbar and status bar.
    void ShowFrame(WindowState& window, QWidget& widget);
    // The frame's status bar, toolbar and keys brought up to date with the model.
    void MirrorFrameBars(WindowState& window);
    void userMovedFocus(QWidget* now);
    void forgetTimersOf(const WindowState& window);
    void fireTimer(const TimerKey& key);
    // The window a new box or dialog should stay in front of: the owner given, else the
    // active window.
    QWidget* ownerWidget(const WindowState* owner) const;
    // The Qt splitter showing the panes of that splitter, or none.
    QSplitter* SplitterWidgetOf(const CSplitterWnd& splitter) const;
    // The printer of this run, made at its first use.
    QPrinter& Printer();

    std::unique_ptr<QApplication> m_application;
    std::unique_ptr<QObject> m_context;  // the host's own connections end with it
    std::unique_ptr<FocusReasonWatcher> m_focusReasons;
    std::unique_ptr<QtInputFilter> inputFilter_;  // the program's look at every press
    UiHost* m_previous = nullptr;
    std::map<const WindowState*, QPointer<QWidget>> m_windows;
    std::set<const WindowState*> m_shownDialogs;
    std::map<TimerKey, QTimer*> m_timers;
    std::map<int, QSocketNotifier*> descriptorWatches_;
    std::unique_ptr<QPrinter> printer_;
    bool splitCursorShown_ = false;
    // The dialogs whose modal loops run, innermost last.
    std::vector<CDialog*> modalDialogs_;
    // Set by EndModalWindows: no window waits for an answer any more.
    bool modalWindowsEnded_ = false;
};

}  // namespace ui
