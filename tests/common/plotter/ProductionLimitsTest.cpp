// What a production job may ask of the table and the material: grids the table holds, copies
// for the sheets a job may take, and a placed job that is finite and within reach.
#include "common/plotter/ProductionLimits.h"

#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

namespace {

using namespace production_limits;

// The default table: 800 mm wide, 1270 mm high.
constexpr int32_t kWidth = 800000;
constexpr int32_t kHeight = 1270000;

TEST(ProductionLimitsTest, CopiesAndGridsFitTheTableAndTheSheetsOfAJob) {
    constexpr int64_t kIntMax = std::numeric_limits<int32_t>::max();
    const struct {
        int64_t copies, columns, rows;
        int32_t width, height;
        bool fits;
    } cases[] = {
        {1, 1, 1, kWidth, kHeight, true},
        {0, 3, 2, kWidth, kHeight, true},  // one per grid cell
        {4, 2, 2, kWidth, kHeight, true},
        {0, 0, -5, kWidth, kHeight, true},      // read as one column and one row
        {40000, 2, 2, kWidth, kHeight, true},   // 10,000 sheets of four
        {40001, 2, 2, kWidth, kHeight, false},  // one piece on a sheet too many
        {10000, 1, 1, kWidth, kHeight, true},
        {kIntMax, 1, 1, kWidth, kHeight, false},  // once played until the program was killed
        {0, 800, 1270, kWidth, kHeight, true},    // one piece per millimetre
        {0, 801, 1, kWidth, kHeight, false},
        {0, 1, 1271, kWidth, kHeight, false},
        {0, kIntMax, kIntMax, kWidth, kHeight, false},
        {1, 1, 1, 0, 0, true},  // a table of no size holds one piece
        {2, 2, 1, 0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.copies << " copies, " << c.columns << " x " << c.rows
                                          << " on " << c.width << " x " << c.height);
        EXPECT_EQ(CopiesFitTable(c.copies, c.columns, c.rows, c.width, c.height), c.fits);
    }
    EXPECT_EQ(SheetsForCopies(0, 3, 2), 1);
    EXPECT_EQ(SheetsForCopies(7, 3, 2), 2);
    EXPECT_EQ(SheetsForCopies(kIntMax, 1, 1), kIntMax);
}

TEST(ProductionLimitsTest, APlacedJobIsFiniteAndWithinReach) {
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    const GRect square(0, 100000, 100000, 0);  // 100 mm
    const auto scaled = [](double factor) {
        GMatrix matrix;
        matrix.SetScale(factor, factor);
        return matrix;
    };
    const auto moved = [](double x, double y) {
        GMatrix matrix;
        matrix.SetTranslation(x, y);
        return matrix;
    };
    const struct {
        const char* what;
        GMatrix matrix;
        int64_t columns, rows;
        int32_t stepX, stepY;
        double segmentLength, tolerance;
        bool fits;
    } cases[] = {
        {"as drawn", GMatrix(), 1, 1, 0, 0, 100.0, 1000.0, true},
        {"100 m wide", scaled(1000.0), 1, 1, 0, 0, 100.0, 1000.0, true},
        {"just beyond 100 m", scaled(1000.01), 1, 1, 0, 0, 100.0, 1000.0, false},
        {"1e300 times", scaled(1e300), 1, 1, 0, 0, 100.0, 1000.0, false},
        {"not a number", scaled(kNaN), 1, 1, 0, 0, 100.0, 1000.0, false},
        {"infinite offset", moved(kInfinity, 0.0), 1, 1, 0, 0, 100.0, 1000.0, false},
        {"offset 200 m below", moved(0.0, -2e8), 1, 1, 0, 0, 100.0, 1000.0, false},
        {"a grid reaching 100 m", GMatrix(), 1000, 1, 100000, 0, 100.0, 1000.0, true},
        {"a grid beyond it", GMatrix(), 1001, 1, 100000, 0, 100.0, 1000.0, false},
        {"rows beyond it", GMatrix(), 1, 3, 0, 60000000, 100.0, 1000.0, false},
        {"segment not a number", GMatrix(), 1, 1, 0, 0, kNaN, 1000.0, false},
        {"infinite tolerance", GMatrix(), 1, 1, 0, 0, 100.0, kInfinity, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PlacementFits(c.matrix, square, c.columns, c.rows, c.stepX, c.stepY,
                                c.segmentLength, c.tolerance),
                  c.fits);
    }
}

}  // namespace
