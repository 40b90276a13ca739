/*
 * Runs a small state machine on the feeder's clipboard texts: OnMessage reads the new ones and
 * FollowStatus moves state_ and faultText_ along. For each table StartLoad comes first, which
 * leads to LoadSheet at once or through the timer, and then ReleaseSheet, which learns the delay
 * and opens the next cycle. openRequest_ is compared with the request constants by address, so
 * PutRequest must be given those very constants. Once a wait has given up, gaveUp_ stays set and
 * these calls ask for nothing more.
 */
#include "production/core/feeder/JtqInterface.h"

#include <algorithm>
#include <thread>
#include <vector>

#include "common/core/RegistrySettings.h"
#include "platform/text/Latin1Case.h"
#include "platform/ui/UiHost.h"

namespace {

constexpr const char* kInitRequest = "Jtq - Init";
constexpr const char* kLoadRequest = "Jtq - Load Sheet";
// How often a run's end tries to take back its request from a busy clipboard (each try waits
// for the clipboard's open time limit).
constexpr int kWithdrawAttempts = 5;

int64_t WallClockMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

std::string_view TrimFront(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    return text;
}

std::string_view Trim(std::string_view text) {
    text = TrimFront(text);
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// The texts that are no alarm: the feeder's answers and our own requests as they come back.
bool IsPlainStatus(std::string_view status) {
    // The last two are our own requests as StatusOfText leaves them: "Jtq - Load Sheet" becomes
    // "Load Sheet". A request worded differently needs its entry here, or its echo counts as an
    // alarm.
    for (std::string_view plain : {"ready for next cycle", "sheet present", "load sheet received",
                                   "program closed", "Init", "Load Sheet"}) {
        if (EqualIgnoringLatin1Case(status, plain)) {
            return true;
        }
    }
    return false;
}

}  // namespace

JtqInterface::JtqInterface(CWnd* parent, const std::filesystem::path& folder, Clock clock)
    : ClipBoard(parent, folder), clock_(clock ? std::move(clock) : Clock(WallClockMs)) {
    mode_ = ReadRegistryInt(0, "KestalFeeder", "Production");
    if (mode_ == 0) {
        mode_ = 3;
    }
    SetWindowText("Jtq Interface");
    if (mode_ >= 2) {
        state_ = kWaitingForReady;
        // Our own request comes back first, then whatever the feeder answers, however fast.
        StartReadingChanges();
        PutRequest(kInitRequest);
        SetViewerCallback(&JtqInterface::OnMessageCallback, this);
        // Picks up what was put between the request and the start of the watch, for which no
        // notice comes.
        OnMessage();
    }
    ShowWindow(SW_HIDE);
}

// " JTQ - Sheet present " gives "Sheet present": the case of the rest is kept. A bare "jtq" gives
// an empty status, and a "-" with nothing after it is kept as the status.
std::optional<std::string> JtqInterface::StatusOfText(std::string_view text) {
    text = Trim(text);
    if (text.size() < 3 || !EqualIgnoringLatin1Case(text.substr(0, 3), "jtq")) {
        return std::nullopt;
    }
    text = TrimFront(text.substr(3));
    if (text.size() >= 2 && text.front() == '-') {
        text = TrimFront(text.substr(1));
    }
    return std::string(text);
}

void JtqInterface::OnMessageCallback(void* self) {
    static_cast<JtqInterface*>(self)->OnMessage();
}

void JtqInterface::LoadSheetCallback(void* self) {
    static_cast<JtqInterface*>(self)->LoadSheet();
}

void JtqInterface::OnMessage() {
    RetryPendingRequest();
    std::vector<std::string> texts;
    if (!ReadChanges(texts)) {
        return;
    }
    for (const std::string& text : texts) {
        FollowStatus(text);
    }
}

void JtqInterface::FollowStatus(const std::string& text) {
    std::optional<std::string> status = StatusOfText(text);
    if (!status) {
        return;
    }
    ShowText(2, *status, false);
    const bool ready = EqualIgnoringLatin1Case(*status, "ready for next cycle");
    const bool present = EqualIgnoringLatin1Case(*status, "sheet present");
    // Our own requests are read back here as well, but they match none of these answers and so
    // leave the request open.
    if ((openRequest_ == kInitRequest && ready) ||
        (openRequest_ == kLoadRequest &&
         (present || EqualIgnoringLatin1Case(*status, "load sheet received")))) {
        openRequest_ = nullptr;
    }
    if (ready || present) {
        faultText_.clear();
    } else if (!IsPlainStatus(*status)) {
        // Anything else the feeder says is one of its alarms.
        faultText_ = *status;
    }
    if (ready) {
        state_ = kReady;
    } else if (present) {
        // Timed on the first report after a request; a repeated "sheet present" finds another
        // state and leaves the duration alone. A wall clock that was set back gives 0, not a huge
        // unsigned number.
        if (mode_ >= 3 && state_ == kLoadRequested) {
            loadDuration_ =
                static_cast<uint32_t>(std::max<int64_t>(clock_() - loadRequestTime_, 0));
        }
        state_ = kSheetPresent;
    }
}

void JtqInterface::PutRequest(const char* request) {
    // Cleared first, so a new request replaces one still held up. A failure other than busy leaves
    // nothing pending, as PutText has already dealt with reporting it.
    pendingRequest_ = nullptr;
    if (PutText(request)) {
        openRequest_ = request;
    } else if (Busy()) {
        pendingRequest_ = request;
    }
}

void JtqInterface::RetryPendingRequest() {
    if (pendingRequest_ != nullptr && !gaveUp_) {
        PutRequest(pendingRequest_);
    }
}

void JtqInterface::Withdraw() {
    SetTimerCallback(0, nullptr, nullptr);
    pendingRequest_ = nullptr;
    // A request that was merely pending never reached the clipboard, so there is nothing to take
    // back and other texts are left alone.
    if (openRequest_ != nullptr) {
        // A busy clipboard is waited for a few times over: a request left standing would load
        // a sheet for a run that has ended.
        for (int attempt = 0; attempt < kWithdrawAttempts && !Empty() && Busy(); ++attempt) {
        }
        openRequest_ = nullptr;
    }
}

bool JtqInterface::WaitForState(int32_t wanted, const char* waitingText,
                                const char* awaitedStatus) {
    if (state_ == wanted) {
        return true;
    }
    ShowText(1, waitingText, true);
    const auto start = std::chrono::steady_clock::now();
    // Nobody can press Continue without a display: the wait then ends at its limit.
    while (state_ != wanted && !gaveUp_) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        ui::PumpWaitingMessages();
        // A request or a read that a busy clipboard held up is tried again; the read also
        // catches a change whose notice came while the clipboard was busy.
        if (mode_ >= 2) {
            OnMessage();
        }
        if (stopRequested_ && stopRequested_()) {
            gaveUp_ = true;
            giveUpCause_ = GiveUpCause::Stopped;
        } else if (!ui::IsInteractive() && std::chrono::steady_clock::now() - start >= waitLimit_) {
            gaveUp_ = true;
            giveUpCause_ = faultText_.empty() ? GiveUpCause::NoAnswer : GiveUpCause::Fault;
            awaitedStatus_ = awaitedStatus;
        }
    }
    ShowWindow(SW_HIDE);
    if (state_ == wanted) {
        return true;
    }
    Withdraw();
    return false;
}

void JtqInterface::StartLoad() {
    if (gaveUp_) {
        return;
    }
    RetryPendingRequest();
    if (mode_ >= 2 &&
        !WaitForState(kReady,
                      "StartLoad - Waiting for Jtq\n(expected: \"jtq - ready for next cycle\")",
                      "jtq - ready for next cycle")) {
        return;
    }
    if (mode_ >= 3) {
        startLoadTime_ = clock_();
        // 0 stands for no delay learned yet, so the load is then requested at once.
        if (learnedDelay_ != 0) {
            SetTimerCallback(learnedDelay_, &JtqInterface::LoadSheetCallback, this);
            return;
        }
    }
    LoadSheet();
}

void JtqInterface::LoadSheet() {
    if (mode_ >= 3) {
        loadRequestTime_ = clock_();
        // Ends the repeating timer that may have brought us here, before the gaveUp_ check, so
        // that it stops in that case too.
        SetTimerCallback(0, nullptr, nullptr);
    }
    if (gaveUp_) {
        return;
    }
    state_ = kLoadRequested;
    PutRequest(kLoadRequest);
}

void JtqInterface::ReleaseSheet() {
    if (gaveUp_) {
        return;
    }
    int64_t releaseTime = 0;
    if (mode_ >= 3) {
        // Taken before the wait: this is when the table was done, whenever the sheet arrives.
        releaseTime = clock_();
    }
    if (mode_ >= 2 &&
        !WaitForState(kSheetPresent,
                      "ReleaseSheet - Waiting for Jtq\n(expected: \"jtq - sheet present\")",
                      "jtq - sheet present")) {
        return;
    }
    if (mode_ >= 3 && loadDuration_ != 0) {
        // The idle time between StartLoad and the table's end that the load did not need. With
        // StartLoad at 0 ms, a load of 20000 ms and the release at 50000 ms it is 30000 ms, so the
        // next load is asked for 30000 ms after StartLoad. The smallest value is kept, since a
        // longer delay would make a faster table wait.
        int64_t elapsed = releaseTime - startLoadTime_ - static_cast<int64_t>(loadDuration_);
        elapsed = std::max<int64_t>(elapsed, 0);
        if (learnedDelay_ == 0 || elapsed < learnedDelay_) {
            learnedDelay_ = static_cast<uint32_t>(std::min<int64_t>(elapsed, UINT32_MAX));
        }
    }
    state_ = kWaitingForReady;
}

void JtqInterface::ClearTiming() {
    loadDuration_ = 0;
    learnedDelay_ = 0;
}

// The operator stands in for the feeder: the missing answer is put as a text and comes back
// through OnMessage like a real one. PutText is used, not PutRequest, so that it is not taken for
// an open request.
void JtqInterface::OnContinue() {
    if (state_ == kWaitingForReady) {
        PutText("jtq - ready for next cycle");
    } else if (state_ == kLoadRequested) {
        PutText("jtq - sheet present");
    }
}
