// The glue-line command: glue lines, the weeding frame and spike circles. Expected points are
// worked out by hand from the settings unless a comment says otherwise.
#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "common/core/PersistentInt.h"
#include "common/geometry/Progress.h"
#include "editor/document/Undo.h"
#include "editor/tools/ToolCommands.h"
#include "resources/editor/EditorIds.h"
#include "tests/editor/tools/ToolsTestSupport.h"

namespace {

using namespace editor_ids;
using toolstest::CurvesOf;
using toolstest::MakeCurve;
using toolstest::PointsOf;
using toolstest::Pt;

void Store(const char* name, int32_t value) {
    PersistentInt(0, name, "Edit").SetValue(value, true);
}

class GlueLineTest : public toolstest::ToolsTest {
protected:
    // The command with its dialog confirmed as it opens.
    void RunGlue() {
        host.answerNextDialog(kDlgGlueLine, [](ui::DialogDriver& d) { d.press(IDOK); });
        MakeGlueLines(data, true);
    }
    std::vector<const GCurve*> GlueLines() {
        Layer* layer = LayerNamed("Glue Line");
        return layer == nullptr ? std::vector<const GCurve*>{} : CurvesOf(*layer);
    }
    std::vector<const GCurve*> Helpers() {
        Layer* layer = LayerNamed("Helper");
        return layer == nullptr ? std::vector<const GCurve*>{} : CurvesOf(*layer);
    }
};

const std::vector<Pt> kSquare100 = {{0, 0}, {100000, 0}, {100000, 100000}, {0, 100000}};

TEST_F(GlueLineTest, ACounterClockwiseSquareGetsOneGlueLineBesideItsRightEdge) {
    // Defaults: right of the direction of travel, 1270, angle gap 90: only the edge heading up.
    AddSelected(AddLayer("Cut"), MakeCurve(kSquare100, true));
    RunGlue();
    const auto lines = GlueLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_FALSE(lines[0]->IsClosed());
    EXPECT_EQ(PointsOf(*lines[0]), (std::vector<Pt>{{101270, -1270}, {101270, 101270}}));
    ASSERT_NE(LayerNamed("Helper"), nullptr);  // made even when nothing goes there
    EXPECT_TRUE(Helpers().empty());
    EXPECT_EQ(UndoCount(), 1u);
    PerformUndo(false);
    EXPECT_EQ(LayerNames(), std::vector<std::string>{"Cut"});
}

TEST_F(GlueLineTest, StoredAngleGapsAreBroughtIntoRangeAndTheDialogRefusesFive) {
    const std::vector<std::pair<int32_t, std::string>> cases = {
        {5, "10"}, {120, "90"}, {-1, "90"}, {45, "45"}};
    for (const auto& [stored, shown] : cases) {
        SCOPED_TRACE(stored);
        Store("AngleGap", stored);
        host.answerNextDialog(kDlgGlueLine, [shown = shown](ui::DialogDriver& d) {
            EXPECT_EQ(d.text(kCtlGlueAngleGap), shown);
            d.press(IDCANCEL);
        });
        AddSelected(AddLayer("Cut"), MakeCurve(kSquare100, true));
        MakeGlueLines(data, true);
    }
    host.answerNextDialog(kDlgGlueLine, [this](ui::DialogDriver& d) {
        d.setText(kCtlGlueAngleGap, "5");
        d.press(IDOK);
        EXPECT_TRUE(d.isOpen());
        EXPECT_EQ(host.messageBoxes().back().text, "Please enter an integer between 10 and 90.");
        d.press(IDCANCEL);
    });
    MakeGlueLines(data, true);
    EXPECT_EQ(UndoCount(), 0u);
}

TEST_F(GlueLineTest, TheDialogEnablesFieldsByItsSwitches) {
    AddSelected(AddLayer("Cut"), MakeCurve(kSquare100, true));
    host.answerNextDialog(kDlgGlueLine, [](ui::DialogDriver& d) {
        EXPECT_EQ(d.caption(), "Glue Line");
        EXPECT_EQ(d.text(kCtlGlueLayer), "Glue Line");
        EXPECT_EQ(d.checked(kCtlGlueDependOnDirection), 1);
        EXPECT_TRUE(d.isEnabled(kCtlGlueLeft));
        EXPECT_FALSE(d.isEnabled(kCtlGlueFrameDistance));
        EXPECT_FALSE(d.isEnabled(kCtlGlueSpikeWidth));
        d.press(kCtlGlueDependOnDirection);
        EXPECT_FALSE(d.isEnabled(kCtlGlueLeft));
        d.press(kCtlGlueWeedingFrame);
        for (int32_t id : {kCtlGlueFrameDistance, kCtlGlueTabSize, kCtlGlueFromAll,
                           kCtlGlueFromSelected, kCtlGlueTabDistance, kCtlGluePartialFrame}) {
            EXPECT_TRUE(d.isEnabled(id)) << id;
        }
        EXPECT_FALSE(d.isEnabled(kCtlGlueSpikeWidth));
        d.press(kCtlGluePartialFrame);
        EXPECT_TRUE(d.isEnabled(kCtlGlueSpikeWidth));
        d.press(kCtlGlueWeedingFrame);
        EXPECT_FALSE(d.isEnabled(kCtlGlueSpikeWidth));
        d.press(IDOK);
    });
    MakeGlueLines(data, true);
    EXPECT_EQ(PersistentInt(0, "GlueDir", "Edit").GetValue(), 2);
    EXPECT_EQ(PersistentInt(0, "WeedingPartial", "Edit").GetValue(), 1);
    EXPECT_EQ(PersistentInt(1, "WeedingBox", "Edit").GetValue(), 0);
}

TEST_F(GlueLineTest, CurvesCloserThanTheirGlueDistancesGetNoGlueLineBetweenThem) {
    // 2 mm apart, less than 1.9 × 1.27 mm: the left square's glue line would come within the
    // step of the right square.
    Layer& cut = AddLayer("Cut");
    AddSelected(cut, MakeCurve({{0, 0}, {10000, 0}, {10000, 10000}, {0, 10000}}, true));
    AddSelected(cut, MakeCurve({{12000, 0}, {22000, 0}, {22000, 10000}, {12000, 10000}}, true));
    RunGlue();
    const auto lines = GlueLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(PointsOf(*lines[0]), (std::vector<Pt>{{23270, -1270}, {23270, 11270}}));
}

// The frame of a 100 mm square with the default distances, before it is turned round for
// glue on the right: (R, B), (R, T), (L, T), four bows down the left side, (L, B).
std::vector<Pt> ExpectedFrame() {
    const int32_t l = -5080;
    const int32_t r = 105080;
    const int32_t t = 105080;
    const int32_t b = -5080;
    const int32_t x0 = l - 254;  // the bows stand off the side by the fillet radius
    const int32_t k = 180;       // 254 / √2 rounded
    std::vector<Pt> points = {{r, b}, {r, t}, {l, t}};
    int32_t y = t;
    for (int32_t bow = 0; bow < 4; ++bow) {
        if (bow > 0) {
            points.push_back({x0 + k, y - k, kPointArc});
            y -= 254;
        }
        points.push_back({x0, y});
        points.push_back({x0 - 2540, y - 2540, kPointArc});
        points.push_back({x0, y - 5080});
        y -= 5080;
        if (bow < 3) {
            points.push_back({x0 + k, y - 254 + k, kPointArc});
            points.push_back({x0 + 254, y - 254});
            points.push_back({x0 + 254, y - 254 - 29438});
            y -= 254 + 29438;
        }
    }
    EXPECT_EQ(y, b + 2);  // the last bow ends 2 µm above the bottom corner
    points.push_back({l, b});
    return points;
}

TEST_F(GlueLineTest, AHundredMillimetreSelectionGetsAFrameWithFourBows) {
    AddSelected(AddLayer("Cut"), MakeCurve(kSquare100, true));
    Store("WeedingBox", 1);
    RunGlue();
    const auto helpers = Helpers();
    ASSERT_EQ(helpers.size(), 1u);
    const GCurve& frame = *helpers[0];
    EXPECT_TRUE(frame.IsClosed());
    EXPECT_EQ(frame.GetType(), GCurve::kTypeTyped);
    // Glue on the right (d < 0): the frame runs the other way round from its first corner.
    std::vector<Pt> expected = ExpectedFrame();
    std::reverse(expected.begin() + 1, expected.end());
    EXPECT_EQ(PointsOf(frame), expected);
    // The square keeps its glue line; the frame gets glue lines of its own.
    const auto lines = GlueLines();
    EXPECT_GE(lines.size(), 2u);
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const GCurve* line) {
        return PointsOf(*line) == std::vector<Pt>{{101270, -1270}, {101270, 101270}};
    }));
}

// The positions a long operation reports, and its title.
class RecordingSink : public ProgressSink {
public:
    void Begin(uint32_t titleId, int32_t total) override {
        title = titleId;
        upper = total;
    }
    void SetPosition(int32_t position) override { positions.push_back(position); }
    uint32_t title = 0;
    int32_t upper = -1;
    std::vector<int32_t> positions;
};

TEST_F(GlueLineTest, TheProgressWithAWeedingFrameEndsAtAHundredPercent) {
    Layer& cut = AddLayer("Cut");
    AddSelected(cut, MakeCurve(kSquare100, true));
    AddSelected(cut,
                MakeCurve({{200000, 0}, {300000, 0}, {300000, 100000}, {200000, 100000}}, true));
    Store("WeedingBox", 1);
    RecordingSink sink;
    SetProgressSink(&sink);
    RunGlue();
    SetProgressSink(nullptr);  // nothing above can leave the test early
    EXPECT_EQ(sink.title, kStrGlueLine);
    ASSERT_EQ(sink.upper, 100);
    ASSERT_FALSE(sink.positions.empty());
    // The frame's glue lines are counted in the total: the bar never passes its end.
    EXPECT_TRUE(std::is_sorted(sink.positions.begin(), sink.positions.end()));
    EXPECT_EQ(sink.positions.back(), 100);
    ASSERT_FALSE(Helpers().empty());
}

TEST_F(GlueLineTest, APartialFrameKeepsItsLeftSideAndTwoArms) {
    GCurveTree* square = AddSelected(AddLayer("Cut"), MakeCurve(kSquare100, true));
    Store("WeedingBox", 1);
    Store("WeedingPartial", 1);
    RunGlue();
    const auto helpers = Helpers();
    ASSERT_EQ(helpers.size(), 2u);
    const GCurve* arm = helpers[0]->GetCount() == 2 ? helpers[0] : helpers[1];
    const GCurve* frame = arm == helpers[0] ? helpers[1] : helpers[0];
    // The bottom arm (glue on the right) starts at its corner and is 25.4 mm long.
    EXPECT_FALSE(arm->IsClosed());
    EXPECT_EQ(PointsOf(*arm), (std::vector<Pt>{{-5080, -5080}, {-5080 + 25400, -5080}}));
    EXPECT_FALSE(frame->IsClosed());
    const std::vector<Pt> points = PointsOf(*frame);
    EXPECT_EQ(points.front(), (Pt{-5080, -5080}));
    EXPECT_EQ(points.back(), (Pt{-5080 + 25400, 105080}));
    // Running again makes a second frame.
    data.DeselectAllCurves();
    data.SelectCurve(square, true, false);
    RunGlue();
    EXPECT_EQ(Helpers().size(), 4u);
}

// A counter-clockwise outline with a spike toward smaller x, the spike's half height given.
GCurve* SpikedOutline(int32_t halfHeight) {
    return MakeCurve({{30000, -10000},
                      {30000, 10000},
                      {10000, 10000},
                      {10000, halfHeight},
                      {0, 0},
                      {10000, -halfHeight},
                      {10000, -10000}},
                     true);
}

TEST_F(GlueLineTest, NarrowSpikesGetAThreeQuarterCircleWiderOnesNone) {
    AddSelected(AddLayer("Cut"), SpikedOutline(500));
    RunGlue();
    auto helpers = Helpers();
    ASSERT_EQ(helpers.size(), 1u);
    EXPECT_EQ(PointsOf(*helpers[0]), (std::vector<Pt>{{1351, 1351},
                                                      {0, 1910, kPointArc},
                                                      {-1351, 1351},
                                                      {-1910, 0, kPointArc},
                                                      {-1351, -1351},
                                                      {0, -1910, kPointArc},
                                                      {1351, -1351}}));
    data.layers.RemoveAll(false);
    AddSelected(AddLayer("Cut"), SpikedOutline(3000));
    RunGlue();
    EXPECT_TRUE(Helpers().empty());
}

// A sheet of many cells, made here: in each a 10 mm square and, 1.5 mm beside its right
// edge, a 2 mm square that cuts the big square's glue line in two. The cells lie far enough
// apart not to touch each other's glue lines, so every cell of the sheet gets the glue lines
// that one cell alone gets, moved by the cell's place; each line keeps clear of the one small
// square among thousands of curves.
TEST_F(GlueLineTest, ASheetOfCellsGetsTheGlueLinesOfOneCellInEveryCell) {
    constexpr int32_t kPitchX = 16000;
    constexpr int32_t kPitchY = 11000;
    const auto addCell = [this](Layer& cut, int32_t column, int32_t row) {
        const int32_t x = column * kPitchX;
        const int32_t y = row * kPitchY;
        AddSelected(
            cut, MakeCurve({{x, y}, {x + 10000, y}, {x + 10000, y + 10000}, {x, y + 10000}}, true));
        AddSelected(cut, MakeCurve({{x + 11500, y + 4000},
                                    {x + 13500, y + 4000},
                                    {x + 13500, y + 6000},
                                    {x + 11500, y + 6000}},
                                   true));
    };
    // The lines of each cell, moved to the first cell's place, in a stable order.
    const auto linesByCell = [this](int32_t columns, int32_t rows) {
        std::vector<std::vector<std::vector<Pt>>> cells(static_cast<size_t>(columns * rows));
        for (const GCurve* line : GlueLines()) {
            std::vector<Pt> points = PointsOf(*line);
            // A line begins right of its cell's big square, at most 1.27 mm below the cell.
            const int32_t column = points.front().x / kPitchX;
            const int32_t row = (points.front().y + 2000) / kPitchY;
            for (Pt& p : points) {
                p.x -= column * kPitchX;
                p.y -= row * kPitchY;
            }
            cells.at(static_cast<size_t>(row * columns + column)).push_back(points);
        }
        for (auto& lines : cells) {
            std::sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) {
                return std::tie(a.front().x, a.front().y) < std::tie(b.front().x, b.front().y);
            });
        }
        return cells;
    };

    addCell(AddLayer("Cut"), 0, 0);
    RunGlue();
    const std::vector<std::vector<Pt>> one = linesByCell(1, 1).at(0);
    // Two pieces beside the big square, one line beside the small one.
    ASSERT_EQ(one.size(), 3u);

    data.layers.RemoveAll(false);
    constexpr int32_t kColumns = 40;
    constexpr int32_t kRows = 30;
    Layer& cut = AddLayer("Cut");
    for (int32_t row = 0; row < kRows; ++row) {
        for (int32_t column = 0; column < kColumns; ++column) {
            addCell(cut, column, row);
        }
    }
    RunGlue();
    const auto cells = linesByCell(kColumns, kRows);
    for (size_t cell = 0; cell < cells.size(); ++cell) {
        ASSERT_EQ(cells[cell], one) << "cell " << cell;
    }
}

// A glue distance of 1 µm beside edges 2 km long: the edges are sampled more coarsely than
// every 1.8 µm, so the command ends (it took billions of samples), and the glue line is the
// one of a small square, moved out to the corners.
TEST_F(GlueLineTest, AMicrometreGlueDistanceBesideKilometreEdgesEnds) {
    constexpr int32_t kHalf = 1000000000;
    AddSelected(
        AddLayer("Cut"),
        MakeCurve({{-kHalf, -kHalf}, {kHalf, -kHalf}, {kHalf, kHalf}, {-kHalf, kHalf}}, true));
    Store("GlueSize", 1);
    RunGlue();
    const auto lines = GlueLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(PointsOf(*lines[0]),
              (std::vector<Pt>{{kHalf + 1, -kHalf - 1}, {kHalf + 1, kHalf + 1}}));
}

TEST_F(GlueLineTest, WithoutTheDialogTheGlueLinesGoToALayerWithAnEmptyName) {
    AddSelected(AddLayer("Cut"), MakeCurve(kSquare100, true));
    AddSelected(LayerAt(0), MakeCurve({{0, 0}, {5000, 5000}}, false));
    host.answerNextMessageBox(IDOK);
    MakeGlueLines(data, false);
    EXPECT_EQ(MessageTexts(),
              std::vector<std::string>{
                  "1 open curve(s) selected\nno glue line will be applied to these curves"});
    EXPECT_EQ(LayerNames(), (std::vector<std::string>{"Cut", "", "Helper"}));
    EXPECT_EQ(CurvesOf(LayerAt(1)).size(), 1u);
}

TEST_F(GlueLineTest, AZeroGlueDistanceMakesNoGlueLinesButStillTheFrame) {
    AddSelected(AddLayer("Cut"), MakeCurve(kSquare100, true));
    Store("GlueSize", 0);
    Store("WeedingBox", 1);
    Store("WeedingBow", 0);
    Store("WeedingBowDistancec", 0);
    RunGlue();
    EXPECT_TRUE(GlueLines().empty());
    const auto helpers = Helpers();
    ASSERT_EQ(helpers.size(), 1u);
    // Bow radius and distance 0: the left side is a single arc, nothing divides by zero.
    EXPECT_EQ(helpers[0]->GetCount(), 5u);
}

}  // namespace
