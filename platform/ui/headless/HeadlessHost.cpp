/*
 * Plays the user for code that opens dialogs, menus and print jobs, with no display. Tests queue
 * answers; a dialog or menu call takes the front answer off its queue, runs it, records what was
 * shown and returns the outcome, and with an empty queue it cancels or dismisses. One sequence
 * counter numbers dialogs, message boxes and pop-up menus alike, so their relative order can be
 * read across the separate record lists. pumpMessages drives queued actions, watched descriptors
 * and, when switched on, timers. Answers that do not fit are collected in m_problems instead of
 * stopping the run.
 */
#include "platform/ui/headless/HeadlessHost.h"

#include <poll.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "platform/text/Latin1ToUtf8.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CScrollView.h"
#include "platform/ui/CSplitterWnd.h"
#include "platform/ui/ErrorReport.h"
#include "platform/ui/Exceptions.h"
#include "platform/ui/FileFilter.h"
#include "platform/ui/MenuInput.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UserInput.h"
#include "platform/ui/headless/PdfPage.h"

namespace ui {

namespace {

// Drops the entries of a window and, by recursion, of everything below it. The maps are keyed by
// address, so an entry left behind would point at a dead window, or match a new one at the same
// address. Value is a template parameter so that the interval map and the due-time map share the
// code.
template <typename Value>
void forgetTimersOf(const WindowState& window,
                    std::map<std::pair<const WindowState*, uint32_t>, Value>& timers) {
    std::erase_if(timers, [&](const auto& entry) { return entry.first.first == &window; });
    for (const auto& child : window.children) {
        forgetTimersOf(*child, timers);
    }
}

}  // namespace

HeadlessHost::HeadlessHost() : m_previous(SetCurrentHost(this)) {}

HeadlessHost::~HeadlessHost() {
    // Restores the earlier host only while this one is still current; a host installed later stays
    // in place.
    if (CurrentHost() == this) {
        SetCurrentHost(m_previous);
    }
}

void HeadlessHost::answerNextDialog(uint32_t templateId,
                                    std::function<void(DialogDriver&)> action) {
    m_dialogAnswers.push_back({templateId, std::move(action)});
}

void HeadlessHost::answerNextMessageBox(int32_t result) {
    // A fixed button is wrapped as a function that ignores the box, so messageBox handles a single
    // kind of answer.
    m_messageBoxAnswers.push_back([result](const MessageBoxRecord&) { return result; });
}

void HeadlessHost::answerNextMessageBox(std::function<int32_t(const MessageBoxRecord&)> answer) {
    m_messageBoxAnswers.push_back(std::move(answer));
}

void HeadlessHost::answerNextFileDialog(const std::string& path, int32_t filterIndex) {
    m_fileDialogAnswers.push_back([path, filterIndex](const FileDialogRequest&) {
        return std::optional<FileDialogAnswer>(FileDialogAnswer{path, filterIndex});
    });
}

void HeadlessHost::answerNextFileDialog(
    std::function<std::optional<FileDialogAnswer>(const FileDialogRequest&)> answer) {
    m_fileDialogAnswers.push_back(std::move(answer));
}

std::vector<std::string> HeadlessHost::FilesShown(const FileDialogRequest& request) {
    std::vector<std::string> names;
    // filterIndex counts from 1: index 1 reads filters[0], and with three filters index 4, like
    // index 0, gives an empty list.
    if (request.filterIndex < 1 ||
        static_cast<size_t>(request.filterIndex) > request.filters.size()) {
        return names;
    }
    const FileFilterEntry& filter = request.filters[static_cast<size_t>(request.filterIndex) - 1];
    std::error_code error;
    // Both the constructor and increment report through error, so a missing or unreadable folder
    // ends the loop without an exception; names found up to then are still returned.
    for (std::filesystem::directory_iterator it(request.initialFolder, error), end;
         !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        std::error_code statusError;
        // A file whose status cannot be read counts as not regular and is skipped, without ending
        // the listing as a directory error would.
        if (name.empty() || name[0] == '.' || !it->is_regular_file(statusError)) {
            continue;
        }
        if (FileFilterShows(filter, name)) {
            names.push_back(name);
        }
    }
    // Directory iteration has no defined order; sorting lets a test pick by position.
    std::sort(names.begin(), names.end());
    return names;
}

void HeadlessHost::answerNextColorDialog(uint32_t color) {
    // An engaged optional means OK with that colour, and nullopt means Cancel. An empty queue is a
    // third case, which colorDialog records as unanswered.
    m_colorDialogAnswers.emplace_back(color);
}

void HeadlessHost::cancelNextColorDialog() {
    m_colorDialogAnswers.emplace_back(std::nullopt);
}

void HeadlessHost::AnswerNextPopupMenu(uint32_t commandId) {
    m_popupMenuAnswers.push_back([commandId](const PopupMenuRecord&) { return commandId; });
}

void HeadlessHost::AnswerNextPopupMenu(std::function<uint32_t(const PopupMenuRecord&)> answer) {
    m_popupMenuAnswers.push_back(std::move(answer));
}

void HeadlessHost::atNextPump(std::function<void()> action) {
    m_pumpActions.push_back(std::move(action));
}

bool HeadlessHost::chooseMenuCommand(CWnd& window, uint32_t commandId) {
    WindowState* state = window.GetSafeHwnd();
    // A window without state has no menu to search, so the choice simply fails.
    return state != nullptr && UserChooseMenuCommand(*state, commandId);
}

bool HeadlessHost::openMenuPopup(CWnd& window, int32_t position) {
    WindowState* state = window.GetSafeHwnd();
    return state != nullptr && UserOpenMenuPopup(*state, {position});
}

DialogDriver HeadlessHost::modeless(uint32_t templateId) const {
    // showModeless appends, so walking backwards meets the newest dialog first when several share
    // a template.
    for (auto it = m_openModeless.rbegin(); it != m_openModeless.rend(); ++it) {
        if ((*it)->GetTemplateId() == templateId && (*it)->GetSafeHwnd() != nullptr) {
            return DialogDriver(**it);
        }
    }
    throw std::logic_error("no modeless dialog " + std::to_string(templateId) + " is open");
}

DialogDriver HeadlessHost::activeModal() const {
    if (m_openModal.empty()) {
        throw std::logic_error("no modal dialog is open");
    }
    // runModalLoop pushes and pops in nesting order, which makes the last entry the innermost
    // dialog.
    return DialogDriver(*m_openModal.back());
}

bool HeadlessHost::timerActive(const CWnd& window, uint32_t timerId) const {
    // A window without state gives a null key, which setTimer can never have stored, so the result
    // is false.
    return m_timers.contains({window.GetSafeHwnd(), timerId});
}

uint32_t HeadlessHost::timerInterval(const CWnd& window, uint32_t timerId) const {
    auto found = m_timers.find({window.GetSafeHwnd(), timerId});
    // 0 stands for no timer, but a timer set with 0 milliseconds reads the same; timerActive tells
    // them apart.
    return found == m_timers.end() ? 0 : found->second;
}

// Fires regardless of the interval and leaves timerDue_ alone, so a tick by hand does not shift
// the next automatic one. Does nothing for a timer that is not set.
void HeadlessHost::fireTimer(CWnd& window, uint32_t timerId) {
    WindowState* w = window.GetSafeHwnd();
    if (w != nullptr && w->object != nullptr && m_timers.contains({w, timerId})) {
        w->object->OnTimer(timerId);
    }
}

std::vector<std::string> HeadlessHost::takeProblems() {
    std::vector<std::string> taken;
    taken.swap(m_problems);
    return taken;
}

void HeadlessHost::windowCreated(WindowState& window) {}

void HeadlessHost::windowChanged(WindowState& /*window*/, WindowChange what) {
    if (what == WindowChange::Redraw) {
        ++m_redrawRequests;
    }
}

void HeadlessHost::controlMissing(WindowState& window, int32_t controlId) {
    std::string where = window.kind == ControlKind::Dialog
                            ? "dialog " + std::to_string(window.templateId)
                            : "window \"" + window.text + "\"";
    m_problems.push_back(where + " has no control " + std::to_string(controlId));
}

// Both timer maps have to be cleared together. The modeless list is matched through GetSafeHwnd,
// so this works only while the dialog is still attached to the window.
void HeadlessHost::windowDestroyed(WindowState& window) {
    forgetTimersOf(window, m_timers);
    forgetTimersOf(window, timerDue_);
    std::erase_if(m_openModeless, [&](CDialog* d) { return d->GetSafeHwnd() == &window; });
}

void HeadlessHost::runModalLoop(CDialog& dialog) {
    // An index, not a reference: the answer may open further dialogs, and the growing vector may
    // then move its elements.
    size_t index = m_dialogs.size();
    m_dialogs.push_back(
        {++m_sequence, dialog.GetTemplateId(), dialog.GetWindowText(), true, 0, false});
    m_openModal.push_back(&dialog);
    // Pops the dialog on every way out, including an exception thrown by the answer, so that
    // activeModal() never returns a dialog whose loop has ended.
    struct Closing {
        std::vector<CDialog*>& open;
        ~Closing() { open.pop_back(); }
    } closing{m_openModal};

    std::string shown = "dialog " + std::to_string(dialog.GetTemplateId());
    if (!m_dialogAnswers.empty()) {
        uint32_t wanted = m_dialogAnswers.front().templateId;
        // With 0 or the same template the answer is used. If it names 200 and dialog 100 opens, a
        // problem is noted, dialog 100 is closed as unanswered, and the answer keeps waiting at
        // the front.
        if (wanted == 0 || wanted == dialog.GetTemplateId()) {
            std::function<void(DialogDriver&)> action = std::move(m_dialogAnswers.front().action);
            // Taken off the queue before it runs, so that a dialog opened by the action finds the
            // next answer and not this one again.
            m_dialogAnswers.pop_front();
            DialogDriver driver(dialog);
            action(driver);
            // Read before the forced close below, which would otherwise make a dialog left open
            // look answered.
            m_dialogs[index].answered = dialog.IsEnded();
            if (!dialog.IsEnded()) {
                m_problems.push_back(shown + ": its answer left it open; closed with IDCANCEL");
            }
        } else {
            m_problems.push_back(shown + " was shown, but the next answer is for dialog " +
                                 std::to_string(wanted));
        }
    }
    if (!dialog.IsEnded()) {
        closeUnanswered(dialog);
    }
    m_dialogs[index].result = dialog.GetResult();
}

bool HeadlessHost::showModeless(CDialog& dialog) {
    // A modeless dialog uses no queued answer; a test reaches it later through modeless(), often
    // from an atNextPump action.
    m_dialogs.push_back(
        {++m_sequence, dialog.GetTemplateId(), dialog.GetWindowText(), false, 0, false});
    m_openModeless.push_back(&dialog);
    return true;
}

int32_t HeadlessHost::messageBox(const std::string& caption, const std::string& text,
                                 uint32_t type) {
    // The number is taken when the box opens but the record is stored after the answer. A box
    // shown from inside an answer therefore has a higher number yet comes earlier in
    // messageBoxes().
    MessageBoxRecord record{++m_sequence, caption, text, type, 0, false};
    if (!m_messageBoxAnswers.empty()) {
        auto answer = std::move(m_messageBoxAnswers.front());
        m_messageBoxAnswers.pop_front();
        record.result = answer(record);
        record.answered = true;
        std::vector<int32_t> buttons = MessageBoxButtons(type);
        // A button the box lacks is only noted; the caller still receives that result.
        if (std::find(buttons.begin(), buttons.end(), record.result) == buttons.end()) {
            m_problems.push_back("message box \"" + text + "\" answered with " +
                                 std::to_string(record.result) + ", a button it does not have");
        }
    } else {
        record.result = MessageBoxDismissResult(type);
    }
    if (m_echoMessageBoxes) {
        // The texts are Latin-1, as everywhere in the programs; a terminal reads UTF-8.
        std::string line = Latin1ToUtf8(caption) + ": " + Latin1ToUtf8(text) + "\n";
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fflush(stderr);
    }
    m_messageBoxes.push_back(record);
    return record.result;
}

bool HeadlessHost::fileDialog(const FileDialogRequest& request, FileDialogAnswer& answer) {
    FileDialogRecord record;
    record.sequence = ++m_sequence;
    record.request = request;
    // The owner may be gone by the time a test reads the record. The answer itself gets the
    // original request, owner included.
    record.request.owner = nullptr;
    if (!m_fileDialogAnswers.empty()) {
        auto respond = std::move(m_fileDialogAnswers.front());
        m_fileDialogAnswers.pop_front();
        std::optional<FileDialogAnswer> given = respond(request);
        record.answered = true;
        if (given) {
            record.accepted = true;
            record.answer = *given;
        }
    }
    m_fileDialogs.push_back(record);
    // On cancel the caller's answer is left untouched.
    if (record.accepted) {
        answer = record.answer;
    }
    return record.accepted;
}

bool HeadlessHost::colorDialog(const ColorDialogRequest& request, uint32_t& color) {
    // The fields follow the order of ColorDialogRecord. The colour starts as the one asked with,
    // so a cancelled record shows the initial colour.
    ColorDialogRecord record{++m_sequence,
                             request.color,
                             false,
                             request.color,
                             false,
                             request.placeByOwner,
                             request.ownerTopOffset,
                             request.ownerRightOffset};
    if (!m_colorDialogAnswers.empty()) {
        std::optional<uint32_t> given = m_colorDialogAnswers.front();
        m_colorDialogAnswers.pop_front();
        record.answered = true;
        if (given) {
            record.accepted = true;
            record.color = *given;
        }
    }
    m_colorDialogs.push_back(record);
    if (record.accepted) {
        color = record.color;
    }
    return record.accepted;
}

void HeadlessHost::AnswerNextFolderBrowser(const std::string& path) {
    folderBrowserAnswers_.push_back([path](FolderBrowserDriver& browser) {
        // The result of Highlight is ignored: for a path that is no folder, BrowseForFolder makes
        // its own check and ends up not accepted.
        browser.Highlight(path);
        return std::optional<std::string>(path);
    });
}

void HeadlessHost::AnswerNextFolderBrowser(
    std::function<std::optional<std::string>(FolderBrowserDriver&)> answer) {
    folderBrowserAnswers_.push_back(std::move(answer));
}

bool HeadlessHost::BrowseForFolder(const FolderBrowserRequest& request, std::string& path) {
    FolderBrowserRecord record;
    record.sequence = ++m_sequence;
    record.title = request.title;
    record.root = request.root;
    record.flags = request.flags;
    // The driver writes selection and status texts straight into the local record, which is copied
    // to the list only once the answer is done.
    FolderBrowserDriver browser(request, record);
    if (request.events != nullptr) {
        // Runs even when no answer is queued, and before one is taken, so the answer sees any
        // starting folder or status text the owner sets here.
        request.events->OnBrowserInit(browser);
    }
    if (!folderBrowserAnswers_.empty()) {
        auto respond = std::move(folderBrowserAnswers_.front());
        folderBrowserAnswers_.pop_front();
        std::optional<std::string> given = respond(browser);
        // Answered and accepted are separate: a nullopt or a path that is no folder leaves
        // answered true and accepted false.
        record.answered = true;
        // Only a folder of the file system can be chosen.
        std::error_code error;
        if (given && !given->empty() && std::filesystem::is_directory(*given, error)) {
            record.accepted = true;
            record.chosen = *given;
        }
    }
    folderBrowsers_.push_back(record);
    if (record.accepted) {
        path = record.chosen;
    }
    return record.accepted;
}

uint32_t HeadlessHost::TrackPopupMenu(const PopupMenuRequest& request) {
    PopupMenuRecord record;
    record.sequence = ++m_sequence;
    if (request.menu != nullptr) {
        // Captured before the answer runs, because the answer chooses from these entries.
        record.entries = PopupMenuEntries(*request.menu);
    }
    record.ownerId = request.owner != nullptr ? request.owner->id : 0;
    record.x = request.x;
    record.y = request.y;
    record.flags = request.flags;
    if (!m_popupMenuAnswers.empty()) {
        auto answer = std::move(m_popupMenuAnswers.front());
        m_popupMenuAnswers.pop_front();
        record.answered = true;
        uint32_t chosen = answer(record);
        // 0 means dismissed and needs no check. Any other command must be on offer, so without a
        // menu every command is turned into 0.
        if (chosen != 0 && (request.menu == nullptr || !PopupMenuOffers(*request.menu, chosen))) {
            m_problems.push_back("pop-up menu answered with command " + std::to_string(chosen) +
                                 ", which it does not offer; dismissed");
            chosen = 0;
        }
        record.chosen = chosen;
    }
    m_popupMenus.push_back(record);
    return record.chosen;
}

void HeadlessHost::pumpMessages() {
    ++m_pumpCount;
    std::deque<std::function<void()>> due;
    // Swapped out first: an action may call atNextPump, and appending to the deque being walked
    // would invalidate its iterators.
    due.swap(m_pumpActions);
    for (auto& action : due) {
        action();
    }
    RunDescriptorCalls();
    if (runTimers_) {
        FireDueTimers();
    }
}

// Calls the handlers of descriptors that are ready now. The poll list is a snapshot, so handlers
// may add or remove watches; one added during this pass is first polled at the next pump.
void HeadlessHost::RunDescriptorCalls() {
    std::vector<pollfd> watched;
    watched.reserve(descriptorCalls_.size());
    for (const auto& entry : descriptorCalls_) {
        watched.push_back(pollfd{entry.first, POLLIN, 0});
    }
    // A timeout of 0 makes poll return at once. Both 0 (nothing ready) and -1 (failure) end the
    // pass without any call.
    if (watched.empty() || ::poll(watched.data(), watched.size(), 0) <= 0) {
        return;
    }
    for (const pollfd& one : watched) {
        // A call may stop watching other descriptors: look each one up again.
        auto found = descriptorCalls_.find(one.fd);
        // POLLHUP and POLLERR are reported even though only POLLIN was asked for; calling the
        // handler then lets it notice the end or the error.
        if ((one.revents & (POLLIN | POLLHUP | POLLERR)) != 0 && found != descriptorCalls_.end()) {
            // A copy, since the handler may unwatch its own descriptor and so destroy the stored
            // function while it runs.
            std::function<void()> call = found->second;
            call();
        }
    }
}

// Collects the due keys first and fires afterwards, because OnTimer may set or kill timers and
// change the map. A window destroyed by an earlier tick has lost its entries, so its key is
// dropped before the pointer is used.
void HeadlessHost::FireDueTimers() {
    const auto now = std::chrono::steady_clock::now();
    std::vector<std::pair<const WindowState*, uint32_t>> due;
    for (const auto& [key, when] : timerDue_) {
        if (when <= now) {
            due.push_back(key);
        }
    }
    for (const auto& key : due) {
        auto period = m_timers.find(key);
        if (period == m_timers.end()) {
            continue;  // killed by an earlier tick of this pump
        }
        // Counted from now, so missed periods are not made up: a 100 ms timer pumped 350 ms late
        // fires once and is next due 100 ms after this pass. A period of 0 counts as 1 ms. Set
        // before OnTimer, so a handler that kills or resets the timer has the last word.
        timerDue_[key] = now + std::chrono::milliseconds(std::max<uint32_t>(period->second, 1));
        auto* window = const_cast<WindowState*>(key.first);
        if (window->object != nullptr) {
            window->object->OnTimer(key.second);
        }
    }
}

bool HeadlessHost::setTimer(WindowState& window, uint32_t timerId, uint32_t milliseconds) {
    // Setting an id again replaces the interval and restarts the wait. The due time is kept even
    // while timers do not run by themselves, ready for SetRunTimers.
    m_timers[{&window, timerId}] = milliseconds;
    timerDue_[{&window, timerId}] =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    return true;
}

void HeadlessHost::killTimer(WindowState& window, uint32_t timerId) {
    m_timers.erase({&window, timerId});
    timerDue_.erase({&window, timerId});
}

bool HeadlessHost::WatchDescriptor(int fd, std::function<void()> onReadable) {
    // One call per descriptor: watching it again replaces the earlier call.
    descriptorCalls_[fd] = std::move(onReadable);
    return true;
}

void HeadlessHost::UnwatchDescriptor(int fd) {
    descriptorCalls_.erase(fd);
}

void HeadlessHost::closeUnanswered(CDialog& dialog) {
    // Escape goes first so that the dialog's own Cancel handling runs; EndDialog is forced only if
    // that keeps it open, otherwise the modal loop could not finish.
    UserPressEscape(dialog);
    if (!dialog.IsEnded()) {
        dialog.EndDialog(IDCANCEL);
    }
}

void HeadlessHost::SetWaitCursor(bool shown) {
    waitCursorShown_ = shown;
    // Counts only the times it is put up, so it does not fall when the cursor is taken down.
    waitCursorCount_ += shown ? 1 : 0;
}

void HeadlessHost::PaneActivated(CSplitterWnd& splitter, int32_t column) {
    focusedPane_ = splitter.GetPane(0, column);
}

void HeadlessHost::AnswerNextPrintDialog(const std::string& path) {
    printAnswers_.push_back(path);
}

bool HeadlessHost::PrintView(CScrollView& view, PrintMode mode) {
    std::string target;
    if (mode != PrintMode::Preview) {
        // Preview skips this block and leaves queued answers for later jobs.
        if (printAnswers_.empty()) {
            return false;  // the dialog cancelled, or no printer to print on at once
        }
        target = std::move(printAnswers_.front());
        printAnswers_.pop_front();
    }
    // A page of A4 at 600 dots per inch.
    constexpr int32_t kPrinterDpi = 600;
    auto printer = std::make_unique<RecordingDC>();
    printer->setPrinting(true);
    printer->setResolution(kPrinterDpi);
    // A4 is 210 by 297 mm: 210 / 25.4 * 600 is about 4960 dots and 297 / 25.4 * 600 about 7016.
    printer->setDeviceArea(CRect(0, 0, 4960, 7016));
    view.PaintView(*printer);
    lastPrint_ = std::move(printer);
    lastPrintMode_ = mode;
    if (mode == PrintMode::Preview) {
        return true;
    }
    std::error_code error;
    if (!SavePdfPage(*lastPrint_, target, error)) {
        // The failure object is allocated by NewFileException and released with Delete() once its
        // message has been shown. That message box goes through the current host, so it can use up
        // a queued message box answer.
        CFileException* failure = NewFileException(error, DisplayPath(target));
        AfxMessageBox(ExceptionMessage(*failure), MB_OK | MB_ICONEXCLAMATION);
        failure->Delete();
        return false;
    }
    return true;
}

}  // namespace ui
