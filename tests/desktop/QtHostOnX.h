#pragma once

// The Qt host of the test process showing its windows on the test's own X server, and a person
// at that screen: the person acts from a thread of their own (keys, mouse, looking) while the
// host runs a modal dialog's loop, as the two do at a real desk.
#include <chrono>
#include <functional>
#include <memory>

#include "platform/ui/qt/QtHost.h"
#include "tests/support/ProgramResources.h"
#include "tests/support/XServerTest.h"

namespace test {

class QtHostOnX : public XServerTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Installs the program's resources (dialog templates, strings) in English.
    void UseProgram(Program program);

    // Runs modal on this thread (it returns when the dialog ends) while person runs on another.
    // When the person is done and the dialog does not end within seconds, a modal window still
    // open is cancelled, so a failed check never leaves the test waiting.
    void WhileModal(const std::function<void()>& person, const std::function<void()>& modal);
    // Runs the host's event loop (windows paint, timers run) while person acts.
    void WhileRunning(const std::function<void()>& person);

    // For the person's thread: runs the call on the host's thread, between its events, and
    // waits for it (false when the host's loop did not take it within seconds).
    bool OnUiThread(const std::function<void()>& call);
    // For the person's thread: waits until the test, run on the host's thread, holds; false
    // on time-out.
    bool WaitOnUiThread(const std::function<bool()>& test,
                        std::chrono::milliseconds timeout = std::chrono::seconds(30));

    std::unique_ptr<ui::QtHost> host;
};

}  // namespace test
