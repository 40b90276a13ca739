// Point storage, circular indexing, edits and clean-ups of GCurve.
#include "common/geometry/GCurve.h"
#include "tests/support/CurveTestKit.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "common/geometry/GRunThroughCallback.h"

using curvetest::MakeCurve;
using curvetest::PointsOf;

namespace {

// A curve whose points are (k, 0) for k = 0 .. count - 1, type 2.
std::unique_ptr<GCurve> Numbered(uint32_t count, bool closed = false) {
    // Each point differs from the one before, so AddPoint drops none and x tells the original
    // index after an edit. The points are only 1 apart, far below the distance of 50 at which the
    // clean-ups start to merge, so those tests build their own curves.
    auto curve = std::make_unique<GCurve>(GCurve::kTypeTyped, closed);
    for (uint32_t k = 0; k < count; ++k) {
        curve->AddPoint(GPoint(static_cast<int32_t>(k), 0, kPointCorner));
    }
    return curve;
}

TEST(GCurveStorageTest, NewCurveHasNothingCached) {
    GCurve curve(GCurve::kTypeTyped, true);
    EXPECT_EQ(curve.GetCount(), 0u);
    EXPECT_EQ(curve.GetCapacity(), 0u);
    EXPECT_TRUE(curve.IsClosed());
    EXPECT_EQ(curve.GetCacheBits(), 0u);
    // The direction of an empty curve is the fallback value, and asking for it stores nothing.
    EXPECT_EQ(curve.GetDirection(), GCurve::kCounterClockwise);
    EXPECT_FALSE(curve.IsDirectionCached());
    EXPECT_EQ(curve.GetBoundRect(), GRect());
    EXPECT_EQ(curve.GetCacheBits(), 0u);  // an empty curve has no rectangle to cache
    EXPECT_EQ(curve.PointRef(0), nullptr);
}

TEST(GCurveStorageTest, RepeatOfTheLastPointIsDroppedUnlessTheTypeKeepsRepeats) {
    const GPoint p(10, 20, kPointCorner, 1);
    for (int32_t type : {GCurve::kTypePolyline, GCurve::kTypeTyped, GCurve::kTypeKeepRepeats}) {
        GCurve curve(type, false);
        // AddPoint also returns true when it drops a repeat, so the result does not tell whether
        // the count grew; only GetCount does.
        EXPECT_TRUE(curve.AddPoint(p));
        EXPECT_TRUE(curve.AddPoint(p));
        EXPECT_EQ(curve.GetCount(), type == GCurve::kTypeKeepRepeats ? 2u : 1u) << type;
        // Any field that differs, the flag byte included, makes a new point.
        EXPECT_TRUE(curve.AddPoint(GPoint(10, 20, kPointCorner, 0)));
        // With the type changed as well, dropping types hold three points (the first, the flag
        // change, the type change). kTypeKeepRepeats holds four, as its second identical point
        // stayed.
        EXPECT_TRUE(curve.AddPoint(GPoint(10, 20, kPointBezier, 0)));
        EXPECT_EQ(curve.GetCount(), type == GCurve::kTypeKeepRepeats ? 4u : 3u) << type;
    }
}

TEST(GCurveStorageTest, CapacityGrowsBy64AndShrinksOnlyWithMoreThan128Spare) {
    // The first 64 points fill the first block exactly, so the 65th is the one that makes the
    // storage grow.
    auto curve = Numbered(64);
    EXPECT_EQ(curve->GetCapacity(), 64u);
    curve->AddPoint(GPoint(64, 0, kPointCorner));
    EXPECT_EQ(curve->GetCapacity(), 128u);

    auto big = Numbered(300);
    // 300 points need five blocks of 64, hence 320.
    EXPECT_EQ(big->GetCapacity(), 320u);
    while (big->GetCount() > 192) {
        big->DeletePoint(0);
    }
    EXPECT_EQ(big->GetCapacity(), 320u);  // 320 = 192 + 128: not more than 128 spare
    big->DeletePoint(0);
    EXPECT_EQ(big->GetCount(), 191u);
    // 320 - 191 = 129 spare slots exceed 128, and the capacity falls to the count itself, not to a
    // multiple of 64. By then 109 points have gone from the front, so the first x is 109.
    EXPECT_EQ(big->GetCapacity(), 191u);
    EXPECT_EQ(big->GetPoint(0).x, 109);

    big->AddPoint(GPoint(1000, 0, kPointCorner));
    // The storage was full at 191, and growth adds 64 to whatever the capacity is: 255. Compact
    // then cuts it to the 192 points in use.
    EXPECT_EQ(big->GetCapacity(), 255u);
    big->Compact();
    EXPECT_EQ(big->GetCapacity(), 192u);
}

TEST(GCurveStorageTest, ReservingRoomChangesNeitherPointsNorTheReportedCapacity) {
    auto curve = Numbered(3);
    const std::vector<GPoint> before = PointsOf(*curve);
    // The sizes cover less than the curve holds, more than it holds, and an amount that cannot be
    // allocated. In each case the call must return normally and leave the points and the reported
    // capacity as they were.
    for (size_t count : {size_t{0}, size_t{2}, size_t{500}, SIZE_MAX / 2}) {
        curve->ReservePoints(count);
        EXPECT_EQ(PointsOf(*curve), before) << count;
        EXPECT_EQ(curve->GetCapacity(), 64u) << count;
    }
    // The capacity steps of later additions stay those of a curve that reserved nothing.
    for (int32_t k = 3; k < 65; ++k) {
        // The 62 additions fill the block of 64 and open the next one, just as without the
        // reservations, although room for 500 points had been asked for.
        curve->AddPoint(GPoint(k, 0, kPointCorner));
    }
    EXPECT_EQ(curve->GetCount(), 65u);
    EXPECT_EQ(curve->GetCapacity(), 128u);
    curve->Compact();
    EXPECT_EQ(curve->GetCapacity(), 65u);
}

TEST(GCurveStorageTest, IndicesAreCircular) {
    auto curve = Numbered(5000);
    const struct {
        int32_t index;
        int32_t x;
    } cases[] = {{0, 0},     {4079, 4079}, {4080, 4080},  {4999, 4999},  {5000, 0},     {5001, 1},
                 {-1, 4999}, {-5000, 0},   {-5001, 4999}, {12345, 2345}, {-12345, 2655}};
    // An index is reduced modulo the count into 0 to 4999, negative ones included: -12345 + 15000
    // = 2655, and -5001 becomes 4999. Reading a point and taking a pointer to it must agree on
    // this.
    for (const auto& c : cases) {
        EXPECT_EQ(curve->GetPoint(c.index).x, c.x) << c.index;
        EXPECT_EQ(curve->PointRef(c.index)->x, c.x) << c.index;
    }
    // Writing uses the same reduction: -1 and 9999 both name the last point, 4999. The type and
    // the flag are stored together with the position.
    curve->SetPoint(-1, GPoint(7, 7, kPointArc, 3));
    EXPECT_EQ(curve->GetPoint(4999), GPoint(7, 7, kPointArc, 3));
    EXPECT_EQ(curve->PointType(5000 + 4999), kPointArc);
}

// Counts what a curve reports to its observer.
class CountingObserver : public GCurveObserver {
public:
    void CurveChanged(GCurve&) override { ++changes; }
    void CurveDestroyed(GCurve&) override { ++destroyed; }
    int changes = 0;
    int destroyed = 0;
};

TEST(GCurveStorageTest, EveryChangeClearsTheCacheAndTellsTheObserver) {
    const std::vector<std::pair<const char*, std::function<void(GCurve&)>>> edits = {
        {"AddPoint", [](GCurve& c) { c.AddPoint(GPoint(5, 5, 2)); }},
        {"InsertPoint", [](GCurve& c) { c.InsertPoint(GPoint(5, 5, 2), 1); }},
        {"DeletePoint", [](GCurve& c) { c.DeletePoint(1); }},
        {"SetPoint", [](GCurve& c) { c.SetPoint(1, GPoint(5, 5, 2)); }},
        {"SetClosed", [](GCurve& c) { c.SetClosed(true); }},
        {"Reverse", [](GCurve& c) { c.Reverse(); }},
        {"SetStartPoint", [](GCurve& c) { c.SetStartPoint(2); }},
        {"Transform", [](GCurve& c) { c.Transform(GMatrix()); }},
        {"RemoveDuplicatePoints", [](GCurve& c) { c.RemoveDuplicatePoints(); }},
        {"RemoveClosingPoint", [](GCurve& c) { c.RemoveClosingPoint(); }},
        {"AppendPoints", [](GCurve& c) { c.AppendPoints(c, false); }},
        {"AddLeadInLeadOut", [](GCurve& c) { c.AddLeadInLeadOut(0, 500, true, 500, true); }},
        {"InvalidateCache", [](GCurve& c) { c.InvalidateCache(); }},
    };
    for (const auto& [name, edit] : edits) {
        // Declared outside the inner block, so the observer outlives the curve and can still be
        // told of its destruction.
        CountingObserver observer;
        {
            // The last point lies 20 from the first, so both clean-ups that look for near points
            // have something to delete. The curve is already closed and the matrix is the
            // identity, so SetClosed and Transform change no value here and must still report a
            // change.
            auto curve = MakeCurve(
                {{0, 0, 2}, {1000, 0, 2}, {1000, 1000, 2}, {0, 1000, 2}, {0, 20, 2}}, true);
            // The cache has to be full first, otherwise finding it empty after the edit would
            // prove nothing.
            ASSERT_TRUE(curve->UpdateCache(GCurve::kCacheAll)) << name;
            EXPECT_EQ(curve->GetCacheBits(), GCurve::kCacheAll) << name;
            // Attached only now, so that building the curve is not counted among the changes.
            curve->SetObserver(&observer);
            edit(*curve);
            EXPECT_EQ(curve->GetCacheBits(), 0u) << name;
            // The number of reports is left open, because an edit may be carried out as several
            // smaller ones.
            EXPECT_GT(observer.changes, 0) << name;
            EXPECT_EQ(observer.destroyed, 0) << name;
            // Reading recomputes the cache: no change to report.
            const int changes = observer.changes;
            curve->UpdateCache(GCurve::kCacheAll);
            EXPECT_EQ(observer.changes, changes) << name;
        }
        // Checked after the block has ended: the curve is gone by now and must have reported that
        // exactly once.
        EXPECT_EQ(observer.destroyed, 1) << name;
    }
}

TEST(GCurveStorageTest, CloneHasNoObserver) {
    CountingObserver observer;
    auto curve = MakeCurve({{0, 0, 2}, {1000, 0, 2}, {1000, 1000, 2}}, true);
    curve->SetObserver(&observer);
    std::unique_ptr<GCurve> copy(curve->Clone());
    EXPECT_EQ(copy->GetObserver(), nullptr);
    // Neither the edit nor the destruction of the copy may reach the observer of the source.
    copy->AddPoint(GPoint(5, 5, 2));
    copy.reset();
    EXPECT_EQ(observer.changes, 0);
    EXPECT_EQ(observer.destroyed, 0);
    // Detached before the curve goes out of scope, so its own destruction is no longer reported.
    curve->SetObserver(nullptr);
}

TEST(GCurveStorageTest, CachedRectangleFollowsAnEdit) {
    auto curve = MakeCurve({{0, 0, 2}, {1000, 0, 2}, {1000, 1000, 2}}, true);
    EXPECT_EQ(curve->GetBoundRect(), GRect(0, 1000, 1000, 0));
    // AddPoint clears the cached rectangle, so the next request measures again and finds the new
    // left, -500, and the new top, 3000.
    curve->AddPoint(GPoint(-500, 3000, 2));
    EXPECT_EQ(curve->GetBoundRect(), GRect(-500, 3000, 1000, 0));
    curve->PointRef(0)->y = -700;  // moved in place: stale until invalidated
    EXPECT_EQ(curve->GetBoundRect().bottom, 0);
    // Whoever writes through PointRef has to make this call. The curve cannot notice such a write,
    // and the bottom stays 0 until the rectangle is measured again and gives -700.
    curve->InvalidateCache();
    EXPECT_EQ(curve->GetBoundRect().bottom, -700);
}

TEST(GCurveStorageTest, CloneIsIndependentWithItsCacheCleared) {
    auto curve = MakeCurve({{0, 0, 2}, {1000, 0, 6, 9}, {1000, 1000, 6}, {0, 1000, 2}}, true);
    curve->UpdateCache(GCurve::kCacheAll);
    std::unique_ptr<GCurve> copy(curve->Clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(PointsOf(*copy), PointsOf(*curve));
    EXPECT_EQ(copy->GetType(), curve->GetType());
    EXPECT_TRUE(copy->IsClosed());
    // The copy takes over the capacity along with the points, but none of the cached facts; it
    // measures its rectangle itself and must arrive at the same one.
    EXPECT_EQ(copy->GetCapacity(), curve->GetCapacity());
    EXPECT_EQ(copy->GetCacheBits(), 0u);
    EXPECT_EQ(copy->GetBoundRect(), curve->GetBoundRect());
    // Changing the copy must leave the source alone, which shows that the two do not share their
    // points.
    copy->SetPoint(0, GPoint(-5, -5, 2));
    EXPECT_EQ(curve->GetPoint(0), GPoint(0, 0, 2));
}

TEST(GCurveStorageTest, TransformRoundsHalfAwayFromZero) {
    auto curve = MakeCurve({{1, 3, 2, 4}, {-1, -3, 6}}, false);
    GMatrix half;
    half.SetScale(0.5, 0.5);
    curve->Transform(half);
    // 0.5 becomes 1 and 1.5 becomes 2; the second point mirrors this with -1 and -2. The type and
    // the flag pass through the transformation unchanged.
    EXPECT_EQ(curve->GetPoint(0), GPoint(1, 2, 2, 4));
    EXPECT_EQ(curve->GetPoint(1), GPoint(-1, -2, 6));
}

TEST(GCurveEditTest, InsertPointGoesBeforeTheCircularIndex) {
    const GPoint a(0, 0, 2), b(1, 0, 2), c(2, 0, 2), x(9, 9, 2);
    const struct {
        const char* name;
        int32_t index;
        std::vector<GPoint> expected;
    } cases[] = {
        {"front", 0, {x, a, b, c}},
        {"middle", 2, {a, b, x, c}},
        {"count wraps to the new last index", 3, {a, b, c, x}},
        {"-1 of the new count is the end", -1, {a, b, c, x}},
        {"-2", -2, {a, b, x, c}},
    };
    for (const auto& cs : cases) {
        auto curve = MakeCurve({a, b, c}, false);
        // The index is reduced by the count after the insertion. For three points and a new one
        // that is 4, so 3 stays 3 and means the end, where a reduction by 3 would give the front;
        // -2 becomes 2.
        EXPECT_TRUE(curve->InsertPoint(x, cs.index)) << cs.name;
        EXPECT_EQ(PointsOf(*curve), cs.expected) << cs.name;
    }

    // A repeat of the last point keeps the count: the shift overwrites the old last point.
    auto curve = MakeCurve({a, b, c}, false);
    EXPECT_TRUE(curve->InsertPoint(c, 1));
    EXPECT_EQ(PointsOf(*curve), (std::vector<GPoint>{a, c, b}));

    GCurve empty(GCurve::kTypeTyped, false);
    // With the new point the count is 1, so any index is reduced to 0 and the point becomes the
    // only one.
    EXPECT_TRUE(empty.InsertPoint(x, 5));
    EXPECT_EQ(PointsOf(empty), std::vector<GPoint>{x});
}

TEST(GCurveEditTest, DeleteAndAppend) {
    auto curve = Numbered(5);
    // This removes x = 4. The next index is then reduced by the four points that remain, not by
    // the original five, and removes x = 2.
    curve->DeletePoint(-1);
    curve->DeletePoint(6);  // 6 mod 4 = 2
    EXPECT_EQ(PointsOf(*curve), (std::vector<GPoint>{{0, 0, 2}, {1, 0, 2}, {3, 0, 2}}));
    GCurve empty(GCurve::kTypeTyped, false);
    // Deleting from an empty curve does nothing, so callers need not check the count first.
    empty.DeletePoint(0);
    EXPECT_EQ(empty.GetCount(), 0u);

    auto other = MakeCurve({{3, 0, 2}, {7, 0, 2}}, false);
    EXPECT_TRUE(curve->AppendPoints(*other, false));  // 7 then 3; 3 repeats nothing
    EXPECT_EQ(PointsOf(*curve),
              (std::vector<GPoint>{{0, 0, 2}, {1, 0, 2}, {3, 0, 2}, {7, 0, 2}, {3, 0, 2}}));
    // The second argument chooses the order: false appends from the last point to the first, true
    // from first to last. Without a snapshot, a curve appended to itself would grow while it is
    // being read.
    EXPECT_TRUE(other->AppendPoints(*other, true));  // to itself: a snapshot is appended
    EXPECT_EQ(PointsOf(*other), (std::vector<GPoint>{{3, 0, 2}, {7, 0, 2}, {3, 0, 2}, {7, 0, 2}}));
}

TEST(GCurveEditTest, ReverseKeepsTheStartUnlessAClosingPointIsWithin50) {
    const GPoint p0(0, 0, 2), p1(1000, 0, 6, 1), p2(1000, 1000, 2), p3(0, 1000, 2);
    const struct {
        const char* name;
        bool closed;
        std::vector<GPoint> points;
        std::vector<GPoint> expected;
    } cases[] = {
        {"closed square", true, {p0, p1, p2, p3}, {p0, p3, p2, p1}},
        {"closing point at 30", true, {p0, p1, p2, p3, {0, 30, 2}}, {{0, 30, 2}, p3, p2, p1, p0}},
        {"last point exactly 50 away",
         true,
         {p0, p1, p2, p3, {0, 50, 2}},
         {p0, {0, 50, 2}, p3, p2, p1}},
        {"open", false, {p0, p1, p2, p3}, {p3, p2, p1, p0}},
        {"single point", true, {p0}, {p0}},
    };
    for (const auto& c : cases) {
        auto curve = MakeCurve(c.points, c.closed);
        // A closed curve normally keeps point 0 and turns the rest around. When the last point is
        // less than 50 from the first, the whole list is turned and that closing point becomes the
        // start; at exactly 50 it does not count as one. Types and flags move with their points,
        // as p1 shows.
        curve->Reverse();
        EXPECT_EQ(PointsOf(*curve), c.expected) << c.name;
    }
}

TEST(GCurveEditTest, SetStartPoint) {
    auto open = Numbered(4);
    // An open curve cannot begin elsewhere, so the call fails and leaves the points as they were.
    // An index that wraps to the present start succeeds, because nothing has to move.
    EXPECT_FALSE(open->SetStartPoint(2));
    EXPECT_EQ(open->GetPoint(0).x, 0);
    EXPECT_TRUE(open->SetStartPoint(4));  // 4 mod 4 = 0

    auto closed = Numbered(4, true);
    EXPECT_TRUE(closed->SetStartPoint(2));
    EXPECT_EQ(PointsOf(*closed), (std::vector<GPoint>{{2, 0, 2}, {3, 0, 2}, {0, 0, 2}, {1, 0, 2}}));
    // The order is now 2, 3, 0, 1, so -1 names the point with x = 1. Indices refer to the present
    // order, not to the one at creation.
    EXPECT_TRUE(closed->SetStartPoint(-1));
    EXPECT_EQ(closed->GetPoint(0).x, 1);

    // A first point that repeats the last one in all fields is dropped, not moved, unless
    // the curve keeps repeats.
    const std::vector<GPoint> withClosingPoint = {{0, 0, 2}, {10, 0, 2}, {10, 10, 2}, {0, 0, 2}};
    auto dropping = MakeCurve(withClosingPoint, true);
    // Point 0 is moved by appending it behind the last point, so the rule for repeats applies: (0,
    // 0) meets an equal (0, 0) at the end and is dropped, leaving three points. With
    // kTypeKeepRepeats both stay.
    EXPECT_TRUE(dropping->SetStartPoint(1));
    EXPECT_EQ(PointsOf(*dropping), (std::vector<GPoint>{{10, 0, 2}, {10, 10, 2}, {0, 0, 2}}));
    auto keeping = MakeCurve(withClosingPoint, true, GCurve::kTypeKeepRepeats);
    EXPECT_TRUE(keeping->SetStartPoint(1));
    EXPECT_EQ(PointsOf(*keeping),
              (std::vector<GPoint>{{10, 0, 2}, {10, 10, 2}, {0, 0, 2}, {0, 0, 2}}));
}

TEST(GCurveEditTest, SetStartPointOfALongCurveKeepsItsCapacitySteps) {
    auto curve = Numbered(200000, true);
    // 200000 is 3125 blocks of 64, so the storage is exactly full before the start is moved.
    const uint32_t capacity = curve->GetCapacity();
    EXPECT_TRUE(curve->SetStartPoint(123456));
    EXPECT_EQ(curve->GetCount(), 200000u);
    EXPECT_EQ(curve->GetPoint(0).x, 123456);
    EXPECT_EQ(curve->GetPoint(-1).x, 123455);
    // The full storage grows by 64 at the first append; one delete per append keeps it so.
    EXPECT_EQ(curve->GetCapacity(), capacity + 64u);
}

TEST(GCurveCleanupTest, RemoveClosingPoint) {
    const struct {
        const char* name;
        bool closed;
        GPoint first;
        GPoint last;
        bool removed;
    } cases[] = {
        {"49.2 away", true, {0, 0, 2}, {30, 39, 2}, true},
        {"exactly 50 away", true, {0, 0, 2}, {30, 40, 2}, false},
        {"last is a Bezier control", true, {0, 0, 2}, {30, 39, 6}, false},
        {"first is a conic control", true, {0, 0, 4}, {30, 39, 2}, false},
        {"arc middle point is no control", true, {0, 0, 2}, {30, 39, 7}, true},
        {"open curve", false, {0, 0, 2}, {30, 39, 2}, false},
    };
    for (const auto& c : cases) {
        auto curve = MakeCurve({c.first, {5000, 0, 2}, {5000, 5000, 2}, c.last}, c.closed);
        // The closing point goes only if the curve is closed, neither end is a control point and
        // the gap is below 50: (30, 39) is about 49.2 away, (30, 40) exactly 50. The two middle
        // points are thousands away, so the count depends on the ends alone.
        curve->RemoveClosingPoint();
        EXPECT_EQ(curve->GetCount(), c.removed ? 3u : 4u) << c.name;
    }
}

TEST(GCurveCleanupTest, RemoveDuplicatePointsComparesEachPointWithItsSuccessor) {
    const struct {
        const char* name;
        bool closed;
        std::vector<GPoint> points;
        std::vector<GPoint> expected;
    } cases[] = {
        {"near pair: the earlier one goes",
         false,
         {{0, 0, 2}, {1000, 0, 2}, {1040, 0, 2}, {2000, 0, 2}},
         {{0, 0, 2}, {1040, 0, 2}, {2000, 0, 2}}},
        {"each point meets its successor as it stands then",
         false,
         {{0, 0, 2}, {1000, 0, 2}, {1030, 0, 2}, {1060, 0, 2}, {3000, 0, 2}},
         {{0, 0, 2}, {1000, 0, 2}, {1060, 0, 2}, {3000, 0, 2}}},
        {"open curve: the last point is compared with the first",
         false,
         {{0, 0, 2}, {1000, 0, 2}, {1000, 1000, 2}, {20, 0, 2}},
         {{0, 0, 2}, {1000, 0, 2}, {1000, 1000, 2}}},
        {"point 0 is never deleted", false, {{0, 0, 2}, {10, 0, 2}}, {{0, 0, 2}}},
        {"a control point or one after it stays",
         false,
         {{0, 0, 2}, {1000, 0, 6}, {1010, 0, 6}, {1020, 0, 2}, {3000, 0, 2}},
         {{0, 0, 2}, {1000, 0, 6}, {1010, 0, 6}, {1020, 0, 2}, {3000, 0, 2}}},
        {"closed: the closing point goes first",
         true,
         {{0, 0, 2}, {1000, 0, 2}, {1000, 1000, 2}, {0, 10, 2}},
         {{0, 0, 2}, {1000, 0, 2}, {1000, 1000, 2}}},
    };
    for (const auto& c : cases) {
        auto curve = MakeCurve(c.points, c.closed);
        // The expected lists fit a walk from the last point back to the first. In the second case
        // 1030 is 30 from 1060 and goes; 1000 then meets 1060, 60 away, and stays. A forward walk
        // would delete 1000 first. The last point has the first as its successor, even in an open
        // curve.
        curve->RemoveDuplicatePoints();
        EXPECT_EQ(PointsOf(*curve), c.expected) << c.name;
    }
}

TEST(GCurveCleanupTest, RemoveCollinearPointsDropsFoldBackTips) {
    const double tolerance = 0.01;
    const struct {
        const char* name;
        bool closed;
        std::vector<GPoint> points;
        std::vector<GPoint> expected;
    } cases[] = {
        {"spike returning along itself",
         false,
         {{0, 0, 2}, {1000, 0, 2}, {500, 0, 2}, {500, 1000, 2}},
         {{0, 0, 2}, {500, 0, 2}, {500, 1000, 2}}},
        {"straight through stays",
         false,
         {{0, 0, 2}, {1000, 0, 2}, {2000, 0, 2}},
         {{0, 0, 2}, {1000, 0, 2}, {2000, 0, 2}}},
        {"spike of a Bezier control stays",
         false,
         {{0, 0, 2}, {1000, 0, 6}, {500, 0, 2}, {500, 1000, 2}},
         {{0, 0, 2}, {1000, 0, 6}, {500, 0, 2}, {500, 1000, 2}}},
        {"fold-back outside the angle tolerance stays",
         false,
         {{0, 0, 2}, {1000, 0, 2}, {0, 300, 2}},
         {{0, 0, 2}, {1000, 0, 2}, {0, 300, 2}}},
        {"after a deleted tip the same place is examined again, earlier points are not",
         false,
         {{0, 0, 2}, {3000, 0, 2}, {2000, 0, 2}, {2500, 0, 2}, {1000, 0, 2}, {1000, 800, 2}},
         {{0, 0, 2}, {2000, 0, 2}, {1000, 0, 2}, {1000, 800, 2}}},
        {"closed: the tip before the first point",
         true,
         {{0, 0, 2}, {1000, 0, 2}, {1000, 1000, 2}, {0, 1000, 2}, {0, -600, 2}},
         {{0, 0, 2}, {1000, 0, 2}, {1000, 1000, 2}, {0, 1000, 2}}},
    };
    for (const auto& c : cases) {
        auto curve = MakeCurve(c.points, c.closed);
        // A tip is a point where the path turns back on itself. In the fifth case 3000 goes, 2000
        // takes its place and leads straight on to 2500, then 2500 goes. Now 2000 is a tip before
        // 1000, but the walk has passed it and it stays. The fold-back to (0, 300) is about 0.29
        // radians off an exact return, well over the tolerance.
        curve->RemoveCollinearPoints(tolerance);
        EXPECT_EQ(PointsOf(*curve), c.expected) << c.name;
    }
}

TEST(GCurveCleanupTest, CleanUpsOfLongCurvesKeepTheCapacityStepsOfSingleDeletions) {
    // 1000 points, every second one 10 micrometres after its predecessor.
    auto curve = std::make_unique<GCurve>(GCurve::kTypeTyped, false);
    for (int32_t k = 0; k < 500; ++k) {
        // The pairs are 10 apart and the gap to the next pair is 990, so the limit of 50 separates
        // the two cases clearly.
        curve->AddPoint(GPoint(k * 1000, 0, kPointCorner));
        curve->AddPoint(GPoint(k * 1000 + 10, 0, kPointCorner));
    }
    EXPECT_EQ(curve->GetCapacity(), 1024u);
    curve->RemoveDuplicatePoints();
    // Each k * 1000 goes (10 before its successor) but point 0, which is never deleted.
    EXPECT_EQ(curve->GetCount(), 501u);
    EXPECT_EQ(curve->GetPoint(1).x, 10);
    EXPECT_EQ(curve->GetPoint(2).x, 1010);
    // Deleting one by one from 1000 points in 1024 slots shrinks at the counts 895, 766,
    // 637 and 508 (each time more than 128 slots were spare), and no more down to 501.
    EXPECT_EQ(curve->GetCapacity(), 508u);
}

class CountingVisitor : public GRunThroughCallback {
public:
    bool VisitPoint(GPoint* point) override {
        // Written through the pointer, so a caller can tell from the stored points whether the
        // visitor works on the curve itself or on copies.
        point->flag = 7;
        // Returns false on the visit that reaches stopAt: with 2, the first visit gives true and
        // the second ends the walk. The default of 1000 is more than these curves hold.
        return ++visited < stopAt;
    }
    int visited = 0;
    int stopAt = 1000;
};

TEST(GCurveEditTest, ForEachPointVisitsInOrderAndStops) {
    auto curve = Numbered(5);
    CountingVisitor all;
    EXPECT_TRUE(curve->ForEachPoint(all));
    EXPECT_EQ(all.visited, 5);
    EXPECT_EQ(curve->GetPoint(4).flag, 7);

    CountingVisitor some;
    some.stopAt = 2;
    // A visitor that stops the walk makes ForEachPoint return false, and the remaining points are
    // not visited.
    EXPECT_FALSE(curve->ForEachPoint(some));
    EXPECT_EQ(some.visited, 2);

    GCurve empty(GCurve::kTypeTyped, false);
    // With no points there is no visit that could stop the walk, so the result is true.
    EXPECT_TRUE(empty.ForEachPoint(all));
}

}  // namespace
