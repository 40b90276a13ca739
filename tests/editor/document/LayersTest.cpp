// The layer list: names, indices, the layer scope rule and the operations over the trees.
#include "editor/document/Layers.h"

#include <gtest/gtest.h>

#include "editor/document/CorvaneData.h"
#include "tests/editor/document/DocumentTestSupport.h"

namespace {

using curvetest::Polygon;
using curvetest::Square;
using doctest::NodeAt;
using doctest::TreeText;

// Drives the layer list of a fresh job through naming, lookup, scope, hit tests, moves and
// operations on whole trees. Each test first makes named layers, then adds curves, whose nesting
// follows from their geometry, and reads the result back as tree text, rectangles or node
// pointers. Layers are selected through their own Selected field, while curve selection is kept by
// the job, so calls that depend on chosen curves are handed the job. Index and node references
// stay usable just as long as the layer or curve they point to is still there.
class LayersTest : public ::testing::Test {
protected:
    // Layers named as given, without curves.
    void MakeLayers(std::initializer_list<const char*> names) {
        for (const char* name : names) {
            layers().Add(std::make_unique<Layer>(name, 0, 0, 0));
        }
    }
    Layers& layers() { return job->layers; }
    Layer& layer(int32_t index) { return *job->layers.GetAt(index); }
    // The second argument selects with true and deselects with false, as the rectangle test below
    // does directly.
    void Select(GCurveTree* node) { job->SelectCurve(node, true, false); }

    std::unique_ptr<CorvaneData> job = doctest::NewJob();
};

TEST_F(LayersTest, NamesAreFoundWithoutRegardToCase) {
    MakeLayers({"Outline", "Kiss cut", "Äußeres"});
    EXPECT_EQ(layers().FindLayer("outline"), 0);
    EXPECT_EQ(layers().FindLayer("KISS CUT"), 1);
    // The whole name has to match; the beginning of a longer name is not enough.
    EXPECT_EQ(layers().FindLayer("Kiss"), -1);
    // Accented capitals match their small letters in the 8-bit text of the names.
    layer(2).Name =
        "\xC4u\xDF"
        "eres";
    EXPECT_EQ(layers().FindLayer("\xE4u\xDF"
                                 "eres"),
              2);
}

// GetLayer finds a layer by name or creates it. Null pointers stand for values not given: on a
// found layer they leave the old value alone, so the line type stays 4 here. The spelling of the
// stored name also stays as it was.
TEST_F(LayersTest, GetLayerStoresOnlyTheValuesGiven) {
    MakeLayers({"Outline"});
    layer(0).LineType = 4;
    const uint32_t red = 0x0000FF;
    EXPECT_EQ(layers().GetLayer("OUTLINE", &red, nullptr, nullptr), 0);
    EXPECT_EQ(layers().GetSize(), 1);
    EXPECT_EQ(layer(0).Color, red);
    EXPECT_EQ(layer(0).LineType, 4);
    EXPECT_EQ(layer(0).Name, "Outline");

    const int32_t flags = 9;
    // No layer has this name, so one is appended at index 1. The color not given becomes 0 on the
    // new layer.
    EXPECT_EQ(layers().GetLayer("Marks", nullptr, nullptr, &flags), 1);
    EXPECT_EQ(layer(1).Name, "Marks");
    EXPECT_EQ(layer(1).Flags, 9);
    EXPECT_EQ(layer(1).Color, 0u);
}

// A number is added just when the plain name is taken, and the comparison ignores case. "A" meets
// "a", "A 1" meets itself, so "A 2" is the first free name. "Outline" is free the first time and
// gets its number the second time.
TEST_F(LayersTest, UniqueNamesCountUpFromOne) {
    MakeLayers({"a", "A 1"});
    EXPECT_EQ(layers().AddUniqueLayer("A", nullptr, nullptr, nullptr), 2);
    EXPECT_EQ(layer(2).Name, "A 2");
    EXPECT_EQ(layers().AddUniqueLayer("Outline", nullptr, nullptr, nullptr), 3);
    EXPECT_EQ(layer(3).Name, "Outline");
    EXPECT_EQ(layers().AddUniqueLayer("Outline", nullptr, nullptr, nullptr), 4);
    EXPECT_EQ(layer(4).Name, "Outline 1");
}

TEST_F(LayersTest, IndexOutsideTheListRaisesInvalidArgument) {
    MakeLayers({"One", "Two"});
    // Gives the refused moves below something they could lose, so the tree check at the end means
    // something.
    layer(0).AddCurve(Square(0, 0, 10));
    using doctest::RaisesInvalidArgument;
    EXPECT_TRUE(RaisesInvalidArgument([&] { layers().GetAt(-1); }));
    EXPECT_TRUE(RaisesInvalidArgument([&] { layers().GetAt(2); }));
    EXPECT_TRUE(RaisesInvalidArgument([&] { layers().RemoveAt(2); }));
    EXPECT_TRUE(RaisesInvalidArgument([&] { layers().Detach(-3); }));
    EXPECT_TRUE(RaisesInvalidArgument(
        [&] { layers().InsertAt(3, std::make_unique<Layer>("x", 0, 0, 0)); }));
    // Both ends of a move are checked: first a bad source with a good target, then the reverse.
    EXPECT_TRUE(RaisesInvalidArgument([&] { layers().MoveToLayer(5, 0, job.get()); }));
    EXPECT_TRUE(RaisesInvalidArgument([&] { layers().MoveToLayer(0, 2, job.get()); }));
    EXPECT_TRUE(RaisesInvalidArgument([&] { layers().MoveSelectedToLayer(7, job.get()); }));
    // The last valid index serves as the counter-check, showing that the helper does not report an
    // error for each call it wraps.
    EXPECT_FALSE(RaisesInvalidArgument([&] { layers().GetAt(1); }));
    // Nothing was changed by the refused calls.
    EXPECT_EQ(layers().GetSize(), 2);
    EXPECT_EQ(TreeText(layer(0)), "0,0");
}

TEST_F(LayersTest, RemoveAllKeepsOrDeletesTheLayers) {
    MakeLayers({"One", "Two"});
    layer(0).AddCurve(Square(0, 0, 10));
    // With true the layers stay and lose their trees; with false the layers themselves go.
    layers().RemoveAll(true);
    EXPECT_EQ(layers().GetSize(), 2);
    EXPECT_FALSE(layer(0).HasCurves());
    layers().RemoveAll(false);
    EXPECT_TRUE(layers().IsEmpty());
}

// The layer scope rule: the selected layers when any is, else all; layers without curves
// never take part.
TEST_F(LayersTest, ScopeIsTheSelectedLayersOrAllWhenNoneIsSelected) {
    MakeLayers({"A", "B", "C", "D"});
    layer(0).AddCurve(Square(0, 0, 10));
    layer(1).AddCurve(Square(0, 0, 10));
    layer(3).AddCurve(Square(0, 0, 10));
    EXPECT_EQ(layers().LayersInScope(true), (std::vector<int32_t>{0, 1, 3}));
    // C is selected but has no curves. It drops out of the scope, which leaves B alone, yet it
    // still counts in GetSelectedLayerCount below.
    layer(1).Selected = 1;
    layer(2).Selected = 1;
    EXPECT_EQ(layers().LayersInScope(true), (std::vector<int32_t>{1}));
    // With false the layer selection is ignored, and C is missing just because it has no curves.
    EXPECT_EQ(layers().LayersInScope(false), (std::vector<int32_t>{0, 1, 3}));
    EXPECT_EQ(layers().GetSelectedLayerCount(), 2);
}

// The three flags narrow the count in turn: to the layers in scope, to selected curves, and to
// open curves. The fixture has two squares of 4 points and an open line of 3, hence 3 curves with
// 11 points in all.
TEST_F(LayersTest, CountsCurvesAndPointsByScopeSelectionAndKind) {
    MakeLayers({"A", "B"});
    GCurveTree* square = layer(0).AddCurve(Square(0, 0, 10));
    layer(0).AddCurve(Polygon({{0, 0}, {5, 5}, {9, 1}}, false));
    layer(1).AddCurve(Square(100, 0, 10));
    Select(square);

    int32_t points = -1;
    EXPECT_EQ(layers().GetSelectedCurveCount(true, false, false, job.get(), &points), 3);
    EXPECT_EQ(points, 11);
    EXPECT_EQ(layers().GetSelectedCurveCount(true, true, false, job.get(), &points), 1);
    EXPECT_EQ(points, 4);
    // The open polygon alone remains, although the selected curve is the square: this flag does
    // not look at the curve selection.
    EXPECT_EQ(layers().GetSelectedCurveCount(true, false, true, job.get(), &points), 1);
    EXPECT_EQ(points, 3);
    // Now B is the only layer in scope, which leaves its single square. The next call ignores the
    // layer selection and is back at 3. The null pointer shows that the point count is optional.
    layer(1).Selected = 1;
    EXPECT_EQ(layers().GetSelectedCurveCount(true, false, false, job.get(), nullptr), 1);
    EXPECT_EQ(layers().GetSelectedCurveCount(false, false, false, job.get(), nullptr), 3);
}

TEST_F(LayersTest, OutsideRectangleUnitesPointRectangles) {
    MakeLayers({"A", "B", "Empty"});
    // Without curves the result is a default rectangle. The output pointer may be null, and so may
    // the job as long as selected curves are not asked for.
    EXPECT_EQ(layers().GetOutsideRect(nullptr, false, false, nullptr), GRect());

    layer(0).AddCurve(Square(0, 0, 100));
    // A Bezier control point lies outside the outline: the point rectangle holds it.
    auto* bulge = new GCurve(GCurve::kTypeTyped, false);
    bulge->AddPoint(GPoint(1000, 0, kPointCorner));
    bulge->AddPoint(GPoint(1500, 900, kPointBezier));
    bulge->AddPoint(GPoint(1600, 900, kPointBezier));
    bulge->AddPoint(GPoint(2000, 0, kPointCorner));
    GCurveTree* curve = layer(1).AddCurve(bulge);

    GRect out;
    // The rectangle reads left, top, right, bottom, with y growing upwards, so the top is the
    // larger number. The control points at y 900 set it, although the drawn curve stays below
    // them. The result is both stored and returned.
    EXPECT_EQ(layers().GetOutsideRect(&out, false, false, nullptr), GRect(0, 900, 2000, 0));
    EXPECT_EQ(out, GRect(0, 900, 2000, 0));

    // Asking for selected curves while none is selected gives the empty rectangle and does not
    // fall back to all curves.
    EXPECT_EQ(layers().GetOutsideRect(nullptr, false, true, job.get()), GRect());
    Select(curve);
    EXPECT_EQ(layers().GetOutsideRect(nullptr, false, true, job.get()), GRect(1000, 900, 2000, 0));
    layer(0).Selected = 1;
    EXPECT_EQ(layers().GetOutsideRect(nullptr, true, false, job.get()), GRect(0, 100, 100, 0));
}

// A small square on one layer inside a large square on another: a click inside the small one
// finds it, whichever layer comes first; an open curve hit first stays.
TEST_F(LayersTest, HitTestPrefersTheInnerClosedCurveInEitherLayerOrder) {
    // The list is emptied and rebuilt in each round, because the two rounds differ in which layer,
    // and so which curve, is searched first.
    for (bool smallFirst : {true, false}) {
        job->layers.RemoveAll(false);
        MakeLayers({"First", "Second"});
        layer(smallFirst ? 0 : 1).AddCurve(Square(400, 400, 200));
        layer(smallFirst ? 1 : 0).AddCurve(Square(0, 0, 1000));
        // The distance goes in as a starting value and comes back changed by a hit, so it has to
        // be set again before each search.
        double distance = 50.0;
        GCurveTree* hit = layers().FindCurve(500, 500, &distance, 100.0);
        ASSERT_NE(hit, nullptr);
        // The point lies inside both squares. The bounds identify the small one, whichever layer
        // holds it.
        EXPECT_EQ(hit->curve->GetBoundRect(), GRect(400, 600, 600, 400))
            << (smallFirst ? "small square first" : "large square first");
    }

    job->layers.RemoveAll(false);
    MakeLayers({"Line", "Square"});
    layer(0).AddCurve(Polygon({{0, 500}, {1000, 500}}, false));
    layer(1).AddCurve(Square(0, 0, 1000));
    double distance = 50.0;
    // The point is 10 above the line at y 500 and also inside the square on the later layer. The
    // line is found first and must not be displaced by the closed curve around the point, and the
    // distance comes back as 10.
    GCurveTree* hit = layers().FindCurve(500, 510, &distance, 100.0);
    ASSERT_NE(hit, nullptr);
    EXPECT_FALSE(hit->curve->IsClosed());
    EXPECT_DOUBLE_EQ(distance, 10.0);

    distance = 50.0;
    EXPECT_EQ(layers().FindCurve(5000, 5000, &distance, 100.0), nullptr);
}

TEST_F(LayersTest, HitTestSearchesOnlyTheSelectedLayersWhenAnyIs) {
    MakeLayers({"A", "B"});
    layer(0).AddCurve(Square(0, 0, 1000));
    // The selected layer has no curves, so nothing is searched and the square on A is not found.
    // An empty selected layer does not widen the search to all layers.
    layer(1).Selected = 1;
    double distance = 50.0;
    EXPECT_EQ(layers().FindCurve(500, 500, &distance, 100.0), nullptr);
    layer(1).Selected = 0;
    EXPECT_NE(layers().FindCurve(500, 500, &distance, 100.0), nullptr);
}

TEST_F(LayersTest, CurvesAreFoundByNumberInListOrder) {
    MakeLayers({"A", "B"});
    layer(0).AddCurve(Square(0, 0, 1000));
    GCurveTree* inner = layer(0).AddCurve(Square(10, 10, 10));
    GCurveTree* other = layer(1).AddCurve(Square(0, 0, 5));
    EXPECT_EQ(layers().FindCurveById(inner->id), inner);
    EXPECT_EQ(layers().FindCurveById(other->id), other);
    EXPECT_EQ(layers().FindCurveById(other->id + 1000), nullptr);
}

// Selected and unselected curves alternate over three nesting levels: the outer square and one
// inner square are selected, while the other inner square and the innermost one are not.
TEST_F(LayersTest, MovingAnOuterCurveLeavesItsUnselectedInnerCurveOnTheSource) {
    MakeLayers({"Source", "Target"});
    GCurveTree* outer = layer(0).AddCurve(Square(0, 0, 1000));
    layer(0).AddCurve(Square(100, 100, 100));
    GCurveTree* selectedInner = layer(0).AddCurve(Square(500, 500, 100));
    layer(0).AddCurve(Square(510, 510, 10));
    layer(1).AddCurve(Square(-100, -100, 5000));
    Select(outer);
    Select(selectedInner);
    ASSERT_EQ(TreeText(layer(0)), "0,0(100,100 500,500(510,510))");

    layers().MoveToLayer(0, 1, job.get());
    // The two squares left behind have lost the curves that enclosed them and rise to the top
    // level of the source.
    EXPECT_EQ(TreeText(layer(0)), "100,100 510,510");
    // On the target the moved curves are nested afresh: the outer square goes into the 5000
    // square, and its selected inner square follows it.
    EXPECT_EQ(TreeText(layer(1)), "-100,-100(0,0(500,500))");
}

TEST_F(LayersTest, MovingEverySelectedCurveAwayDeletesTheEmptiedTree) {
    MakeLayers({"Source", "Target"});
    GCurveTree* only = layer(0).AddCurve(Square(0, 0, 10));
    Select(only);
    layers().MoveToLayer(0, 1, job.get());
    EXPECT_FALSE(layer(0).HasCurves());
    EXPECT_EQ(TreeText(layer(1)), "0,0");
    // Nothing selected on the target: moving its curves back moves nothing.
    job->DeselectAllCurves();
    layers().MoveToLayer(1, 0, job.get());
    EXPECT_EQ(TreeText(layer(1)), "0,0");
}

// The target -1 stands for no layer, so the selected curves are deleted. A and B are the layers in
// scope. The selected curve on C survives because its layer is not selected, and the unselected
// square on B keeps the tree of that layer alive.
TEST_F(LayersTest, MovingToNoLayerDeletesTheSelectedCurvesOfTheLayersInScope) {
    MakeLayers({"A", "B", "C"});
    Select(layer(0).AddCurve(Square(0, 0, 10)));
    Select(layer(1).AddCurve(Square(0, 0, 10)));
    layer(1).AddCurve(Square(50, 0, 10));
    Select(layer(2).AddCurve(Square(0, 0, 10)));
    layer(0).Selected = 1;
    layer(1).Selected = 1;

    layers().MoveSelectedToLayer(-1, job.get());
    EXPECT_FALSE(layer(0).HasCurves());
    EXPECT_EQ(TreeText(layer(1)), "50,0");
    EXPECT_EQ(TreeText(layer(2)), "0,0");
}

// No layer is selected, so all three are in scope, the target included. The two moved squares come
// from different layers but still nest in each other once they share a tree, while the unselected
// square already there stays where it was.
TEST_F(LayersTest, MovingSelectedCurvesGathersThemOnTheTargetLayer) {
    MakeLayers({"A", "B", "Target"});
    Select(layer(0).AddCurve(Square(0, 0, 1000)));
    Select(layer(1).AddCurve(Square(10, 10, 10)));
    layer(2).AddCurve(Square(2000, 0, 10));
    layers().MoveSelectedToLayer(2, job.get());
    EXPECT_FALSE(layer(0).HasCurves());
    EXPECT_FALSE(layer(1).HasCurves());
    EXPECT_EQ(TreeText(layer(2)), "0,0(10,10) 2000,0");
}

TEST_F(LayersTest, SelectingWithinARectangleTakesNestedCurvesAndTogglingFlips) {
    MakeLayers({"A"});
    GCurveTree* outer = layer(0).AddCurve(Square(0, 0, 100));
    GCurveTree* inner = layer(0).AddCurve(Square(10, 10, 10));
    GCurveTree* outside = layer(0).AddCurve(Square(500, 0, 100));

    // The rectangle matches the bounds of the outer square exactly, so a curve that touches the
    // edge counts as within it.
    layers().SelectWithin(GRect(0, 100, 100, 0), false, job.get());
    EXPECT_TRUE(job->IsCurveSelected(outer->id));
    EXPECT_TRUE(job->IsCurveSelected(inner->id));
    EXPECT_FALSE(job->IsCurveSelected(outside->id));

    // Leaves one curve selected and one not before the toggle, so that both directions of the flip
    // are tested in a single call. The larger rectangle still misses the square at 500.
    job->SelectCurve(inner, false, false);
    layers().SelectWithin(GRect(-5, 105, 105, -5), true, job.get());
    EXPECT_FALSE(job->IsCurveSelected(outer->id));
    EXPECT_TRUE(job->IsCurveSelected(inner->id));
}

TEST_F(LayersTest, InvertingDirectionReversesOnlyTheChosenCurves) {
    MakeLayers({"A"});
    GCurveTree* first = layer(0).AddCurve(Square(0, 0, 100));
    GCurveTree* second = layer(0).AddCurve(Square(500, 0, 100));
    // Squares start out counterclockwise; the expectations after each reversal rest on this.
    ASSERT_EQ(first->curve->GetDirection(), GCurve::kCounterClockwise);
    Select(second);
    layers().InvertCurveDirection(true, true, job.get());
    EXPECT_EQ(first->curve->GetDirection(), GCurve::kCounterClockwise);
    EXPECT_EQ(second->curve->GetDirection(), GCurve::kClockwise);
    // Without the restriction to selected curves both are reversed. The first turns for the first
    // time, the second for the second time and is back where it began.
    layers().InvertCurveDirection(true, false, job.get());
    EXPECT_EQ(first->curve->GetDirection(), GCurve::kClockwise);
    EXPECT_EQ(second->curve->GetDirection(), GCurve::kCounterClockwise);
}

TEST_F(LayersTest, VectorCopiesArePointOnlyCopiesOfTheChosenCurves) {
    MakeLayers({"Marks", "Other"});
    GCurveTree* circle = layer(0).AddCircle(0, 0, 10000);
    layer(1).AddCurve(Square(20000, 0, 100));
    Select(circle);

    // The result is the head of a new ring that the caller has to delete, hence the unique_ptr.
    // Real nodes start at next, and a head whose next is itself holds no copies, so this is
    // checked before a curve is read.
    std::unique_ptr<GCurveTree> copies(layers().VectorCopyCurves(true, true, job.get()));
    ASSERT_NE(copies, nullptr);
    ASSERT_NE(copies->next, copies.get());
    EXPECT_EQ(copies->next->next, copies.get());  // one copy
    const GCurve& copy = *copies->next->curve;
    EXPECT_TRUE(copy.IsClosed());
    EXPECT_GT(copy.GetCount(), 4u);  // the arcs are flattened
    for (uint32_t i = 0; i < copy.GetCount(); ++i) {
        const int32_t type = copy.GetPoint(static_cast<int32_t>(i)).type;
        // No arc or Bezier point may remain, so code that reads the copy can treat it as plain
        // line segments.
        EXPECT_TRUE(type == kPointUnclassified || type == kPointCorner) << type;
    }
    // The copy has its own number, so it is not taken for the selected original when looked up by
    // id.
    EXPECT_NE(copies->next->id, circle->id);
    // The original is untouched.
    EXPECT_EQ(circle->curve->GetCount(), 4u);

    // With both restrictions off no job is needed, and the copies follow the layer order: the
    // circle first, then the square of the second layer.
    std::unique_ptr<GCurveTree> all(layers().VectorCopyCurves(false, false, nullptr));
    ASSERT_NE(all->next, all.get());
    ASSERT_NE(all->next->next, all.get());
    EXPECT_EQ(all->next->next->curve->GetBoundRect(), GRect(20000, 100, 20100, 0));
}

TEST_F(LayersTest, RemovingSmallCurvesDeletesTreesLeftEmpty) {
    MakeLayers({"Dust", "Shapes"});
    layer(0).AddCurve(Square(0, 0, 5));
    layer(1).AddCurve(Square(0, 0, 500));
    layer(1).AddCurve(Square(1000, 0, 5));
    // Both squares of size 5 fall below the limit of 10. The first layer loses its last curve and
    // its tree with it; the second keeps the square of 500.
    layers().RemoveSmallCurves(10);
    EXPECT_FALSE(layer(0).HasCurves());
    EXPECT_EQ(TreeText(layer(1)), "0,0");
}

// Both squares start counterclockwise. With these arguments the given direction ends up on the
// nested square and the outer one gets the opposite, so just the outer curve is turned round.
TEST_F(LayersTest, OrientingContoursAlternatesByNestingLevel) {
    MakeLayers({"A"});
    GCurveTree* outer = layer(0).AddCurve(Square(0, 0, 100));
    GCurveTree* inner = layer(0).AddCurve(Square(10, 10, 10));
    layers().OrientContours(GCurve::kCounterClockwise, true);
    EXPECT_EQ(outer->curve->GetDirection(), GCurve::kClockwise);
    EXPECT_EQ(inner->curve->GetDirection(), GCurve::kCounterClockwise);
}

}  // namespace
