/*
 * Sends a query to the table and polls the receive queue until a line end arrives. Each pass takes
 * at most one byte, then looks for a stop signal, a pressed Cancel button and, if nobody attends,
 * the stall limit. While it waits, the progress window's lower line names the device, and its
 * former text comes back on every way out.
 */
#include "production/core/WaitForPlotter.h"

#include <chrono>
#include <thread>

#include "common/core/Messages.h"
#include "common/dialogs/CProgressDlg.h"
#include "common/plotter/PlotterLanguage.h"
#include "platform/ui/ErrorReport.h"
#include "platform/ui/UiHost.h"
#include "production/core/GSerialPort.h"
#include "production/core/ProgressCancelPanel.h"
#include "production/core/StopSignals.h"
#include "resources/production/ProductionIds.h"

namespace {

constexpr std::chrono::milliseconds kPollInterval{15};

// The string-table text with its one "%s" replaced by name.
std::string Naming(uint32_t id, const std::string& name) {
    std::string text = LoadResString(id);
    // Only the first "%s" is replaced, and a text without one is returned unchanged.
    const size_t at = text.find("%s");
    if (at != std::string::npos) {
        text.replace(at, 2, name);
    }
    return text;
}

// Shows "Waiting for plotter" in the progress window's lower line while it lives, naming the
// device: a port with nothing attached waits without end, and the operator has to see where.
class WaitingLine {
public:
    WaitingLine(ProgressCancelPanel* progress, const std::string& device)
        : dialog_(progress != nullptr ? progress->GetDialog() : nullptr) {
        if (dialog_ != nullptr) {
            // Saved before the line is overwritten, since Restore has to put this text back.
            saved_ = dialog_->GetLineText(2);
            dialog_->SetLineText(
                2, device.empty()
                       ? LoadResString(dravon_ids::kStrWaitingForPlotter)
                       : Naming(dravon_ids::kStrWaitingForPlotterOn, ui::DisplayPath(device)));
        }
    }
    ~WaitingLine() { Restore(); }
    void Restore() {
        if (dialog_ != nullptr) {
            dialog_->SetLineText(2, saved_);
            // Clearing the pointer makes a second call do nothing, so the destructor does not
            // write the line again after an explicit Restore.
            dialog_ = nullptr;
        }
    }

private:
    CProgressDlg* dialog_;
    std::string saved_;
};

}  // namespace

int32_t WaitForPlotter(GSerialPort& link, ProgressCancelPanel* progress, bool hideCancelJob,
                       Statistic* statistics, std::string* text) {
    if (GSerialPort::WriteToFile() || link.IsFake()) {
        return 1;
    }
    const std::string query =
        text != nullptr ? *text
                        : link.GetLanguage()->FormatCommand(PlotterCommand::OutputActualPosition);
    if (query.empty()) {
        return 1;
    }
    GFifo* queue = link.fifo();
    if (queue == nullptr) {
        return 0;
    }
    char byte = 0;
    // Bytes left from earlier traffic are thrown away before the query goes out; an old line end
    // among them would otherwise pass for this query's answer.
    while (queue->Get(byte)) {
    }
    link.Log("// Output position\n");
    SendResult sent = link.SendCommands(query, hideCancelJob, statistics);
    if (sent != SendResult::Sent) {
        return ui::IsShiftDown() ? 1 : static_cast<int32_t>(sent);
    }

    WaitingLine waiting(progress, link.DevicePath());
    std::this_thread::sleep_for(kPollInterval);
    std::string answer;
    auto lastProgress = std::chrono::steady_clock::now();
    while (true) {
        if (queue->Get(byte)) {
            // The first line end finishes the answer, even an empty one. With "\r\n" the '\r' ends
            // the wait, and a '\n' behind it stays for the emptying at the next call.
            if (byte == '\r' || byte == '\n') {
                break;
            }
            // Bytes beyond the limit are dropped and do not renew lastProgress, so an unattended
            // wait still ends when a table sends endless bytes without a line end.
            if (answer.size() < kMaxAnswerLength) {
                answer += byte;
                lastProgress = std::chrono::steady_clock::now();
            }
        } else if (link.IsLinkDead()) {
            // Reached only when the queue is empty, so bytes that came in before the line died are
            // still read.
            return 0;
        } else {
            std::this_thread::sleep_for(kPollInterval);
        }
        // Checked on every pass, whether or not a byte came, and not subject to the SHIFT
        // exception below.
        if (StopSignal() != 0) {
            waiting.Restore();
            return static_cast<int32_t>(SendResult::CancelProduction);
        }
        if (progress != nullptr && progress->CheckCancelButton()) {
            CancelChoice choice = progress->AskCancel(hideCancelJob, statistics);
            if (choice != CancelChoice::Continue) {
                waiting.Restore();
                // With SHIFT held the caller gets 1 although no line was completed, and text still
                // holds the query.
                return ui::IsShiftDown() ? 1 : static_cast<int32_t>(choice);
            }
            // The time the question stood open does not count towards the stall limit.
            lastProgress = std::chrono::steady_clock::now();
        }
        // Asked anew on each pass because the window can go away during the wait. lastProgress is
        // not renewed merely because someone attends, so the silence before that moment counts as
        // well.
        const bool attended = progress != nullptr && progress->IsAttended();
        if (!attended && std::chrono::steady_clock::now() - lastProgress >= link.GetStallLimit()) {
            // A table that does not answer takes nothing more either: the run's closing sends
            // do not wait on it again.
            link.GiveUp();
            return 0;
        }
    }
    if (text != nullptr) {
        *text = answer;
    }
    std::this_thread::sleep_for(kPollInterval);
    return 1;
}
