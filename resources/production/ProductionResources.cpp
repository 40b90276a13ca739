#include "resources/production/ProductionResources.h"

#include "resources/production/ProductionIds.h"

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

const std::vector<ui::IconResource>& ProductionIcons() {
    static const std::vector<ui::IconResource> icons = {
        ui::StandardIconResource(dravon_ids::kIconWarning, ui::StandardIcon::Warning),
    };
    return icons;
}

void InstallProductionResources() {
    ui::InstallProgramResources(ProductionStringTable(), ProductionDialogTemplates());
    ui::InstallProgramIcons(ProductionIcons());
}

}  // namespace resources
