// The barcode capture: its geometry on its own, and the whole capture on the simulated table
// with a camera that shows the sheet under the head (one pixel per hundredth of a millimetre,
// image x along the table's x, image y against the table's y): the two marks and the bars of a
// job code, seen from the head position less the camera offset.
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "common/barcode/BarcodeScan.h"
#include "common/core/SharedSettingAccess.h"
#include "editor/barcode/BarcodeDecoder.h"
#include "production/core/BarcodeGeometry.h"
#include "production/core/Plotter.h"
#include "production/core/camera/FrameGrabberSource.h"
#include "resources/production/ProductionIds.h"
#include "tests/production/core/EngineTestKit.h"
#include "tests/support/FakeFrameGrabber.h"
#include "tests/support/SimulatedBarcode.h"

namespace {

using namespace dravon_ids;

TEST(BarcodeGeometryTest, TheDefaultHeightPutsTheMarksBelowAndRightOfTheOrigin) {
    // The stored position lies 2.5 mm above the origin; u = 12700 / 40 = 317.
    const BarcodeNominal nominal = NominalBarcode(100000, 202500, 12700);
    EXPECT_EQ(nominal.origin, GIntPoint(10000, 20000));
    EXPECT_EQ(nominal.unit, 317);
    EXPECT_EQ(nominal.mark1, GIntPoint(10317, 19049));
    EXPECT_EQ(nominal.mark2, GIntPoint(10634, 19683));
    // Micrometres round half away from zero to hundredths.
    EXPECT_EQ(NominalBarcode(100005, 2505, 12700).origin, GIntPoint(10001, 1));
    EXPECT_EQ(NominalBarcode(-100005, -2505, 12700).origin, GIntPoint(-10001, -501));
    // Mark 2 and the origin again from a found mark 1 and a measured unit.
    EXPECT_EQ(Mark2FromMark1(GIntPoint(10317, 19049), 320), GIntPoint(10637, 19689));
    EXPECT_EQ(OriginFromMark1(GIntPoint(10317, 19049), 320), GIntPoint(9997, 20009));
}

TEST(BarcodeGeometryTest, UnturnedMarksPutTheImagesOnOneRowHalfAnImageApart) {
    // Mark 2 found exactly U right of and 2U above mark 1; the camera sits (100, -50) from the
    // head; 640 pixels cover 2461 hundredths.
    const GIntPoint c(10317, 19049);
    const GIntPoint e(10634, 19683);
    const BarcodeImagePlan plan = PlanBarcodeImages(
        c, e, c.Plus(GIntPoint(5, 7)), e.Plus(GIntPoint(5, 7)), GIntPoint(100, -50), 640, 2461);
    EXPECT_EQ(plan.rotation, 0.0);
    // The first image's left edge at mark 2's x, its centre midway between the marks.
    EXPECT_EQ(plan.start, GIntPoint(10639 + 1231 + 100, (19690 + 19056) / 2 - 50));
    EXPECT_EQ(plan.unitTable, 317);
    EXPECT_EQ(plan.unitPixels, 640 * 317 / 2461);
    for (int32_t i = 0; i < 12; ++i) {
        const GIntPoint at = BarcodeImagePosition(plan, i);
        EXPECT_EQ(at.y, plan.start.y) << i;
        EXPECT_EQ(at.x, plan.start.x + static_cast<int32_t>(std::lround(i * 1230.5))) << i;
    }
}

TEST(BarcodeGeometryTest, TurnedMarksTiltTheRowOfImages) {
    // The found pair turned by 10 degrees about mark 1.
    const GIntPoint c(0, 0);
    const GIntPoint e(300, 600);
    const double turn = 10.0 * std::acos(-1.0) / 180.0;
    const GIntPoint f(
        static_cast<int32_t>(std::lround(300 * std::cos(turn) - 600 * std::sin(turn))),
        static_cast<int32_t>(std::lround(300 * std::sin(turn) + 600 * std::cos(turn))));
    const BarcodeImagePlan plan = PlanBarcodeImages(c, e, c, f, GIntPoint(), 640, 2000);
    EXPECT_NEAR(plan.rotation, turn, 1e-3);
    const double rise = 1000.0 * std::tan(plan.rotation);
    for (int32_t i = 0; i < 12; ++i) {
        const GIntPoint at = BarcodeImagePosition(plan, i);
        EXPECT_EQ(at.x, plan.start.x + 1000 * i);
        EXPECT_EQ(at.y, plan.start.y + static_cast<int32_t>(std::lround(i * rise))) << i;
    }
}

TEST(BarcodeGeometryTest, TheBandMustLieInsideTheImage) {
    struct Case {
        int32_t unitPixels;
        int32_t height;
        bool fits;
    };
    for (const Case& c :
         {Case{0, 480, false}, Case{-3, 480, false}, Case{1, 480, true}, Case{240, 480, true},
          Case{241, 480, false}, Case{240, 481, true}, Case{1, 1, false}}) {
        EXPECT_EQ(BarcodeBandFits(c.unitPixels, c.height), c.fits)
            << c.unitPixels << " in " << c.height;
    }
    // Marks at one height give a unit of 0 pixels.
    EXPECT_EQ(PlanBarcodeImages(GIntPoint(0, 0), GIntPoint(100, 200), GIntPoint(0, 0),
                                GIntPoint(100, 1), GIntPoint(), 640, 640)
                  .unitPixels,
              0);
}

// Where the camera looks from the tool, in hundredths of a millimetre.
constexpr int32_t kCameraX = 1234;
constexpr int32_t kCameraY = -567;
constexpr const char* kJobCode = "JOB001CARDB712";

// The grabber ends with the run: the images it saved are noted where the test keeps them.
class NotingGrabber : public test::FakeFrameGrabber {
public:
    NotingGrabber(Render render, std::vector<std::filesystem::path>& saved)
        : FakeFrameGrabber(640, 480, std::move(render)), saved_(saved) {}
    bool SaveTiff(CameraBuffer buffer, const std::filesystem::path& path, std::error_code& error,
                  std::string& text) const override {
        EXPECT_EQ(buffer, CameraBuffer::Live);
        saved_.push_back(path);
        return FakeFrameGrabber::SaveTiff(buffer, path, error, text);
    }

private:
    std::vector<std::filesystem::path>& saved_;
};

class BarcodeCaptureTest : public test::EngineTest {
protected:
    BarcodeCaptureTest() {
        WriteSetting(shared_settings::kLocator, 2);
        WriteSetting(shared_settings::kCameraX, kCameraX * 10);
        WriteSetting(shared_settings::kCameraY, kCameraY * 10);
        // The code's origin at (100 mm, 100 mm), a unit of 1 mm.
        WriteSetting(shared_settings::kBarcodeX, 100000);
        WriteSetting(shared_settings::kBarcodeY, 102500);
        WriteSetting(shared_settings::kBarcodeH, 4000);
        previous = SetFrameGrabberFactory(
            [this] { return std::make_unique<NotingGrabber>([this] { return View(); }, saved); });
        PrintCode(GIntPoint(10000, 10000), 100);
    }
    ~BarcodeCaptureTest() override { SetFrameGrabberFactory(previous); }

    // The marks and the bars of the job code beside a code origin with unit u: mark 1 at
    // (u, -3u), mark 2 at (2u, -u), both of radius u; the bars 4u high below the origin,
    // starting a little right of mark 2.
    void PrintCode(GIntPoint origin, int32_t u, const std::string& text = kJobCode) {
        marks = {{origin.x + u, origin.y - 3 * u}, {origin.x + 2 * u, origin.y - u}};
        radius = u;
        ink = test::BarcodeInk({origin.x + 3.6 * u, origin.y - 4.0 * u, text, 6, 4.0 * u});
    }

    // What the camera sees now; the head of every snap is noted.
    ::CameraFrame View() {
        const test::SimulatedTable::HeadPoint head = table.HeadPosition();
        snapHeads.emplace_back(static_cast<int32_t>(head.x), static_cast<int32_t>(head.y));
        if (noFrameRightOf != 0 && head.x > noFrameRightOf) {
            return {};
        }
        const double viewX = static_cast<double>(head.x - kCameraX);
        const double viewY = static_cast<double>(head.y - kCameraY);
        ::CameraFrame frame = test::BlankFrame(640, 480);
        for (int32_t py = 0; py < 480; ++py) {
            for (int32_t px = 0; px < 640; ++px) {
                if (ink && ink(viewX + px - 320, viewY - (py - 240))) {
                    frame.pixels[static_cast<size_t>(py) * 640 + static_cast<size_t>(px)] =
                        test::kMarkGrey;
                }
            }
        }
        for (const auto& [x, y] : marks) {
            test::DrawDisc(frame, 320 + (x - viewX), 240 - (y - viewY), radius);
        }
        test::AddNoise(frame, 4, static_cast<uint32_t>(snapHeads.size()));
        return frame;
    }

    std::filesystem::path ScanFile() const { return folder.path() / kBarcodeScanFileName; }
    std::vector<std::string> Sent() const { return test::CommandsOf(table.ReceivedWhenQuiet()); }

    FrameGrabberFactory previous;
    std::vector<std::filesystem::path> saved;
    std::vector<std::pair<double, double>> marks;
    double radius = 0;
    std::function<bool(double, double)> ink;
    std::vector<GIntPoint> snapHeads;
    int64_t noFrameRightOf = 0;
};

TEST_F(BarcodeCaptureTest, TheCodeIsPhotographedAlongTheMarksAndItsProfilesDecode) {
    ASSERT_TRUE(Run("/BARCODE")) << Error();
    EXPECT_TRUE(host.dialogs().empty());

    // Every line ends with CR LF: 4 + 12 x (2 + 640) of them.
    const std::string bytes = test::readFile(ScanFile());
    size_t lines = 0;
    for (size_t at = bytes.find('\n'); at != std::string::npos; at = bytes.find('\n', at + 1)) {
        ASSERT_TRUE(at > 0 && bytes[at - 1] == '\r') << "line " << lines + 1;
        ++lines;
    }
    EXPECT_EQ(lines, 4U + 12U * (2U + 640U));
    ASSERT_EQ(bytes.substr(bytes.size() - 2), "\r\n");

    BarcodeScanData scan;
    ASSERT_TRUE(ReadBarcodeScanFile(ScanFile(), scan).Ok());
    // Nominal marks from the settings, found ones where they are printed (micrometres).
    EXPECT_EQ(scan.mark1[0], 101000);
    EXPECT_EQ(scan.mark1[1], 97000);
    EXPECT_NEAR(scan.mark1[2], 101000, 20);
    EXPECT_NEAR(scan.mark1[3], 97000, 20);
    EXPECT_NEAR(scan.mark2[2], 102000, 20);
    EXPECT_NEAR(scan.mark2[3], 99000, 20);
    // The origin from mark 1 and the unit its size gives, and corrected by the two marks; its y
    // values 2.5 mm up again, where the editor asked. The finder's edges lie a little inside a
    // printed disc, so that unit comes out up to a tenth short.
    EXPECT_NEAR(scan.origin[0], 100000, 300);
    EXPECT_NEAR(scan.origin[1], 102500, 400);
    EXPECT_NEAR(scan.OriginX(), 100000, 300);
    EXPECT_NEAR(scan.OriginY(), 102500, 400);
    EXPECT_EQ(scan.imaging[0], 12);
    EXPECT_EQ(scan.imaging[1], 640);
    // The unit from the marks' heights: half their distance, 100 pixels.
    EXPECT_NEAR(scan.UnitPixels(), 100, 5);
    EXPECT_NEAR(scan.Spacing(), 100 * 40 + 2500, 200);

    // The twelve images: from the head that puts the first image's left edge at mark 2,
    // midway between the marks' heights, half an image further each time; each saved.
    ASSERT_GE(snapHeads.size(), 12U);
    const std::vector<GIntPoint> images(snapHeads.end() - 12, snapHeads.end());
    EXPECT_NEAR(images[0].x, 10200 + 320 + kCameraX, 10);
    EXPECT_NEAR(images[0].y, 9800 + kCameraY, 10);
    ASSERT_EQ(saved.size(), 12U);
    for (int32_t i = 0; i < 12; ++i) {
        // Half of the image's width as the learned pixel scale gives it, about 320.
        const int32_t step = images[1].x - images[0].x;
        EXPECT_NEAR(step, 320, 12);
        EXPECT_NEAR(images[static_cast<size_t>(i)].x - images[0].x, step * i, i) << i;
        EXPECT_NEAR(images[static_cast<size_t>(i)].y, images[0].y, 10) << i;
        const std::string name =
            "Barcode" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".TIF";
        EXPECT_EQ(saved[static_cast<size_t>(i)], folder.path() / name);
        EXPECT_EQ(scan.images[static_cast<size_t>(i)].path, (folder.path() / name).string());
    }

    // The editor's decoder reads the code from the profiles.
    std::vector<std::vector<int32_t>> rows;
    for (const BarcodeScanImage& image : scan.images) {
        rows.push_back(image.values);
    }
    DecodedBarcode code;
    ASSERT_TRUE(DecodeBarcode(rows, scan.imaging[1], scan.UnitPixels(), code));
    EXPECT_EQ(code.text, kJobCode);

    // Vacuum and anti-ramping went on once and off again at the end.
    const std::vector<std::string> sent = Sent();
    EXPECT_EQ(test::Only(sent, "PS 1,1").size(), 1U);
    EXPECT_EQ(test::Only(sent, "PS 1,1").size(), test::Only(sent, "PB 2,0").size());
}

TEST_F(BarcodeCaptureTest, OverBlankPaperTheSearchEndsQuietlyWithoutFileOrImage) {
    folder.write(kBarcodeScanFileName, "an old capture\r\n");
    marks.clear();
    ink = nullptr;
    ASSERT_TRUE(Run("/BARCODESEARCH")) << Error();
    EXPECT_FALSE(std::filesystem::exists(ScanFile()));
    EXPECT_TRUE(saved.empty());
    EXPECT_TRUE(host.dialogs().empty());
    EXPECT_EQ(engine->GetExitCode(), 0);
    const std::vector<std::string> sent = Sent();
    EXPECT_EQ(test::Only(sent, "PS 1,1").size(), test::Only(sent, "PB 2,0").size());

    // "/Barcode" asks the operator instead; nobody answers, so it is cancelled.
    host.answerNextDialog(kDlgRegmark, [](ui::DialogDriver& d) { d.pressEscape(); });
    EXPECT_FALSE(Run("/BARCODE"));
    EXPECT_EQ(Error(), "Canceled by user");
    EXPECT_EQ(engine->GetExitCode(), 1);
    EXPECT_FALSE(std::filesystem::exists(ScanFile()));
    EXPECT_TRUE(saved.empty());
}

// A frame that does not come while the code is photographed ends the capture with "Cannot
// read image" and leaves no file, not even the old one. (A band that does not fit the image
// ends it the same way; the finder never passes marks that give one, see the geometry above.)
TEST_F(BarcodeCaptureTest, AMissingFrameEndsTheCaptureWithoutAFile) {
    folder.write(kBarcodeScanFileName, "an old capture\r\n");
    noFrameRightOf = 10200 + kCameraX + 260;
    EXPECT_FALSE(Run("/BARCODE"));
    EXPECT_EQ(Error(), "Cannot read image");
    EXPECT_FALSE(std::filesystem::exists(ScanFile()));
    EXPECT_TRUE(saved.empty());
    const std::vector<std::string> sent = Sent();
    EXPECT_EQ(test::Only(sent, "PS 1,1").size(), test::Only(sent, "PB 2,0").size());
    EXPECT_EQ(test::Only(sent, "XX 1001,1").size(), test::Only(sent, "XX 1001,0").size());
}

TEST_F(BarcodeCaptureTest, WithoutACameraThereIsNothingToDo) {
    for (int32_t locator : {0, 1}) {
        SCOPED_TRACE(locator);
        WriteSetting(shared_settings::kLocator, locator);
        folder.write(kBarcodeScanFileName, "an old capture\r\n");
        EXPECT_TRUE(Run("/BARCODE")) << Error();
        EXPECT_TRUE(Run("/BARCODESEARCH")) << Error();
        EXPECT_FALSE(std::filesystem::exists(ScanFile()));
    }
    EXPECT_EQ(table.received(), "");
    // A camera that does not open is told, and the capture cannot run.
    WriteSetting(shared_settings::kLocator, 2);
    SetFrameGrabberFactory([] {
        auto grabber = std::make_unique<test::FakeFrameGrabber>(
            640, 480, [] { return test::BlankFrame(640, 480); });
        grabber->openError = std::make_error_code(std::errc::no_such_device);
        return grabber;
    });
    EXPECT_FALSE(Run("/BARCODE"));
    EXPECT_EQ(Error(), "Could not initialize video system");
    EXPECT_FALSE(std::filesystem::exists(ScanFile()));
}

}  // namespace
