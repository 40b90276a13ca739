#pragma once

// The run's statistics, as far as the link to the table uses them so far: which pen the
// commands that follow are counted for. The clocks, distances and knife counters come with
// the statistics themselves.
#include <cstdint>

class Statistic {
public:
    virtual ~Statistic() = default;
    // The current pen; a number outside 0 .. 4 counts as pen 0.
    virtual void SetPen(int32_t pen) = 0;
};
