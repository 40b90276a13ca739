// Text into curves through the Text dialog's text creation, into a real job, with the private
// DejaVu faces.
#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/core/RegistrySettings.h"
#include "common/geometry/GPoint.h"
#include "editor/document/TextProcedure.h"
#include "editor/text/TextCommand.h"
#include "editor/text/TextDlg.h"
#include "platform/ui/Constants.h"
#include "tests/editor/text/TextTestFixture.h"

namespace {

using texttest::Step;
using texttest::TextTest;

using CreateText = TextTest;

std::vector<int32_t> Bottoms(const std::vector<GRect>& boxes) {
    std::vector<int32_t> bottoms;
    for (const GRect& box : boxes) {
        bottoms.push_back(box.bottom);
    }
    std::sort(bottoms.begin(), bottoms.end());
    return bottoms;
}

TEST_F(CreateText, LinesStackUpwardFromThePositionAndTheHIsTheHeightAsked) {
    StoreFont("DejaVu Sans");
    struct Case {
        const char* text;
        std::vector<int32_t> bottoms;  // of the Hs, above the position's y
    };
    const Case cases[] = {
        {"H\r\nH\r\nH", {0, 15000, 30000}},  // the last line at the position
        {"H\r\n", {15000}},                  // a final line break moves the text up
        {"H\nH", {0, 15000}},
        {"H\rH", {0, 15000}},        // a CR alone breaks the line too
        {"H\r\n\r\nH", {0, 30000}},  // an empty line keeps its place
        {"\r\nH", {0}},
    };
    for (const Case& c : cases) {
        data.layers.RemoveAll(false);
        TextDlg dialog(&data);
        dialog.text = c.text;
        dialog.posX = 5000;
        dialog.posY = -7000;
        dialog.height = 10000;
        dialog.CreateText();
        const std::vector<GRect> boxes = BoxesOf("Text");
        std::vector<int32_t> expected;
        for (const int32_t bottom : c.bottoms) {
            expected.push_back(bottom - 7000);
        }
        EXPECT_EQ(Bottoms(boxes), expected) << c.text;
        for (const GRect& box : boxes) {
            EXPECT_EQ(box.top - box.bottom, 10000) << c.text;
            EXPECT_EQ(box.left, 5000) << c.text;  // each line's black box starts at x
        }
    }
    EXPECT_TRUE(host.messageBoxes().empty());
}

TEST_F(CreateText, SpacesAndKerningPairsMoveTheNextCharacter) {
    StoreFont("DejaVu Sans");
    constexpr int32_t kHeight = 14930;  // 10 micrometres per font unit
    struct Case {
        const char* text;
        int64_t secondLeft;  // the last character's black box
    };
    const Case cases[] = {
        {"H H", Step(texttest::kHBox, kHeight) + Step(texttest::kHRight, kHeight) +
                    Step(texttest::kSpace, kHeight) + Step(texttest::kHLeft, kHeight)},
        {"AV", Step(texttest::kABox, kHeight) + Step(texttest::kARight, kHeight) +
                   Step(texttest::kKernAV, kHeight) + Step(texttest::kVLeft, kHeight)},
    };
    for (const Case& c : cases) {
        data.layers.RemoveAll(false);
        TextDlg dialog(&data);
        dialog.text = c.text;
        dialog.height = kHeight;
        dialog.CreateText();
        const std::vector<GRect> boxes = BoxesOf("Text");
        ASSERT_FALSE(boxes.empty()) << c.text;
        EXPECT_EQ(boxes.front().left, 0) << c.text;
        int32_t lastLeft = 0;
        for (const GRect& box : boxes) {
            lastLeft = std::max(lastLeft, box.left);
        }
        EXPECT_EQ(lastLeft, c.secondLeft) << c.text;
    }
    // The space itself made nothing: two Hs, one contour each.
    data.layers.RemoveAll(false);
    TextDlg spaced(&data);
    spaced.text = "H H";
    spaced.CreateText();
    EXPECT_EQ(BoxesOf("Text").size(), 2u);
}

TEST_F(CreateText, WeightAndSlantKeepTheHeightAndAnUprightFaceIsSlanted) {
    struct Case {
        const char* face;
        int32_t weight;
        uint8_t italic;
        int32_t extraWidth;  // of the H beyond the upright one's, at height 10000
    };
    // The shear 22309/65536 over the H's 10000 micrometres: 3404.
    const Case cases[] = {
        {"DejaVu Sans", 700, 0, -1},  // bold: another face, its own width
        {"DejaVu Sans", 400, 1, 3404},
        {"DejaVu Sans", 700, 1, -1},
        {"DejaVu Serif", 400, 1, 3404},
    };
    for (const Case& c : cases) {
        StoreFont(c.face);
        data.layers.RemoveAll(false);
        TextDlg upright(&data);
        upright.text = "H";
        upright.height = 10000;
        upright.CreateText();
        const GRect plain = BoxesOf("Text").at(0);

        StoreFont(c.face, c.weight, c.italic);
        data.layers.RemoveAll(false);
        TextDlg styled(&data);
        styled.text = "H";
        styled.height = 10000;
        styled.CreateText();
        const GRect box = BoxesOf("Text").at(0);
        EXPECT_EQ(box.top - box.bottom, 10000) << c.face << " " << c.weight;
        EXPECT_EQ(box.bottom, 0);
        EXPECT_EQ(box.left, 0);
        if (c.extraWidth >= 0) {
            EXPECT_NEAR((box.right - box.left) - (plain.right - plain.left), c.extraWidth, 1)
                << c.face << " " << c.weight;
        }
    }
}

TEST_F(CreateText, TheCurvesOfOAreTheOutlinePointForPointWithTheHoleNested) {
    StoreFont("DejaVu Sans");
    TextDlg dialog(&data);
    dialog.text = "O";
    dialog.height = 14930;  // 10 micrometres per font unit
    dialog.posX = 100000;
    dialog.posY = 200000;
    dialog.CreateText();
    const Layer* layer = LayerNamed("Text");
    ASSERT_NE(layer, nullptr);
    ASSERT_NE(layer->CurveTree, nullptr);
    EXPECT_EQ(doctest::TreeText(*layer), "100000,199710(102130,201350)");
    // The outline of DejaVu Sans' O in font units (on: type 2, off: type 4), from the left
    // edge of its black box (x 115) and the baseline, as the font draws it: the curves run it
    // the other way round from the same start, the outline counter-clockwise and the hole
    // clockwise, as an imported drawing's run.
    struct Point {
        int32_t x;
        int32_t y;
        int32_t type;
    };
    const std::vector<Point> outer = {{807, 1520, 2}, {1121, 1520, 4}, {1497, 1099, 4},
                                      {1497, 745, 2}, {1497, 392, 4},  {1121, -29, 4},
                                      {807, -29, 2},  {492, -29, 4},   {115, 391, 4},
                                      {115, 745, 2},  {115, 1099, 4},  {492, 1520, 4}};
    const std::vector<Point> inner = {{807, 1356, 2}, {587, 1356, 4},  {328, 1028, 4},
                                      {328, 745, 2},  {328, 463, 4},   {587, 135, 4},
                                      {807, 135, 2},  {1027, 135, 4},  {1284, 463, 4},
                                      {1284, 745, 2}, {1284, 1028, 4}, {1027, 1356, 4}};
    auto expect = [](const GCurve& curve, const std::vector<Point>& points) {
        ASSERT_EQ(curve.GetCount(), points.size());
        EXPECT_TRUE(curve.IsClosed());
        for (size_t i = 0; i < points.size(); ++i) {
            const GPoint p = curve.GetPoint(static_cast<int32_t>(i));
            const Point& drawn = points[i == 0 ? 0 : points.size() - i];
            EXPECT_EQ(p.x, 100000 + (drawn.x - 115) * 10) << i;
            EXPECT_EQ(p.y, 200000 + drawn.y * 10) << i;
            EXPECT_EQ(p.type, drawn.type) << i;
        }
    };
    const GCurveTree* top = layer->CurveTree->next;
    expect(*top->curve, outer);
    ASSERT_NE(top->children, nullptr);
    expect(*top->children->next->curve, inner);
}

TEST_F(CreateText, TheSequenceRunsUpEachColumn) {
    StoreFont("DejaVu Sans");
    TextDlg dialog(&data);
    dialog.sequence = 1;
    dialog.prefix = "A";
    dialog.startValue = 7;
    dialog.postfix = "-x";
    dialog.countX = 2;
    dialog.countY = 3;
    dialog.stepX = 100000;
    dialog.stepY = 20000;
    dialog.height = 10000;
    dialog.posX = 50000;
    dialog.CreateText();
    // Contours per cell: A 2, 0 2, 1 1, 2 1, 7 1, 8 3, 9 2, - 1, x 1.
    const int32_t expected[2][3] = {{5 /* A7-x */, 7 /* A8-x */, 6 /* A9-x */},
                                    {7 /* A10-x */, 6 /* A11-x */, 6 /* A12-x */}};
    int32_t counts[2][3] = {};
    for (const GRect& box : BoxesOf("Text")) {
        const int32_t ix = (box.left - 50000) / 100000;
        const int32_t iy = (box.bottom + 5000) / 20000;  // digits reach below the baseline
        ASSERT_TRUE(ix >= 0 && ix < 2 && iy >= 0 && iy < 3) << box.left << "," << box.bottom;
        ++counts[ix][iy];
    }
    for (int32_t ix = 0; ix < 2; ++ix) {
        for (int32_t iy = 0; iy < 3; ++iy) {
            EXPECT_EQ(counts[ix][iy], expected[ix][iy]) << ix << "," << iy;
        }
    }
}

TEST_F(CreateText, TheLayerIsFoundByNameOrMade) {
    StoreFont("DejaVu Sans");
    data.layers.GetLayer("Kiss Cut", nullptr, nullptr, nullptr);
    struct Case {
        const char* typed;
        const char* layer;
        int32_t layerCount;
    };
    const Case cases[] = {
        {"", "Text", 2},
        {"kiss cut", "Kiss Cut", 2},
        {"Letters", "Letters", 3},
    };
    for (const Case& c : cases) {
        TextDlg dialog(&data);
        dialog.text = "H";
        dialog.layerName = c.typed;
        dialog.CreateText();
        EXPECT_EQ(data.layers.GetSize(), c.layerCount) << c.typed;
        const Layer* layer = LayerNamed(c.layer);
        ASSERT_NE(layer, nullptr) << c.typed;
        EXPECT_EQ(layer->Name, c.layer);
        EXPECT_EQ(doctest::NodesOf(*layer).size(), 1u) << c.typed;
    }
}

TEST_F(CreateText, ATextBeyondTheCoordinateRangeStopsThereKeepingWhatWasMade) {
    StoreFont("DejaVu Sans");
    TextDlg dialog(&data);
    dialog.text = "HH";
    dialog.height = 10000;
    dialog.posX = INT32_MAX - 12000;  // room for one H (7622 wide), not for two
    host.answerNextMessageBox(IDOK);
    dialog.CreateText();
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text, "Coordinate out of range");
    const std::vector<GRect> boxes = BoxesOf("Text");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].left, INT32_MAX - 12000);
}

TEST_F(CreateText, UnmappedCharactersMakeNoCurvesAndNoStoredFontUsesTheDefault) {
    // No font was ever stored: the text commands' default font, whichever face fontconfig
    // matches to it here.
    TextDlg dialog(&data);
    dialog.text = std::string("H\x81\t") + '\0' + "H";
    dialog.height = 10000;
    dialog.CreateText();
    const std::vector<GRect> boxes = BoxesOf("Text");
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].top - boxes[0].bottom, 10000);
    EXPECT_GT(boxes[1].left, boxes[0].right);
}

TEST_F(CreateText, TheCommandWithoutTheDialogTakesTheStoredValuesButNoSequence) {
    StoreFont("DejaVu Sans");
    WriteRegistryInt(1, "Sequence", "TextFont");
    WriteRegistryString("A", "Prefix", "TextFont");
    WriteRegistryInt(20000, "TextHeight", "TextFont");
    WriteRegistryInt(3000, "PosY", "TextFont");
    SetTextProcedure(RunTextCommand);
    data.InsertText(false, "H", "Script");
    InstallTextCommand();
    data.InsertText(false, "", "");  // the stored text: empty, no curves
    SetTextProcedure(nullptr);
    const std::vector<GRect> boxes = BoxesOf("Script");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].bottom, 3000);
    EXPECT_EQ(boxes[0].top, 23000);
    EXPECT_TRUE(BoxesOf("Text").empty());
    GRect area;
    data.GetWorkArea(&area);
    EXPECT_GE(area.top, 23000);
}

}  // namespace
