// The readers on a real job: the HPGL parameter commands and pen tools land in the fields of the
// job's layers, the GDC registration marks on a camera layer of mark circles, and an import's
// own empty layer goes while a layer the job had stays.
#include "editor/import/JobImportTarget.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/geometry/GCurve.h"
#include "common/geometry/GCurveTree.h"
#include "common/plotter/Tool.h"
#include "editor/document/CorvaneData.h"
#include "editor/document/Layer.h"
#include "editor/import/GdcImport.h"
#include "editor/import/HPGLImport.h"
#include "platform/ui/Language.h"
#include "platform/ui/headless/HeadlessHost.h"
#include "resources/editor/EditorResources.h"
#include "tests/support/TempFolder.h"

namespace {

// The fixture loads a job from Plotters.xml and gives the import target a reference to it, so the
// tests run a reader on the target and then look at job.layers directly.
class JobImportTargetTest : public ::testing::Test {
protected:
    JobImportTargetTest() : job(test::dataFile("document/Plotters.xml").string()), target(job) {
        SetResourceLanguage(ui::kLcidEnglish);
        resources::InstallEditorResources();
        // These four defaults are what the first test expects back on a layer drawn with the Knife
        // pen: pen 3, velocity 250, pressure 120 and laser frequency 5000.
        auto knife = std::make_unique<Tool>("Knife", "", "", "", "");
        knife->DefaultSP = 3;
        knife->DefaultVS = 250;
        knife->DefaultFS = 120;
        knife->DefaultLF = 5000;
        job.tools.insert(job.tools.begin(), std::move(knife));
    }

    std::vector<std::string> LayerNames() const {
        std::vector<std::string> names;
        for (int32_t i = 0; i < job.layers.GetSize(); ++i) {
            names.push_back(job.layers[i]->Name);
        }
        return names;
    }

    static uint32_t CurveCount(const Layer& layer) {
        uint32_t open = 0;
        uint32_t closed = 0;
        uint32_t points = 0;
        // A layer may have no curve tree at all; it then counts as 0 curves.
        if (layer.CurveTree != nullptr) {
            layer.CurveTree->CountCurves(&open, &closed, &points);
        }
        return open + closed;
    }

    // The order matters: the host is built before the job and outlives it, and the job exists
    // before the target takes its reference.
    ui::HeadlessHost host;
    CorvaneData job;
    JobImportTarget target;
};

TEST_F(JobImportTargetTest, HpglPensAndParametersSetTheJobsLayers) {
    // The job already has the layer name the reader uses first, so SP1 takes this layer over
    // instead of adding one.
    job.layers.GetLayer("HPGL_1", nullptr, nullptr, nullptr);
    job.layers[0]->LineType = 4;  // a template's setting the import leaves alone
    {
        HPGLImport importer(target);
        importer.SetPens({"Knife", "Marker", "", ""}, {RGB(255, 0, 0), RGB(0, 0, 255), 0, 0});
        // SP1 draws on HPGL_1. VS40 comes after a curve, so the next curve goes to HPGL_2. SP2
        // opens HPGL_3, where ZP and PW apply before anything is drawn. The closing SP1 opens a
        // fourth layer that stays empty.
        EXPECT_TRUE(importer.ImportBytes(
            "IN;SP1;PU0,0;PD100,0,100,100;VS40;PU0,0;PD0,100;SP2;ZP50,5;PW1,2,3,4;PU5,5;PD6,6;"
            "SP1;",
            "job.plt"));
    }
    ASSERT_EQ(LayerNames(), (std::vector<std::string>{"HPGL_1", "HPGL_2", "HPGL_3"}))
        << "the last layer, made by SP1 and never drawn on, is gone";

    const Layer& first = *job.layers[0];
    EXPECT_EQ(first.Tool, "Knife");
    EXPECT_EQ(first.Color, RGB(255, 0, 0));
    // The pen is the tool's DefaultSP, not the 1 of SP1.
    EXPECT_EQ(first.Pen, 3);
    EXPECT_EQ(first.Velocity, 250);
    EXPECT_EQ(first.Velocity2, 1000);
    EXPECT_EQ(first.LineType, 4);
    EXPECT_EQ(first.Pressure, 120);
    EXPECT_EQ(first.LaserFrequency, 5000);
    EXPECT_EQ(CurveCount(first), 1u);

    const Layer& second = *job.layers[1];
    EXPECT_EQ(second.Tool, "Knife");
    // VS40 arrives as 400, ten times the command's number, and replaces the tool's 250; the tool's
    // pressure stays.
    EXPECT_EQ(second.Velocity, 400);
    EXPECT_EQ(second.Pressure, 120);
    EXPECT_EQ(CurveCount(second), 1u);

    // Pen 2's tool is not in the job: pen and colour only, then the Z and waiting changes.
    const Layer& third = *job.layers[2];
    EXPECT_EQ(third.Tool, "Marker");
    EXPECT_EQ(third.Color, RGB(0, 0, 255));
    EXPECT_EQ(third.Pen, 2);
    // The velocity set by VS40 carries over the pen change, because no tool is found to replace
    // it.
    EXPECT_EQ(third.Velocity, 400);
    // ZP50,5 is also scaled by ten, with the up height first.
    EXPECT_EQ(third.ZUp, 500);
    EXPECT_EQ(third.ZDown, 50);
    EXPECT_EQ((std::vector<int32_t>{third.Wait1, third.Wait2, third.Wait3, third.Wait4}),
              (std::vector<int32_t>{1, 2, 3, 4}));
    EXPECT_EQ(CurveCount(third), 1u);
}

TEST_F(JobImportTargetTest, ATemplateLayerLeftEmptyStays) {
    job.layers.GetLayer("HPGL_1", nullptr, nullptr, nullptr);
    job.layers[0]->Pressure = 77;
    {
        HPGLImport importer(target);
        // PU only moves with the pen up, so the import draws no curve on the layer.
        EXPECT_TRUE(importer.ImportBytes("IN;PU10,10;", "job.plt"));
    }
    ASSERT_EQ(LayerNames(), std::vector<std::string>{"HPGL_1"});
    EXPECT_EQ(job.layers[0]->Pressure, 77);
    EXPECT_FALSE(job.layers[0]->HasCurves());
}

TEST_F(JobImportTargetTest, GdcMarksBecomeCirclesOnACameraLayer) {
    GdcImport importer(target);
    EXPECT_TRUE(importer.Import(test::dataFile("import/gdc/joby/sub/index")));
    ASSERT_EQ(LayerNames(), (std::vector<std::string>{"AB", "REG_MK", "MK"}));
    // The red part of a colour is its low byte, so 0x0000AA is a dark red.
    EXPECT_EQ(job.layers[0]->Color, 0x0000AAu);
    EXPECT_EQ(CurveCount(*job.layers[0]), 4u);

    const Layer& marks = *job.layers[1];
    EXPECT_EQ(marks.Tool, CameraToolName());
    EXPECT_TRUE(marks.FindTool(&job) != nullptr && marks.FindTool(&job)->IsCameraTool());
    EXPECT_EQ(CurveCount(marks), 3u);
    // The first circle hangs on the node after the tree's head.
    const GCurve& circle = *marks.CurveTree->next->curve;
    EXPECT_TRUE(circle.IsClosed());
    EXPECT_EQ(circle.GetCount(), 4u);
    const GRect box = circle.GetBoundRect();
    // The bounding box of a circle is as wide as its diameter, so its width checks the size of the
    // mark.
    EXPECT_EQ(box.right - box.left, GdcImport::kMarkDiameter);
}

}  // namespace
