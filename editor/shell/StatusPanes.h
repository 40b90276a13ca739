#pragma once

// The main window's status panes 1 to 3: what the selection holds, how large it is, and where
// the mouse is over the drawing. Recomputed at every idle pass, so they stay cheap: counting
// reads each curve's point count, never its points.
#include <cstdint>
#include <string>

class CorvaneData;

struct StatusPaneText {
    std::string text;
    bool enabled = true;
};

// Pane 1: "%d Curves, %d Points" for the selected curves of the selected layers (all layers
// when none is selected); without a selected curve, all curves of those layers. Greyed at 0.
StatusPaneText CurveCountPane(const CorvaneData& data);
// Pane 2: "X=%s, Y=%s" with the width and height of the rectangle around the same curves, each
// with its unit. Greyed when the rectangle is empty.
StatusPaneText ExtentPane(const CorvaneData& data);
// Pane 3: "(%s, %s)" with the mouse position in the job, without unit.
StatusPaneText MousePositionPane(int64_t x, int64_t y);
