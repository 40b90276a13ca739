#include "resources/production/ProductionResources.h"

namespace resources {

const std::vector<ui::StringEntry>& ProductionStringTable() {
    static const std::vector<ui::StringEntry> table = {
        // The progress window's caption is the program's name.
        {104, {"Dravon"}},
    };
    return table;
}

const std::vector<ui::DialogTemplate>& ProductionDialogTemplates() {
    static const std::vector<ui::DialogTemplate> dialogs;
    return dialogs;
}

void InstallProductionResources() {
    ui::InstallProgramResources(ProductionStringTable(), ProductionDialogTemplates());
}

}  // namespace resources
