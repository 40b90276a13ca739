#include "platform/ui/qt/QtHost.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QEventLoop>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QMainWindow>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPointer>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QSessionManager>
#include <QSocketNotifier>
#include <QSplitter>
#include <QTimer>
#include <QWindow>

#include "platform/ui/AppGlobals.h"
#include "platform/ui/BarResources.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CFrameWnd.h"
#include "platform/ui/CPopupWnd.h"
#include "platform/ui/CScrollView.h"
#include "platform/ui/CSplitterWnd.h"
#include "platform/ui/CToolBar.h"
#include "platform/ui/CommandIds.h"
#include "platform/ui/Constants.h"
#include "platform/ui/MenuInput.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UserInput.h"
#include "platform/ui/qt/ControlMirror.h"
#include "platform/ui/qt/DialogWindow.h"
#include "platform/ui/qt/PainterDC.h"
#include "platform/ui/qt/PopupWindow.h"
#include "platform/ui/qt/QtAccelerators.h"
#include "platform/ui/qt/QtColorDialog.h"
#include "platform/ui/qt/QtFileDialog.h"
#include "platform/ui/qt/QtFileDrop.h"
#include "platform/ui/qt/QtFolderBrowser.h"
#include "platform/ui/qt/QtInputFilter.h"
#include "platform/ui/qt/QtMenuBar.h"
#include "platform/ui/qt/QtMessageBox.h"
#include "platform/ui/qt/QtPopupMenu.h"
#include "platform/ui/qt/QtStatusBar.h"
#include "platform/ui/qt/QtText.h"
#include "platform/ui/qt/QtToolBar.h"
#include "platform/ui/qt/QuietQtMessage.h"
#include "platform/ui/qt/ViewWidget.h"
#include "platform/ui/qt/WindowPlacement.h"

namespace ui {

namespace {

// The arguments of an application object that the host creates on its own.
int g_defaultArgc = 1;
char g_defaultName[] = "velto";
char* g_defaultArgv[] = {g_defaultName, nullptr};

// Timers never run faster than this, as the original's did not.
constexpr uint32_t kShortestTimerInterval = 10;

// The window that was active before a box or common dialog is active again after it, with its
// focus where it was, whether or not a window manager sees to it.
class ActiveWindowKeeper {
public:
    ActiveWindowKeeper() : m_window(QApplication::activeWindow()) {}
    ~ActiveWindowKeeper() {
        if (m_window && m_window->isVisible()) {
            m_window->activateWindow();
        }
    }
    ActiveWindowKeeper(const ActiveWindowKeeper&) = delete;
    ActiveWindowKeeper& operator=(const ActiveWindowKeeper&) = delete;

private:
    QPointer<QWidget> m_window;
};

bool isTabReason(Qt::FocusReason reason) {
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason;
}

}  // namespace

// Remembers why the keyboard focus last moved: Tab into an edit selects its whole text first.
class QtHost::FocusReasonWatcher : public QObject {
public:
    Qt::FocusReason lastReason = Qt::OtherFocusReason;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) {
            lastReason = static_cast<QFocusEvent*>(event)->reason();
        }
        return QObject::eventFilter(watched, event);
    }
};

QtHost::QtHost() {
    start(g_defaultArgc, g_defaultArgv);
}

QtHost::QtHost(int& argc, char** argv) {
    start(argc, argv);
}

void QtHost::start(int& argc, char** argv) {
    if (QApplication::instance() == nullptr) {
        m_application = std::make_unique<QApplication>(argc, argv);
    }
    // The programs end when they decide to; a closed last window must not stop the event
    // loops of the dialogs still to come.
    QApplication::setQuitOnLastWindowClosed(false);
    m_context = std::make_unique<QObject>();
    m_focusReasons = std::make_unique<FocusReasonWatcher>();
    QApplication::instance()->installEventFilter(m_focusReasons.get());
    inputFilter_ = std::make_unique<QtInputFilter>([this](QWidget* window) -> WindowState* {
        for (const auto& [state, widget] : m_windows) {
            if (widget.data() == window) {
                return const_cast<WindowState*>(state);
            }
        }
        return nullptr;
    });
    QApplication::instance()->installEventFilter(inputFilter_.get());
    QObject::connect(qApp, &QApplication::focusChanged, m_context.get(),
                     [this](QWidget*, QWidget* now) { userMovedFocus(now); });
    QObject::connect(
        qApp, &QGuiApplication::commitDataRequest, m_context.get(),
        [this](QSessionManager& manager) {
            if (!AnswerSessionEnd(manager.allowsInteraction())) {
                manager.cancel();
            }
        },
        Qt::DirectConnection);
    m_previous = SetCurrentHost(this);
}

QtHost::~QtHost() {
    if (CurrentHost() == this) {
        SetCurrentHost(m_previous);
    }
    m_context.reset();
    for (auto& [key, timer] : m_timers) {
        delete timer;
    }
    m_timers.clear();
    for (auto& [fd, notifier] : descriptorWatches_) {
        delete notifier;
    }
    descriptorWatches_.clear();
    for (auto& [state, widget] : m_windows) {
        if (auto* dialog = dynamic_cast<DialogWindow*>(widget.data())) {
            dialog->detach();
        }
        if (auto* popup = dynamic_cast<PopupWindow*>(widget.data())) {
            popup->Detach();
        }
        delete widget.data();
    }
    m_windows.clear();
    inputFilter_.reset();
    m_focusReasons.reset();
    if (m_application) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_application.reset();
    }
}

QWidget* QtHost::windowOf(const WindowState& window) const {
    auto found = m_windows.find(&window);
    return found != m_windows.end() ? found->second.data() : nullptr;
}

DialogWindow* QtHost::dialogWindowOf(const CWnd& dialog) const {
    ui::WindowState* state = dialog.GetSafeHwnd();
    return state != nullptr ? dynamic_cast<DialogWindow*>(windowOf(*state)) : nullptr;
}

void QtHost::windowCreated(WindowState& window) {
    if (window.kind == ControlKind::Dialog && window.object != nullptr) {
        m_windows[&window] = new DialogWindow(window.object->WindowModel());
        return;
    }
    if (auto* popup = dynamic_cast<CPopupWnd*>(window.object);
        popup != nullptr && window.kind == ControlKind::TopLevel) {
        auto* widget = new PopupWindow(*popup);
        widget->setWindowTitle(ToQString(window.text));
        m_windows[&window] = widget;
        const WindowState* owner = popup->GetOwnerWindow();
        widget->ShowOver(owner != nullptr && !owner->destroyed ? windowOf(*owner) : nullptr);
        return;
    }
    if (window.kind == ControlKind::TopLevel) {
        // A main window, so that a program's frame can carry its menu bar.
        auto* widget = new QMainWindow(nullptr);
        if (dynamic_cast<CFrameWnd*>(window.object) != nullptr) {
            PlaceMainWindow(*widget);
        }
        widget->setWindowTitle(ToQString(window.text));
        widget->setEnabled(window.enabled);
        m_windows[&window] = widget;
        widget->setVisible(window.visible);
    }
}

void QtHost::windowDestroyed(WindowState& window) {
    forgetTimersOf(window);
    m_shownDialogs.erase(&window);
    auto found = m_windows.find(&window);
    if (found == m_windows.end()) {
        return;
    }
    QPointer<QWidget> widget = found->second;
    m_windows.erase(found);
    if (auto* dialog = dynamic_cast<DialogWindow*>(widget.data())) {
        dialog->detach();
    }
    if (auto* popup = dynamic_cast<PopupWindow*>(widget.data())) {
        popup->Detach();
    }
    if (widget) {
        // Later: the window may be the one whose event is being handled right now.
        widget->hide();
        widget->deleteLater();
    }
}

void QtHost::windowChanged(WindowState& window, WindowChange what) {
    WindowState& top = window.topLevel();
    QWidget* widget = windowOf(top);
    if (widget == nullptr) {
        return;
    }
    if (auto* dialog = dynamic_cast<DialogWindow*>(widget)) {
        dialog->mirror(window, what);
        if (&window == &top && what == WindowChange::Visible && m_shownDialogs.contains(&top)) {
            MirrorGuard guard;
            dialog->setVisible(top.visible);
            if (top.visible) {
                dialog->applyModelFocus();
            }
        }
        return;
    }
    MirrorGuard guard;
    switch (what) {
        case WindowChange::Text:
            widget->setWindowTitle(ToQString(window.text));
            break;
        case WindowChange::Enabled:
            widget->setEnabled(window.enabled);
            break;
        case WindowChange::Visible:
            if (window.visible && &window == &top) {
                ShowFrame(window, *widget);
            } else {
                widget->setVisible(window.visible);
            }
            break;
        case WindowChange::Menu:
            showMenuBar(window);
            break;
        case WindowChange::Redraw:
            if (&window == &top) {
                widget->update();
            }
            break;
        default:
            break;
    }
}

bool QtHost::AnswerSessionEnd(bool mayAsk) {
    auto* frame = dynamic_cast<CFrameWnd*>(MainWindow());
    if (frame == nullptr || frame->GetSafeHwnd() == nullptr) {
        return true;
    }
    if (mayAsk) {
        return frame->OnQueryEndSession();
    }
    frame->OnEndSessionUnattended();
    return true;
}

void QtHost::ShowFrame(WindowState& window, QWidget& widget) {
    auto* frame = dynamic_cast<CFrameWnd*>(window.object);
    if (frame == nullptr || !frame->IsShownMaximized()) {
        widget.setVisible(true);
        return;
    }
    MirrorFrameBars(window);
    widget.showMaximized();
    LayOutClientAreaNow(widget);
}

void QtHost::LayOutClientAreaNow(QWidget& widget) {
    // Panes added to a window already on the screen appear, and take their sizes, only when
    // the event loop next runs; the program measures them before that (a drawing named on the
    // command line is fitted to its view), so they are shown and laid out now.
    auto* mainWindow = qobject_cast<QMainWindow*>(&widget);
    if (mainWindow == nullptr) {
        return;
    }
    QWidget* client = mainWindow->centralWidget();
    if (client != nullptr && !client->isVisible() &&
        !client->testAttribute(Qt::WA_WState_ExplicitShowHide)) {
        client->show();
    }
    if (QLayout* layout = mainWindow->layout()) {
        layout->activate();
    }
}

void QtHost::MirrorFrameBars(WindowState& window) {
    auto* frame = dynamic_cast<CFrameWnd*>(window.object);
    auto* mainWindow = dynamic_cast<QMainWindow*>(windowOf(window));
    if (frame == nullptr || mainWindow == nullptr) {
        return;
    }
    MirrorGuard guard;
    if (frame->GetStatusBarModel() != nullptr) {
        ShowStatusBar(*mainWindow, *frame->GetStatusBarModel());
    }
    // The buttons and keys call back through the model's address; once the window has left
    // the host a late signal finds nothing and does nothing.
    WindowState* state = &window;
    const auto frameOf = [this, state]() -> CFrameWnd* {
        return m_windows.contains(state) && !state->destroyed
                   ? dynamic_cast<CFrameWnd*>(state->object)
                   : nullptr;
    };
    if (frame->GetToolBarModel() != nullptr) {
        ToolBarCallbacks callbacks;
        callbacks.clicked = [frameOf](uint32_t commandId) {
            if (CFrameWnd* target = frameOf();
                target != nullptr && target->IsCommandEnabled(commandId)) {
                target->DispatchCommand(commandId);
            }
        };
        callbacks.hovered = [frameOf](uint32_t commandId) {
            if (CFrameWnd* target = frameOf()) {
                target->OnSetMessageString(commandId);
            }
        };
        ShowToolBar(*mainWindow, *frame->GetToolBarModel(), callbacks);
    }
    if (frame->AcceptsDroppedFiles()) {
        AcceptDroppedFiles(*mainWindow, [frameOf](const std::vector<std::string>& paths) {
            if (CFrameWnd* target = frameOf()) {
                target->OnDropFiles(paths);
            }
        });
    }
    if (const AcceleratorTableResource* table = FindAcceleratorTable(frame->GetAccelTableId())) {
        InstallAccelerators(*mainWindow, *table, [frameOf](uint32_t key, uint8_t modifiers) {
            if (CFrameWnd* target = frameOf()) {
                target->TranslateAccelerator(key, modifiers);
            }
        });
    }
}

void QtHost::showMenuBar(WindowState& window) {
    auto* mainWindow = dynamic_cast<QMainWindow*>(windowOf(window));
    if (mainWindow == nullptr) {
        return;
    }
    // The menus call back through the model's address; once the window has left the host
    // (windowDestroyed) a late signal finds nothing and does nothing.
    WindowState* state = &window;
    MenuBarCallbacks callbacks;
    callbacks.popupShowing = [this, state](const std::vector<int32_t>& path) {
        return m_windows.contains(state) && UserOpenMenuPopup(*state, path);
    };
    callbacks.chosen = [this, state](uint32_t commandId) {
        if (m_windows.contains(state)) {
            UserChooseMenuCommand(*state, commandId);
        }
    };
    callbacks.highlighted = [this, state](uint32_t commandId) {
        if (auto* frame =
                m_windows.contains(state) ? dynamic_cast<CFrameWnd*>(state->object) : nullptr) {
            frame->OnSetMessageString(commandId);
        }
    };
    MirrorGuard guard;
    ShowMenuBar(*mainWindow, window, callbacks);
}

void QtHost::showDialog(DialogWindow& window, bool modal) {
    m_shownDialogs.insert(&window.model());
    std::shared_ptr<WindowState> owner = window.model().owner.lock();
    QWidget* ownerWindow = owner && !owner->destroyed ? windowOf(*owner) : nullptr;
    MirrorGuard guard;
    window.setWindowModality(modal ? Qt::ApplicationModal : Qt::NonModal);
    KeepInFrontOf(window, ownerWindow);
    CentreOver(window, ownerWindow);
    if (window.model().visible) {
        window.show();
        window.raise();
        window.activateWindow();
    }
    window.applyModelFocus();
}

void QtHost::runModalLoop(CDialog& dialog) {
    QPointer<DialogWindow> window = dialogWindowOf(dialog);
    if (!window || modalWindowsEnded_) {
        dialog.EndDialog(IDCANCEL);
        return;
    }
    showDialog(*window, true);
    QEventLoop loop;
    window->setModalLoop(&loop);
    modalDialogs_.push_back(&dialog);
    while (!dialog.IsEnded() && dialog.GetSafeHwnd() != nullptr) {
        if (loop.exec() < 0) {
            // The application is ending: no event loop runs any more.
            dialog.EndDialog(IDCANCEL);
        }
    }
    std::erase(modalDialogs_, &dialog);
    if (window) {
        window->setModalLoop(nullptr);
        MirrorGuard guard;
        window->hide();
    }
}

bool QtHost::showModeless(CDialog& dialog) {
    DialogWindow* window = dialogWindowOf(dialog);
    if (window == nullptr) {
        return false;
    }
    showDialog(*window, false);
    return true;
}

void QtHost::userMovedFocus(QWidget* now) {
    if (MirrorGuard::Active() || now == nullptr) {
        return;
    }
    auto* window = dynamic_cast<DialogWindow*>(now->window());
    if (window == nullptr || window->detached()) {
        return;
    }
    WindowState* control = window->controlAt(now);
    if (control == nullptr) {
        return;
    }
    if (control->kind == ControlKind::Edit && isTabReason(m_focusReasons->lastReason)) {
        UserSelectText(*control, 0, -1);
    }
    UserFocus(*control);
}

QWidget* QtHost::ownerWidget(const WindowState* owner) const {
    if (owner != nullptr && !owner->destroyed) {
        const WindowState* top = owner;
        while (top->parent != nullptr) {
            top = top->parent;
        }
        if (QWidget* widget = windowOf(*top)) {
            return widget;
        }
    }
    if (QWidget* modal = QApplication::activeModalWidget()) {
        return modal;
    }
    return QApplication::activeWindow();
}

int32_t QtHost::messageBox(const std::string& caption, const std::string& text, uint32_t type) {
    if (modalWindowsEnded_) {
        return MessageBoxDismissResult(type);
    }
    ActiveWindowKeeper keeper;
    return ShowQtMessageBox(caption, text, type, ownerWidget(nullptr));
}

bool QtHost::fileDialog(const FileDialogRequest& request, FileDialogAnswer& answer) {
    if (modalWindowsEnded_) {
        return false;
    }
    ActiveWindowKeeper keeper;
    return ShowQtFileDialog(request, answer, ownerWidget(request.owner));
}

bool QtHost::colorDialog(const ColorDialogRequest& request, uint32_t& color) {
    if (modalWindowsEnded_) {
        return false;
    }
    ActiveWindowKeeper keeper;
    return ShowQtColorDialog(request, color, ownerWidget(request.owner));
}

bool QtHost::BrowseForFolder(const FolderBrowserRequest& request, std::string& path) {
    if (modalWindowsEnded_) {
        return false;
    }
    ActiveWindowKeeper keeper;
    return ShowQtFolderBrowser(request, path, ownerWidget(request.owner));
}

uint32_t QtHost::TrackPopupMenu(const PopupMenuRequest& request) {
    if (modalWindowsEnded_) {
        return 0;
    }
    QWidget* window = request.owner != nullptr ? windowOf(request.owner->topLevel()) : nullptr;
    return ShowQtPopupMenu(request, window);
}

void QtHost::pumpMessages() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

namespace {

// How long a window just shown may take the window manager to map, and how often that is
// looked at meanwhile (the events waiting are handled in between).
constexpr auto kMappingWait = std::chrono::seconds(2);
constexpr int kMappingPollMs = 10;

}  // namespace

void QtHost::PaintNow(WindowState& window, bool waitUntilShown) {
    QWidget* widget = windowOf(window);
    if (widget == nullptr || !widget->isVisible()) {
        return;
    }
    // A window manager maps a new window a moment after the program shows it; until then Qt
    // paints nothing, and a program busy with its work would leave the window black inside.
    QPointer<QWidget> shown(widget);
    const auto giveUp = std::chrono::steady_clock::now() + kMappingWait;
    while (waitUntilShown && shown && shown->windowHandle() != nullptr &&
           !shown->windowHandle()->isExposed() && std::chrono::steady_clock::now() < giveUp) {
        QEventLoop wait;
        QTimer::singleShot(kMappingPollMs, &wait, &QEventLoop::quit);
        wait.exec();
    }
    if (shown) {
        shown->repaint();
    }
}

namespace {

// Turns the close button of a program's main window into its File Exit command, so that the
// program asks about unsaved changes first; the window goes only when the program destroys it.
class CloseToExit : public QObject {
public:
    explicit CloseToExit(WindowState* state) : m_state(state) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Close) {
            return QObject::eventFilter(watched, event);
        }
        event->ignore();
        WindowState* state = m_state;
        if (!state->enabled) {
            // A dialog or a wait for another program holds the window: it answers first.
            return true;
        }
        QTimer::singleShot(0, this, [state] {
            if (!state->destroyed && state->object != nullptr) {
                state->object->OnCommand(static_cast<int32_t>(kCmdAppExit), BN_CLICKED);
            }
        });
        return true;
    }

private:
    WindowState* m_state;
};

// How often the bars are brought up to date while the program waits for the user.
constexpr int kIdleIntervalMs = 100;

}  // namespace

void QtHost::RunMainLoop(WindowState& mainWindow, const std::function<void()>& idle) {
    QPointer<QWidget> widget = windowOf(mainWindow);
    if (!widget) {
        return;
    }
    QEventLoop loop;
    CloseToExit closeFilter(&mainWindow);
    widget->installEventFilter(&closeFilter);
    QTimer idleTimer;
    QObject::connect(&idleTimer, &QTimer::timeout, &loop, [&] {
        if (!widget || mainWindow.destroyed || !m_windows.contains(&mainWindow)) {
            loop.quit();
            return;
        }
        if (idle) {
            idle();
        }
        // The idle pass may have ended the program's window.
        if (m_windows.contains(&mainWindow) && widget && !mainWindow.destroyed) {
            MirrorFrameBars(mainWindow);
        }
    });
    MirrorFrameBars(mainWindow);
    idleTimer.start(kIdleIntervalMs);
    loop.exec();
    if (widget) {
        widget->removeEventFilter(&closeFilter);
    }
}

bool QtHost::setTimer(WindowState& window, uint32_t timerId, uint32_t milliseconds) {
    TimerKey key{&window, timerId};
    QTimer*& timer = m_timers[key];
    if (timer == nullptr) {
        timer = new QTimer();
        QObject::connect(timer, &QTimer::timeout, m_context.get(), [this, key] { fireTimer(key); });
    }
    // Setting a running timer again restarts it with the new interval.
    timer->start(static_cast<int>(std::max(milliseconds, kShortestTimerInterval)));
    return true;
}

bool QtHost::WatchDescriptor(int fd, std::function<void()> onReadable) {
    UnwatchDescriptor(fd);
    auto* notifier = new QSocketNotifier(fd, QSocketNotifier::Read);
    QObject::connect(notifier, &QSocketNotifier::activated, m_context.get(),
                     [call = std::move(onReadable)] { call(); });
    descriptorWatches_[fd] = notifier;
    return true;
}

void QtHost::RunUntilReadable(int fd) {
    QEventLoop loop;
    QSocketNotifier notifier(fd, QSocketNotifier::Read);
    QObject::connect(&notifier, &QSocketNotifier::activated, &loop, [&loop] { loop.quit(); });
    if (loop.exec() < 0) {
        // The application is ending: no event loop runs any more.
        UiHost::RunUntilReadable(fd);
    }
}

void QtHost::UnwatchDescriptor(int fd) {
    auto found = descriptorWatches_.find(fd);
    if (found == descriptorWatches_.end()) {
        return;
    }
    found->second->setEnabled(false);
    found->second->deleteLater();  // its own notice may be running right now
    descriptorWatches_.erase(found);
}

void QtHost::killTimer(WindowState& window, uint32_t timerId) {
    auto found = m_timers.find({&window, timerId});
    if (found == m_timers.end()) {
        return;
    }
    found->second->stop();
    found->second->deleteLater();  // it may be the timer whose tick runs right now
    m_timers.erase(found);
}

void QtHost::SetWaitCursor(bool shown) {
    if (shown) {
        QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    } else {
        QApplication::restoreOverrideCursor();
    }
}

QWidget* QtHost::WidgetOf(const WindowState& window) const {
    if (window.parent == nullptr) {
        return windowOf(window);
    }
    auto* dialog = dynamic_cast<DialogWindow*>(windowOf(*window.parent));
    return dialog != nullptr ? dialog->widgetOf(window) : nullptr;
}

CRect QtHost::PixelRect(const WindowState& window) const {
    QWidget* widget = WidgetOf(window);
    if (widget == nullptr) {
        return UiHost::PixelRect(window);
    }
    QRect place = window.parent == nullptr ? widget->rect() : widget->geometry();
    return CRect(place.left(), place.top(), place.left() + place.width(),
                 place.top() + place.height());
}

CPoint QtHost::ClientOrigin(const WindowState& window) const {
    QWidget* widget = WidgetOf(window);
    if (widget == nullptr) {
        return UiHost::ClientOrigin(window);
    }
    QPoint origin = widget->mapToGlobal(QPoint(0, 0));
    return CPoint{origin.x(), origin.y()};
}

void QtHost::fireTimer(const TimerKey& key) {
    if (!m_timers.contains(key)) {
        return;
    }
    auto* window = const_cast<WindowState*>(key.first);
    if (!window->destroyed && window->object != nullptr) {
        window->object->OnTimer(key.second);
    }
}

void QtHost::forgetTimersOf(const WindowState& window) {
    for (auto it = m_timers.begin(); it != m_timers.end();) {
        if (it->first.first == &window) {
            it->second->stop();
            it->second->deleteLater();
            it = m_timers.erase(it);
        } else {
            ++it;
        }
    }
    for (const auto& child : window.children) {
        forgetTimersOf(*child);
    }
}

bool QtHost::IsShiftDown() {
    return (QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier) != 0;
}

bool QtHost::IsControlDown() {
    return (QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier) != 0;
}

namespace {

// One page: the view as it shows on screen, scaled by the printer's to the screen's resolution.
void PrintPage(CScrollView& view, QPrinter& printer) {
    QPainter painter;
    if (!painter.begin(&printer)) {
        return;
    }
    const QRect page = painter.viewport();
    PainterDC dc(painter, page);
    dc.SetPrinting(true);
    view.PaintView(dc);
    painter.end();
}

}  // namespace

QPrinter& QtHost::Printer() {
    if (printer_ == nullptr) {
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    }
    return *printer_;
}

bool QtHost::PrinterSetup(bool inches) {
    if (!IsInteractive()) {
        return false;  // nobody could answer the dialog
    }
    QPrinter& printer = Printer();
    // The paper's lengths in the units the program shows lengths in.
    QPageLayout layout = printer.pageLayout();
    layout.setUnits(inches ? QPageLayout::Inch : QPageLayout::Millimeter);
    printer.setPageLayout(layout);
    std::unique_ptr<QPageSetupDialog> dialog;
    {
        // Without an installed printer the printing goes to a PDF file, whose paper this
        // dialog sets up as well; Qt's note that the printer is no native one tells the user
        // nothing and stays off standard error.
        const QuietQtMessage quiet("QPageSetupDialog: Cannot be used on non-native printers");
        dialog = std::make_unique<QPageSetupDialog>(&printer, ownerWidget(nullptr));
    }
    return dialog->exec() == QDialog::Accepted;
}

bool QtHost::PrintView(CScrollView& view, PrintMode mode) {
    QPrinter& printer = Printer();
    if (mode == PrintMode::Direct) {
        PrintPage(view, printer);
        return true;
    }
    if (!IsInteractive()) {
        return false;  // nobody could answer the dialog
    }
    QWidget* owner = ownerWidget(nullptr);
    if (mode == PrintMode::Preview) {
        QPrintPreviewDialog preview(&printer, owner);
        QObject::connect(&preview, &QPrintPreviewDialog::paintRequested,
                         [&view](QPrinter* page) { PrintPage(view, *page); });
        return preview.exec() == QDialog::Accepted;
    }
    QPrintDialog dialog(&printer, owner);
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    PrintPage(view, printer);
    return true;
}

bool QtHost::IsAltDown() {
    return (QGuiApplication::queryKeyboardModifiers() & Qt::AltModifier) != 0;
}

namespace {

int SumOf(const QList<int>& widths) {
    int sum = 0;
    for (int width : widths) {
        sum += width;
    }
    return sum;
}

}  // namespace

void QtHost::FrameClientCreated(WindowState& frame, CSplitterWnd& splitter) {
    auto* window = dynamic_cast<QMainWindow*>(windowOf(frame));
    if (window == nullptr) {
        return;
    }
    auto* panes = new QSplitter(Qt::Horizontal, window);
    panes->setHandleWidth(CSplitterWnd::kBarWidth);
    panes->setChildrenCollapsible(false);
    QList<int> widths;
    for (int32_t column = 0; column < splitter.GetColumnCount(); ++column) {
        CScrollView* view = splitter.GetPane(0, column);
        if (view == nullptr) {
            continue;
        }
        auto* pane = new ViewWidget(*view, panes);
        // A click or Tab into a pane makes it the active one, as F6 does.
        pane->SetFocusListener([&splitter, column] { splitter.SetActivePane(0, column); });
        const bool last = column + 1 == splitter.GetColumnCount();
        panes->setStretchFactor(panes->indexOf(pane), last ? 1 : 0);
        // A first pane is as wide as its view asks, its frame and scroll bar besides.
        widths.append(last ? std::max(1, window->width() - SumOf(widths))
                           : pane->PaneWidthFor(splitter.GetColumnIdealWidth(column)));
    }
    // Laid out at the window's width first, so that the first panes keep their widths and
    // later resizing goes to the last one (its stretch).
    panes->resize(window->size());
    panes->setSizes(widths);
    window->setCentralWidget(panes);
    // A bar the user drags is where a keyboard move starts from.
    QObject::connect(panes, &QSplitter::splitterMoved, panes, [&splitter, panes](int, int index) {
        if (index == 1 && !panes->sizes().isEmpty()) {
            splitter.SetColumnInfo(0, panes->sizes().first(), splitter.GetColumnMinimum(0));
        }
    });
    if (splitter.GetActiveColumn() >= 0) {
        PaneActivated(splitter, splitter.GetActiveColumn());
    }
}

void QtHost::PaneActivated(CSplitterWnd& splitter, int32_t column) {
    CWnd* parent = splitter.GetParent();
    const CScrollView* view = splitter.GetPane(0, column);
    if (parent == nullptr || parent->GetSafeHwnd() == nullptr || view == nullptr) {
        return;
    }
    auto* window = dynamic_cast<QMainWindow*>(windowOf(*parent->GetSafeHwnd()));
    auto* panes = window != nullptr ? dynamic_cast<QSplitter*>(window->centralWidget()) : nullptr;
    if (panes == nullptr) {
        return;  // the panes are not shown yet: FrameClientCreated focuses the active one
    }
    for (int index = 0; index < panes->count(); ++index) {
        auto* pane = dynamic_cast<ViewWidget*>(panes->widget(index));
        if (pane != nullptr && pane->View() == view && !pane->hasFocus()) {
            pane->setFocus(Qt::OtherFocusReason);
        }
    }
}

QSplitter* QtHost::SplitterWidgetOf(const CSplitterWnd& splitter) const {
    CWnd* parent = splitter.GetParent();
    if (parent == nullptr || parent->GetSafeHwnd() == nullptr) {
        return nullptr;
    }
    auto* window = dynamic_cast<QMainWindow*>(windowOf(*parent->GetSafeHwnd()));
    return window != nullptr ? dynamic_cast<QSplitter*>(window->centralWidget()) : nullptr;
}

void QtHost::SplitterChanged(CSplitterWnd& splitter) {
    QSplitter* panes = SplitterWidgetOf(splitter);
    if (panes == nullptr || panes->count() < 2) {
        return;
    }
    if (splitter.IsTrackingSplit() && !splitCursorShown_) {
        // A keyboard move starts where the bar is shown, as a drag leaves it.
        splitter.SetColumnInfo(0, panes->sizes().first(), splitter.GetColumnMinimum(0));
    }
    QList<int> sizes = panes->sizes();
    const int total = SumOf(sizes);
    sizes[0] = splitter.GetColumnIdealWidth(0);
    sizes[1] = std::max(0, total - sizes[0] - SumOf(sizes.mid(2)));
    panes->setSizes(sizes);
    // Qt keeps every pane at least its smallest size: the splitter learns where the bar went.
    const int shown = panes->sizes().first();
    if (shown != splitter.GetColumnIdealWidth(0)) {
        splitter.SetColumnInfo(0, shown, splitter.GetColumnMinimum(0));
    }
    if (splitter.IsTrackingSplit() != splitCursorShown_) {
        splitCursorShown_ = splitter.IsTrackingSplit();
        if (splitCursorShown_) {
            QApplication::setOverrideCursor(Qt::SplitHCursor);
        } else {
            QApplication::restoreOverrideCursor();
        }
    }
}

bool QtHost::IsScrollLockOn() {
    // Qt does not tell the lock keys' state; the keyboard's light does.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/sys/class/leds", error)) {
        const std::string name = entry.path().filename().string();
        if (name.ends_with("::scrolllock")) {
            std::ifstream brightness(entry.path() / "brightness");
            int level = 0;
            if (brightness >> level && level != 0) {
                return true;
            }
        }
    }
    return false;
}

bool QtHost::IsInteractive() const {
    const QString platform = QGuiApplication::platformName();
    return !modalWindowsEnded_ && platform != "offscreen" && platform != "minimal";
}

void QtHost::EndModalWindows() {
    modalWindowsEnded_ = true;
    // Each loop sees its dialog ended; the inner ones return first.
    const std::vector<CDialog*> open = modalDialogs_;
    for (CDialog* dialog : open) {
        dialog->EndDialog(IDCANCEL);
    }
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<QDialog*>(widget);
        if (dialog != nullptr && dialog->isVisible() &&
            dynamic_cast<DialogWindow*>(dialog) == nullptr) {
            dialog->reject();
        }
    }
    if (QWidget* popup = QApplication::activePopupWidget()) {
        popup->close();
    }
}

}  // namespace ui
