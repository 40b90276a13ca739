#pragma once

// What the production manager asks of the editor's shell: whether a command script runs (a
// running script never sees a dialog). The program fills it in when it starts; left empty, no
// script runs.
#include <cstdint>
#include <functional>

struct ProductionCommands {
    // The number of command scripts running.
    std::function<int32_t()> runningScripts;
};

// The one set of the process.
ProductionCommands& GetProductionCommands();

// The call through the set, with the behaviour of an empty entry.
int32_t RunningScriptCount();
