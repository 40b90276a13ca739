/*
 * Gathers the production program's strings, dialog templates and icons and hands them to the ui
 * registry in one call. The icon list pairs a picture drawn here in characters with a standard
 * warning icon, and is built once, on the first request.
 */
#include "resources/production/ProductionResources.h"

#include "resources/common/CommonIds.h"
#include "resources/production/ProductionIds.h"

namespace resources {

namespace {

// The program's own picture: a knife blade over a cutting line.
ui::IconResource ProgramIcon() {
    // Sixteen rows of sixteen characters, one per pixel. Each character other than the space has
    // its colour in the list after the rows, so a new letter needs an entry there too.
    return ui::IconFromRows(
        dravon_ids::kIconDravon,
        {
            "                ",
            "          ##    ",
            "         #SS#   ",
            "        #SSS#   ",
            "       #SSS#    ",
            "      #SSS#     ",
            "     #SSS#      ",
            "    #SSS#       ",
            "   #HHH#        ",
            "  #HHH#         ",
            " #HHH#          ",
            " #HH#           ",
            "  ##            ",
            "                ",
            "RRRRRRRRRRRRRRRR",
            "                ",
        },
        {{'#', 0xFF202020u}, {'S', 0xFFC8D0D8u}, {'H', 0xFF2050A0u}, {'R', 0xFFD02020u}});
}

}  // namespace

const std::vector<ui::IconResource>& ProductionIcons() {
    // Static, so the returned reference stays valid after the call and later calls reuse the same
    // icons.
    static const std::vector<ui::IconResource> kIcons = {
        ProgramIcon(),
        ui::StandardIconResource(dravon_ids::kIconWarning, ui::StandardIcon::Warning),
    };
    return kIcons;
}

void InstallProductionResources() {
    ui::InstallProgramResources(ProductionStringTable(), ProductionDialogTemplates());
    ui::InstallProgramIcons(ProductionIcons());
}

}  // namespace resources
