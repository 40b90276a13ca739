#pragma once

// The headless host: every window is model state only. Tests (and runs without a display) use
// it. A test answers the dialogs and message boxes the code under test will show, in order,
// and reads back what was shown:
//
//     ui::HeadlessHost host;                                   // current host while it lives
//     host.answerNextDialog(EnterString::IDD, [](ui::DialogDriver& d) {
//         d.setText(kCtlEnterStringValue, "abc");
//         d.press(IDOK);
//     });
//     host.answerNextMessageBox(IDYES);
//     ... run the code ...
//     EXPECT_EQ(host.messageBoxes().at(0).text, "...");
//
// Nothing ever waits for a person. A modal dialog without a queued answer (or whose answer
// leaves it open) is closed as with Esc, i.e. IDCANCEL (forced when its Cancel handler keeps it
// open); a message box without a queued answer gets the answer that stops: IDCANCEL when it
// has a Cancel button, IDNO for Yes/No, IDABORT for Abort/Retry/Ignore, IDOK for a plain OK
// box. Such cases are recorded with answered = false, so a test sees them. File and colour
// dialogs are answered the same way; unanswered ones are cancelled:
//
//     host.answerNextFileDialog("/jobs/plan.tool", 1);        // a path and the filter chosen
//     host.answerNextColorDialog(0x0000FF);                    // OK with red
//
// A folder browser is answered with a folder, or by an action that highlights folders through
// the browser's driver, reads its status line and returns the folder chosen (std::nullopt
// cancels); unanswered ones are cancelled:
//
//     host.AnswerNextFolderBrowser("/jobs/2024");
//
// The printer dialog is answered with the PDF file the page goes to; unanswered, it is
// cancelled and nothing is printed:
//
//     host.AnswerNextPrintDialog("/tmp/page.pdf");
//
// A pop-up menu (CMenu::TrackPopupMenu) is answered with the command of one of its enabled
// items, chosen by id or from the items shown; unanswered ones are dismissed:
//
//     host.answerNextPopupMenu([](const ui::PopupMenuRecord& menu) {
//         return menu.entries.at(2).id;                         // the third item
//     });
//
// A test chooses from a window's menu bar as a user would: the pop-up that holds the item is
// opened (its items brought up to date), and an enabled item sends its command:
//
//     EXPECT_TRUE(host.chooseMenuCommand(frame, 57603));      // File Save
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/UiHost.h"
#include "platform/ui/headless/DialogDriver.h"
#include "platform/ui/headless/FolderBrowserDriver.h"
#include "platform/ui/headless/RecordingDC.h"

class CScrollView;
class CSplitterWnd;
class CWnd;

namespace ui {

struct MessageBoxRecord {
    int32_t sequence = 0;  // order among everything shown (dialogs and message boxes)
    std::string caption;
    std::string text;
    uint32_t type = 0;
    int32_t result = 0;
    bool answered = false;
};

struct DialogRecord {
    int32_t sequence = 0;
    uint32_t templateId = 0;
    std::string caption;  // as shown, after the dialog's set-up
    bool modal = true;
    int32_t result = 0;     // modal: the value DoModal returned
    bool answered = false;  // modal: a queued answer ended it
};

// A file dialog as it was asked (the request as the host received it) and answered.
struct FileDialogRecord {
    int32_t sequence = 0;
    FileDialogRequest request;  // its owner is not kept: read it during the answer only
    bool accepted = false;
    FileDialogAnswer answer;
    bool answered = false;
};

// A pop-up menu as it was shown (its items when it opened) and answered.
struct PopupMenuRecord {
    int32_t sequence = 0;
    std::vector<PopupMenuEntry> entries;
    int32_t ownerId = 0;  // the owner window's id (a dialog's template id)
    int32_t x = 0;        // where it was asked to show, in the owner's dialog units
    int32_t y = 0;
    uint32_t flags = 0;
    uint32_t chosen = 0;  // the command chosen, 0 when dismissed
    bool answered = false;
};

struct ColorDialogRecord {
    int32_t sequence = 0;
    uint32_t initialColor = 0;
    bool accepted = false;
    uint32_t color = 0;
    bool answered = false;
    // The placement asked for (see ColorDialogRequest).
    bool placeByOwner = false;
    int32_t ownerTopOffset = 0;
    int32_t ownerRightOffset = 0;
};

class HeadlessHost : public UiHost {
public:
    // Becomes the current host; the destructor puts back the host it replaced.
    HeadlessHost();
    ~HeadlessHost() override;
    HeadlessHost(const HeadlessHost&) = delete;
    HeadlessHost& operator=(const HeadlessHost&) = delete;

    // Queues the answer to the next modal dialog. templateId 0 accepts any dialog; a dialog
    // of another template is left unanswered (and noted in problems()), the answer stays queued.
    void answerNextDialog(uint32_t templateId, std::function<void(DialogDriver&)> action);
    // Queues the answer to the next message box: a fixed button, or one chosen from the box.
    void answerNextMessageBox(int32_t result);
    void answerNextMessageBox(std::function<int32_t(const MessageBoxRecord&)> answer);
    // Queues the answer to the next file dialog: OK with a path (relative ones lie in the
    // dialog's initial folder) and a filter index (0 keeps the one shown), or an answer chosen
    // from the request (std::nullopt cancels).
    void answerNextFileDialog(const std::string& path, int32_t filterIndex = 0);
    void answerNextFileDialog(
        std::function<std::optional<FileDialogAnswer>(const FileDialogRequest&)> answer);
    // The files a file dialog lists in its initial folder under its selected filter, as the
    // dialogs of every host show them (patterns without regard to letter case, no folders,
    // no hidden files), sorted by name: what an answer picks from.
    static std::vector<std::string> FilesShown(const FileDialogRequest& request);
    // Queues the answer to the next colour dialog: OK with a colour, or Cancel.
    void answerNextColorDialog(uint32_t color);
    void cancelNextColorDialog();
    // Queues the answer to the next folder browser: a folder (highlighted, then OK), or one
    // chosen through the driver (std::nullopt cancels).
    void AnswerNextFolderBrowser(const std::string& path);
    void AnswerNextFolderBrowser(
        std::function<std::optional<std::string>(FolderBrowserDriver&)> answer);
    // Whether SHIFT counts as held down (ui::IsShiftDown), as a test sets it.
    void SetShiftDown(bool down) { m_shiftDown = down; }
    // Whether CTRL counts as held down and SCROLL LOCK as on, as a test sets them.
    void SetControlDown(bool down) { controlDown_ = down; }
    // The calls of the last print job, and how it was asked for; none before the first.
    const RecordingDC* LastPrint() const { return lastPrint_.get(); }
    PrintMode LastPrintMode() const { return lastPrintMode_; }
    // Queues the answer to the next printer dialog: OK, printing to a PDF file at path (the
    // recording printer's page, A4 at 600 dots per inch). Printing at once (no dialog) also
    // takes the queued file, as the default printer's; without one there is no printer and
    // nothing is printed. A preview draws the page (LastPrint) and takes no answer.
    void AnswerNextPrintDialog(const std::string& path);
    size_t PendingPrintAnswers() const { return printAnswers_.size(); }
    // How often the printer set-up was asked for; it is always answered as Cancel.
    size_t PrinterSetups() const { return printerSetups_; }
    // Whether the last printer set-up was asked in inches.
    bool PrinterSetupInInches() const { return printerSetupInInches_; }
    // The pane given the keyboard focus last (CSplitterWnd::SetActivePane), none before; to
    // compare with, as its splitter may be gone.
    const CScrollView* FocusedPane() const { return focusedPane_; }
    // Whether ALT counts as held down (ui::IsAltDown), as a test sets it.
    void SetAltDown(bool down) { altDown_ = down; }
    void SetScrollLockOn(bool on) { scrollLockOn_ = on; }
    // A program that runs without a display has nobody to read its message boxes: with this
    // set, the text of each one also goes to standard error (a test leaves it off).
    void SetEchoMessageBoxes(bool echo) { m_echoMessageBoxes = echo; }
    // Queues the answer to the next pop-up menu: the command of an enabled item, 0 to
    // dismiss it, or one chosen from the menu shown. A command the menu does not offer
    // dismisses it (noted in problems()).
    void AnswerNextPopupMenu(uint32_t commandId);
    void AnswerNextPopupMenu(std::function<uint32_t(const PopupMenuRecord&)> answer);
    // Queues an action that runs at the next message pump (PumpWaitingMessages), e.g. to press
    // a button of an open modeless dialog. Actions queued while a pump runs wait for the next.
    void atNextPump(std::function<void()> action);

    // Chooses the menu item of that command from the window's menu bar (see MenuInput.h).
    // False when the window has no such item or it is disabled.
    bool chooseMenuCommand(CWnd& window, uint32_t commandId);
    // Opens the pop-up at that position of the window's menu bar, so that its items are up
    // to date (nothing is chosen).
    bool openMenuPopup(CWnd& window, int32_t position);

    // The newest open modeless dialog of that template; throws std::logic_error when none.
    DialogDriver modeless(uint32_t templateId) const;
    // The innermost open modal dialog; throws std::logic_error when none.
    DialogDriver activeModal() const;

    const std::vector<MessageBoxRecord>& messageBoxes() const { return m_messageBoxes; }
    const std::vector<DialogRecord>& dialogs() const { return m_dialogs; }
    const std::vector<FileDialogRecord>& fileDialogs() const { return m_fileDialogs; }
    const std::vector<ColorDialogRecord>& colorDialogs() const { return m_colorDialogs; }
    const std::vector<PopupMenuRecord>& PopupMenus() const { return m_popupMenus; }
    const std::vector<FolderBrowserRecord>& FolderBrowsers() const { return folderBrowsers_; }
    size_t PendingFolderBrowserAnswers() const { return folderBrowserAnswers_.size(); }
    // Answers queued but not used yet.
    size_t pendingDialogAnswers() const { return m_dialogAnswers.size(); }
    size_t pendingMessageBoxAnswers() const { return m_messageBoxAnswers.size(); }
    size_t pendingPumpActions() const { return m_pumpActions.size(); }
    size_t pendingFileDialogAnswers() const { return m_fileDialogAnswers.size(); }
    size_t pendingColorDialogAnswers() const { return m_colorDialogAnswers.size(); }
    size_t PendingPopupMenuAnswers() const { return m_popupMenuAnswers.size(); }
    // What went wrong around the answers and the controls: an answer for a dialog of another
    // template, an answer that left its dialog open, a message box answered with a button it
    // lacks, a call on a control id that the dialog does not have (by the code or by a
    // DialogDriver). Empty when every answer and every control id fitted.
    const std::vector<std::string>& problems() const { return m_problems; }
    // Hands the problems over and forgets them, for a test that provokes one on purpose.
    std::vector<std::string> takeProblems();
    int32_t pumpCount() const { return m_pumpCount; }
    // Whether the wait cursor is up, and how often it went up.
    bool WaitCursorShown() const { return waitCursorShown_; }
    int32_t WaitCursorCount() const { return waitCursorCount_; }
    // How often code asked for a window to be drawn again (CWnd::Invalidate).
    int32_t RedrawRequests() const { return m_redrawRequests; }

    // Timers: whether one runs and its interval, and firing one tick by hand.
    bool timerActive(const CWnd& window, uint32_t timerId) const;
    uint32_t timerInterval(const CWnd& window, uint32_t timerId) const;
    void fireTimer(CWnd& window, uint32_t timerId);
    // A program run without a display has real timers: with this set, every message pump
    // fires the timers whose period has passed (a test leaves it off and fires them by hand).
    void SetRunTimers(bool run) { runTimers_ = run; }

    // UiHost.
    void windowCreated(WindowState& window) override;
    void windowDestroyed(WindowState& window) override;
    void windowChanged(WindowState& window, WindowChange what) override;
    void controlMissing(WindowState& window, int32_t controlId) override;
    void runModalLoop(CDialog& dialog) override;
    bool showModeless(CDialog& dialog) override;
    int32_t messageBox(const std::string& caption, const std::string& text, uint32_t type) override;
    bool fileDialog(const FileDialogRequest& request, FileDialogAnswer& answer) override;
    bool colorDialog(const ColorDialogRequest& request, uint32_t& color) override;
    bool BrowseForFolder(const FolderBrowserRequest& request, std::string& path) override;
    uint32_t TrackPopupMenu(const PopupMenuRequest& request) override;
    void pumpMessages() override;
    bool setTimer(WindowState& window, uint32_t timerId, uint32_t milliseconds) override;
    void killTimer(WindowState& window, uint32_t timerId) override;
    bool WatchDescriptor(int fd, std::function<void()> onReadable) override;
    void UnwatchDescriptor(int fd) override;
    void SetWaitCursor(bool shown) override;
    bool IsShiftDown() override { return m_shiftDown; }
    bool IsControlDown() override { return controlDown_; }
    bool IsAltDown() override { return altDown_; }
    // A print job is drawn into a recording printer of 600 dots per inch, kept for the test,
    // and written as a PDF file to the path that answered the printer dialog. A file that
    // cannot be written is reported in a message box, and nothing counts as printed.
    bool PrintView(CScrollView& view, PrintMode mode) override;
    bool PrinterSetup(bool inches) override {
        ++printerSetups_;
        printerSetupInInches_ = inches;
        return false;
    }
    bool IsScrollLockOn() override { return scrollLockOn_; }
    void PaneActivated(CSplitterWnd& splitter, int32_t column) override;

private:
    struct DialogAnswer {
        uint32_t templateId;
        std::function<void(DialogDriver&)> action;
    };

    void closeUnanswered(CDialog& dialog);
    void RunDescriptorCalls();
    void FireDueTimers();

    UiHost* m_previous;
    std::deque<DialogAnswer> m_dialogAnswers;
    std::deque<std::function<int32_t(const MessageBoxRecord&)>> m_messageBoxAnswers;
    std::deque<std::function<void()>> m_pumpActions;
    std::deque<std::function<std::optional<FileDialogAnswer>(const FileDialogRequest&)>>
        m_fileDialogAnswers;
    std::deque<std::optional<uint32_t>> m_colorDialogAnswers;
    std::vector<FileDialogRecord> m_fileDialogs;
    std::vector<ColorDialogRecord> m_colorDialogs;
    std::deque<std::function<uint32_t(const PopupMenuRecord&)>> m_popupMenuAnswers;
    std::vector<PopupMenuRecord> m_popupMenus;
    std::deque<std::function<std::optional<std::string>(FolderBrowserDriver&)>>
        folderBrowserAnswers_;
    std::vector<FolderBrowserRecord> folderBrowsers_;
    std::vector<MessageBoxRecord> m_messageBoxes;
    std::vector<DialogRecord> m_dialogs;
    std::vector<std::string> m_problems;
    std::vector<CDialog*> m_openModeless;
    std::vector<CDialog*> m_openModal;
    std::map<std::pair<const WindowState*, uint32_t>, uint32_t> m_timers;
    // When each timer fires next (only while timers run by themselves).
    std::map<std::pair<const WindowState*, uint32_t>, std::chrono::steady_clock::time_point>
        timerDue_;
    std::map<int, std::function<void()>> descriptorCalls_;
    bool runTimers_ = false;
    int32_t m_sequence = 0;
    int32_t m_pumpCount = 0;
    bool waitCursorShown_ = false;
    int32_t waitCursorCount_ = 0;
    int32_t m_redrawRequests = 0;
    bool m_shiftDown = false;
    bool controlDown_ = false;
    bool altDown_ = false;
    std::unique_ptr<RecordingDC> lastPrint_;
    std::deque<std::string> printAnswers_;
    size_t printerSetups_ = 0;
    bool printerSetupInInches_ = false;
    const CScrollView* focusedPane_ = nullptr;
    PrintMode lastPrintMode_ = PrintMode::Dialog;
    bool scrollLockOn_ = false;
    bool m_echoMessageBoxes = false;
};

}  // namespace ui
