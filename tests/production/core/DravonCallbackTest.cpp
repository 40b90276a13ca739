#include "production/core/DravonCallback.h"

#include <array>
#include <filesystem>
#include <numbers>
#include <string>

#include <gtest/gtest.h>

#include "common/geometry/GCurve.h"
#include "common/plotter/PlotterLanguage.h"
#include "production/core/GSerialPort.h"
#include "tests/production/core/EngineTestKit.h"
#include "tests/production/core/FakeStatistic.h"

namespace {

constexpr double kQuarter = std::numbers::pi / 2.0;

// The callback of a pass with the job's usual matrix (micrometres to hundredths of a
// millimetre), sending into an output file.
class DravonCallbackTest : public test::EngineTest {
protected:
    DravonCallbackTest() {
        plotters.SelectLanguage(test::kHpgl);
        tenth.SetScale(0.1, 0.1);
    }

    // What the operations of use() send.
    std::string SentBy(const std::function<void(DravonCallback&)>& use,
                       const GMatrix* matrix = nullptr) {
        GSerialPort::SetWriteToFile(true);
        const std::filesystem::path output =
            folder.path() / ("out" + std::to_string(++runs_) + ".hpg");
        host.answerNextFileDialog(output.string());
        GSerialPort link(false, &plotters);
        EXPECT_TRUE(link.Open(1, 19200, 'N', 8, 1, nullptr));
        {
            DravonCallback callback(100.0, 1000.0, matrix != nullptr ? *matrix : tenth, nullptr,
                                    link, &statistics, nullptr);
            callback.SetBeforeCurve("FS 80");
            callback.SetAfterCurve("PU");
            use(callback);
        }
        EXPECT_TRUE(link.Close());
        return test::readFile(output);
    }

    PlotterLanguage plotters{test::ShippedDefinitionFile()};
    GMatrix tenth;
    test::FakeStatistic statistics;

private:
    int32_t runs_ = 0;
};

GCurve* CurveOf(std::initializer_list<GPoint> points, bool closed) {
    auto* curve = new GCurve(GCurve::kTypeTyped, closed);
    for (const GPoint& point : points) {
        curve->AddPoint(point);
    }
    return curve;
}

TEST_F(DravonCallbackTest, AClosedSquareIsOneMoveAndFourCuts) {
    std::unique_ptr<GCurve> square(CurveOf({{10000, 10000, kPointCorner},
                                            {20000, 10000, kPointCorner},
                                            {20000, 20000, kPointCorner},
                                            {10000, 20000, kPointCorner}},
                                           true));
    EXPECT_EQ(SentBy([&](DravonCallback& callback) { EXPECT_TRUE(callback.PlotCurve(*square)); }),
              "PU 1000,1000;\r\nFS 80;\r\nPD 2000,1000;\r\nPD 2000,2000;\r\nPD 1000,2000;\r\n"
              "PD 1000,1000;\r\nPU;\r\n");
    EXPECT_EQ(statistics.lines, 5);
}

// Moves from beyond the table's width to beyond it are held back: a curve that lies wholly
// there sends nothing. Coming back inside, the pen goes to the last point outside, the curve's
// text follows, and then the cut.
TEST_F(DravonCallbackTest, WhatLiesBeyondTheTableIsHeldBack) {
    std::unique_ptr<GCurve> out(
        CurveOf({{900000, 10000, kPointCorner}, {950000, 10000, kPointCorner}}, false));
    std::unique_ptr<GCurve> beyond(
        CurveOf({{960000, 10000, kPointCorner}, {980000, 10000, kPointCorner}}, false));
    std::unique_ptr<GCurve> back(
        CurveOf({{990000, 10000, kPointCorner}, {700000, 10000, kPointCorner}}, false));
    EXPECT_EQ(SentBy([&](DravonCallback& callback) {
                  callback.SetAfterCurve({});
                  // The pen starts inside, so the way out is a move.
                  EXPECT_TRUE(callback.PlotCurve(*out));
                  EXPECT_TRUE(callback.PlotCurve(*beyond));
                  EXPECT_TRUE(callback.PlotCurve(*back));
              }),
              "PU 90000,1000;\r\nFS 80;\r\n"
              "PU 99000,1000;\r\nFS 80;\r\nPD 70000,1000;\r\n");
}

TEST_F(DravonCallbackTest, TheSameClipIsSentOnce) {
    EXPECT_EQ(SentBy([](DravonCallback& callback) {
                  EXPECT_TRUE(callback.HardClip(0, 0, 800000, 1270000));
                  EXPECT_TRUE(callback.HardClip(0, 0, 800000, 1270000));
                  EXPECT_TRUE(callback.HardClip(0, 0, 400000, 1270000));
              }),
              "HC 0,0,80000,127000;\r\nHC 0,0,40000,127000;\r\n");
}

// The table ends an arc where its angle takes it: a miss of more than a segment is made up by a
// straight cut.
TEST_F(DravonCallbackTest, AnArcThatMissesItsEndGetsAStraightCut) {
    EXPECT_EQ(SentBy([](DravonCallback& callback) {
                  EXPECT_TRUE(callback.CurveArc({1000, 0}, {0, 0}, {0, 1000}, kQuarter));
                  EXPECT_TRUE(callback.CurveArc({0, 1000}, {0, 0}, {-1000, 5}, kQuarter));
                  EXPECT_TRUE(callback.CurveArc({-1000, 0}, {0, 0}, {0, -1500}, kQuarter));
              }),
              "AA 0,0,90.0000;\r\nAA 0,0,90.0000;\r\nAA 0,0,90.0000;\r\nPD 0,-1500;\r\n");
}

// An arc walked through a mirroring matrix turns the other way; one wholly beyond the table is
// held back.
TEST_F(DravonCallbackTest, ArcsFollowTheMatrixAndTheTable) {
    GMatrix mirror;
    mirror.SetScale(-0.1, 0.1);
    mirror.m20 = 50000;
    std::unique_ptr<GCurve> half(CurveOf(
        {{60000, 20000, kPointCorner}, {50000, 30000, kPointArc}, {40000, 20000, kPointCorner}},
        false));
    EXPECT_EQ(
        SentBy([&](DravonCallback& callback) { EXPECT_TRUE(callback.PlotCurve(*half)); }, &mirror),
        "PU 44000,2000;\r\nFS 80;\r\nAA 45000,2000,-180.0000;\r\nPU;\r\n");

    EXPECT_EQ(SentBy([](DravonCallback& callback) {
                  EXPECT_TRUE(callback.CurveArc({95000, 0}, {90000, 0}, {85000, 0}, kQuarter));
              }),
              "");
}

// The edge sensor, asked at the table: the crossing is the mean of its two answers.
class EdgeSensorTest : public test::EngineTest {
protected:
    EdgeSensorTest() { plotters.SelectLanguage(test::kHpgl); }

    PlotterLanguage plotters{test::ShippedDefinitionFile()};
};

TEST_F(EdgeSensorTest, AMeasuredCrossingComesBackInMicrometres) {
    GSerialPort link(false, &plotters);
    ASSERT_TRUE(link.Open(1, 19200, 'N', 8, 1, nullptr));
    GMatrix identity;
    DravonCallback callback(100.0, 1000.0, identity, nullptr, link, nullptr, nullptr);
    table.setEdgeSensorReply("1500 ,2500 ,0 ,0 ,3");
    GIntPoint p(20000, 30000);
    EXPECT_TRUE(callback.EdgeSensorPoint(true, p));
    EXPECT_EQ(p, GIntPoint(15000, 25000));
    const std::string expected =
        "PU 2000,0;\r\nXX 200,1;\r\nPU 2000,8000;\r\nPU 2000,0;\r\nXX 200,0;\r\n"
        "XX 200,9;\r\nXX 200,9;\r\n";
    EXPECT_TRUE(table.waitForBytes(expected.size()));
    EXPECT_EQ(table.received(), expected);

    // A status above 3, or an answer that is not five numbers, fails and leaves the point.
    for (const char* reply : {"1500 ,2500 ,0 ,0 ,4", "1500 ,2500", "garbage"}) {
        SCOPED_TRACE(reply);
        table.setEdgeSensorReply(reply);
        GIntPoint q(20000, 30000);
        EXPECT_FALSE(callback.EdgeSensorPoint(false, q));
        EXPECT_EQ(q, GIntPoint(20000, 30000));
        GIntPoint a(100, 100);
        GIntPoint b(5000, 100);
        EXPECT_FALSE(callback.EdgeSensor(a, b));
    }
}

// A sheet whose corner lies at (25 mm, 32 mm) and whose edges are turned by a slope of 1/100:
// the lower edge is y = 32000 + (x - 25000) / 100, the left edge x = 25000 - (y - 32000) / 100
// (micrometres). The guess a = (2000, 3000), b = (10000, 3000) (table units of 10 um) puts the
// crossings of the lower edge at x = 100000 and 60000 and those of the left edge at
// y = 110000 and 70000, each raised off the table's origin to 50000 across the edge. The table
// answers where it met the edge, twice per crossing; their means are (100000, 32750),
// (60000, 32350), (24220, 110000) and (24620, 70000) um. The lines through them meet at the
// corner (25000, 32000) um, that is (2500, 3200) in table units, the units a and b come back
// in. The midpoint of the lower crossings is (8000, 3255), so the edge runs along (5500, 55), a
// multiple of (100, 1); b lies |b - a| = 8000 from the corner that way:
// (2500, 3200) + 8000 * (100, 1) / sqrt(10001) = (10499.60, 3280.00).
TEST_F(EdgeSensorTest, FourCrossingsGiveTheCornerAndTheEdge) {
    GSerialPort link(false, &plotters);
    ASSERT_TRUE(link.Open(1, 19200, 'N', 8, 1, nullptr));
    GMatrix identity;
    DravonCallback callback(100.0, 1000.0, identity, nullptr, link, nullptr, nullptr);
    table.QueueEdgeSensorReplies({"9999 ,3274 ,0 ,0 ,0", "10001 ,3276 ,0 ,0 ,0",   // lower, far
                                  "6000 ,3235 ,0 ,0 ,2", "6000 ,3235 ,0 ,0 ,3",    // lower, near
                                  "2421 ,11000 ,0 ,0 ,1", "2423 ,11000 ,0 ,0 ,1",  // left, far
                                  "2462 ,7000 ,0 ,0 ,0", "2462 ,7000 ,0 ,0 ,0"});  // left, near
    GIntPoint a(2000, 3000);
    GIntPoint b(10000, 3000);
    ASSERT_TRUE(callback.EdgeSensor(a, b));
    EXPECT_EQ(a, GIntPoint(2500, 3200));
    EXPECT_EQ(b, GIntPoint(10500, 3280));

    // Each crossing runs 50 mm either side of its point, along y for the lower edge and along
    // x for the left one.
    auto crossing = [](const std::string& from, const std::string& to) {
        return "PU " + from + ";\r\nXX 200,1;\r\nPU " + to + ";\r\nPU " + from +
               ";\r\nXX 200,0;\r\nXX 200,9;\r\nXX 200,9;\r\n";
    };
    const std::string expected =
        "SP 1;\r\n" + crossing("10000,0", "10000,10000") + crossing("6000,0", "6000,10000") +
        crossing("0,11000", "10000,11000") + crossing("0,7000", "10000,7000");
    EXPECT_TRUE(table.waitForBytes(expected.size()));
    EXPECT_EQ(table.received(), expected);
}

}  // namespace
