/*
 * Prepares the Qt host for a test and acts on windows that block their caller in a modal loop. A
 * test first sets an action and then opens the window; a timer that fires inside the window's own
 * event loop finds it and runs the action. Modal windows and pop-up menus share this polling and
 * differ in how a window is recognised and closed. Each call serves one window, so a chain of
 * windows needs a call for each.
 */
#include "tests/platform/ui/qt/QtTestSupport.h"

#include <filesystem>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMenu>
#include <QPointer>
#include <QTimer>

#include "platform/ui/CDialog.h"
#include "platform/ui/Language.h"
#include "platform/ui/ResourceRegistry.h"
#include "platform/ui/qt/DialogWindow.h"
#include "tests/support/TempFolder.h"

namespace test {

namespace {

constexpr int kPollMilliseconds = 5;
constexpr int kGiveUpMilliseconds = 30000;

// Windows on no screen at all, whatever display the machine has; Qt's runtime folder in the
// test's own private folders.
void useOffscreenPlatform() {
    // A platform already chosen in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    std::filesystem::path runtime = testRoot() / "runtime";
    std::filesystem::create_directories(runtime);
    // Qt expects the runtime folder to be open to its owner alone and warns otherwise.
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    qputenv("XDG_RUNTIME_DIR", runtime.c_str());
}

}  // namespace

void CloseModal(QWidget* modal) {
    // The program's own dialogs end through their dialog object, so that DoModal gets IDCANCEL;
    // Qt's dialogs are rejected. A null pointer fails both casts and nothing happens.
    if (auto* ours = dynamic_cast<ui::DialogWindow*>(modal)) {
        if (CDialog* dialog = ours->dialogObject()) {
            dialog->EndDialog(IDCANCEL);
        }
    } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
        dialog->reject();
    }
}

QtHostTest::QtHostTest() {
    // Must come before the host is made: Qt reads the platform variable when its application
    // object starts.
    useOffscreenPlatform();
    SetResourceLanguage(ui::kLcidEnglish);
    host = std::make_unique<ui::QtHost>();
}

QtHostTest::~QtHostTest() {
    // The host goes first, while the program's resources are still registered.
    host.reset();
    ui::RemoveProgramResources();
    SetResourceLanguage(ui::kLcidEnglish);
}

namespace {

// Polls for a window until found gives it or time runs out; then runs opened with it, or
// missing with whatever found last gave (none when nothing at all).
void WhenFound(std::function<QWidget*(bool& ready)> found, std::function<void(QWidget&)> opened,
               std::function<void(QWidget*)> missing) {
    // Both outlive this call, which returns before the first tick; the tick that ends the wait
    // disposes of them.
    auto* poll = new QTimer();
    auto* clock = new QElapsedTimer();
    clock->start();
    QObject::connect(poll, &QTimer::timeout, poll, [poll, clock, found, opened, missing] {
        bool ready = false;
        QPointer<QWidget> window = found(ready);
        if (!ready && clock->elapsed() < kGiveUpMilliseconds) {
            return;
        }
        // Stopped before the action runs, because the action may spin the event loop and a further
        // tick would use the deleted clock. The timer is inside its own signal here, so it is
        // deleted later.
        poll->stop();
        poll->deleteLater();
        delete clock;
        if (!ready) {
            missing(window);
            return;
        }
        opened(*window);
    });
    poll->start(kPollMilliseconds);
}

}  // namespace

void WhenModalOpens(std::function<void(QWidget&)> action) {
    // Remembered so that a call made from inside one modal window waits for the next one instead
    // of finding the same window again.
    QPointer<QWidget> before = QApplication::activeModalWidget();
    WhenFound(
        [before](bool& ready) {
            QWidget* modal = QApplication::activeModalWidget();
            ready = modal != nullptr && modal != before.data() && modal->isActiveWindow();
            return modal;
        },
        [action](QWidget& modal) {
            // The action may close or even destroy the window, so it is watched through a
            // QPointer.
            QPointer<QWidget> shown = &modal;
            action(modal);
            // A window still open without a failure is left alone, since a later action may be
            // meant to answer it.
            if (::testing::Test::HasFailure() && shown && shown->isVisible()) {
                CloseModal(shown);
            }
        },
        [before](QWidget* modal) {
            ADD_FAILURE() << "no modal window opened";
            // The window that was already open belongs to an earlier action and is not closed
            // here.
            if (modal != before.data()) {
                CloseModal(modal);
            }
        });
}

void WhenPopupOpens(std::function<void(QMenu&)> action) {
    WhenFound(
        [](bool& ready) {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ready = menu != nullptr && menu->isVisible();
            return menu;
        },
        [action](QWidget& window) {
            QPointer<QMenu> menu = static_cast<QMenu*>(&window);
            action(*menu);
            // A failed test must not leave the menu waiting for a person.
            if (menu && menu->isVisible()) {
                menu->close();
            }
        },
        [](QWidget*) { ADD_FAILURE() << "no pop-up menu opened"; });
}

QWidget* ControlWidget(const ui::QtHost& host, const CWnd& dialog, int32_t controlId) {
    ui::DialogWindow* window = host.dialogWindowOf(dialog);
    return window != nullptr ? window->controlWidget(controlId) : nullptr;
}

}  // namespace test
