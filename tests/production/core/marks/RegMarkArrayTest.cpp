#include "production/core/marks/RegMarkArray.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

struct Case {
    std::string name;
    int32_t mode;
    std::vector<RegMark> marks;
    int32_t limit;
    GVector point;
    GVector expected;
};

RegMark Mark(int32_t nx, int32_t ny, int32_t fx, int32_t fy) {
    return RegMark(GIntPoint(nx, ny), GIntPoint(fx, fy));
}

// Expectations worked out by hand:
// - one mark: its offset (100, -50).
// - 5000 apart, 1 % longer (mode 3): the wide search finds no second reference, the narrow one
//   does; the similarity scales (0, 2000) to (0, 2020), a translation would leave it.
// - three marks on one line, 1 % longer, mode 4: no third passes either angle test, so the
//   similarity of the first two: (1000, 10000) * 1.01.
// - on a nominal place: exactly that mark's found place.
// - mode 2, found 1 % farther apart: the middle moves by (200, 0) and the pair keeps the
//   nominal spacing, so (10000, 0) goes to (10200, 0); the similarity would give (10100, 0).
// - limit 1: only the first mark, a translation by (234, -13), whatever the mode.
// - three real pairs of the affine map x' = 1.01x + 0.02y + 100, y' = 0.99y + 200: the corner
//   marks make 45 degrees with the first two chosen, so the third comes from the 0.5 test.
// - invalid marks take no part: the valid one's offset.
// - mode 0 leaves the point.
const std::vector<Case>& Cases() {
    static const std::vector<Case> kCases = {
        {"one mark in mode 4", 4, {Mark(1000, 1000, 1100, 950)}, 0, {5000, 7000}, {5100, 6950}},
        {"two marks closer than an inch",
         3,
         {Mark(0, 0, 0, 0), Mark(5000, 0, 5050, 0)},
         0,
         {0, 2000},
         {0, 2020}},
        {"three marks on one line",
         4,
         {Mark(0, 0, 0, 0), Mark(30000, 0, 30300, 0), Mark(60000, 0, 60600, 0)},
         0,
         {1000, 10000},
         {1010, 10100}},
        {"a point on a nominal mark",
         4,
         {Mark(1000, 1000, 1234, 987), Mark(40000, 1000, 40300, 1100),
          Mark(1000, 40000, 900, 40200)},
         0,
         {40000, 1000},
         {40300, 1100}},
        {"mode 2 keeps the nominal spacing",
         2,
         {Mark(0, 0, 0, 0), Mark(40000, 0, 40400, 0)},
         0,
         {10000, 0},
         {10200, 0}},
        {"mark limit 1",
         4,
         {Mark(1000, 1000, 1234, 987), Mark(40000, 1000, 40300, 1100),
          Mark(1000, 40000, 900, 40200)},
         1,
         {20000, 20000},
         {20234, 19987}},
        {"affine from three marks",
         4,
         {Mark(0, 0, 100, 200), Mark(30000, 0, 30400, 200), Mark(0, 30000, 700, 29900)},
         0,
         {10000, 20000},
         {10600, 20000}},
        {"invalid marks take no part",
         4,
         {Mark(0, 0, 500, 500), Mark(30000, 0, 30010, 20)},
         0,
         {1000, 1000},
         {1010, 1020}},
        {"mode 0 corrects nothing", 0, {Mark(0, 0, 500, 500)}, 0, {1000, 1000}, {1000, 1000}},
    };
    return kCases;
}

TEST(RegMarkArrayTest, SelectsReferencesAndCorrectsAsWorkedOut) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        RegMarkArray marks;
        marks.mode = c.mode;
        for (const RegMark& mark : c.marks) {
            marks.Add(mark);
        }
        if (c.name == "invalid marks take no part") {
            marks[0].valid = 0;
        }
        GVector p = c.point;
        marks.SelectReferenceMarks(p, c.limit, false);
        EXPECT_EQ(p.x, c.expected.x);
        EXPECT_EQ(p.y, c.expected.y);
    }
}

// Inputs that made the textbook form loop for ever or divide by zero, each passed directly as
// the mark-compensated production passes marks of different pieces.
TEST(RegMarkArrayTest, DegenerateReferencesEndWithASoundCorrection) {
    struct Direct {
        std::string name;
        RegMark m1;
        RegMark m2;
        std::vector<RegMark> m3;
        GVector point;
        GVector expected;
    };
    const std::vector<Direct> cases = {
        // Same nominal place twice: the first one's offset (100, 0).
        {"two references at one place",
         Mark(1000, 1000, 1100, 1000),
         Mark(1000, 1000, 1300, 1000),
         {},
         {5000, 5000},
         {5100, 5000}},
        // All level with the first: shifting the third never leaves y = 0; the similarity
        // of the first two scales by 1.01.
        {"three references on a level line",
         Mark(0, 0, 0, 0),
         Mark(10000, 0, 10100, 0),
         {Mark(20000, 0, 20200, 0)},
         {0, 5000},
         {0, 5050}},
        // On a slanted line: the denominator is 0; the similarity of the first two is the
        // translation (10, 10).
        {"three references on a slanted line",
         Mark(0, 0, 10, 10),
         Mark(1000, 1000, 1010, 1010),
         {Mark(2000, 2000, 2010, 2010)},
         {500, 0},
         {510, 10}},
        // The third at the first's place.
        {"third at the first's place",
         Mark(0, 0, 0, 0),
         Mark(10000, 0, 10100, 0),
         {Mark(0, 0, 0, 0)},
         {0, 5000},
         {0, 5050}},
    };
    for (const Direct& c : cases) {
        SCOPED_TRACE(c.name);
        GVector p = c.point;
        CorrectPoint(p, 4, &c.m1, &c.m2, c.m3.empty() ? nullptr : &c.m3[0]);
        EXPECT_EQ(p.x, c.expected.x);
        EXPECT_EQ(p.y, c.expected.y);
    }
}

TEST(RegMarkArrayTest, ReusedSelectionServesLaterPointsAndCopiesHaveNone) {
    RegMarkArray marks;
    marks.mode = 1;
    marks.tableCount = 2;
    marks.layerNumber = 3;
    marks.Add(Mark(0, 0, 100, 0));
    marks.Add(Mark(100000, 0, 100000, 0));
    // The near mark is chosen for the first point; the second point, next to the far mark,
    // is corrected by the same choice.
    GVector near(10, 10000);
    marks.SelectReferenceMarks(near, 0, false);
    GVector far(100000, 10);
    marks.SelectReferenceMarks(far, 0, true);
    GVector fresh(100000, 10);
    marks.SelectReferenceMarks(fresh, 0, false);
    EXPECT_EQ(near, GVector(110, 10000));
    EXPECT_EQ(far, GVector(100100, 10));
    EXPECT_EQ(fresh, GVector(100000, 10));

    const RegMarkArray copy(marks);
    EXPECT_EQ(copy.GetSize(), 2);
    EXPECT_EQ(copy.mode, 1);
    EXPECT_EQ(copy.tableCount, 2);
    EXPECT_EQ(copy.layerNumber, 3);
    // Without a selection a reused correction leaves the point.
    RegMarkArray reused(copy);
    GVector untouched(500, 500);
    reused.SelectReferenceMarks(untouched, 0, true);
    EXPECT_EQ(untouched, GVector(500, 500));
}

}  // namespace
