// Layers: their defaults, curves and trees, copies and tools.
#include "editor/document/Layer.h"

#include <gtest/gtest.h>

#include "common/plotter/Tool.h"
#include "tests/editor/document/DocumentTestSupport.h"

namespace {

using curvetest::Square;

// The constructor receives just name, color, line type and flags, so the cutting parameters, the
// selection mark and the tool name checked here must come from the defaults of Layer itself.
TEST(LayerTest, NewLayerHasTheDefaultCuttingParametersAndNoCurves) {
    Layer layer("Outline", 0x0000FF, 3, 7);
    EXPECT_EQ(layer.Name, "Outline");
    EXPECT_EQ(layer.Color, 0x0000FFu);
    EXPECT_EQ(layer.LineType, 3);
    EXPECT_EQ(layer.Flags, 7);
    EXPECT_EQ(layer.Selected, 0);
    EXPECT_FALSE(layer.HasCurves());
    // Values and expected numbers are paired by position alone, and the loop below runs over the
    // size of the expected array. A parameter added to one array must go to the same place in the
    // other, or the loop compares the wrong fields or reads past the end of the shorter one.
    const int32_t values[] = {
        layer.Pen,      layer.Velocity, layer.Velocity2,  layer.Acceleration, layer.Acceleration2,
        layer.Pressure, layer.ZUp,      layer.ZDown,      layer.Wait1,        layer.Wait2,
        layer.Wait3,    layer.Wait4,    layer.LaserPower, layer.MinimalLaser, layer.LaserFrequency};
    const int32_t expected[] = {1,  500, 1000, 2,  4,      500, 1000, 200,
                                10, 10,  10,   10, 100000, 0,   2000};
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(values[i], expected[i]) << "field " << i;
    }
    EXPECT_EQ(layer.Tool, "");
}

// The third argument of AddCircle is a diameter. An odd one is halved in whole numbers, so 7 gives
// a radius of 3. The points run counterclockwise from the right-hand one, with corners and arc
// points taking turns.
TEST(LayerTest, RegistrationCircleHasItsFourPointsInOrder) {
    Layer layer("RegMark", 0, 0, 0);
    GCurveTree* node = layer.AddCircle(0, 0, 7);
    ASSERT_NE(node, nullptr);
    const GCurve& circle = *node->curve;
    EXPECT_TRUE(circle.IsClosed());
    EXPECT_EQ(circle.GetType(), GCurve::kTypeTyped);
    ASSERT_EQ(circle.GetCount(), 4u);
    const GPoint expected[] = {{3, 0, kPointCorner, 0},
                               {0, 3, kPointArc, 0},
                               {-3, 0, kPointCorner, 0},
                               {0, -3, kPointArc, 0}};
    for (int32_t i = 0; i < 4; ++i) {
        const GPoint p = circle.GetPoint(i);
        EXPECT_EQ(p.x, expected[i].x);
        EXPECT_EQ(p.y, expected[i].y);
        EXPECT_EQ(p.type, expected[i].type);
        EXPECT_EQ(p.flag, 0);
    }
    // Room is made for exactly the four points, with no spare left by step-by-step growth.
    EXPECT_EQ(circle.GetCapacity(), 4u);
}

// The radius is 5, so the right-hand point would lie at INT32_MAX + 4 and the lowest one at
// INT32_MIN - 4. Both have to stop at the limit, because wrapping round would throw the point to
// the far side of the job.
TEST(LayerTest, CircleNearTheCoordinateLimitStaysInRange) {
    Layer layer("RegMark", 0, 0, 0);
    GCurveTree* node = layer.AddCircle(INT32_MAX - 1, INT32_MIN + 1, 10);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->curve->GetPoint(0).x, INT32_MAX);
    EXPECT_EQ(node->curve->GetPoint(3).y, INT32_MIN);
}

// "Has curves" is "has a tree": a curve the tree refuses leaves no empty tree behind.
TEST(LayerTest, RefusedCurveLeavesNoTree) {
    Layer layer("Empty", 0, 0, 0);
    // A curve without points is refused just as a null one is, and the null result tells the
    // caller that no node was made.
    EXPECT_EQ(layer.AddCurve(new GCurve(GCurve::kTypeTyped, true)), nullptr);
    EXPECT_EQ(layer.AddCurve(nullptr), nullptr);
    EXPECT_FALSE(layer.HasCurves());

    layer.AddCurveTree(new GCurveTree(0));  // a ring head without nodes
    EXPECT_FALSE(layer.HasCurves());
}

// The small square arrives before the large one that encloses it, so adding a curve must also pull
// nodes already in the tree under the new one. In the expected text the brackets hold the nested
// curves, and curves of the same level are separated by a space.
TEST(LayerTest, CurvesAreNestedAsTheyArrive) {
    Layer layer("Cut", 0, 0, 0);
    layer.AddCurve(Square(100, 100, 50));
    layer.AddCurve(Square(0, 0, 1000));
    layer.AddCurve(Square(2000, 0, 10));
    EXPECT_EQ(doctest::TreeText(layer), "0,0(100,100) 2000,0");
}

TEST(LayerTest, AddCurveTreeBringsTheNodeWithItsNestedCurves) {
    Layer source("A", 0, 0, 0);
    source.AddCurve(Square(0, 0, 1000));
    source.AddCurve(Square(100, 100, 50));
    GCurveTree* outer = doctest::NodeAt(source, 0, 0);
    // Unlinking takes the node out together with its nested curves but leaves the emptied tree on
    // the layer. DeleteTreeIfEmpty has to follow, or HasCurves would go on answering true.
    outer->Unlink();
    source.DeleteTreeIfEmpty();
    EXPECT_FALSE(source.HasCurves());

    Layer target("B", 0, 0, 0);
    target.AddCurve(Square(-10, -10, 5000));
    // The node is placed by its geometry like a single curve: it lands inside the 5000 square and
    // keeps its own inner square one level deeper.
    target.AddCurveTree(outer);
    EXPECT_EQ(doctest::TreeText(target), "-10,-10(0,0(100,100))");
}

// The copy gets its name from the second argument and starts unselected, although the source is
// selected here. The other values are set away from their defaults, so a field the copy forgets
// shows up.
TEST(LayerTest, CopyTakesTheParametersAndOptionallyTheCurvesWithNewNumbers) {
    Layer source("Outline 3", 0x123456, 2, 5);
    source.Selected = 1;
    source.Pen = 4;
    source.Velocity = 321;
    source.Wait3 = 77;
    source.Tool = "Knife";
    source.LaserFrequency = 999;
    GCurveTree* original = source.AddCurve(Square(0, 0, 100));

    Layer bare(source, "Outline 4", false);
    EXPECT_EQ(bare.Name, "Outline 4");
    EXPECT_EQ(bare.Selected, 0);
    EXPECT_EQ(bare.Color, 0x123456u);
    EXPECT_EQ(bare.LineType, 2);
    EXPECT_EQ(bare.Flags, 5);
    EXPECT_EQ(bare.Pen, 4);
    EXPECT_EQ(bare.Velocity, 321);
    EXPECT_EQ(bare.Wait3, 77);
    EXPECT_EQ(bare.Tool, "Knife");
    EXPECT_EQ(bare.LaserFrequency, 999);
    EXPECT_FALSE(bare.HasCurves());

    Layer withCurves(source, "Outline 5", true);
    ASSERT_TRUE(withCurves.HasCurves());
    GCurveTree* copy = doctest::NodeAt(withCurves, 0, 0);
    ASSERT_NE(copy, nullptr);
    // A new number and a separate curve object make the copy independent: editing or selecting it
    // by number can't reach the original.
    EXPECT_NE(copy->id, original->id);
    EXPECT_NE(copy->curve.get(), original->curve.get());
}

// The tool names come from the tool list of the new job. The layer holds just the text, so each
// lookup follows the current name.
TEST(LayerTest, ToolIsFoundByNameWithoutRegardToCase) {
    auto job = doctest::NewJob();
    Layer layer("Marks", 0, 0, 0);
    layer.Tool = "velto CAMERA";
    ASSERT_NE(layer.FindTool(job.get()), nullptr);
    EXPECT_TRUE(layer.FindTool(job.get())->IsCameraTool());
    layer.Tool = "pen";
    ASSERT_NE(layer.FindTool(job.get()), nullptr);
    EXPECT_EQ(layer.FindTool(job.get())->Name, "Pen");
    layer.Tool = "Router bit";
    // A name without a matching tool and a missing job both give null, so callers must check the
    // result before using it.
    EXPECT_EQ(layer.FindTool(job.get()), nullptr);
    EXPECT_EQ(layer.FindTool(nullptr), nullptr);
}

}  // namespace
