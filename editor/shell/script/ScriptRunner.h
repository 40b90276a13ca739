#pragma once

// How the program runs a command script: from its command line, through the document's open
// (File Open, a dropped file, the recent files) and from a script that opens a script. The
// interpreter works on the main window; a plain Quit closes that window only once no
// interpreter is left on it.
#include <filesystem>

#include "common/core/CommandScripts.h"

class CWnd;

// Runs the script on the main window (owner). kFailed when the run failed (the interpreter has
// told why) or owner is not the editor's main window; kLinesFailed when it ran to its end but a
// line of it (or of a script it opened) was reported. When the script ended with a plain Quit,
// the main window is closed once the outermost script has ended: as the user's close, with the
// question about unsaved changes, which without a display nobody can answer and counts as No.
ScriptRunResult RunCommandScript(CWnd* owner, const std::filesystem::path& script);
