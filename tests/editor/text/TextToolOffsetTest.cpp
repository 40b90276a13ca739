// Text curves run as an imported drawing's do (outlines counter-clockwise, holes clockwise),
// so the tool offset treats real glyph outlines of the private DejaVu Sans as it treats a
// drawing: to the right it runs outside each letter and inside its holes, however small the
// letter.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/geometry/GCurve.h"
#include "common/geometry/GRect.h"
#include "editor/document/Layer.h"
#include "editor/text/TextDlg.h"
#include "editor/tools/ToolCommands.h"
#include "platform/ui/Constants.h"
#include "resources/editor/EditorIds.h"
#include "tests/editor/document/DocumentTestSupport.h"
#include "tests/editor/text/TextTestFixture.h"

namespace {

using namespace editor_ids;

class TextToolOffset : public texttest::TextTest {
protected:
    // The text at the origin in the layer "Text", selected.
    void MakeText(const std::string& text, int32_t height) {
        data.layers.RemoveAll(false);
        TextDlg dialog(&data);
        dialog.text = text;
        dialog.posX = 0;
        dialog.posY = 0;
        dialog.height = height;
        dialog.CreateText();
        data.SelectAllCurves(false, false);
    }
    // Tool offset to the right by 1 mm, as the dialog's defaults give it.
    void OffsetToTheRight() {
        host.answerNextDialog(kDlgContour, [](ui::DialogDriver& d) {
            if (d.checked(kCtlContourLeft) == 1) {
                d.press(kCtlContourLeft);
            }
            d.setText(kCtlContourSize, "1");
            d.press(IDOK);
        });
        MakeContour(data);
    }
    std::vector<const GCurve*> CurvesIn(const std::string& layer) const {
        std::vector<const GCurve*> curves;
        if (const Layer* found = LayerNamed(layer)) {
            for (GCurveTree* node : doctest::NodesOf(*found)) {
                curves.push_back(node->curve);
            }
        }
        return curves;
    }
};

bool Contains(const GRect& outer, const GRect& inner) {
    return outer.left <= inner.left && outer.right >= inner.right && outer.bottom <= inner.bottom &&
           outer.top >= inner.top;
}

GRect Grown(const GRect& box, int32_t by) {
    return GRect(box.left - by, box.top + by, box.right + by, box.bottom - by);
}

TEST_F(TextToolOffset, GlyphOutlinesRunCounterClockwiseAndTheirHolesClockwise) {
    StoreFont("DejaVu Sans");
    MakeText("o8", 10000);
    const std::vector<const GCurve*> curves = CurvesIn("Text");
    ASSERT_EQ(curves.size(), 5u);  // two outlines, three holes
    int outlines = 0;
    for (const GCurve* curve : curves) {
        ASSERT_TRUE(curve->UpdateCache(GCurve::kCacheOrientation));
        bool inside = false;
        for (const GCurve* other : curves) {
            inside = inside ||
                     (other != curve && Contains(other->GetBoundRect(), curve->GetBoundRect()));
        }
        EXPECT_EQ(curve->GetDirection(), inside ? GCurve::kClockwise : GCurve::kCounterClockwise);
        outlines += inside ? 0 : 1;
    }
    EXPECT_EQ(outlines, 2);
}

TEST_F(TextToolOffset, ToTheRightEveryLetterKeepsAContourAroundItsOutline) {
    StoreFont("DejaVu Sans");
    struct Case {
        const char* text;
        int32_t height;
        size_t holeContours;  // the holes wide enough for a contour 1 mm inside
    };
    const Case cases[] = {
        // Letters a few millimetres high: every hole is narrower than 2 mm.
        {"o", 3000, 0},
        {"A", 3000, 0},
        {"8", 3000, 0},
        {"e", 3000, 0},
        // Large enough for their holes to keep a contour inside them.
        {"o", 10000, 1},
        {"8", 10000, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " at " + std::to_string(c.height));
        MakeText(c.text, c.height);
        const std::vector<const GCurve*> letter = CurvesIn("Text");
        ASSERT_FALSE(letter.empty());
        GRect outline = letter[0]->GetBoundRect();
        for (const GCurve* curve : letter) {
            if (Contains(curve->GetBoundRect(), outline)) {
                outline = curve->GetBoundRect();
            }
        }
        OffsetToTheRight();
        const std::vector<const GCurve*> contours = CurvesIn("Tool Compensation");
        size_t around = 0;
        size_t inside = 0;
        for (const GCurve* contour : contours) {
            const GRect box = contour->GetBoundRect();
            if (Contains(box, Grown(outline, 999))) {
                ++around;  // 1 mm out from the outline everywhere
            } else if (Contains(outline, box)) {
                ++inside;
            } else {
                ADD_FAILURE() << "a contour neither around nor inside the letter";
            }
        }
        EXPECT_EQ(around, 1u);
        EXPECT_EQ(inside, c.holeContours);
    }
}

}  // namespace
