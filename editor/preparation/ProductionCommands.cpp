#include "editor/preparation/ProductionCommands.h"

ProductionCommands& GetProductionCommands() {
    static ProductionCommands commands;
    return commands;
}

int32_t RunningScriptCount() {
    const ProductionCommands& commands = GetProductionCommands();
    return commands.runningScripts ? commands.runningScripts() : 0;
}

bool CheckLayerTools(CorvaneData* data, bool selectedOnly) {
    const ProductionCommands& commands = GetProductionCommands();
    return commands.checkLayerTools ? commands.checkLayerTools(data, selectedOnly) : true;
}

void EditProductionOptions(CorvaneData* data, int32_t index) {
    const ProductionCommands& commands = GetProductionCommands();
    if (commands.editProductionOptions) {
        commands.editProductionOptions(data, index);
    }
}
