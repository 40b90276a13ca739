// The run's statistics end to end: the built Dravon, started from a program folder of the
// test's own, plays the sample job on the simulated table and leaves its log, its database row
// and the knife counter of pen 1; and in this process, the Cancel dialog's Move Counter button
// pressed mid-run saves the first stretch, so that the run leaves two rows.
#include <signal.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <numbers>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "common/core/SharedSettingAccess.h"
#include "common/dialogs/CProgressDlg.h"
#include "platform/process/ChildProcess.h"
#include "platform/ui/Constants.h"
#include "production/core/statistics/ProductionStatistic.h"
#include "resources/common/CommonIds.h"
#include "resources/production/ProductionIds.h"
#include "tests/production/SampleJob.h"
#include "tests/production/core/EngineTestKit.h"
#include "tests/production/core/statistics/DatabaseRows.h"

namespace {

using namespace std::chrono_literals;
using namespace dravon_ids;

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The micrometres pen 1 cuts in a table stream, move by move as the statistics count them
// (each cut's length in whole micrometres): the stream of the sample job was checked by hand.
int64_t PenOneCutMicrometres(const std::string& stream) {
    int64_t total = 0;
    int32_t pen = 0;
    double x = 0;
    double y = 0;
    std::istringstream in(stream);
    for (std::string line; std::getline(in, line);) {
        double a = 0;
        double b = 0;
        double c = 0;
        int32_t n = 0;
        if (std::sscanf(line.c_str(), "SP %d;", &n) == 1) {
            pen = n;
        } else if (std::sscanf(line.c_str(), "PU %lf,%lf;", &a, &b) == 2) {
            x = a;
            y = b;
        } else if (std::sscanf(line.c_str(), "PD %lf,%lf;", &a, &b) == 2) {
            if (pen == 1) {
                total += static_cast<int64_t>(std::floor(std::hypot(a - x, b - y) * 10.0));
            }
            x = a;
            y = b;
        } else if (std::sscanf(line.c_str(), "AA %lf,%lf,%lf;", &a, &b, &c) == 3) {
            const double radius = std::hypot(x - a, y - b);
            if (pen == 1) {
                total += static_cast<int64_t>(
                    std::floor(radius * std::fabs(c) * std::numbers::pi / 180.0 * 10.0));
            }
            const double end = std::atan2(y - b, x - a) + c * std::numbers::pi / 180.0;
            x = a + radius * std::cos(end);
            y = b + radius * std::sin(end);
        }
    }
    return total;
}

std::string SampleStream() {
    std::string stream = test::readFile(test::dataFile("production/sample-job.table"));
    std::erase(stream, '\r');
    return stream;
}

class DravonStatisticsTest : public test::EngineTest {
protected:
    std::filesystem::path SampleJob() {
        return folder.write("200101.tmp", test::readFile(test::dataFile(test::kSampleJobFixture)));
    }

    // The built program in a folder of the test's own (its log and database go beside it):
    // a hard link where the file system allows one, else a copy, with the shipped definitions.
    std::filesystem::path ProgramFolder() {
        const char* bin = std::getenv("VELTO_TEST_BIN");
        const std::filesystem::path built(bin != nullptr ? bin : "");
        const std::filesystem::path program = folder.path() / "program";
        std::filesystem::create_directories(program);
        std::error_code error;
        std::filesystem::create_hard_link(built / "Dravon", program / "Dravon", error);
        if (error) {
            std::filesystem::copy_file(built / "Dravon", program / "Dravon");
        }
        std::filesystem::create_symlink(built / "PlotterMenu.xml", program / "PlotterMenu.xml");
        return program;
    }

    int32_t RunProgram(const std::filesystem::path& program, const std::filesystem::path& job) {
        ChildProcess child;
        std::error_code error;
        EXPECT_TRUE(
            child.start({"/bin/sh", "-c", "unset DISPLAY WAYLAND_DISPLAY; exec \"$0\" \"$1\"",
                         (program / "Dravon").string(), job.string()},
                        error))
            << error.message();
        for (int i = 0; i < 6000 && child.isRunning(); ++i) {
            std::this_thread::sleep_for(10ms);
        }
        if (child.isRunning()) {
            ADD_FAILURE() << "Dravon did not end";
            kill(child.pid(), SIGKILL);
        }
        return child.wait();
    }
};

TEST_F(DravonStatisticsTest, TheBuiltProgramKeepsTheStatisticsOfTheSampleJob) {
    WriteSetting(shared_settings::kKnifeCountKm, 1, 3);
    WriteSetting(shared_settings::kKnifeCountMy, 1, 999990000);
    const std::filesystem::path program = ProgramFolder();
    EXPECT_EQ(RunProgram(program, SampleJob()), 0);

    const int64_t cut = PenOneCutMicrometres(SampleStream());
    ASSERT_GT(cut, 300000);  // the square alone is 160 mm
    const std::vector<std::string> log = Lines(test::readFile(program / "Statistics.log"));
    ASSERT_EQ(log.size(), 19u);
    char down[80];
    std::snprintf(down, sizeof down, "Distance with pen  1 down:   0 km,   0 m, %3d mm",
                  static_cast<int>((cut + 500) / 1000));
    EXPECT_EQ(log[6], down);
    EXPECT_EQ(log[3].rfind("Vector count: ", 0), 0u);
    EXPECT_EQ(log[4], "Arc Count: 2");  // the circle's two halves

    const std::vector<std::string> rows =
        test::DatabaseRows(program / "Velto.mdb", "SELECT Pen1Down, ArcCount FROM Statistics");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0], std::to_string((cut + 500) / 1000) + "|2");
    // The knife of pen 1 grew by the cut, with the carry into its kilometres.
    const int64_t counted = int64_t{ReadSetting(shared_settings::kKnifeCountKm, 1)} * 1000000000 +
                            ReadSetting(shared_settings::kKnifeCountMy, 1);
    EXPECT_EQ(counted, int64_t{3999990000} + cut);
    EXPECT_LT(ReadSetting(shared_settings::kKnifeCountMy, 1), 1000000000);
}

TEST_F(DravonStatisticsTest, TheMoveCounterButtonMidRunSavesTheFirstStretch) {
    const std::filesystem::path job = SampleJob();
    // Once pen 1 has cut something, the operator presses Cancel, opens the knife counters,
    // closes them and goes on.
    std::function<void()> pressOnceCutting = [&] {
        if (engine == nullptr || engine->GetStatistic().DownDistance(1).my == 0) {
            host.atNextPump(pressOnceCutting);
            return;
        }
        host.modeless(CProgressDlg::IDD).press(IDCANCEL);
    };
    host.atNextPump(pressOnceCutting);
    host.answerNextDialog(kDlgCancel, [&](ui::DialogDriver& question) {
        ASSERT_TRUE(question.isVisible(kCtlCancelMoveCounter));
        host.answerNextDialog(common_ids::kDlgMoveCount,
                              [](ui::DialogDriver& counters) { counters.press(IDCANCEL); });
        question.press(kCtlCancelMoveCounter);
        question.press(kCtlCancelContinue);
    });
    ASSERT_TRUE(Run(job.string())) << Error();
    const std::filesystem::path database = folder.path() / "Velto.mdb";
    ASSERT_EQ(test::DatabaseRows(database, "SELECT count(*) FROM Statistics"),
              std::vector<std::string>{"1"});
    engine.reset();  // the engine's end saves the rest

    const std::vector<std::string> rows =
        test::DatabaseRows(database, "SELECT Pen1Down FROM Statistics ORDER BY rowid");
    ASSERT_EQ(rows.size(), 2u);
    const int64_t first = std::stoll(rows[0]);
    const int64_t second = std::stoll(rows[1]);
    EXPECT_GT(first, 0);
    EXPECT_GT(second, 0);
    const int64_t cut = PenOneCutMicrometres(SampleStream());
    EXPECT_NEAR(static_cast<double>(first + second), static_cast<double>(cut) / 1000.0, 1.0);
    // The log describes the stretch after the button only.
    char down[80];
    std::snprintf(down, sizeof down, "Distance with pen  1 down:   0 km,   0 m, %3d mm",
                  static_cast<int>(second));
    EXPECT_EQ(Lines(test::readFile(folder.path() / "Statistics.log")).at(6), down);
}

}  // namespace
