#pragma once

// The status bar of a program's main window: one label per pane of the model's CStatusBar.
// Pane 0 stretches and shows the prompt line; every other pane is as wide as its sizing
// string and shows its text greyed while the pane is disabled. Each label is named "pane" and
// its index, so that a test can find it.
class CStatusBar;
class QMainWindow;

namespace ui {

// Brings the window's status bar up to date with the model (panes, texts, shown or hidden).
void ShowStatusBar(QMainWindow& window, CStatusBar& bar);

}  // namespace ui
