#pragma once

// The run's statistics, as far as the production run uses them: the pen the commands are
// counted for, the moves, the busy and idle clocks, the knife counters and the progress window
// they show in. The engine's are a ProductionStatistic (statistics/ProductionStatistic.h).
#include <cstdint>

#include "common/geometry/GIntPoint.h"

class CProgressDlg;

class Statistic {
public:
    virtual ~Statistic() = default;
    // The current pen; a number outside 0 .. 4 counts as pen 0.
    virtual void SetPen(int32_t pen) = 0;
    // A move in hundredths of a millimetre: a pen-up move or a cut.
    virtual void AddLine(GIntPoint from, GIntPoint to, bool penUp) = 0;
    // An arc cut from the last point about the centre to the end by sweep radians.
    virtual void AddArc(GIntPoint centre, GIntPoint end, double sweep) = 0;
    // Starts the busy clock (busy) or the idle clock (not busy).
    virtual void SetBusy(bool busy) = 0;
    virtual bool IsBusy() const = 0;
    // Whether either clock runs.
    virtual bool IsRunning() const = 0;
    // Stops both clocks.
    virtual void Stop() = 0;
    // Saves what was gathered so far (database row and log).
    virtual bool Save() = 0;
    // Loads the knife counters again (after the operator changed them).
    virtual void LoadMoveCounts() = 0;
    // A fake run keeps no counters and writes no database row.
    virtual bool IsFake() const = 0;
    // The progress window that shows the knife counters while the run cuts.
    virtual void AttachProgress(CProgressDlg* progress) = 0;
    virtual void DetachProgress() = 0;
};
