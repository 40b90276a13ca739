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
constexpr int kGiveUpMilliseconds = 5000;

// Windows on no screen at all, whatever display the machine has; Qt's runtime folder in the
// test's own private folders.
void useOffscreenPlatform() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    std::filesystem::path runtime = testRoot() / "runtime";
    std::filesystem::create_directories(runtime);
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    qputenv("XDG_RUNTIME_DIR", runtime.c_str());
}

// A failed test must not leave a modal window waiting for a person who never comes.
void closeModal(QWidget* modal) {
    if (auto* ours = dynamic_cast<ui::DialogWindow*>(modal)) {
        if (CDialog* dialog = ours->dialogObject()) {
            dialog->EndDialog(IDCANCEL);
        }
    } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
        dialog->reject();
    }
}

}  // namespace

QtHostTest::QtHostTest() {
    useOffscreenPlatform();
    SetResourceLanguage(ui::kLcidEnglish);
    host = std::make_unique<ui::QtHost>();
}

QtHostTest::~QtHostTest() {
    host.reset();
    ui::RemoveProgramResources();
    SetResourceLanguage(ui::kLcidEnglish);
}

void WhenModalOpens(std::function<void(QWidget&)> action) {
    QPointer<QWidget> before = QApplication::activeModalWidget();
    auto* poll = new QTimer();
    auto* clock = new QElapsedTimer();
    clock->start();
    QObject::connect(poll, &QTimer::timeout, poll, [poll, clock, before, action] {
        QPointer<QWidget> modal = QApplication::activeModalWidget();
        bool opened = modal && modal != before.data() && modal->isActiveWindow();
        if (!opened && clock->elapsed() < kGiveUpMilliseconds) {
            return;
        }
        poll->stop();
        poll->deleteLater();
        delete clock;
        if (!opened) {
            ADD_FAILURE() << "no modal window opened";
            if (modal != before.data()) {
                closeModal(modal);
            }
            return;
        }
        action(*modal);
        if (::testing::Test::HasFailure() && modal && modal->isVisible()) {
            closeModal(modal);
        }
    });
    poll->start(kPollMilliseconds);
}

void WhenPopupOpens(std::function<void(QMenu&)> action) {
    auto* poll = new QTimer();
    auto* clock = new QElapsedTimer();
    clock->start();
    QObject::connect(poll, &QTimer::timeout, poll, [poll, clock, action] {
        QPointer<QMenu> menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        bool opened = menu && menu->isVisible();
        if (!opened && clock->elapsed() < kGiveUpMilliseconds) {
            return;
        }
        poll->stop();
        poll->deleteLater();
        delete clock;
        if (!opened) {
            ADD_FAILURE() << "no pop-up menu opened";
            return;
        }
        action(*menu);
        // A failed test must not leave the menu waiting for a person.
        if (menu && menu->isVisible()) {
            menu->close();
        }
    });
    poll->start(kPollMilliseconds);
}

QWidget* ControlWidget(const ui::QtHost& host, const CWnd& dialog, int32_t controlId) {
    ui::DialogWindow* window = host.dialogWindowOf(dialog);
    return window != nullptr ? window->controlWidget(controlId) : nullptr;
}

}  // namespace test
