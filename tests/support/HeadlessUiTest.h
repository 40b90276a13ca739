#pragma once

// The fixture of every test whose code shows dialogs or message boxes, under the headless
// host. It installs the host for the test, selects the resource language and installs the
// chosen program's resources; when the test ends it fails the test for every problem the host
// saw (a wrong control id, an answer that did not fit its dialog or box) and every queued
// answer left unused.
//
//     using PromptsTest = test::HeadlessUiTest;              // job editor, English
//
//     class EngineTest : public test::HeadlessUiTest {
//     protected:
//         EngineTest() : test::HeadlessUiTest({.program = test::Program::Production}) {}
//     };
//
//     // A host of one's own that watches the windows (derived from ui::HeadlessHost):
//     class ProgressTest : public test::HeadlessUiTestWith<RecordingHost> {};
//
// In the test, `host` answers and reads back as usual; useLanguage and useProgram switch
// mid-test. A test that provokes a host problem on purpose takes it with host.takeProblems().
// The fixture ends the test in its TearDown (final): put a fixture's own clean-up in its
// destructor.
#include <chrono>
#include <cstdint>
#include <functional>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Language.h"
#include "platform/ui/headless/HeadlessHost.h"
#include "tests/support/ProgramResources.h"

namespace test {

struct UiTestSetup {
    Program program = Program::Editor;
    uint32_t language = ui::kLcidEnglish;
    // Dialog templates of the test's own, installed beside the program's.
    std::vector<ui::DialogTemplate> testDialogs;
};

// Fails the running test for each problem the host saw and each queued answer it did not use.
void ExpectHostFinishedCleanly(const ui::HeadlessHost& host);

// Puts the language and resources a test chose back to the start state (English, none).
void ResetUiResources();

template <class Host = ui::HeadlessHost>
class HeadlessUiTestWith : public ::testing::Test {
protected:
    explicit HeadlessUiTestWith(UiTestSetup setup = {})
        : testDialogs_(std::move(setup.testDialogs)) {
        useLanguage(setup.language);
        useProgram(setup.program);
    }
    ~HeadlessUiTestWith() override { ResetUiResources(); }

    void TearDown() final { ExpectHostFinishedCleanly(host); }

    // The language of the string tables and dialog templates (a locale identifier).
    void useLanguage(uint32_t lcid) { SetResourceLanguage(lcid); }
    // The program whose resources are installed, with the test's own dialogs beside them.
    void useProgram(Program program) { InstallProgram(program, testDialogs_); }

    // Handles the host's waiting messages (descriptors, timers, posted calls) until done says
    // so or the limit has passed; false then. For what arrives from another process.
    bool PumpUntil(const std::function<bool()>& done,
                   std::chrono::milliseconds limit = std::chrono::seconds(30)) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) {
                return false;
            }
            host.pumpMessages();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }

    Host host;

private:
    std::vector<ui::DialogTemplate> testDialogs_;
};

using HeadlessUiTest = HeadlessUiTestWith<>;

}  // namespace test
