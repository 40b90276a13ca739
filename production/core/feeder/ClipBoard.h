#pragma once

// The production program's end of the clipboard it shares with the sheet feeder: a hidden
// dialog that puts and reads texts, hears of every change of the clipboard, runs a one-shot
// style timer for its owner and shows, while the run waits, what it waits for with a Continue
// button for the operator.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/clipboard/ClipboardStore.h"
#include "platform/ui/CDialog.h"

class ClipBoard : public CDialog {
public:
    using Callback = void (*)(void* argument);
    static constexpr uint32_t kTimerId = 2;

    // Builds the dialog modeless and hidden; store is the clipboard's folder.
    explicit ClipBoard(CWnd* parent,
                       const std::filesystem::path& folder = ClipboardStore::DefaultFolder());
    ~ClipBoard() override;

    // Calls callback(argument) after every change of the clipboard; none stops that. The same
    // callback again changes nothing. Always true.
    bool SetViewerCallback(Callback callback, void* argument);
    // Stops a running timer; with a callback, starts the timer with that period.
    void SetTimerCallback(uint32_t milliseconds, Callback callback, void* argument);
    // Line 1 is the State line, any other the Message line; show makes the dialog visible.
    void ShowText(int32_t line, const std::string& text, bool show);

    // False when the clipboard cannot be opened. A clipboard that another program holds (a busy
    // one) is no error: the call fails quietly and Busy() says so, for the caller to try
    // again. Any other failure is said in a message box naming the file or folder and the
    // cause, once as long as it lasts.
    bool PutText(const std::string& text);
    // The text, empty when the clipboard holds none.
    bool GetText(std::string& text);
    // From here on ReadChanges reads every text put, in order, each once.
    bool StartReadingChanges();
    // The texts put since the last read (or the start), oldest first; an emptied clipboard
    // reads as an empty text. Texts that were replaced before this reader came to them (it
    // lagged too far behind) are said to be lost.
    bool ReadChanges(std::vector<std::string>& texts);
    // Leaves the clipboard without a text.
    bool Empty();

    bool TimerRunning() const { return timerCallback_ != nullptr; }
    // Whether the last call failed because another program held the clipboard.
    bool Busy() const { return busy_; }

protected:
    // The Continue button.
    virtual void OnContinue() {}

    bool OnCommand(int32_t controlId, NotifyCode code) override;
    void OnTimer(uint32_t timerId) override;
    void OnDestroy() override;
    void OnCancel() override {}  // Esc does not end the link

private:
    void OnClipboardChange();
    // After a failed call: a busy clipboard is noted, anything else said once.
    void ReportOpenError(const std::error_code& error);

    ClipboardStore store_;
    ClipboardCursor cursor_;
    Callback viewerCallback_ = nullptr;
    void* viewerArgument_ = nullptr;
    uint32_t timerId_ = 0;
    Callback timerCallback_ = nullptr;
    void* timerArgument_ = nullptr;
    bool busy_ = false;
    std::string reportedError_;
};
