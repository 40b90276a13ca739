#pragma once

// The toolbar of a program's main window: one QToolBar (named "toolBar") with a button per
// button of the model's CToolBar, its picture cut from the toolbar's bitmap strip, its tooltip
// and its fly-by prompt from the model. A click and the pointer resting on a button go back to
// the program through the callbacks.
#include <cstdint>
#include <functional>

class CToolBar;
class QMainWindow;

namespace ui {

struct ToolBarCallbacks {
    std::function<void(uint32_t commandId)> clicked;
    // The pointer rests on a button (its command), or has left the bar (0).
    std::function<void(uint32_t commandId)> hovered;
};

// Brings the window's toolbar up to date with the model (buttons, greyed and checked states,
// shown or hidden).
void ShowToolBar(QMainWindow& window, CToolBar& bar, const ToolBarCallbacks& callbacks);

}  // namespace ui
