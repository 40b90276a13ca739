#include "tests/desktop/QtHostOnX.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <QApplication>
#include <QEventLoop>
#include <QMetaObject>

#include "platform/ui/Language.h"
#include "platform/ui/ResourceRegistry.h"
#include "tests/platform/ui/qt/QtTestSupport.h"
#include "tests/support/HeadlessUiTest.h"

namespace test {

void QtHostOnX::SetUp() {
    XServerTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) {
        return;
    }
    SetResourceLanguage(ui::kLcidEnglish);
    host = std::make_unique<ui::QtHost>();
}

void QtHostOnX::TearDown() {
    host.reset();
    ResetUiResources();
    XServerTest::TearDown();
}

void QtHostOnX::UseProgram(Program program) {
    InstallProgram(program);
}

void QtHostOnX::WhileModal(const std::function<void()>& person,
                           const std::function<void()>& modal) {
    std::atomic<bool> ended = false;
    std::thread hands([&person, &ended] {
        person();
        // The person's last keys may still be on their way to the dialog: it gets time to end
        // by them (a margin only a hang exceeds) before it is cancelled.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!ended && std::chrono::steady_clock::now() < giveUp) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (!ended) {
            QMetaObject::invokeMethod(
                qApp, [] { CloseModal(QApplication::activeModalWidget()); }, Qt::QueuedConnection);
        }
    });
    modal();
    ended = true;
    hands.join();
    // The cancel the person sent is no longer wanted: it must not reach a later dialog.
    QCoreApplication::sendPostedEvents(qApp, QEvent::MetaCall);
}

void QtHostOnX::WhileRunning(const std::function<void()>& person) {
    QEventLoop loop;
    std::thread hands([&] {
        person();
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec();
    hands.join();
}

bool QtHostOnX::OnUiThread(const std::function<void()>& call) {
    // Shared with the posted call, which may run after a wait that gave up.
    struct Handover {
        std::mutex mutex;
        std::condition_variable done;
        bool finished = false;
        std::function<void()> call;
    };
    auto handover = std::make_shared<Handover>();
    handover->call = call;
    QMetaObject::invokeMethod(
        qApp,
        [handover] {
            std::function<void()> work;
            {
                std::lock_guard lock(handover->mutex);
                work = std::move(handover->call);
            }
            if (work) {
                work();
            }
            std::lock_guard lock(handover->mutex);
            handover->finished = true;
            handover->done.notify_all();
        },
        Qt::QueuedConnection);
    std::unique_lock lock(handover->mutex);
    if (handover->done.wait_for(lock, std::chrono::seconds(30),
                                [&] { return handover->finished; })) {
        return true;
    }
    if (!handover->call) {
        // Taken and running (a slow step, not a stopped loop): it uses the caller's objects.
        handover->done.wait(lock, [&] { return handover->finished; });
        return true;
    }
    handover->call = nullptr;  // too late: it must not run any more
    ADD_FAILURE() << "the host's loop did not run the call";
    return false;
}

bool QtHostOnX::WaitOnUiThread(const std::function<bool()>& test,
                               std::chrono::milliseconds timeout) {
    const auto giveUp = std::chrono::steady_clock::now() + timeout;
    do {
        bool holds = false;
        if (!OnUiThread([&] { holds = test(); })) {
            return false;
        }
        if (holds) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    } while (std::chrono::steady_clock::now() < giveUp);
    return false;
}

}  // namespace test
