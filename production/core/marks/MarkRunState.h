#pragma once

// What the mark-compensated production of one run learns across its passes: a copy of every
// mark list after it was located (one per camera layer, table and piece), the first marks of
// the first pieces with the differences between them, and the camera's image scale. The
// engine owns it; each pass's callback reads and extends it.
#include <optional>
#include <vector>

#include "common/geometry/GIntPoint.h"
#include "production/core/marks/RegMarkArray.h"

struct MarkRunState {
    // Forgets everything, at the end of the run.
    void FreeTableMarkLists();

    std::vector<RegMarkArray> storedTableMarks;
    // The first mark of the table's first piece (column 0, row 0), of the piece in column 1 and
    // of the piece in row 1.
    std::optional<RegMark> firstMark;
    std::optional<RegMark> columnMark;
    std::optional<RegMark> rowMark;
    // Column-1 mark minus first mark and row-1 mark minus first mark, nominal and found.
    RegMark columnDifference{GIntPoint(), GIntPoint()};
    RegMark rowDifference{GIntPoint(), GIntPoint()};
    // The differences are still to be taken, at the first later table.
    bool differencesPending = true;
    // The camera's pixels per 100000 table units, x and y; 0 until learned.
    GIntPoint scale;
};
