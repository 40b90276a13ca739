// The HPGL reader on files: the pen dialog first, then the file of tests/data/import/hpgl.
// real-shape.plt is written the way cutting programs write their plot files (handshake escape
// sequences, one command per CR LF line, pens 1 to 4, absolute and relative plotting, a label,
// speed and force changes); the other fixtures are a copy of it cut off inside a command,
// binary bytes (a PNG header), and an empty file. The expected curves were worked out by hand
// from the commands.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/core/RegistrySettings.h"
#include "editor/import/HPGLImport.h"
#include "resources/editor/EditorIds.h"
#include "tests/editor/import/HpglTestSupport.h"
#include "tests/support/TempFolder.h"

namespace {

using test::ArcMiddle;
using test::Corner;
using test::CurveShape;
using test::Open;
using Names = std::vector<std::string>;

class HPGLFiles : public ::testing::Test {
protected:
    HPGLFiles() {
        int32_t base = 100;
        for (const std::string& name : test::kTestPenTools) {
            run.AddTool(name, base);
            base += 100;
        }
        // The pens as the operator set them the last time.
        for (int32_t i = 0; i < 4; ++i) {
            WriteRegistryString(test::kTestPenTools[i], "Tool" + std::to_string(i), "HPGLImport");
            WriteRegistryInt(static_cast<int32_t>(test::kTestPenColors[i]),
                             "ToolColor" + std::to_string(i), "HPGLImport");
        }
    }

    // Imports the fixture, pressing OK in the pen dialog.
    bool ImportFile(const std::filesystem::path& path) {
        run.importer = std::make_unique<HPGLImport>(run.target);
        run.host.answerNextDialog(editor_ids::kDlgHpglImport,
                                  [](ui::DialogDriver& dialog) { dialog.press(IDOK); });
        bool result = run.importer->Import(path);
        run.status = run.importer->Status();
        run.importer.reset();
        return result;
    }

    const ImportLayerSettings& Settings(size_t layer) const {
        return run.target.layers.at(layer).settings;
    }

    test::HpglRun run;
};

TEST_F(HPGLFiles, AFileOfRealShapeGivesOneLayerPerPenAndParameterSet) {
    EXPECT_TRUE(ImportFile(test::dataFile("import/hpgl/real-shape.plt")));
    EXPECT_EQ(run.status.outcome, HPGLImportStatus::Outcome::kRead);
    EXPECT_TRUE(run.Messages().empty());
    ASSERT_EQ(run.LayerNames(),
              (Names{"HPGL_1", "HPGL_2", "HPGL_3", "HPGL_4", "HPGL_5", "HPGL_6"}));
    EXPECT_EQ(run.target.removedLayers, Names{"HPGL_7"}) << "SP0 after the last cut";

    const std::vector<std::vector<CurveShape>> curves = {
        {Open({Corner(0, 0), Corner(40000, 0), Corner(40000, 30000), Corner(0, 30000),
               Corner(0, 0)}),
         Open({Corner(5000, 5000), Corner(35000, 5000)})},
        {Open({Corner(10000, 10000), Corner(20000, 10000), Corner(20000, 20000),
               Corner(10000, 20000), Corner(10000, 10000)})},
        {Open({Corner(17500, 15000), ArcMiddle(15000, 17500), Corner(12500, 15000),
               ArcMiddle(15000, 12500), Corner(17500, 15000)})},
        {Open({Corner(0, 40000), ArcMiddle(-5000, 35000), Corner(0, 30000)})},
        {Open({Corner(1000, 45000), Corner(2000, 45000)})},
        {Open({Corner(-1000, -1000), Corner(-2000, -1000)})},
    };
    for (size_t i = 0; i < curves.size(); ++i) {
        EXPECT_EQ(test::ShapesOf(run.target.layers[i]), curves[i]) << run.target.layers[i].name;
    }

    // Pen, tool defaults (tool n has the defaults n00, n01, ...), colour, and the changes of
    // speed (VS, × 10) and force (FS) made after drawing.
    struct Expected {
        int32_t pen;
        const char* tool;
        COLORREF color;
        int32_t velocity;
        int32_t pressure;
    } expected[] = {
        {100, "Knife", test::kTestPenColors[0], 101, 105},
        {200, "Pen", test::kTestPenColors[1], 201, 205},
        {200, "Pen", test::kTestPenColors[1], 400, 205},
        {300, "Crease", test::kTestPenColors[2], 301, 305},
        {300, "Crease", test::kTestPenColors[2], 301, 120},
        {400, "Router", test::kTestPenColors[3], 401, 405},
    };
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(Settings(i).Pen, expected[i].pen) << i;
        EXPECT_EQ(Settings(i).Tool, expected[i].tool) << i;
        EXPECT_EQ(Settings(i).Color, expected[i].color) << i;
        EXPECT_EQ(Settings(i).Velocity, expected[i].velocity) << i;
        EXPECT_EQ(Settings(i).Pressure, expected[i].pressure) << i;
    }
}

TEST_F(HPGLFiles, ATruncatedFileKeepsWhatWasReadUpToItsEnd) {
    // HPGL has no end marker: a file cut off between numbers reads as one that ends there.
    EXPECT_TRUE(ImportFile(test::dataFile("import/hpgl/truncated.plt")));
    EXPECT_EQ(run.status.outcome, HPGLImportStatus::Outcome::kRead);
    ASSERT_EQ(run.LayerNames(), (Names{"HPGL_1", "HPGL_2"}));
    EXPECT_EQ(run.target.layers[0].arrived.size(), 2u);
    EXPECT_EQ(test::ShapesOf(run.target.layers[1]),
              std::vector<CurveShape>{Open({Corner(10000, 10000), Corner(20000, 10000)})});
}

TEST_F(HPGLFiles, BinaryBytesAreRefusedWithTheFirstUnknownCommand) {
    EXPECT_FALSE(ImportFile(test::dataFile("import/hpgl/binary.plt")));
    EXPECT_TRUE(run.status.refused);
    EXPECT_EQ(run.Messages(), Names{"Unknown command \"PN\" at pos 1 in file"});
    EXPECT_TRUE(run.target.layers.empty());
}

TEST_F(HPGLFiles, AnEmptyFileIsRefused) {
    const std::filesystem::path path = test::dataFile("import/hpgl/empty.plt");
    EXPECT_FALSE(ImportFile(path));
    EXPECT_EQ(run.status.outcome, HPGLImportStatus::Outcome::kNoCommand);
    EXPECT_EQ(run.Messages(),
              Names{"Error reading \"" + path.string() + "\"\nUnknown file format"});
    EXPECT_TRUE(run.target.layers.empty());
}

TEST_F(HPGLFiles, AFileThatCannotBeOpenedIsRefusedWithItsCause) {
    test::TempFolder folder;
    const std::filesystem::path missing = folder.path() / "missing.plt";
    EXPECT_FALSE(ImportFile(missing));
    EXPECT_EQ(run.status.outcome, HPGLImportStatus::Outcome::kNotOpened);
    ASSERT_EQ(run.Messages().size(), 1u);
    EXPECT_EQ(run.Messages()[0].rfind("Error reading \"" + missing.string() + "\"\n", 0), 0u)
        << run.Messages()[0];
    EXPECT_TRUE(run.target.layers.empty());

    EXPECT_FALSE(ImportFile(folder.path())) << "a folder is no plot file";
    EXPECT_EQ(run.status.outcome, HPGLImportStatus::Outcome::kNotOpened);
}

TEST_F(HPGLFiles, CancellingThePenDialogImportsNothing) {
    run.host.answerNextDialog(editor_ids::kDlgHpglImport,
                              [](ui::DialogDriver& dialog) { dialog.press(IDCANCEL); });
    EXPECT_FALSE(run.importer->Import(test::dataFile("import/hpgl/real-shape.plt")));
    EXPECT_EQ(run.importer->Status().outcome, HPGLImportStatus::Outcome::kCancelled);
    run.importer.reset();
    EXPECT_TRUE(run.target.layers.empty());
    EXPECT_TRUE(run.Messages().empty());
}

}  // namespace
