#pragma once

// The main window's two panes without a display: a frame over a small job, the splitter laid
// out at 1156 x 600 pixels (the layer list 150 wide at the screen's left edge, the drawing
// 1000 wide beside it), each pane on a recording site that keeps what was drawn outside a
// paint. The work area is 400 x 200 mm, so that at the first fit one pixel is 400 micrometres.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/core/RegistrySettings.h"
#include "common/core/Units.h"
#include "editor/document/CCorvaneDoc.h"
#include "editor/document/Undo.h"
#include "editor/document/UndoScratch.h"
#include "editor/document/mySpecialDocManager.h"
#include "editor/shell/CDataView.h"
#include "editor/shell/CLayerView.h"
#include "editor/shell/CMainFrame.h"
#include "platform/ui/CSplitterWnd.h"
#include "platform/ui/headless/RecordingViewSite.h"
#include "tests/editor/document/DocumentTestSupport.h"
#include "tests/support/CurveTestKit.h"
#include "tests/support/HeadlessUiTest.h"
#include "tests/support/TempFolder.h"

namespace panetest {

class PaneTest : public test::HeadlessUiTest {
protected:
    static constexpr int32_t kMicrometresPerPixel = 400;

    PaneTest() : document(doctest::PlotterFile()) {
        WriteRegistryString(scratch.path().string(), "ScratchDisk", "Options");
        manager.SetDocument(&document);
        document.OnNewDocument();
        EXPECT_TRUE(frame.LoadFrame(document));
        LayerList().SetSite(&layerSite);
        DrawingView().SetSite(&viewSite);
        viewSite.SetClientOrigin({CLayerView::kWidth + CSplitterWnd::kBarWidth, 0});
        frame.GetSplitter()->RecalcLayout({1156, 600});
        document.data.workArea = GRect(0, 200000, 400000, 0);
        document.data.ShowRuler = 0;
        DrawingView().RecalcScale(1.0, nullptr);
        CLayerView::SelectionAnchor() = 0;
    }
    ~PaneTest() override {
        LayerList().SetSite(nullptr);
        DrawingView().SetSite(nullptr);
        ClearUndo();
        ResetScratchDisk();
        UseInches = false;
    }

    CDataView& DrawingView() { return *frame.GetDataView(); }
    CLayerView& LayerList() { return *frame.GetLayerView(); }
    CorvaneData& Data() { return document.data; }

    Layer& AddLayer(const std::string& name, uint32_t color = 0x0000FF) {
        const int32_t index = Data().layers.Add(std::make_unique<Layer>(name, color, 0, 0));
        LayerList().OnUpdate(nullptr, 0, nullptr);
        return *Data().layers.GetAt(index);
    }
    // A square on the layer, in millimetres; its number.
    uint32_t AddSquare(Layer& layer, int32_t leftMm, int32_t bottomMm, int32_t sizeMm) {
        return layer.AddCurve(curvetest::Square(leftMm * 1000, bottomMm * 1000, sizeMm * 1000))->id;
    }
    // The client pixel of a job position in millimetres (at the first fit).
    static CPoint Pixel(double xMm, double yMm) {
        return {static_cast<int32_t>(xMm * 1000 / kMicrometresPerPixel),
                600 - static_cast<int32_t>(yMm * 1000 / kMicrometresPerPixel)};
    }
    // The layer list's client point of the middle of a row, in the drawing view's client
    // pixels (the list lies left of the drawing).
    static CPoint OverRow(int32_t row) {
        return {60 - CLayerView::kWidth - CSplitterWnd::kBarWidth,
                (row + 1) * CLayerView::kRowHeight + 15};
    }
    std::vector<uint32_t> Selected() { return Data().GetSelectedCurveIds(); }

    test::TempFolder scratch;
    mySpecialDocManager manager;
    CCorvaneDoc document;
    CMainFrame frame;
    ui::RecordingViewSite layerSite;
    ui::RecordingViewSite viewSite;
};

}  // namespace panetest
