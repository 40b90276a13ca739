// The job editor's icons.
#include "resources/common/CommonIds.h"
#include "resources/editor/EditorIds.h"
#include "resources/editor/EditorResources.h"

namespace resources {

namespace {

// The colour button of the layer dialogs: four colour swatches.
ui::IconResource colorIcon() {
    // The 16 by 16 grid splits evenly: a border pixel, six of colour, two of border, six of colour
    // and a last border pixel, both across and down. Each swatch is therefore 6 by 6, and
    // neighbouring frames meet as a two-pixel line. Palette values put alpha in the top byte, then
    // red, green and blue, so 0xFF00C000 is an opaque green at 192 of 255. A letter used in the
    // rows needs its entry in this palette.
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

// The command-menu buttons of the tool editor: an arrow pointing right, to the menu.
ui::IconResource CommandMenuBitmap() {
    // The picture is 9 by 9, smaller than the 16 by 16 icons. The arrow widens from one pixel to
    // four and back over seven rows, with one blank row above and below. Blanks have no palette
    // entry here, unlike the colour icon, whose pixels all have one.
    return ui::IconFromRows(editor_ids::kBitmapCommandMenu,
                            {
                                "         ",
                                "  #      ",
                                "  ##     ",
                                "  ###    ",
                                "  ####   ",
                                "  ###    ",
                                "  ##     ",
                                "  #      ",
                                "         ",
                            },
                            {{'#', 0xFF000000u}});
}

// The shape buttons: a circle, a rectangle and a triangle.
ui::IconResource ShapeIcon(int32_t id, std::initializer_list<const char*> rows) {
    // One black entry serves all three outlines, so rows passed here may use '#' and blanks. The
    // list only refers to a temporary array of the caller, which ends with the caller's full
    // expression; the row strings are literals and outlive it.
    return ui::IconFromRows(id, rows, {{'#', 0xFF000000u}});
}

// Builds a fresh vector on each call, which lets the caller move the elements out.
std::vector<ui::IconResource> ShapeIcons() {
    // Every grid is 16 rows of 16 characters; an edit must keep the rows equally long. In the
    // triangle each side steps outward one pixel every two rows, so the gap grows 0, 2, 4 up to 12
    // before the closed base. The braced list copies its elements into the vector, so the picture
    // type must stay copyable.
    return {
        ShapeIcon(editor_ids::kIconShapeCircle,
                  {
                      "                ",
                      "     ######     ",
                      "   ##      ##   ",
                      "  #          #  ",
                      " #            # ",
                      " #            # ",
                      "#              #",
                      "#              #",
                      "#              #",
                      "#              #",
                      " #            # ",
                      " #            # ",
                      "  #          #  ",
                      "   ##      ##   ",
                      "     ######     ",
                      "                ",
                  }),
        ShapeIcon(editor_ids::kIconShapeRectangle,
                  {
                      "                ",
                      "                ",
                      "                ",
                      "################",
                      "#              #",
                      "#              #",
                      "#              #",
                      "#              #",
                      "#              #",
                      "#              #",
                      "#              #",
                      "#              #",
                      "################",
                      "                ",
                      "                ",
                      "                ",
                  }),
        ShapeIcon(editor_ids::kIconShapeTriangle,
                  {
                      "                ",
                      "       ##       ",
                      "       ##       ",
                      "      #  #      ",
                      "      #  #      ",
                      "     #    #     ",
                      "     #    #     ",
                      "    #      #    ",
                      "    #      #    ",
                      "   #        #   ",
                      "   #        #   ",
                      "  #          #  ",
                      "  #          #  ",
                      " #            # ",
                      "################",
                      "                ",
                  }),
    };
}

}  // namespace

// The reference stays valid until the program's static objects are destroyed, and callers cannot
// change the table through it.
const std::vector<ui::IconResource>& EditorIcons() {
    // The lambda runs once, at the first call; the language makes concurrent first callers wait
    // for it to finish.
    static const std::vector<ui::IconResource> kIcons = [] {
        std::vector<ui::IconResource> all = {
            colorIcon(),
            ui::StandardIconResource(common_ids::kIconConfirmDelete, ui::StandardIcon::Question),
            // Bitmaps share the table of pictures (their ids differ from the icons').
            CommandMenuBitmap(),
            EditorToolBarBitmap(),
            EditorSplashBitmap(),
        };
        // The loop keeps the returned temporary alive until it ends. The reference is non-const
        // because a const one would turn the move below into a copy.
        for (ui::IconResource& icon : ShapeIcons()) {
            all.push_back(std::move(icon));
        }
        // The list ends with eight entries: five from the braces, then circle, rectangle and
        // triangle.
        return all;
    }();
    return kIcons;
}

}  // namespace resources
