// The run's statistics in memory: distances and their carry, the knife counter lines and the
// warning sound, the angle classes, the clocks, and the knife counters in the settings store.
#include "production/core/statistics/ProductionStatistic.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/core/SharedSettingAccess.h"
#include "common/dialogs/CProgressDlg.h"
#include "resources/common/CommonIds.h"
#include "tests/support/HeadlessUiTest.h"
#include "tests/support/TempFolder.h"

namespace {

using Distance = ProductionStatistic::Distance;

void SetKnife(int32_t knife, Distance count, Distance warn = {}) {
    WriteSetting(shared_settings::kKnifeCountMy, knife, count.my);
    WriteSetting(shared_settings::kKnifeCountKm, knife, count.km);
    WriteSetting(shared_settings::kKnifeWarnMy, knife, warn.my);
    WriteSetting(shared_settings::kKnifeWarnKm, knife, warn.km);
}

Distance StoredCount(int32_t knife) {
    return {ReadSetting(shared_settings::kKnifeCountMy, knife),
            ReadSetting(shared_settings::kKnifeCountKm, knife)};
}

class ProductionStatisticTest : public test::HeadlessUiTest {
protected:
    ProductionStatisticTest() { useProgram(test::Program::Production); }

    // Statistics saving into the test's folder, with the sounds noted instead of played.
    std::unique_ptr<ProductionStatistic> Make(bool fake = false) {
        auto statistic = std::make_unique<ProductionStatistic>(fake, folder.path());
        statistic->SetSoundPlayer(
            [this](const std::filesystem::path& file) { sounds.push_back(file.filename()); });
        statistic->SetClock([this] { return now; });
        return statistic;
    }

    std::string CounterText(int32_t line) {
        return host.modeless(CProgressDlg::IDD)
            .text(common_ids::kCtlProgressCounterPen1 + line - 1);
    }
    bool CounterWarns(int32_t line) {
        return host.modeless(CProgressDlg::IDD)
            .isVisible(common_ids::kCtlProgressWarningPen1 + line - 1);
    }

    test::TempFolder folder;
    std::vector<std::filesystem::path> sounds;
    int64_t now = 0;
};

// Each case: the knife in pen 1, its counter and limit, then one move; what the pen's down
// distance, its counter line and the sound show afterwards.
struct MoveCase {
    const char* what;
    Distance count;     // knife 1's stored travel
    Distance warn;      // knife 1's limit
    Distance start;     // pen 1's down distance before the move (reached by moves of its own)
    GIntPoint to;       // a cut from (0, 0) in 1/100 mm, pen 1
    Distance expected;  // pen 1's down distance after
    const char* line;   // counter line 1 after
    bool warning;
    size_t soundsPlayed;
};

TEST_F(ProductionStatisticTest, AMoveAddsItsLengthAndShowsTheKnife) {
    const MoveCase cases[] = {
        {"a 1 m cut is split into micrometres",
         {},
         {},
         {},
         {100000, 0},
         {1000000, 0},
         "    1 m",
         false,
         0},
        {"a 600 mm cut, whose square passes 32 bits",
         {},
         {},
         {},
         {60000, 0},
         {600000, 0},
         "    1 m",
         false,
         0},
        {"a 3-4-5 diagonal", {}, {}, {}, {300, 400}, {5000, 0}, "    0 m", false, 0},
        {"the carry: 999,000,000 um and 2 m more",
         {},
         {},
         {999000000, 0},
         {200000, 0},
         {1000000, 1},
         " 1001 m",
         false,
         0},
        {"the knife's own travel counts on the line",
         {0, 2},
         {},
         {},
         {100000, 0},
         {1000000, 0},
         " 2001 m",
         false,
         0},
        {"reaching the limit sounds once",
         {0, 0},
         {0, 1},
         {999000000, 0},
         {100000, 0},
         {0, 1},
         " 1000 m",
         true,
         1},
        {"past the limit: the mark, no sound",
         {0, 0},
         {0, 1},
         {0, 1},
         {100000, 0},
         {1000000, 1},
         " 1001 m",
         true,
         0},
        {"a limit of 0 never warns",
         {0, 5},
         {0, 0},
         {},
         {100000, 0},
         {1000000, 0},
         " 5001 m",
         false,
         0},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.what);
        SetKnife(1, c.count, c.warn);
        auto statistic = Make();
        statistic->SetPen(1);
        // The starting distance, cut before the window is shown (a long stretch made of
        // 1 km cuts and the rest).
        for (int32_t km = 0; km < c.start.km; ++km) {
            statistic->AddLine({0, 0}, {100000000, 0}, false);
        }
        if (c.start.my > 0) {
            statistic->AddLine({0, 0}, {c.start.my / 10, 0}, false);
        }
        CProgressDlg window;
        ASSERT_TRUE(window.Create());
        statistic->AttachProgress(&window);
        sounds.clear();
        statistic->AddLine({0, 0}, c.to, false);
        EXPECT_EQ(statistic->DownDistance(1).km, c.expected.km);
        EXPECT_EQ(statistic->DownDistance(1).my, c.expected.my);
        EXPECT_EQ(CounterText(1), c.line);
        EXPECT_EQ(CounterWarns(1), c.warning);
        ASSERT_EQ(sounds.size(), c.soundsPlayed);
        if (!sounds.empty()) {
            EXPECT_EQ(sounds[0], "Knife.wav");
        }
        statistic->DetachProgress();
        window.DestroyWindow();
    }
}

TEST_F(ProductionStatisticTest, PenZeroAndPenUpMovesNeverReachTheLinesOrTheKnives) {
    SetKnife(0, {0, 3});
    SetKnife(1, {0, 0}, {0, 1});
    WriteSetting(shared_settings::kKnifeOfPen, 0, 0);
    auto statistic = Make();
    CProgressDlg window;
    ASSERT_TRUE(window.Create());
    statistic->AttachProgress(&window);
    EXPECT_EQ(CounterText(1), "    0 m");
    statistic->SetPen(0);
    statistic->AddLine({0, 0}, {200000000, 0}, false);  // 2 km with pen 0
    statistic->SetPen(1);
    statistic->AddLine({0, 0}, {200000000, 0}, true);  // 2 km with pen 1 up
    EXPECT_EQ(statistic->DownDistance(0).km, 2);
    EXPECT_EQ(statistic->UpDistance(1).km, 2);
    EXPECT_EQ(statistic->DownDistance(1).km, 0);
    EXPECT_EQ(CounterText(1), "    0 m");
    EXPECT_TRUE(sounds.empty());
    statistic->DetachProgress();
    window.DestroyWindow();
    statistic->Save();
    EXPECT_EQ(StoredCount(0).km, 3);  // knife 0 is never counted
    EXPECT_EQ(StoredCount(1).km, 0);
    EXPECT_EQ(StoredCount(1).my, 0);
}

TEST_F(ProductionStatisticTest, DirectionChangesFallIntoTheirClasses) {
    struct Case {
        double degrees;
        int32_t angleClass;
    };
    const Case cases[] = {{0.0, 0},   {4.99, 0},  {-5.0, 1},   {9.9, 1},   {10.0, 2},
                          {44.9, 3},  {45.0, 4},  {-89.9, 4},  {90.0, 5},  {180.0, 5},
                          {200.0, 5}, {350.0, 2}, {-350.0, 2}, {730.0, 2}, {1e300, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        auto statistic = Make();
        const int32_t before = statistic->AngleClass(c.angleClass);
        statistic->CountAngle(c.degrees);
        int32_t total = 0;
        for (int32_t i = 0; i < ProductionStatistic::kAngleClasses; ++i) {
            total += statistic->AngleClass(i);
        }
        if (std::fabs(c.degrees) > 1e100) {
            EXPECT_LE(total, 1);  // a huge angle counts somewhere, at most once
            continue;
        }
        EXPECT_EQ(statistic->AngleClass(c.angleClass), before + 1);
        EXPECT_EQ(total, 1);
    }
    auto statistic = Make();
    statistic->CountAngle(std::numeric_limits<double>::quiet_NaN());
    statistic->CountAngle(std::numeric_limits<double>::infinity());
    for (int32_t i = 0; i < ProductionStatistic::kAngleClasses; ++i) {
        EXPECT_EQ(statistic->AngleClass(i), 0);
    }
}

TEST_F(ProductionStatisticTest, ArcsAddTheirLengthAndTurnIntoTheirStart) {
    auto statistic = Make();
    statistic->SetPen(2);
    // A clockwise half circle of radius 20 mm: 62.83 mm, counted as a positive distance.
    statistic->AddArc({2000, 0}, {4000, 0}, -std::numbers::pi);
    EXPECT_EQ(statistic->DownDistance(2).my, 62831);
    EXPECT_EQ(statistic->ArcCount(), 1);
    // It starts heading up (90 degrees) after the start direction 0: a turn of 90 and more.
    EXPECT_EQ(statistic->AngleClass(5), 1);
    // The half circle ended heading down (-90); the counter-clockwise quarter after it starts
    // heading right (0) and ends heading up (90): a turn of 90 into it.
    statistic->AddArc({4000, 2000}, {6000, 2000}, std::numbers::pi / 2);
    EXPECT_EQ(statistic->DownDistance(2).my, 62831 + 31415);
    EXPECT_EQ(statistic->AngleClass(5), 2);
    // A straight cut on in the arc's end direction turns by nothing.
    statistic->AddLine({6000, 2000}, {6000, 3000}, false);
    EXPECT_EQ(statistic->AngleClass(0), 1);
    EXPECT_EQ(statistic->VectorCount(), 1);
    // A sweep that is no number adds no length and no turn.
    statistic->AddArc({0, 0}, {100, 0}, std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(statistic->DownDistance(2).my, 62831 + 31415 + 10000);
}

TEST_F(ProductionStatisticTest, TheClocksAccumulateAcrossPauses) {
    auto statistic = Make();
    EXPECT_FALSE(statistic->IsRunning());
    statistic->SetBusy(true);
    now = 1500;
    statistic->SetBusy(false);  // waits for the table
    now = 4000;
    statistic->SetBusy(true);
    EXPECT_TRUE(statistic->IsBusy());
    now = 5000;
    statistic->Stop();
    now = 9000;  // stopped: nothing counts
    EXPECT_FALSE(statistic->IsRunning());
    EXPECT_EQ(statistic->BusyMs(), 2500);
    EXPECT_EQ(statistic->IdleMs(), 2500);
    statistic->SetBusy(true);
    now = 9400;
    EXPECT_EQ(statistic->BusyMs(), 2900);
}

TEST_F(ProductionStatisticTest, TheRunsCutsAreAddedToTheKnivesInThePens) {
    // A fresh system: knife n in pen n, so the dialog's counter is the one that grows.
    SetKnife(1, {999999000, 7});
    WriteSetting(shared_settings::kKnifeOfPen, 3, 5);
    WriteSetting(shared_settings::kKnifeOfPen, 4, -2);  // none
    SetKnife(5, {0, 0});
    auto statistic = Make();
    for (int32_t pen = 1; pen <= 4; ++pen) {
        statistic->SetPen(pen);
        statistic->AddLine({0, 0}, {0, 200 * pen}, false);  // pen * 2 mm
    }
    statistic->Save();
    EXPECT_EQ(StoredCount(1).km, 8);
    EXPECT_EQ(StoredCount(1).my, 1000);
    EXPECT_EQ(StoredCount(2).my, 4000);
    EXPECT_EQ(StoredCount(3).my, 0);  // pen 3 holds knife 5
    EXPECT_EQ(StoredCount(5).my, 6000);
    EXPECT_EQ(StoredCount(4).my, 0);
    // The statistics start again: nothing is added twice.
    statistic->LoadMoveCounts();
    statistic->Save();
    EXPECT_EQ(StoredCount(5).my, 6000);
}

TEST_F(ProductionStatisticTest, DamagedCountersNeitherOverflowNorShrink) {
    struct Case {
        const char* what;
        int32_t knifeOfPen1;
        Distance stored;
        Distance expected;
    };
    const int32_t kMax = std::numeric_limits<int32_t>::max();
    const int32_t kMin = std::numeric_limits<int32_t>::min();
    const Case cases[] = {
        {"the kilometres at their limit", 1, {999999999, kMax}, {1000004999, kMax}},
        {"micrometres beyond one kilometre", 1, {kMax, 0}, {147488647, 2}},
        {"negative values", 1, {kMin, kMin}, {kMin + 5000, kMin}},
        {"a knife beyond 19", 25, {0, 0}, {0, 0}},
        {"a negative knife", -1, {0, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteSetting(shared_settings::kKnifeOfPen, 1, c.knifeOfPen1);
        const int32_t knife = c.knifeOfPen1 > 0 && c.knifeOfPen1 < 20 ? c.knifeOfPen1 : 1;
        SetKnife(knife, c.stored, {kMax, kMax});
        {
            auto statistic = Make();
            CProgressDlg window;
            ASSERT_TRUE(window.Create());
            statistic->AttachProgress(&window);
            statistic->SetPen(1);
            statistic->AddLine({0, 0}, {500, 0}, false);  // 5 mm
            statistic->DetachProgress();
            window.DestroyWindow();
        }  // saved here
        EXPECT_EQ(StoredCount(knife).km, c.expected.km);
        EXPECT_EQ(StoredCount(knife).my, c.expected.my);
    }
}

}  // namespace
