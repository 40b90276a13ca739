#pragma once

// The production run's handshake with the sheet feeder over the clipboard. The run asks the
// feeder to start loading the next sheet while it cuts the last piece of a table (StartLoad)
// and, before the first piece of the next table, waits until the feeder reports that sheet
// present (ReleaseSheet). In the learning mode it also measures how long a load takes and asks
// for the load that much before the table will be done.
//
// Modes (setting KestalFeeder, 0 taken as 3): 1 requests only, never waits; 2 requests with
// handshake; 3 and above handshake and learned load timing.
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "production/core/feeder/ClipBoard.h"

class JtqInterface : public ClipBoard {
public:
    enum State : int32_t {
        kNoHandshake = 0,
        kWaitingForReady = 1,
        kReady = 2,
        kLoadRequested = 3,
        kSheetPresent = 4,
    };
    // Milliseconds of the wall clock; tests put in their own.
    using Clock = std::function<int64_t()>;

    explicit JtqInterface(CWnd* parent,
                          const std::filesystem::path& folder = ClipboardStore::DefaultFolder(),
                          Clock clock = nullptr);

    // Asks for the next sheet: waits until the feeder is ready for it, then requests the load
    // at once or, once a delay is learned, that much later.
    virtual void StartLoad();
    // Puts the load request.
    void LoadSheet();
    // Waits until the sheet is present, learns from how long that took, and starts the next
    // cycle.
    virtual void ReleaseSheet();
    // Forgets the load duration and the learned delay.
    virtual void ClearTiming();
    // Reads what was put on the clipboard since the last read and follows the feeder's status
    // in each text, in order.
    void OnMessage();
    // Ends the link's part in a run that stops early: the timer is stopped and a request the
    // feeder has not yet taken is taken off the clipboard, so that no sheet is loaded for it.
    void Withdraw();

    // The status a clipboard text carries, for the production side: trimmed, "jtq" in any
    // case in front, then blanks, at most one "-" and blanks dropped. Nothing when the text is
    // no status.
    static std::optional<std::string> StatusOfText(std::string_view text);

    int32_t GetState() const { return state_; }
    int32_t GetMode() const { return mode_; }
    uint32_t GetLoadDuration() const { return loadDuration_; }
    uint32_t GetLearnedDelay() const { return learnedDelay_; }
    // Without anybody to press Continue a wait ends after the wait limit, and any wait ends
    // when the stop check says so. After that the link asks for nothing more.
    bool GaveUp() const { return gaveUp_; }
    // Why the last wait ended without its status: stopped (the run's stop check), or given up
    // at the limit with the feeder silent, or given up while the feeder's last word was an
    // alarm (FaultText).
    enum class GiveUpCause : int32_t { None, Stopped, NoAnswer, Fault };
    GiveUpCause GetGiveUpCause() const { return giveUpCause_; }
    // The alarm the feeder reported last since it was last ready or had a sheet present.
    const std::string& FaultText() const { return faultText_; }
    // The status the wait that gave up expected, e.g. "sheet present".
    const std::string& AwaitedStatus() const { return awaitedStatus_; }
    std::chrono::milliseconds GetWaitLimit() const { return waitLimit_; }
    void SetWaitLimit(std::chrono::milliseconds limit) { waitLimit_ = limit; }
    void SetStopCheck(std::function<bool()> stopRequested) {
        stopRequested_ = std::move(stopRequested);
    }

protected:
    void OnContinue() override;

private:
    static void OnMessageCallback(void* self);
    static void LoadSheetCallback(void* self);
    // False when the wait ended without the state (given up or stopped).
    bool WaitForState(int32_t wanted, const char* waitingText, const char* awaitedStatus);
    void FollowStatus(const std::string& text);
    // Puts a request; one that a busy clipboard kept out stays pending and is put at the next
    // chance (RetryPendingRequest), so that a busy clipboard delays the link and ends nothing.
    void PutRequest(const char* request);
    void RetryPendingRequest();

    int32_t state_ = kNoHandshake;
    int32_t mode_ = 3;
    int64_t startLoadTime_ = 0;
    int64_t loadRequestTime_ = 0;
    uint32_t loadDuration_ = 0;
    uint32_t learnedDelay_ = 0;
    Clock clock_;
    bool gaveUp_ = false;
    GiveUpCause giveUpCause_ = GiveUpCause::None;
    std::string faultText_;
    std::string awaitedStatus_;
    // A request of ours that the feeder has not answered yet.
    const char* openRequest_ = nullptr;
    // A request a busy clipboard has kept out so far.
    const char* pendingRequest_ = nullptr;
    std::function<bool()> stopRequested_;
    std::chrono::milliseconds waitLimit_{30000};
};
