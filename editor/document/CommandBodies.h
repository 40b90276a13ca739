#pragma once

// Menu commands whose body lives in a library above the job document (the text tool, the curve
// tools, the zoom of the drawing view, the barcode search). Each library installs its body here
// at start-up by command id; the main window runs the installed body and shows the command
// disabled while none is installed.
//
//     InstallCommandBody(editor_ids::kCmdOptimizeCurves,
//                        [](CorvaneData& data, CWnd* owner) { OptimizeCurves(data, owner); });
#include <cstdint>
#include <functional>

class CorvaneData;
class CWnd;

// The job the command works on and the window that owns its dialogs.
using CommandBody = std::function<void(CorvaneData& data, CWnd* owner)>;

// Installs (or, with an empty body, removes) the body of a command.
void InstallCommandBody(uint32_t commandId, CommandBody body);
// The installed body, or none.
const CommandBody* FindCommandBody(uint32_t commandId);
