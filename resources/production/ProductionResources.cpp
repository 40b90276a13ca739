#include "resources/production/ProductionResources.h"

#include "resources/common/CommonDialogTemplates.h"
#include "resources/common/CommonIds.h"
#include "resources/common/CommonResources.h"
#include "resources/production/ProductionIds.h"

namespace resources {

// Each entry: English, German, Spanish, French. The strings shared with the job editor are
// added from resources/common.
const std::vector<ui::StringEntry>& ProductionStringTable() {
    static const std::vector<ui::StringEntry> table = WithCommonStrings({
        // The progress window's caption is the program's name.
        {common_ids::kStrProgressCaption, {"Dravon"}},
    });
    return table;
}

const std::vector<ui::DialogTemplate>& ProductionDialogTemplates() {
    // The knife counter dialogs, which the job editor shows too.
    return CommonDialogTemplates();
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
