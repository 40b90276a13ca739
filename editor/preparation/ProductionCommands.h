#pragma once

// What the production manager asks of editor commands that live outside production: whether
// a command script runs (a running script never sees a dialog), the check of the layers'
// tools, and the production-options command. The program fills these in when it starts; left
// empty, no script runs, every check passes and the options command does nothing.
#include <cstdint>
#include <functional>

class CorvaneData;

struct ProductionCommands {
    // The number of command scripts running.
    std::function<int32_t()> runningScripts;
    // CorvaneData::CheckLayerTools over all layers (or the selected ones); it shows its own
    // message and returns false when a layer's tool is missing.
    std::function<bool(CorvaneData* data, bool selectedOnly)> checkLayerTools;
    // CorvaneData::EditProductionOptions: -1 shows the production options dialog, 0 .. 9 loads
    // that recent options file without a dialog.
    std::function<void(CorvaneData* data, int32_t index)> editProductionOptions;
};

// The one set of the process.
ProductionCommands& GetProductionCommands();

// The calls through the set, with the behaviour of an empty entry.
int32_t RunningScriptCount();
bool CheckLayerTools(CorvaneData* data, bool selectedOnly);
void EditProductionOptions(CorvaneData* data, int32_t index);
