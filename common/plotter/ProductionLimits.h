#pragma once

// What one production job may ask of the table and of the material it is cut from. Both the
// editor, before it writes a job, and the production program, before it plays one, hold a job
// to these limits, so that a copy count or a scale typed by mistake is refused at once and
// does not feed sheet after sheet, or play for days, until the operator stops the program.
#include <cstdint>

#include "common/geometry/GMatrix.h"
#include "common/geometry/GRect.h"

namespace production_limits {

// The closest two pieces of a grid can lie and still be cut apart: a table holds at most one
// column per millimetre of its width and one row per millimetre of its height.
inline constexpr int32_t kMinPieceSize = 1000;  // micrometres
// The tables (sheets from the feeder, or sections fed off a roll) one job may take.
inline constexpr int64_t kMaxSheets = 10000;
// How far the placed job and its grid may reach from the table's origin, along the feed and
// across it: the longest roll a print shop cuts from, 100 m.
inline constexpr double kMaxJobReach = 100'000'000.0;  // micrometres

// Whether a grid of columns by rows fits a table of the size (micrometres) and copies (every
// grid piece over all sheets; 0 or fewer for one per grid cell) fit the sheets a job may take.
// Fewer than one column or row count as one, as the production program reads them; a table
// of no size holds one column or row.
bool CopiesFitTable(int64_t copies, int64_t columns, int64_t rows, int32_t tableWidth,
                    int32_t tableHeight);

// The number of tables copies take on a grid of columns by rows (0 or fewer copies: one).
int64_t SheetsForCopies(int64_t copies, int64_t columns, int64_t rows);

// Whether a job placed by the matrix from the source rectangle, stepped columns by rows at
// the step sizes, is finite and within kMaxJobReach of the origin, and its segment length
// and tolerance are finite: nothing that is not a number may reach a job file.
bool PlacementFits(const GMatrix& jobMatrix, const GRect& source, int64_t columns, int64_t rows,
                   int32_t stepX, int32_t stepY, double segmentLength, double tolerance);

}  // namespace production_limits
