// The main window's keys (accelerator table 128) and toolbar (toolbar 128 and its picture
// strip, bitmap 128: one 16 x 15 picture per button, drawn here).
#include <cstdlib>
#include <initializer_list>
#include <utility>

#include "platform/ui/BarResources.h"
#include "resources/editor/EditorIds.h"
#include "resources/editor/EditorResources.h"

namespace resources {

namespace {

using namespace editor_ids;

// Defines the main window's shortcuts and toolbar, and paints the toolbar's pictures in code
// instead of loading an image. One command list drives both the buttons and the picture strip:
// each entry that isn't a gap gets the next picture, so the nth button and the nth picture belong
// together. The strip is sized from that list first, then a small drawing class paints one cell
// after another into it. A new button needs an entry in the list and a case in DrawButton; without
// the case its cell stays transparent.
constexpr int32_t kButtonWidth = 16;
constexpr int32_t kButtonHeight = 15;

// Colours are written as alpha, red, green, blue from the highest byte down; kRed, for instance,
// has C0 in the red byte. The leading FF makes them opaque, in contrast to the 0 that the strip is
// filled with.
constexpr uint32_t kBlack = 0xFF000000u;
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kGrey = 0xFF808080u;
constexpr uint32_t kYellow = 0xFFF0C020u;
constexpr uint32_t kBlue = 0xFF2050C0u;
constexpr uint32_t kRed = 0xFFC02020u;
constexpr uint32_t kGreen = 0xFF20A040u;

// The buttons left to right; 0 is a gap.
const std::vector<uint32_t> kToolBarCommands = {
    kCmdFileNew,
    kCmdFileOpen,
    kCmdImport,
    kCmdText,
    kCmdFileSave,
    0,
    kCmdZoomIn,
    kCmdZoomOut,
    kCmdZoom,
    0,
    kCmdFitToData,
    kCmdCurveDirection,
    kCmdCurvePoints,
    kCmdEditPoints,
    0,
    kCmdOptimizeCurves,
    kCmdProductionManager,
    kCmdBarcodeSearch,
    0,
    kCmdFilePrint,
    0,
    kCmdAbout,
};

// One picture of the strip, drawn with a few strokes.
class Picture {
public:
    // The strip is held by reference and must outlive the picture. Its width and pixels have to be
    // set before the first stroke, because Pixel computes its index from them.
    Picture(ui::IconResource& strip, int32_t index) : strip_(strip), left_(index * kButtonWidth) {}

    // All drawing ends up here, so this one check keeps strokes inside their own cell. Without it
    // a stroke past the right edge would land in the neighbouring picture.
    void Pixel(int32_t x, int32_t y, uint32_t color) {
        if (x < 0 || x >= kButtonWidth || y < 0 || y >= kButtonHeight) {
            return;
        }
        // The strip is stored row by row over its full width. With 17 pictures it is 272 wide, so
        // the point (3, 1) of picture 2 has the index 1 * 272 + 32 + 3 = 307.
        strip_.pixels[static_cast<size_t>(y * strip_.width + left_ + x)] = color;
    }
    // Bresenham's line algorithm, for any direction and with both end points drawn. dy is kept
    // negative, so error weighs steps in x against steps in y without fractions. From (0, 0) to
    // (2, 1) it sets (0, 0), (1, 1) and (2, 1). Equal end points give a single pixel.
    void Line(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t color) {
        const int32_t dx = std::abs(x1 - x0);
        const int32_t dy = -std::abs(y1 - y0);
        const int32_t sx = x0 < x1 ? 1 : -1;
        const int32_t sy = y0 < y1 ? 1 : -1;
        int32_t error = dx + dy;
        while (true) {
            Pixel(x0, y0, color);
            if (x0 == x1 && y0 == y1) {
                return;
            }
            // Taken once, before either step changes error, so that both tests judge the same
            // position; a diagonal step is both at once.
            const int32_t twice = 2 * error;
            if (twice >= dy) {
                error += dy;
                x0 += sx;
            }
            if (twice <= dx) {
                error += dx;
                y0 += sy;
            }
        }
    }
    void Frame(int32_t left, int32_t top, int32_t right, int32_t bottom, uint32_t color) {
        Line(left, top, right, top, color);
        Line(right, top, right, bottom, color);
        Line(right, bottom, left, bottom, color);
        Line(left, bottom, left, top, color);
    }
    // Both corners are included, so Fill(3, 2, 12, 3) covers two rows of ten pixels. If bottom is
    // above top, nothing is drawn.
    void Fill(int32_t left, int32_t top, int32_t right, int32_t bottom, uint32_t color) {
        for (int32_t y = top; y <= bottom; ++y) {
            Line(left, y, right, y, color);
        }
    }
    void Circle(int32_t cx, int32_t cy, int32_t radius, uint32_t color) {
        for (int32_t y = -radius; y <= radius; ++y) {
            for (int32_t x = -radius; x <= radius; ++x) {
                const int32_t distance = x * x + y * y;
                // Keeps a ring about one pixel wide. For radius 5 the squared distance must be
                // above 16 and at most 25: (3, 4) with 25 is in, (4, 0) with 16 is not.
                if (distance <= radius * radius && distance > (radius - 1) * (radius - 1)) {
                    Pixel(cx + x, cy + y, color);
                }
            }
        }
    }
    // A sheet with a folded corner.
    void Page(int32_t left, int32_t right) {
        // The white area goes first, because the outline runs along its border pixels and would be
        // painted over otherwise.
        Fill(left, 1, right, 13, kWhite);
        Frame(left, 1, right, 13, kBlack);
        Line(right - 3, 1, right, 4, kBlack);
    }
    void Magnifier(int32_t sign) {
        Circle(6, 6, 5, kBlack);
        Line(9, 9, 14, 14, kBlack);
        Line(10, 9, 14, 13, kBlack);
        // A negative sign gives the minus, a positive one adds the upright stroke to make a plus,
        // and 0 leaves the lens empty.
        if (sign != 0) {
            Line(4, 6, 8, 6, kBlue);
        }
        if (sign > 0) {
            Line(6, 4, 6, 8, kBlue);
        }
    }

private:
    ui::IconResource& strip_;
    int32_t left_;
};

void DrawButton(Picture& p, uint32_t command) {
    switch (command) {
        case kCmdFileNew:
            p.Page(3, 12);
            break;
        case kCmdFileOpen:
            p.Fill(1, 4, 14, 12, kYellow);
            p.Frame(1, 4, 14, 12, kBlack);
            p.Line(1, 3, 6, 3, kBlack);
            break;
        case kCmdImport:
            p.Page(6, 14);
            p.Line(0, 7, 9, 7, kGreen);
            p.Line(6, 4, 9, 7, kGreen);
            p.Line(6, 10, 9, 7, kGreen);
            break;
        case kCmdText:
            p.Fill(3, 2, 12, 3, kBlack);
            p.Fill(7, 2, 8, 13, kBlack);
            break;
        case kCmdFileSave:
            p.Fill(1, 1, 14, 13, kBlue);
            p.Fill(4, 2, 11, 6, kWhite);
            p.Fill(4, 9, 11, 13, kGrey);
            break;
        case kCmdZoomIn:
            p.Magnifier(1);
            break;
        case kCmdZoomOut:
            p.Magnifier(-1);
            break;
        case kCmdZoom:
            p.Magnifier(0);
            p.Frame(3, 3, 9, 9, kRed);
            break;
        case kCmdFitToData:
            p.Frame(1, 1, 14, 13, kGrey);
            p.Fill(4, 4, 11, 10, kBlue);
            break;
        case kCmdCurveDirection:
            p.Line(1, 12, 6, 4, kBlack);
            p.Line(6, 4, 13, 4, kBlack);
            p.Line(10, 1, 13, 4, kRed);
            p.Line(10, 7, 13, 4, kRed);
            break;
        case kCmdCurvePoints:
            p.Line(1, 12, 7, 3, kBlack);
            p.Line(7, 3, 14, 10, kBlack);
            // Puts a 3 x 3 square on each corner of the line, after the line so that the squares
            // cover it. The rightmost reaches x = 15, the last column of the cell.
            for (const auto& [x, y] : {std::pair{1, 12}, std::pair{7, 3}, std::pair{14, 10}}) {
                p.Fill(x - 1, y - 1, x + 1, y + 1, kRed);
            }
            break;
        case kCmdEditPoints:
            p.Fill(2, 2, 5, 5, kRed);
            p.Line(7, 6, 7, 14, kBlack);
            p.Line(7, 6, 13, 12, kBlack);
            p.Line(7, 14, 13, 12, kBlack);
            break;
        case kCmdOptimizeCurves:
            for (int32_t x = 0; x < kButtonWidth; ++x) {
                // A zigzag with a period of 8: x from 0 to 3 gives y = 9, 8, 7, 6 and x from 4 to
                // 7 gives 5, 6, 7, 8, then it repeats.
                const int32_t y = 7 + ((x / 4) % 2 == 0 ? -(x % 4) + 2 : (x % 4) - 2);
                p.Pixel(x, y, kGreen);
            }
            break;
        case kCmdProductionManager:
            p.Fill(1, 10, 14, 12, kGrey);
            p.Line(7, 1, 7, 8, kBlack);
            p.Line(5, 6, 7, 9, kBlack);
            p.Line(9, 6, 7, 9, kBlack);
            break;
        case kCmdBarcodeSearch:
            for (int32_t x : {1, 2, 4, 7, 8, 10, 13, 14}) {
                p.Line(x, 2, x, 12, kBlack);
            }
            break;
        case kCmdFilePrint:
            p.Fill(3, 1, 12, 5, kWhite);
            p.Frame(3, 1, 12, 5, kBlack);
            p.Fill(1, 6, 14, 11, kGrey);
            p.Frame(1, 6, 14, 11, kBlack);
            break;
        case kCmdAbout:
            // Radius 7 around (7, 7) reaches from 0 to 14 and so just fits the 15 rows.
            p.Circle(7, 7, 7, kBlue);
            p.Pixel(7, 3, kBlue);
            p.Line(7, 6, 7, 11, kBlue);
            break;
        default:
            break;
    }
}

ui::IconResource ToolBarBitmap() {
    ui::IconResource strip;
    strip.id = kToolBarMain;
    int32_t count = 0;
    for (uint32_t command : kToolBarCommands) {
        // Gaps have no picture, so they don't add to the width.
        count += command != 0 ? 1 : 0;
    }
    strip.width = count * kButtonWidth;
    strip.height = kButtonHeight;
    // Starts with every pixel fully transparent, so whatever a picture leaves undrawn lets the
    // toolbar show through.
    strip.pixels.assign(static_cast<size_t>(strip.width * strip.height), 0u);
    int32_t index = 0;
    for (uint32_t command : kToolBarCommands) {
        if (command != 0) {
            // The index advances for real buttons only; counting gaps would shift each later
            // picture away from its button.
            Picture picture(strip, index++);
            DrawButton(picture, command);
        }
    }
    return strip;
}

}  // namespace

// Undo has two shortcuts, Ctrl+Z and Alt+Backspace. R, A and D each occur with Ctrl and with
// Ctrl+Shift for different commands, so the modifiers must stay distinct. VK_ADD and VK_SUBTRACT
// are the keys of the numeric keypad; the plus and minus of the main keyboard have other codes.
std::vector<ui::AcceleratorTableResource> EditorAccelerators() {
    return {{kAcceleratorsMain,
             {
                 {FCONTROL, 'N', kCmdFileNew},
                 {FCONTROL, 'O', kCmdFileOpen},
                 {FCONTROL, 'S', kCmdFileSave},
                 {FCONTROL, 'R', kCmdProductionManager},
                 {FCONTROL | FSHIFT, 'R', kCmdBarcodeSearch},
                 {FCONTROL, 'I', kCmdImport},
                 {FCONTROL, 'P', kCmdFilePrint},
                 {FCONTROL, 'Z', kCmdEditUndo},
                 {FALT, VK_BACK, kCmdEditUndo},
                 {FCONTROL, 'A', kCmdSelectAllLayers},
                 {FCONTROL, 'D', kCmdDeselectAllLayers},
                 {FCONTROL, 'U', kCmdRemoveUnusedLayers},
                 {0, VK_DELETE, kCmdRemoveCurves},
                 {FCONTROL, VK_ADD, kCmdZoomIn},
                 {FCONTROL, VK_SUBTRACT, kCmdZoomOut},
                 {0, VK_F1, kCmdHelpPages},
                 {FCONTROL | FSHIFT, 'A', kCmdSelectAllCurves},
                 {FCONTROL | FSHIFT, 'D', kCmdDeselectAllCurves},
                 {0, VK_F6, kCmdNextPane},
                 {FSHIFT, VK_F6, kCmdPrevPane},
             }}};
}

// The toolbar has the same id and cell size as the strip, which is how the two fit together.
std::vector<ui::ToolBarResource> EditorToolBars() {
    return {{kToolBarMain, kButtonWidth, kButtonHeight, kToolBarCommands}};
}

ui::IconResource EditorToolBarBitmap() {
    return ToolBarBitmap();
}

}  // namespace resources
