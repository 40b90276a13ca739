#include "common/plotter/ProductionLimits.h"

#include <algorithm>
#include <cmath>

namespace production_limits {

namespace {

// The pieces a table of the length holds side by side, one millimetre apart at the closest.
int64_t PiecesAcross(int32_t length) {
    return std::max<int64_t>(1, length / kMinPieceSize);
}

bool IsFinite(const GMatrix& m) {
    for (double value : {m.m00, m.m01, m.m02, m.m10, m.m11, m.m12, m.m20, m.m21, m.m22}) {
        if (!std::isfinite(value)) {
            return false;
        }
    }
    return true;
}

bool WithinReach(double value) {
    return std::isfinite(value) && std::fabs(value) <= kMaxJobReach;
}

}  // namespace

int64_t SheetsForCopies(int64_t copies, int64_t columns, int64_t rows) {
    const int64_t perSheet = std::max<int64_t>(1, columns) * std::max<int64_t>(1, rows);
    // No copies asked for means one per grid cell: one sheet.
    return copies <= 0 ? 1 : (copies - 1) / perSheet + 1;
}

bool CopiesFitTable(int64_t copies, int64_t columns, int64_t rows, int32_t tableWidth,
                    int32_t tableHeight) {
    // The production program reads a grid without columns or rows as one of each.
    columns = std::max<int64_t>(columns, 1);
    rows = std::max<int64_t>(rows, 1);
    return columns <= PiecesAcross(tableWidth) && rows <= PiecesAcross(tableHeight) &&
           SheetsForCopies(copies, columns, rows) <= kMaxSheets;
}

bool PlacementFits(const GMatrix& jobMatrix, const GRect& source, int64_t columns, int64_t rows,
                   int32_t stepX, int32_t stepY, double segmentLength, double tolerance) {
    if (!IsFinite(jobMatrix) || !std::isfinite(segmentLength) || !std::isfinite(tolerance)) {
        return false;
    }
    // The grid's last piece lies (columns - 1) steps right and (rows - 1) steps up of the first.
    const double gridX = static_cast<double>(std::max<int64_t>(columns, 1) - 1) * stepX;
    const double gridY = static_cast<double>(std::max<int64_t>(rows, 1) - 1) * stepY;
    for (const double x : {double(source.left), double(source.right)}) {
        for (const double y : {double(source.bottom), double(source.top)}) {
            const double placedX = x * jobMatrix.m00 + y * jobMatrix.m10 + jobMatrix.m20;
            const double placedY = x * jobMatrix.m01 + y * jobMatrix.m11 + jobMatrix.m21;
            if (!WithinReach(placedX) || !WithinReach(placedY) || !WithinReach(placedX + gridX) ||
                !WithinReach(placedY + gridY)) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace production_limits
