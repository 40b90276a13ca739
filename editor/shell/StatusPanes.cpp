/*
 * Turns the job's data and the mouse position into pane texts, each with its enabled state. The
 * curve count and the extent follow the same two steps, so both describe the same curves: they ask
 * for the selected curves first and widen to unselected ones only when that finds nothing.
 */
#include "editor/shell/StatusPanes.h"

#include <cstdio>

#include "common/core/Messages.h"
#include "common/core/Units.h"
#include "editor/document/CorvaneData.h"
#include "resources/editor/EditorIds.h"

namespace {

// The selected layers when there are any, else all of them.
bool SelectedLayersOnly(const CorvaneData& data) {
    return data.layers.GetSelectedLayerCount() > 0;
}

}  // namespace

StatusPaneText CurveCountPane(const CorvaneData& data) {
    const bool layersOnly = SelectedLayersOnly(data);
    int32_t points = 0;
    int32_t curves = data.layers.GetSelectedCurveCount(layersOnly, true, false, &data, &points);
    if (curves == 0) {
        // Cleared so the second count starts from zero, whatever the first call left here.
        points = 0;
        curves = data.layers.GetSelectedCurveCount(layersOnly, false, false, &data, &points);
    }
    char text[128];
    // The resource text is the format itself, so it must keep two int conversions, curves before
    // points.
    std::snprintf(text, sizeof text, LoadResString(editor_ids::kStrCurvesPoints).c_str(), curves,
                  points);
    return {text, curves != 0};
}

StatusPaneText ExtentPane(const CorvaneData& data) {
    const bool layersOnly = SelectedLayersOnly(data);
    GRect extent = data.layers.GetOutsideRect(nullptr, layersOnly, true, &data);
    if (extent.IsEmpty()) {
        extent = data.layers.GetOutsideRect(nullptr, layersOnly, false, &data);
    }
    // Two coordinates can lie further apart than 32 bits hold.
    const std::string width = FormatLength(int64_t{extent.right} - extent.left, true);
    // Y grows upwards: top 30000 and bottom -20000 give 50000.
    const std::string height = FormatLength(int64_t{extent.top} - extent.bottom, true);
    char text[128];
    std::snprintf(text, sizeof text, "X=%s, Y=%s", width.c_str(), height.c_str());
    // Tested after the fallback, so the pane greys only when both rectangles were empty.
    return {text, !extent.IsEmpty()};
}

StatusPaneText MousePositionPane(int64_t x, int64_t y) {
    const std::string xText = FormatLength(x, false);
    const std::string yText = FormatLength(y, false);
    char text[128];
    std::snprintf(text, sizeof text, "(%s, %s)", xText.c_str(), yText.c_str());
    return {text, true};
}
