#pragma once

// The progress-and-cancel seam of long operations (travel order, offsetting, imports, spool
// writing, the production run). Domain code reports here and never opens a window itself; a
// program installs a sink that shows its progress dialog. Without one, reports go nowhere and
// nothing is ever cancelled.
#include <cstdint>

class ProgressSink {
public:
    virtual ~ProgressSink() = default;

    // A long operation starts: the title is a string id of the running program's table, the
    // total the number of steps it will report.
    virtual void Begin(uint32_t titleId, int32_t total) {}
    // Steps done so far, 0 to the total.
    virtual void SetPosition(int32_t position) {}
    // Whether the user asked to stop; the operation decides when to look.
    virtual bool IsCancelled() { return false; }
    virtual void End() {}
};

// The sink reports go to: the installed one, else one that does nothing.
ProgressSink& CurrentProgressSink();
// Installs a sink (not owned); nullptr goes back to the one that does nothing.
void SetProgressSink(ProgressSink* sink);

// One long operation on the current sink: begun when made, ended when it goes out of scope.
class ProgressScope {
public:
    ProgressScope(uint32_t titleId, int32_t total);
    ~ProgressScope();
    ProgressScope(const ProgressScope&) = delete;
    ProgressScope& operator=(const ProgressScope&) = delete;

    void SetPosition(int32_t position);
    bool IsCancelled();

private:
    ProgressSink& sink_;
};
