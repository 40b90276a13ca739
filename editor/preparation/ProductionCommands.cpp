/*
 * Holds one process-wide set of callbacks and answers calls through it, even before it is filled.
 */
#include "editor/preparation/ProductionCommands.h"

ProductionCommands& GetProductionCommands() {
    static ProductionCommands commands;
    return commands;
}

int32_t RunningScriptCount() {
    const ProductionCommands& commands = GetProductionCommands();
    return commands.runningScripts ? commands.runningScripts() : 0;
}
