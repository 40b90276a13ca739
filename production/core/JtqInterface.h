#pragma once

// The link to the sheet feeder, as far as the link to the table uses it: the "V-LS" command
// loads one sheet with these calls. The clipboard protocol behind them comes with the feeder
// link itself.
class JtqInterface {
public:
    virtual ~JtqInterface() = default;
    // Forgets the load duration and the learned load delay.
    virtual void ClearTiming() = 0;
    // Asks the feeder for the next sheet once it is ready for it.
    virtual void StartLoad() = 0;
    // Waits until the feeder reports the sheet present, then lets it go on to the next cycle.
    virtual void ReleaseSheet() = 0;
};
