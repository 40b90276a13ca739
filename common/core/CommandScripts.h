#pragma once

// Whether a command script runs. The script runner counts itself in for as long as it lives
// (a script may start another); while the count is not 0, commands that would ask the user
// something (the import's save question, the production manager's dialog) go on without
// asking.
#include <cstdint>

// The number of script runners alive.
int32_t RunningCommandScripts();

// Counts one running script while it lives.
class CommandScriptRun {
public:
    CommandScriptRun();
    ~CommandScriptRun();
    CommandScriptRun(const CommandScriptRun&) = delete;
    CommandScriptRun& operator=(const CommandScriptRun&) = delete;
};

// How the run of a command script ended.
enum class ScriptRunResult : int32_t {
    kRanThrough,   // read to its end, every line carried out
    kLinesFailed,  // read to its end, but a line was reported as an error
    kFailed,       // not run, or ended early: unreadable, a wrong first line, "Quit Remove"
};
