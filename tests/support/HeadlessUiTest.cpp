/*
 * Turns what a headless host recorded during a test into test failures, and resets the language
 * and resources that tests share.
 */
#include "tests/support/HeadlessUiTest.h"

#include <string>

#include "platform/ui/ResourceRegistry.h"

namespace test {

// Both loops use non-fatal checks, so one run reports every problem and every queue with
// leftovers, for example "2 vs 0" for two unused dialog answers.
void ExpectHostFinishedCleanly(const ui::HeadlessHost& host) {
    for (const std::string& problem : host.problems()) {
        ADD_FAILURE() << "the headless host saw a problem: " << problem;
    }
    struct Pending {
        const char* what;
        size_t count;
    };
    const Pending pending[] = {
        {"dialog answers", host.pendingDialogAnswers()},
        {"message box answers", host.pendingMessageBoxAnswers()},
        {"actions at the next message pump", host.pendingPumpActions()},
        {"file dialog answers", host.pendingFileDialogAnswers()},
        {"colour dialog answers", host.pendingColorDialogAnswers()},
        {"printer dialog answers", host.PendingPrintAnswers()},
    };
    for (const Pending& p : pending) {
        EXPECT_EQ(p.count, 0u) << p.what << " were queued but never used";
    }
}

// The fixture calls this in its destructor body, while its host member still exists.
void ResetUiResources() {
    ui::RemoveProgramResources();
    SetResourceLanguage(ui::kLcidEnglish);
}

}  // namespace test
