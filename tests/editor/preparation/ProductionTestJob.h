#pragma once

// Jobs for the production tests: the job data with the test plotter definitions (an HPGL
// knife table 800 mm long and 1200 mm high), tools and layers of rectangles.
#include <cstdint>
#include <memory>
#include <string>

#include "common/plotter/Tool.h"
#include "editor/document/CorvaneData.h"
#include "editor/document/Layer.h"
#include "tests/support/CurveTestKit.h"

namespace prodtest {

inline std::unique_ptr<CorvaneData> NewJob() {
    auto data =
        std::make_unique<CorvaneData>(std::string(VELTO_TEST_DATA) + "/document/Plotters.xml");
    data->PlotterWidth = 800000;
    data->PlotterHeight = 1200000;
    return data;
}

// A tool added before the camera tool (which stays last); every Use flag cleared.
inline Tool& AddTool(CorvaneData& data, const std::string& name, const std::string& beforeLayer,
                     const std::string& afterLayer = "", const std::string& beforeCurve = "",
                     const std::string& afterCurve = "") {
    auto tool = std::make_unique<Tool>(name, beforeLayer, afterLayer, beforeCurve, afterCurve);
    tool->UseSP = tool->UseVS = tool->UseAS = tool->UseFS = tool->UsePW = 0;
    Tool& added = *tool;
    data.tools.insert(data.tools.end() - 1, std::move(tool));
    return added;
}

inline Layer& AddLayer(CorvaneData& data, const std::string& name, const std::string& tool) {
    int32_t index = data.layers.Add(std::make_unique<Layer>(name, 0x0000FF, 0, 0));
    Layer& layer = *data.layers.GetAt(index);
    layer.Tool = tool;
    return layer;
}

// A closed rectangle with its lower left corner at (left, bottom).
inline void AddRectangle(Layer& layer, int32_t left, int32_t bottom, int32_t width,
                         int32_t height) {
    layer.AddCurve(curvetest::Rectangle(left, bottom, width, height));
}

}  // namespace prodtest
