#pragma once

// Reading HPGL text into a recording target for the reader tests, with the messages caught by
// a headless host and shown in English.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "common/plotter/Tool.h"
#include "editor/import/HPGLImport.h"
#include "platform/ui/Language.h"
#include "platform/ui/headless/HeadlessHost.h"
#include "resources/editor/EditorResources.h"
#include "tests/editor/import/DxfTestSupport.h"
#include "tests/editor/import/RecordingImportTarget.h"

namespace test {

// The pens of the reader tests: a tool name and a colour of its own for each.
inline const std::array<std::string, 4> kTestPenTools = {"Knife", "Pen", "Crease", "Router"};
inline const std::array<COLORREF, 4> kTestPenColors = {RGB(255, 0, 0), RGB(0, 128, 0),
                                                       RGB(0, 0, 255), RGB(10, 20, 30)};

class HpglRun {
public:
    HpglRun() {
        SetResourceLanguage(ui::kLcidEnglish);
        resources::InstallEditorResources();
        importer = std::make_unique<HPGLImport>(target);
        importer->SetPens(kTestPenTools, kTestPenColors);
    }

    // Reads the text and, with finish, deletes the importer as the import command does, so
    // that its last curve is ended and an empty layer of its own goes.
    bool Read(const std::string& text, bool finish = true) {
        result = importer->ImportBytes(text, "test.plt");
        status = importer->Status();
        if (finish) {
            importer.reset();
        }
        return result;
    }

    // Every curve of every layer, in arrival order.
    std::vector<CurveShape> AllShapes() const { return test::AllShapes(target); }
    std::vector<std::string> LayerNames() const { return test::LayerNames(target); }
    std::vector<std::string> Messages() const { return test::Messages(host); }

    // Adds a tool to the job's list with these distinct default values.
    Tool& AddTool(const std::string& name, int32_t base) {
        auto tool = std::make_unique<Tool>(name, "", "", "", "");
        int32_t value = base;
        for (int32_t* field :
             {&tool->DefaultSP, &tool->DefaultVS, &tool->DefaultVS2, &tool->DefaultAS,
              &tool->DefaultAS2, &tool->DefaultFS, &tool->DefaultZP1, &tool->DefaultZP2,
              &tool->DefaultPW1, &tool->DefaultPW2, &tool->DefaultPW3, &tool->DefaultPW4,
              &tool->DefaultLL, &tool->DefaultML, &tool->DefaultLF}) {
            *field = value++;
        }
        target.tools.push_back(std::move(tool));
        return *target.tools.back();
    }

    ui::HeadlessHost host;
    RecordingImportTarget target;
    std::unique_ptr<HPGLImport> importer;
    HPGLImportStatus status;
    bool result = false;
};

// A corner point and an arc middle point, as the reader makes them.
inline GPoint Corner(int32_t x, int32_t y) {
    return GPoint(x, y, kPointCorner, 0);
}
inline GPoint ArcMiddle(int32_t x, int32_t y) {
    return GPoint(x, y, kPointArc, 0);
}
inline CurveShape Open(std::vector<GPoint> points) {
    return CurveShape{std::move(points), false};
}

}  // namespace test
