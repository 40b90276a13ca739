#pragma once

// Which host a program runs with: the Qt host when there is a display to show windows on, the
// headless host otherwise (then dialogs are cancelled and message boxes take the answer that
// stops, see HeadlessHost.h). A program calls CreateProgramHost once at start and keeps the
// host for its whole run; tests choose their host themselves.
#include <memory>

#include "platform/ui/UiHost.h"

namespace ui {

// True when DISPLAY or WAYLAND_DISPLAY is set, or QT_QPA_PLATFORM names a Qt platform that
// shows windows on a screen ("offscreen" and "minimal" do not count).
bool DisplayAvailable();

// The host for this run, already the current host. argc and argv must outlive it. A headless
// host also writes the text of every message box to standard error.
std::unique_ptr<UiHost> CreateProgramHost(int& argc, char** argv);

}  // namespace ui
