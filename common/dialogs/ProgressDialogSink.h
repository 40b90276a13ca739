#pragma once

// Shows the long operations of the domain code in the progress window: the caption from the
// string table, positions scaled into the bar's 16-bit range, Cancel as the request to stop.
// When the window cannot be created the work goes on without one.
#include <cstdint>
#include <memory>

#include "common/dialogs/CProgressDlg.h"
#include "common/geometry/Progress.h"

class ProgressDialogSink : public ProgressSink {
public:
    ProgressDialogSink();
    ~ProgressDialogSink() override;

    void Begin(uint32_t titleId, int32_t total) override;
    void SetPosition(int32_t position) override;
    bool IsCancelled() override;
    void End() override;

private:
    std::unique_ptr<CProgressDlg> dialog_;
    int32_t divisor_ = 1;
};
