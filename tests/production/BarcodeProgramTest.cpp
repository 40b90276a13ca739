// The barcode search end to end: the job editor's Barcode Search runs the built Dravon (found
// through VELTO_TEST_BIN, started from a program folder of the test's own) on the simulated
// table, whose head carries the simulated camera over a sheet with a job code printed beside a
// job: two marks and the bars of "JOB001CARDB712". The editor decodes what Dravon captured and
// loads the job it names from the job folder tree of tests/data.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/barcode/BarcodeScan.h"
#include "common/core/SharedSettingAccess.h"
#include "common/geometry/GRect.h"
#include "editor/barcode/BarcodeSearch.h"
#include "editor/import/ImportCommand.h"
#include "resources/editor/EditorIds.h"
#include "tests/editor/document/EditingTestFixture.h"
#include "tests/support/SimulatedBarcode.h"
#include "tests/support/SimulatedCamera.h"
#include "tests/support/SimulatedTable.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

using namespace editor_ids;

// Where the camera looks from the head, in hundredths of a millimetre.
constexpr int32_t kCameraX = 1234;
constexpr int32_t kCameraY = -567;
// The code the operator points at: its origin at (100 mm, 100 mm), the default height of
// 12.7 mm (u = 3.17 mm); the dialog takes the position 2.5 mm above the origin.
constexpr double kOriginX = 10000;
constexpr double kOriginY = 10000;
constexpr double kUnit = 317;

fs::path BuiltProgram(const std::string& name) {
    const char* bin = std::getenv("VELTO_TEST_BIN");
    return fs::path(bin != nullptr ? bin : "") / name;
}

// An environment variable removed while it lives.
class WithoutVariable {
public:
    explicit WithoutVariable(const char* name) : name_(name) {
        if (const char* value = std::getenv(name)) {
            saved_ = value;
        }
        unsetenv(name);
    }
    ~WithoutVariable() {
        if (saved_) {
            setenv(name_, saved_->c_str(), 1);
        }
    }
    WithoutVariable(const WithoutVariable&) = delete;
    WithoutVariable& operator=(const WithoutVariable&) = delete;

private:
    const char* name_;
    std::optional<std::string> saved_;
};

class BarcodeProgramTest : public edittest::EditingTest {
protected:
    BarcodeProgramTest() : program(folder.path() / "program") {
        InstallImportCommand();
        // Dravon writes its capture into its own folder: a folder of this test's, holding the
        // built program (linked, not copied) and its plotter definitions.
        fs::create_directories(program);
        for (const char* name : {"Dravon", "PlotterMenu.xml"}) {
            std::error_code error;
            fs::create_hard_link(BuiltProgram(name), program / name, error);
            if (error) {
                fs::copy_file(BuiltProgram(name), program / name);
            }
        }
        WriteSetting(shared_settings::kPlotterLanguage, 1);
        WriteSetting(shared_settings::kPortDevice, 1, table.devicePath());
        WriteSetting(shared_settings::kLocator, 2);
        WriteSetting(shared_settings::kCameraX, kCameraX * 10);
        WriteSetting(shared_settings::kCameraY, kCameraY * 10);
    }
    // The next test of the program finds the camera settings as they were.
    ~BarcodeProgramTest() override {
        WriteSetting(shared_settings::kLocator, savedLocator_);
        WriteSetting(shared_settings::kCameraX, savedCameraX_);
        WriteSetting(shared_settings::kCameraY, savedCameraY_);
        WriteSetting(shared_settings::kCameraDevice, savedCameraDevice_);
    }

    // The camera over a sheet with the two marks and the bars of the job code, or blank paper.
    void StartCamera(bool printed) {
        test::SimulatedSheet sheet;
        // Square pixels of 0.04 mm, the image's x along the table's.
        sheet.unitsPerPixelX = 4;
        sheet.unitsPerPixelY = 4;
        sheet.noise = 6;
        if (printed) {
            sheet.discs = {{kOriginX + kUnit, kOriginY - 3 * kUnit, kUnit},
                           {kOriginX + 2 * kUnit, kOriginY - kUnit, kUnit}};
            // The bars 0.4 mm a unit, 4u high below the origin, 1 mm right of mark 2.
            sheet.extraInk = test::BarcodeInk({kOriginX + 3 * kUnit + 100, kOriginY - 4 * kUnit,
                                               "JOB001CARDB712", 40, 4 * kUnit});
        }
        camera = std::make_unique<test::SimulatedCamera>((folder.path() / "camera").string(), sheet,
                                                         [this] { return table.HeadPosition(); },
                                                         kCameraX, kCameraY);
        WriteSetting(shared_settings::kCameraDevice, camera->DeviceValue());
    }

    // The dialog filled with the job folder, the code's position and Load job, then OK.
    int32_t Search(BarcodeSearch& dialog) {
        host.answerNextDialog(kDlgBarcodeSearch, [](ui::DialogDriver& d) {
            d.setText(kCtlBarcodeAIPath, test::dataFile("barcode/jobs").string());
            d.setText(kCtlBarcodeX, "100");
            d.setText(kCtlBarcodeY, "102.5");
            d.press(kCtlBarcodeLoadJob);
            d.press(IDOK);
            if (d.isOpen()) {
                d.press(IDCANCEL);
            }
        });
        return dialog.DoModal();
    }

    size_t ImagesSaved() const {
        size_t count = 0;
        for (const fs::directory_entry& entry : fs::directory_iterator(program)) {
            count += entry.path().extension() == ".TIF" ? 1 : 0;
        }
        return count;
    }

    // Without a display Dravon has nobody to ask, as on a machine running the search unattended.
    WithoutVariable noDisplay{"DISPLAY"};
    WithoutVariable noWayland{"WAYLAND_DISPLAY"};
    test::TempFolder folder;
    fs::path program;
    test::SimulatedTable table;
    std::unique_ptr<test::SimulatedCamera> camera;

private:
    int32_t savedLocator_ = ReadSetting(shared_settings::kLocator);
    int32_t savedCameraX_ = ReadSetting(shared_settings::kCameraX);
    int32_t savedCameraY_ = ReadSetting(shared_settings::kCameraY);
    std::string savedCameraDevice_ = ReadSetting(shared_settings::kCameraDevice);
};

TEST_F(BarcodeProgramTest, TheCapturedCodeLoadsItsJobAtTheCode) {
    StartCamera(true);
    BarcodeSearch dialog(&data, nullptr, program.string() + "/");
    ASSERT_EQ(Search(dialog), IDOK) << ::testing::PrintToString(MessageTexts());
    EXPECT_TRUE(host.messageBoxes().empty()) << ::testing::PrintToString(MessageTexts());

    // Dravon's capture: 4 + 12 x (2 + n) lines, and the twelve images beside it.
    const std::string scanText = test::readFile(program / kBarcodeScanFileName);
    size_t lines = 0;
    for (size_t at = scanText.find("\r\n"); at != std::string::npos;
         at = scanText.find("\r\n", at + 2)) {
        ++lines;
    }
    BarcodeScanData scan;
    ASSERT_TRUE(ReadBarcodeScan(scanText, scan).Ok());
    EXPECT_EQ(scan.imaging[1], 640);
    EXPECT_EQ(lines, 4U + 12U * (2U + static_cast<size_t>(scan.imaging[1])));
    EXPECT_EQ(ImagesSaved(), 12U);
    EXPECT_EQ(scan.images[11].path, (program / "Barcode11.TIF").string());

    // The job the code names, upright (its letter B), at the code's origin as the marks put it.
    // The origin comes from mark 1 and the unit its size gives; the finder's edges lie a little
    // inside the printed disc, so that unit is up to a tenth short (here about 0.3 mm), which moves
    // the origin by up to twice that in x and three times in y.
    EXPECT_EQ(dialog.m_jobFile, test::dataFile("barcode/jobs/JOB001/JOB001CARD front.AI"));
    EXPECT_EQ(dialog.m_rotation, 0);
    EXPECT_EQ(dialog.m_x0, scan.OriginX());
    EXPECT_EQ(dialog.m_y0, scan.OriginY());
    EXPECT_NEAR(dialog.m_x0, 100000, 1000);
    EXPECT_NEAR(dialog.m_y0, 102500, 1500);
    EXPECT_NEAR(dialog.m_spacing, kUnit * 40 + 2500, 200);
    GRect loaded;
    data.layers.GetOutsideRect(&loaded, false, false, &data);
    EXPECT_EQ(loaded.right - loaded.left, 100000);
    EXPECT_EQ(loaded.top - loaded.bottom, 50000);
    // The position entered is kept for the next search.
    EXPECT_EQ(ReadSetting(shared_settings::kBarcodeX), 100000);
    EXPECT_EQ(ReadSetting(shared_settings::kBarcodeY), 102500);
}

TEST_F(BarcodeProgramTest, ASearchOverBlankPaperLeavesNoFileAndTakesNoImage) {
    StartCamera(false);
    folder.write("program/Barcode.TXT", "an old capture\r\n");
    BarcodeSearch dialog(&data, nullptr, program.string() + "/");
    dialog.m_aiPath = test::dataFile("barcode/jobs").string();
    // A later search of the column: "/BarcodeSearch", which ends quietly without a code.
    EXPECT_FALSE(dialog.ReadBarcode(100000, 102500, false));
    EXPECT_FALSE(fs::exists(program / kBarcodeScanFileName));
    EXPECT_EQ(ImagesSaved(), 0U);
    EXPECT_TRUE(host.messageBoxes().empty()) << ::testing::PrintToString(MessageTexts());
    // Dravon looked for mark 1 on the table (the camera answered) and then stopped.
    EXPECT_GT(camera->SnapsAnswered(), 0);
    EXPECT_TRUE(table.waitForBytes(1));
}

}  // namespace
