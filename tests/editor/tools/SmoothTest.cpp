// Curve smoothing and the Optimize Curves command. Expected points are worked out by hand
// from the break length, the mark columns and the corner radius.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/core/PersistentInt.h"
#include "common/plotter/Tool.h"
#include "editor/document/Undo.h"
#include "editor/tools/SmoothCallback.h"
#include "editor/tools/ToolCommands.h"
#include "resources/editor/EditorIds.h"
#include "tests/editor/tools/ToolsTestSupport.h"

namespace {

using namespace editor_ids;
using toolstest::CurvesOf;
using toolstest::MakeCurve;
using toolstest::PointsOf;
using toolstest::Pt;
using toolstest::SameCycle;

// Tests smoothing at two levels. Split and Corners call one engine step each on a curve that
// belongs to no layer, so their expected points can be exact. RunOptimize goes through the command
// and its dialog, and so covers selection, layers, undo and remembered settings as well.
class SmoothTest : public toolstest::ToolsTest {
protected:
    // The engine on one curve, as SmoothLayers runs it.
    std::vector<Pt> Split(const std::vector<Pt>& points, bool closed, int32_t breakLength,
                          std::vector<int32_t> columns) {
        // The last two arguments are the break length and the corner value; each helper passes 0
        // for the one it does not exercise.
        SmoothCallback smooth(&data, 0, 10.0, false, breakLength, 0);
        smooth.SetMarkColumns(std::move(columns));
        // MakeCurve hands over a raw new curve, so it is owned here. The engine changes that curve
        // in place, which is why the result is read from the same object.
        std::unique_ptr<GCurve> curve(MakeCurve(points, closed, GCurve::kTypePolyline));
        smooth.SplitSegments(*curve);
        return PointsOf(*curve);
    }
    // The sign of corner picks the treatment: 1270 keeps clear corners as sharp points, -1270
    // rounds them with radius 1270.
    std::vector<Pt> Corners(const std::vector<Pt>& points, bool closed, int32_t corner) {
        SmoothCallback smooth(&data, 0, 10.0, false, 0, corner);
        std::unique_ptr<GCurve> curve(MakeCurve(points, closed, GCurve::kTypePolyline));
        smooth.RoundCorners(*curve);
        return PointsOf(*curve);
    }
    // The command with its dialog answered by the action.
    void RunOptimize(const std::function<void(ui::DialogDriver&)>& action) {
        // The answer has to be registered before OptimizeCurves opens the dialog. OK is pressed
        // after the action; when the action has already pressed IDCANCEL, that OK must change
        // nothing.
        host.answerNextDialog(kDlgOptimize, [action](ui::DialogDriver& d) {
            action(d);
            d.press(IDOK);
        });
        OptimizeCurves(data);
    }
    // Takes the last tool of data.tools, so that list must not be empty. The x of each centre
    // becomes a cut column; the circles' y of 0 plays no part, as a curve at y = 50000 is cut too.
    Layer& AddMarkLayer(const std::vector<int32_t>& centres) {
        Layer& marks = AddLayer("Regmarks");
        marks.Tool = data.tools.back()->Name;
        for (int32_t x : centres) {
            marks.AddCircle(x, 0, 6000);
        }
        return marks;
    }
};

TEST_F(SmoothTest, LongSegmentsAndMarkColumnsAreCut) {
    struct Case {
        const char* name;
        std::vector<Pt> points;
        int32_t breakLength;
        std::vector<int32_t> columns;
        std::vector<Pt> expected;
    };
    // Cuts follow the direction of travel, not the order of the columns: from x = 10000 leftward,
    // 7000 is 3000 away and 2000 is 8000 away, so 7000 comes first. At 45 degrees, 3000 along the
    // segment gives 3000 / √2 = 2121 on each axis. What remains after the last full break stays as
    // one shorter piece, here 600000 - 508000 = 92000.
    const std::vector<Case> cases = {
        {"600 mm at 254 mm",
         {{0, 0}, {600000, 0}},
         254000,
         {},
         {{0, 0}, {254000, 0}, {508000, 0}, {600000, 0}}},
        {"a horizontal segment crosses a column",
         {{0, 0}, {10000, 0}},
         100000,
         {3000},
         {{0, 0}, {3000, 0}, {10000, 0}}},
        // At the distance |A.x - X| = 3000 along the segment, not where it reaches x = 3000.
        {"a 45-degree segment",
         {{0, 0}, {10000, 10000}},
         100000,
         {3000},
         {{0, 0}, {2121, 2121}, {10000, 10000}}},
        {"leftward across two columns",
         {{10000, 5}, {0, 5}},
         100000,
         {2000, 7000},
         {{10000, 5}, {7000, 5}, {2000, 5}, {0, 5}}},
        {"a negative break length breaks nothing",
         {{0, 0}, {600000, 0}},
         -5,
         {},
         {{0, 0}, {600000, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Pt> expected = c.expected;
        // Writing i + 1 < size() avoids size() - 1, which would wrap round on an empty list.
        for (size_t i = 1; i + 1 < expected.size(); ++i) {
            expected[i].type = kPointCorner;  // inserted points are corners
        }
        std::vector<Pt> actual = Split(c.points, false, c.breakLength, c.columns);
        EXPECT_EQ(actual, expected);
    }
}

TEST_F(SmoothTest, AClosedCurveIsCutOnItsClosingSegmentTooAndTinyBreaksAreBounded) {
    // Each segment starts measuring anew: the 40000 left on the first side is not carried over. On
    // the slanted side a break of 60000 is 42426 per axis, and the next one counts from the
    // rounded point: 57574 - 42426 = 15148 and 42426 + 42426 = 84852, where measuring from the
    // corner would give 84853. The closing side, from (0, 100000) back to the start, is cut once,
    // at 40000.
    EXPECT_EQ(Split({{0, 0}, {100000, 0}, {0, 100000}}, true, 60000, {}),
              (std::vector<Pt>{{0, 0},
                               {60000, 0},
                               {100000, 0},
                               {57574, 42426},
                               {15148, 84852},
                               {0, 100000},
                               {0, 40000}}));
    // A break length of 1 µm on a 10 m line: the splits stop at a hundred thousand points, then
    // the line's end.
    EXPECT_EQ(Split({{0, 0}, {10000000, 0}}, false, 1, {}).size(), 100001u);
}

TEST_F(SmoothTest, TinyBreakLengthsCutASegmentUpToItsEnd) {
    // Rounded to whole micrometres, a piece of a slanted segment is shorter than the break
    // length (a 2 µm piece at 45 degrees is (1, 1)): the segment still ends in short pieces.
    const std::vector<Pt> ends = {{2000, 0}, {1000, 1000}, {1200, 1600}, {-700, 2000}, {3, 288}};
    for (int32_t breakLength = 1; breakLength <= 6; ++breakLength) {
        for (const Pt& end : ends) {
            SCOPED_TRACE(::testing::PrintToString(end) + " at " + std::to_string(breakLength));
            const std::vector<Pt> points = Split({{0, 0}, end}, false, breakLength, {});
            // An assertion that ends the test, because back() below needs at least one point.
            ASSERT_GE(points.size(), 2u);
            EXPECT_EQ(points.back(), end);
            double longest = 0.0;
            for (size_t i = 1; i < points.size(); ++i) {
                longest = std::max(longest, std::hypot(points[i].x - points[i - 1].x,
                                                       points[i].y - points[i - 1].y));
            }
            // Rounding moves a point by at most half a micrometre per axis, which is √0.5 = 0.707
            // in all. A piece starts at an already rounded point, so only its far end adds to the
            // length.
            EXPECT_LE(longest, breakLength + 0.71);
        }
    }
}

TEST_F(SmoothTest, ClearCornersBecomeSharpOrRoundOthersStay) {
    const std::vector<Pt> rectangle = {{0, 0}, {20000, 0}, {20000, 10000}, {0, 10000}};
    // Compared as a cycle, since the start point of a closed curve carries no meaning and
    // smoothing may shift it.
    EXPECT_TRUE(SameCycle(Corners(rectangle, true, 1270), rectangle));
    // Radius 1270: tangent points 1270 from the corner, the arc middle 1270 from the centre
    // (1270 - 1270 / √2 = 372 from both sides).
    const std::vector<Pt> rounded = {{1270, 0},      {18730, 0},    {19628, 372, kPointArc},
                                     {20000, 1270},  {20000, 8730}, {19628, 9628, kPointArc},
                                     {18730, 10000}, {1270, 10000}, {372, 9628, kPointArc},
                                     {0, 8730},      {0, 1270},     {372, 372, kPointArc}};
    const std::vector<Pt> actual = Corners(rectangle, true, -1270);
    EXPECT_TRUE(SameCycle(actual, rounded)) << ::testing::PrintToString(actual);

    // Turns near straight on and near doubling back are no clear corners, while the 90 degrees
    // above are. The last point is (19397, 3420) for 20 degrees and (603, 3420) for 160.
    for (double degrees : {20.0, 160.0}) {
        SCOPED_TRACE(degrees);
        const double turn = degrees * M_PI / 180.0;
        const std::vector<Pt> bend = {
            {0, 0},
            {10000, 0},
            {10000 + static_cast<int32_t>(std::lround(10000 * std::cos(turn))),
             static_cast<int32_t>(std::lround(10000 * std::sin(turn)))}};
        EXPECT_EQ(Corners(bend, false, -1270), bend);
    }
}

TEST_F(SmoothTest, OptimizeReplacesTheSelectedCurvesInTheirLayers) {
    Layer& cut = AddLayer("Cut");
    // The point (10, 0) lies only 10 µm from the start, so five points must become four.
    AddSelected(cut, MakeCurve({{0, 0}, {10, 0}, {20000, 0}, {20000, 10000}, {0, 10000}}, true));
    cut.AddCurve(MakeCurve({{50000, 0}, {60000, 0}, {60000, 10000}}, true));  // not selected
    RunOptimize([](ui::DialogDriver& d) {
        EXPECT_EQ(d.checked(kCtlOptimizeReplace), 1);  // the defaults
        // An entry is enabled only along with its option: the name with a new layer, the length
        // with breaking, the radius with rounding.
        EXPECT_FALSE(d.isEnabled(kCtlOptimizeName));
        EXPECT_FALSE(d.isEnabled(kCtlOptimizeLength));
        EXPECT_FALSE(d.isEnabled(kCtlOptimizeRadius));
    });
    EXPECT_EQ(LayerNames(), std::vector<std::string>{"Cut"});  // no temporary layer is left
    const auto curves = CurvesOf(cut);
    ASSERT_EQ(curves.size(), 2u);
    int32_t selected = 0;
    for (const GCurve* curve : curves) {
        // The curves are told apart by their point count, so the order in the tree does not
        // matter: the unselected one has three.
        if (curve->GetCount() == 4) {
            // The near-duplicate point went; the corners are marked.
            EXPECT_TRUE(
                SameCycle(PointsOf(*curve), {{0, 0}, {20000, 0}, {20000, 10000}, {0, 10000}}))
                << ::testing::PrintToString(PointsOf(*curve));
            EXPECT_EQ(curve->GetType(), GCurve::kTypePolyline);
        }
    }
    // Counts the selected ids that lead to a curve in this layer. The replacement must have taken
    // over the selection; an id left from the removed curve would not be found.
    for (uint32_t id : data.GetSelectedCurveIds()) {
        selected += cut.CurveTree->FindById(id) != nullptr ? 1 : 0;
    }
    EXPECT_EQ(selected, 1);
    EXPECT_EQ(UndoCount(), 1u);
    PerformUndo(false);
    // 5 + 3 points as before the command; the optimized state would give 4 + 3 = 7.
    EXPECT_EQ(CurvesOf(LayerAt(0))[0]->GetCount() + CurvesOf(LayerAt(0))[1]->GetCount(), 8u);
}

TEST_F(SmoothTest, ANewLayerNameIsMadeUniqueAndTheSettingsAreRemembered) {
    Layer& cut = AddLayer("Cut");
    cut.Color = 0x0000FF;
    // Occupies the name the dialog proposes, so the result has to become "Optimize 1".
    AddLayer("Optimize");
    AddSelected(cut, MakeCurve({{0, 0}, {20000, 0}, {20000, 10000}, {0, 10000}}, true));
    RunOptimize([](ui::DialogDriver& d) {
        d.press(kCtlOptimizeNewLayer);
        EXPECT_TRUE(d.isEnabled(kCtlOptimizeName));
        EXPECT_EQ(d.text(kCtlOptimizeName), "Optimize");
        d.press(kCtlOptimizeRound);
        EXPECT_TRUE(d.isEnabled(kCtlOptimizeRadius));
        // Sharp and round exclude each other: pressing one clears the other. The last press leaves
        // round on, and that is the state expected in the settings below.
        d.press(kCtlOptimizeSharp);
        EXPECT_EQ(d.checked(kCtlOptimizeRound), 0);
        d.press(kCtlOptimizeRound);
        EXPECT_EQ(d.checked(kCtlOptimizeSharp), 0);
    });
    EXPECT_EQ(LayerNames(), (std::vector<std::string>{"Cut", "Optimize", "Optimize 1"}));
    Layer& result = LayerAt(2);
    EXPECT_EQ(result.Color, 0x0000FFu);  // the settings of the first layer smoothed
    ASSERT_EQ(CurvesOf(result).size(), 1u);
    EXPECT_EQ(CurvesOf(result)[0]->GetCount(), 12u);  // four rounded corners
    EXPECT_EQ(CurvesOf(cut)[0]->GetCount(), 4u);      // the source stays
    // The first argument is the opposite of the expected value in both lines, so only a stored
    // setting can satisfy them.
    EXPECT_EQ(PersistentInt(0, "RoundCorner", "OptimizeCurves").GetValue(), 1);
    EXPECT_EQ(PersistentInt(1, "SharpCorner", "OptimizeCurves").GetValue(), 0);
    RunOptimize([](ui::DialogDriver& d) {
        EXPECT_EQ(d.checked(kCtlOptimizeNewLayer), 1);
        EXPECT_EQ(d.checked(kCtlOptimizeRound), 1);
        d.press(IDCANCEL);
    });
    // Still the one step of the first run: the cancelled run adds none.
    EXPECT_EQ(UndoCount(), 1u);
}

TEST_F(SmoothTest, OnlyLayersAfterAMarkLayerAreCutAtItsColumns) {
    Layer& before = AddLayer("Before");
    AddSelected(before, MakeCurve({{0, 0}, {100000, 0}}, false));
    AddMarkLayer({40000});
    Layer& after = AddLayer("After");
    AddSelected(after, MakeCurve({{0, 50000}, {100000, 50000}}, false));
    RunOptimize([](ui::DialogDriver& d) {
        // The length keeps its proposed value. The 100000 long line in "Before" stays whole, so in
        // "After" it is the column that cuts, not the break length.
        d.press(kCtlOptimizeBreak);
        EXPECT_TRUE(d.isEnabled(kCtlOptimizeLength));
    });
    EXPECT_EQ(PointsOf(*CurvesOf(*LayerNamed("Before"))[0]),
              (std::vector<Pt>{{0, 0}, {100000, 0}}));
    EXPECT_EQ(PointsOf(*CurvesOf(*LayerNamed("After"))[0]),
              (std::vector<Pt>{{0, 50000}, {40000, 50000}, {100000, 50000}}));
    EXPECT_EQ(CurvesOf(*LayerNamed("Regmarks")).size(), 1u);  // marks are never changed
}

}  // namespace
