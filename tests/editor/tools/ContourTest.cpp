// The contour command and its offset engine. Expected points are worked out by hand from the
// geometry (offset lines and their crossings) unless a comment says otherwise.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/core/PersistentInt.h"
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
using toolstest::SameCycle;

class ContourTest : public toolstest::ToolsTest {
protected:
    // The command with its dialog answered: side, size in millimetres and (when given) the
    // layer name typed in.
    void RunContour(bool left, const std::string& size, const std::string& layer = {}) {
        host.answerNextDialog(kDlgContour, [=](ui::DialogDriver& d) {
            if ((d.checked(kCtlContourLeft) == 1) != left) {
                d.press(kCtlContourLeft);
            }
            d.setText(kCtlContourSize, size);
            if (!layer.empty()) {
                d.setText(kCtlContourLayer, layer);
            }
            d.press(IDOK);
        });
        MakeContour(data);
    }
    std::vector<const GCurve*> Results(const std::string& name = "Tool Compensation") {
        Layer* layer = LayerNamed(name);
        return layer == nullptr ? std::vector<const GCurve*>{} : CurvesOf(*layer);
    }
};

const std::vector<Pt> kSquare = {{0, 0}, {10000, 0}, {10000, 10000}, {0, 10000}};  // ccw

TEST_F(ContourTest, OutlinesGetMitersAndInnerCornersLoseTheirBevelLoops) {
    struct Case {
        const char* name;
        std::vector<Pt> source;
        bool left;
        const char* size;
        std::vector<Pt> expected;
    };
    const std::vector<Case> cases = {
        {"square outward (right of a counter-clockwise run)",
         kSquare,
         false,
         "1",
         {{-1000, -1000}, {11000, -1000}, {11000, 11000}, {-1000, 11000}}},
        {"square inward",
         kSquare,
         true,
         "1",
         {{1000, 1000}, {9000, 1000}, {9000, 9000}, {1000, 9000}}},
        // The concave corner's bevel loop is cut off; the crossing stays as one corner.
        {"L shape outward",
         {{0, 0}, {20000, 0}, {20000, 10000}, {10000, 10000}, {10000, 20000}, {0, 20000}},
         false,
         "1",
         {{-1000, -1000},
          {21000, -1000},
          {21000, 11000},
          {11000, 11000},
          {11000, 21000},
          {-1000, 21000}}},
        {"size 0 copies", kSquare, false, "0", kSquare},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        data.layers.RemoveAll(false);
        data.DeselectAllCurves();
        AddSelected(AddLayer("Cut"), MakeCurve(c.source, true));
        RunContour(c.left, c.size);
        const auto results = Results();
        ASSERT_EQ(results.size(), 1u);
        EXPECT_TRUE(results[0]->IsClosed());
        EXPECT_TRUE(SameCycle(PointsOf(*results[0]), c.expected))
            << ::testing::PrintToString(PointsOf(*results[0]));
    }
}

TEST_F(ContourTest, ASharpOuterCornerBecomesAnArcAroundTheCorner) {
    // The corner at (100000, 0) turns by about 174 degrees: its miter would lie far beyond
    // three offsets, so B1, an arc middle at radius |d| and B2 replace it.
    AddSelected(AddLayer("Cut"), MakeCurve({{0, 0}, {100000, 0}, {0, 10000}}, true));
    RunContour(false, "1");
    const auto results = Results();
    ASSERT_EQ(results.size(), 1u);
    const std::vector<Pt> points = PointsOf(*results[0]);
    size_t b1 = points.size();
    for (size_t i = 0; i < points.size(); ++i) {
        if (points[i] == Pt{100000, -1000}) {
            b1 = i;
        }
    }
    ASSERT_LT(b1 + 2, points.size()) << ::testing::PrintToString(points);
    const Pt middle = points[b1 + 1];
    EXPECT_EQ(middle.type, kPointArc);
    EXPECT_NEAR(std::hypot(middle.x - 100000.0, middle.y), 1000.0, 1.0);
    EXPECT_GT(middle.x, 100990);  // straight out beyond the tip
    // B2 = P + round(N), N = 1000 × the left-hand normal of (-100000, 10000), negated.
    EXPECT_EQ(points[b1 + 2], (Pt{100100, 995}));
}

TEST_F(ContourTest, TooLargeInwardOffsetsAndTinyPiecesGiveNothing) {
    Layer& cut = AddLayer("Cut");
    AddSelected(cut, MakeCurve(kSquare, true));
    RunContour(true, "6");  // more than half of the 10 mm width
    EXPECT_TRUE(Results().empty());

    data.layers.RemoveAll(false);
    AddSelected(AddLayer("Cut"), MakeCurve({{0, 0}, {900, 0}, {900, 900}, {0, 900}}, true));
    RunContour(false, "0");  // a copy under 1 mm² is dropped
    EXPECT_TRUE(Results().empty());
}

TEST_F(ContourTest, OpenCurvesWarnAndContinueStraightAtTheirEnds) {
    AddSelected(AddLayer("Cut"), MakeCurve({{0, 0}, {10000, 0}, {10000, 10000}}, false));
    host.answerNextMessageBox(IDCANCEL);
    MakeContour(data);
    EXPECT_EQ(MessageTexts(),
              std::vector<std::string>{
                  "1 open curve(s) selected\nThe result might differ from your expectation"});
    EXPECT_EQ(UndoCount(), 0u);

    host.answerNextMessageBox(IDOK);
    RunContour(true, "1");
    const auto results = Results();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_FALSE(results[0]->IsClosed());
    // Starts at P(0) + N of the first segment, ends at P(n-1) + N of the last; the inner
    // corner's bevel loop is cut off at the crossing.
    EXPECT_EQ(PointsOf(*results[0]), (std::vector<Pt>{{0, 1000}, {9000, 1000}, {9000, 10000}}));
}

TEST_F(ContourTest, TheDialogProposesTheLayerAndTheResultsFollowTheChoice) {
    Layer& cut = AddLayer("Cut");
    AddLayer("tool compensation 2");
    AddSelected(cut, MakeCurve(kSquare, true));
    cut.Selected = 1;
    PersistentInt(0, "ContourSize", "Edit").SetValue(2000, true);
    host.answerNextDialog(kDlgContour, [](ui::DialogDriver& d) {
        EXPECT_EQ(d.caption(), "Tool Compensation");
        EXPECT_EQ(d.items(kCtlContourLayer),
                  (std::vector<std::string>{"Cut", "tool compensation 2"}));
        EXPECT_EQ(d.text(kCtlContourLayer), "tool compensation 2");
        EXPECT_EQ(d.text(kCtlContourSize), "  2.000 mm");
        EXPECT_EQ(d.checked(kCtlContourLeft), 0);
        d.press(IDOK);
    });
    MakeContour(data);
    Layer* target = LayerNamed("tool compensation 2");
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(CurvesOf(*target).size(), 1u);
    EXPECT_EQ(target->Selected, 1);
    EXPECT_EQ(UndoCount(), 1u);

    // A new name appends a layer; undo brings the job back as it was.
    RunContour(true, "1", "Offsets");
    ASSERT_NE(LayerNamed("Offsets"), nullptr);
    EXPECT_EQ(PersistentInt(0, "ContourDir", "Edit").GetValue(), 1);
    EXPECT_EQ(PersistentInt(0, "ContourSize", "Edit").GetValue(), 1000);
    PerformUndo(false);
    PerformUndo(false);
    EXPECT_EQ(LayerNames(), (std::vector<std::string>{"Cut", "tool compensation 2"}));
    EXPECT_TRUE(CurvesOf(*LayerNamed("tool compensation 2")).empty());
}

TEST_F(ContourTest, CancelChangesNothing) {
    AddSelected(AddLayer("Cut"), MakeCurve(kSquare, true));
    host.answerNextDialog(kDlgContour, [](ui::DialogDriver& d) { d.press(IDCANCEL); });
    MakeContour(data);
    EXPECT_EQ(LayerNames(), std::vector<std::string>{"Cut"});
    EXPECT_EQ(UndoCount(), 0u);
    EXPECT_FALSE(document.IsModified());
}

}  // namespace
