// The job editor's icons.
#include "resources/common/CommonIds.h"
#include "resources/editor/EditorIds.h"
#include "resources/editor/EditorResources.h"

namespace resources {

namespace {

// The colour button of the layer dialogs: four colour swatches.
ui::IconResource colorIcon() {
    return ui::IconFromRows(editor_ids::kIconColor,
                            {
                                "################",
                                "#RRRRRR##GGGGGG#",
                                "#RRRRRR##GGGGGG#",
                                "#RRRRRR##GGGGGG#",
                                "#RRRRRR##GGGGGG#",
                                "#RRRRRR##GGGGGG#",
                                "#RRRRRR##GGGGGG#",
                                "################",
                                "################",
                                "#BBBBBB##YYYYYY#",
                                "#BBBBBB##YYYYYY#",
                                "#BBBBBB##YYYYYY#",
                                "#BBBBBB##YYYYYY#",
                                "#BBBBBB##YYYYYY#",
                                "#BBBBBB##YYYYYY#",
                                "################",
                            },
                            {{'#', 0xFF000000u},
                             {'R', 0xFFFF0000u},
                             {'G', 0xFF00C000u},
                             {'B', 0xFF0000FFu},
                             {'Y', 0xFFFFFF00u}});
}

}  // namespace

const std::vector<ui::IconResource>& EditorIcons() {
    static const std::vector<ui::IconResource> icons = {
        colorIcon(),
        ui::StandardIconResource(common_ids::kIconConfirmDelete, ui::StandardIcon::Question),
    };
    return icons;
}

}  // namespace resources
