// The camera road end to end: the engine's modes and a job with camera marks played on the
// simulated_table program, which serves the table's serial line and, on a Unix socket, the
// simulated camera the installation's "sim:SOCKET" device opens. The camera shows only printed
// discs, so a sheet carries one where the calibration draws its circle: what the camera sees
// once the knife has cut there.
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <numbers>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "common/core/SharedSettingAccess.h"
#include "common/plotter/PlotterLanguage.h"
#include "common/plotter/SpoolFormat.h"
#include "platform/camera/FrameGrabber.h"
#include "platform/process/ChildProcess.h"
#include "platform/ui/Constants.h"
#include "production/core/GSerialPort.h"
#include "production/core/Plotter.h"
#include "production/core/camera/FrameGrabberSource.h"
#include "production/core/camera/Pixci.h"
#include "production/core/marks/CorvanePlotCallback.h"
#include "production/core/marks/MarkRunState.h"
#include "production/core/marks/RegmarkDialog.h"
#include "resources/production/ProductionIds.h"
#include "tests/production/core/EngineTestKit.h"
#include "tests/production/core/camera/CheckCircle.h"
#include "tests/support/SimulatedCamera.h"

namespace fs = std::filesystem;

namespace {

using namespace dravon_ids;

// The simulated camera's offset, which a calibration has to find (hundredths of a millimetre).
constexpr int32_t kCameraX = 1234;
constexpr int32_t kCameraY = -567;

struct TablePoint {
    double x = 0;
    double y = 0;
};

// The coordinates of a "PU x,y" or "PD x,y" command, or nothing.
std::optional<TablePoint> MoveOf(const std::string& command) {
    int32_t x = 0;
    int32_t y = 0;
    char pen = 0;
    char end = 0;
    if (std::sscanf(command.c_str(), "P%c %d,%d%c", &pen, &x, &y, &end) == 3 &&
        (pen == 'U' || pen == 'D')) {
        return TablePoint{static_cast<double>(x), static_cast<double>(y)};
    }
    return std::nullopt;
}

class CameraRoadTest : public test::EngineTest {
protected:
    CameraRoadTest() {
        WriteSetting(shared_settings::kLocator, 2);
        // The grabber of the installation's camera device, as the program builds it.
        previous_ = SetFrameGrabberFactory(nullptr);
    }
    ~CameraRoadTest() override {
        StopTable();
        SetFrameGrabberFactory(previous_);
    }

    // Starts simulated_table with its camera and the sheet's options, and points port 1 and
    // the camera device at it, as scripts/run.sh does for a user.
    void StartTable(const std::vector<std::string>& sheet) {
        const fs::path program =
            fs::read_symlink("/proc/self/exe").parent_path() / "simulated_table";
        std::vector<std::string> arguments = {program.string(), "--record", record_.string(),
                                              "--camera", (folder.path() / "camera").string()};
        arguments.insert(arguments.end(), sheet.begin(), sheet.end());
        program_.SetOutputFile(folder.path() / "devices");
        program_.SetErrorFile(folder.path() / "errors");
        std::error_code error;
        ASSERT_TRUE(program_.start(arguments, error)) << error.message();
        std::vector<std::string> lines;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (lines.size() < 2 && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            lines = test::ReadCompleteLines(folder.path() / "devices");
        }
        ASSERT_EQ(lines.size(), 2u) << test::readFile(folder.path() / "errors");
        WriteSetting(shared_settings::kPortDevice, 1, lines[0]);
        WriteSetting(shared_settings::kCameraDevice, lines[1]);
    }

    // Ends the table and returns every command it received.
    std::vector<std::string> StopTable() {
        if (!program_.started() || !program_.isRunning()) {
            return {};
        }
        EXPECT_EQ(kill(program_.pid(), SIGTERM), 0);
        EXPECT_EQ(program_.wait(), 0) << test::readFile(folder.path() / "errors");
        return test::CommandsOf(test::readFile(record_));
    }

    // The places the head was brought to from (10000, 10000) further up and right (with the
    // table's wait between the moves): the approaches of learning the pixel scale.
    static std::vector<TablePoint> Approaches(const std::vector<std::string>& sent) {
        std::vector<TablePoint> approached;
        std::optional<TablePoint> from;
        for (const std::string& command : sent) {
            const std::optional<TablePoint> to = MoveOf(command);
            if (!to) {
                continue;
            }
            if (from && from->x - to->x == 10000 && from->y - to->y == 10000) {
                approached.push_back(*to);
            }
            from = to;
        }
        return approached;
    }

    // The operator brings the head to (x, y) and presses OK.
    static std::function<void(ui::DialogDriver&)> MoveHeadTo(int32_t x, int32_t y) {
        return [x, y](ui::DialogDriver& d) {
            auto& dialog = static_cast<RegmarkDialog&>(d.dialog());
            dialog.m_x = x;
            dialog.m_y = y;
            dialog.m_plotCallback->MovePlotterAndWait(GIntPoint(x, y), true, false);
            d.press(IDOK);
        };
    }

private:
    FrameGrabberFactory previous_;
    ChildProcess program_;
    fs::path record_ = folder.path() / "received";
};

TEST_F(CameraRoadTest, CalibrateFindsTheCameraOffsetOfTheSimulatedCamera) {
    // The circle's centre P = (10000, 10000), where the operator leaves the head at first. The
    // camera has 2 hundredths of a millimetre to the pixel: it finds a centre to about half a
    // pixel, which is what the stored offset is held to.
    StartTable({"--mark", "10000,10000,317", "--camera-offset",
                std::to_string(kCameraX) + "," + std::to_string(kCameraY), "--pixel-scale", "2,-2",
                "--noise", "4"});
    host.answerNextDialog(kDlgRegmark, [](ui::DialogDriver& d) { d.press(IDOK); });
    host.answerNextMessageBox(IDOK);  // weed if necessary
    // The operator brings the camera near the circle, not onto its centre.
    host.answerNextDialog(kDlgRegmark, MoveHeadTo(10000 + kCameraX + 15, 10000 + kCameraY - 9));
    ASSERT_TRUE(Run("/CALIBRATE")) << Error();
    const std::vector<std::string> sent = StopTable();

    // Radius 317 from 3175 micrometres; its arcs start 224 from the centre on both axes.
    EXPECT_EQ(test::Only(sent, "AA "),
              (std::vector<std::string>{"AA 10000,10000,180.0000", "AA 10000,10000,180.0000"}));
    EXPECT_NE(std::find(sent.begin(), sent.end(), "PU 10224,10224"), sent.end());
    // Within one hundredth of a millimetre, stored in micrometres.
    EXPECT_NEAR(ReadSetting(shared_settings::kCameraX), kCameraX * 10, 10);
    EXPECT_NEAR(ReadSetting(shared_settings::kCameraY), kCameraY * 10, 10);
    // Back from weeding to the circle, then the pixel scale learned where the operator left
    // the head, once.
    const std::vector<TablePoint> approached = Approaches(sent);
    ASSERT_GE(approached.size(), 3u);
    EXPECT_EQ(approached[0].x, 10000);
    EXPECT_EQ(approached[0].y, 10000);
    for (size_t at = 1; at < approached.size(); ++at) {
        EXPECT_LE(std::hypot(approached[at].x - (10000 + kCameraX),
                             approached[at].y - (10000 + kCameraY)),
                  400);
    }
    EXPECT_EQ(sent.back(), "PB 2,0");
}

TEST_F(CameraRoadTest, CheckDrawsTheCheckCircleRoundThePrintedMark) {
    WriteSetting(shared_settings::kCameraX, kCameraX * 10);
    WriteSetting(shared_settings::kCameraY, kCameraY * 10);
    StartTable({"--mark", "10012,9991,150", "--camera-offset",
                std::to_string(kCameraX) + "," + std::to_string(kCameraY), "--noise", "4"});
    ASSERT_TRUE(Run("/CHECKCALIBRATION")) << Error();
    const std::vector<std::string> sent = StopTable();
    // The camera found the mark at once; the circle of radius 423 (w = 299) goes round it,
    // within a pixel of the camera (4 hundredths of a millimetre).
    test::ExpectCheckCircleRound(sent, 10012, 9991, 4);
    for (const ui::DialogRecord& shown : host.dialogs()) {
        EXPECT_NE(shown.templateId, kDlgRegmark);
    }
}

// Before the engine has learned a pixel scale it converts with one it assumes. The simulated
// camera's axes run as that scale reads them, so that the offset of a mark it shows, converted
// unlearned, points from the camera's centre to the mark, only the length off by the scale.
TEST_F(CameraRoadTest, TheAssumedPixelScaleReadsTheSimulatedCamerasAxes) {
    struct Case {
        double markX, markY;  // the mark from the point the camera looks at
    };
    for (const Case& c : {Case{120, -150}, Case{-150, 100}}) {
        SCOPED_TRACE(std::to_string(c.markX) + "," + std::to_string(c.markY));
        test::SimulatedSheet sheet;
        sheet.discs.push_back({5000 + c.markX, 5000 + c.markY, 300});
        test::SimulatedCamera camera((folder.path() / "still").string(), sheet, [] {
            return test::SimulatedTable::HeadPoint{5000, 5000};
        });
        Pixci locator(CreateFrameGrabber(camera.DeviceValue()));
        ASSERT_TRUE(locator.Open());
        int32_t dx = 0;
        int32_t dy = 0;
        ASSERT_EQ(locator.FindMark(dx, dy, nullptr, nullptr, false, 0), FindMarkResult::kFound);
        PlotterLanguage plotters(test::ShippedDefinitionFile());
        GSerialPort link(false, &plotters);
        MarkRunState run;
        CorvanePlotCallback callback(100.0, 1000.0, GMatrix(), nullptr, link, nullptr, nullptr,
                                     DravonTableSettings::Read(), 4, 0, run);
        callback.PixelOffsetToTable(locator, GIntPoint(5000, 5000), dx, dy, false);
        // Taken off the head's position, the converted offset moves the camera toward the mark;
        // the assumed scale takes a pixel for 3.8 by 5 hundredths of a millimetre, the
        // camera's are 4 by 4.
        EXPECT_NEAR(-dx, c.markX, std::abs(c.markX) * 0.3);
        EXPECT_NEAR(-dy, c.markY, std::abs(c.markY) * 0.3);
        EXPECT_EQ(run.scale, GIntPoint());  // nothing learned
    }
}

// The sheet of the job: four marks of radius 5 mm and a square to cut, in hundredths of a
// millimetre on the sheet.
const std::vector<TablePoint> kJobMarks = {
    {1000, 1000}, {19000, 1000}, {1000, 14000}, {19000, 14000}};
const std::vector<TablePoint> kSquare = {{3000, 3000}, {7000, 3000}, {7000, 7000}, {3000, 7000}};
constexpr double kMarkRadius = 500;

// The job: full compensation, the four marks of a camera layer and the square, written in
// micrometres with the header's scale to hundredths, as the job editor writes it.
fs::path FourMarkJob(const test::TempFolder& folder) {
    test::JobWriter job;
    job.Header(spool_header::kRegistrationMode, 4);
    job.HundredthsMatrix();
    job.Control(spool_control::kBodyStart);
    job.Layer("", "");
    job.Control(spool_control::kCameraBegin);
    for (const TablePoint& mark : kJobMarks) {
        job.Out().PairRecord(spool_type::kControl, spool_control::kMark,
                             static_cast<int32_t>(mark.x * 10), static_cast<int32_t>(mark.y * 10));
    }
    job.Control(spool_control::kCameraEnd);
    job.Layer("FS 80", "PU");
    std::vector<GPoint> corners;
    for (const TablePoint& corner : kSquare) {
        corners.emplace_back(corner.x * 10, corner.y * 10, kPointCorner);
    }
    job.Curve(corners, true);
    job.End();
    return job.Write(folder);
}

// Distance of p from the segment a-b.
double DistanceToSegment(TablePoint p, TablePoint a, TablePoint b) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double along =
        std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(a.x + along * dx - p.x, a.y + along * dy - p.y);
}

// The sheet lies 3 mm right and 3 mm up and turned by half a degree about its origin; the
// camera finds every mark by itself and the knife follows the print.
TEST_F(CameraRoadTest, AFourMarkJobIsCutWhereTheTurnedAndShiftedSheetHasItsContour) {
    constexpr double kShiftX = 300;
    constexpr double kShiftY = 300;
    constexpr double kDegrees = 0.5;
    WriteSetting(shared_settings::kCameraX, kCameraX * 10);
    WriteSetting(shared_settings::kCameraY, kCameraY * 10);
    std::vector<std::string> sheet = {
        "--sheet-offset",   "300,300",
        "--sheet-rotation", "0.5",
        "--camera-offset",  std::to_string(kCameraX) + "," + std::to_string(kCameraY),
        "--noise",          "4",
        "--seed",           "11"};
    for (const TablePoint& mark : kJobMarks) {
        sheet.push_back("--mark");
        sheet.push_back(std::to_string(static_cast<int32_t>(mark.x)) + "," +
                        std::to_string(static_cast<int32_t>(mark.y)) + "," +
                        std::to_string(static_cast<int32_t>(kMarkRadius)));
    }
    StartTable(sheet);
    ASSERT_TRUE(Run(FourMarkJob(folder).string())) << Error();
    const std::vector<std::string> sent = StopTable();
    for (const ui::DialogRecord& shown : host.dialogs()) {
        EXPECT_NE(shown.templateId, kDlgRegmark);
    }

    // Where the sheet has the square on the table.
    const double angle = kDegrees * std::numbers::pi / 180;
    std::vector<TablePoint> printed;
    for (const TablePoint& corner : kSquare) {
        printed.push_back({kShiftX + corner.x * std::cos(angle) - corner.y * std::sin(angle),
                           kShiftY + corner.x * std::sin(angle) + corner.y * std::cos(angle)});
    }
    // The cut: the move to its start before the layer's "FS 80", then its pen-down moves.
    const auto layer = std::find(sent.begin(), sent.end(), "FS 80");
    ASSERT_NE(layer, sent.end());
    ASSERT_NE(layer, sent.begin());
    std::vector<TablePoint> cut = {MoveOf(*(layer - 1)).value_or(TablePoint{-1e9, -1e9})};
    for (auto at = layer + 1; at != sent.end() && at->rfind("PD ", 0) == 0; ++at) {
        cut.push_back(MoveOf(*at).value_or(TablePoint{-1e9, -1e9}));
    }
    ASSERT_GE(cut.size(), 5u);
    // Within 0.05 mm of the printed contour, every corner cut.
    for (const TablePoint& point : cut) {
        double nearest = 1e9;
        for (size_t side = 0; side < printed.size(); ++side) {
            nearest = std::min(nearest, DistanceToSegment(point, printed[side],
                                                          printed[(side + 1) % printed.size()]));
        }
        EXPECT_LE(nearest, 5) << point.x << "," << point.y;
    }
    for (const TablePoint& corner : printed) {
        double nearest = 1e9;
        for (const TablePoint& point : cut) {
            nearest = std::min(nearest, std::hypot(point.x - corner.x, point.y - corner.y));
        }
        EXPECT_LE(nearest, 5) << corner.x << "," << corner.y;
    }
    // The pixel scale was learned once, at the first mark the walk visited.
    const std::vector<TablePoint> approached = Approaches(sent);
    ASSERT_FALSE(approached.empty());
    for (const TablePoint& at : approached) {
        EXPECT_LE(std::hypot(at.x - approached[0].x, at.y - approached[0].y), 400);
    }
    const TablePoint first = {
        kShiftX + kJobMarks[0].x * std::cos(angle) - kJobMarks[0].y * std::sin(angle) + kCameraX,
        kShiftY + kJobMarks[0].x * std::sin(angle) + kJobMarks[0].y * std::cos(angle) + kCameraY};
    EXPECT_LE(std::hypot(approached[0].x - first.x, approached[0].y - first.y), 600);
}

}  // namespace
