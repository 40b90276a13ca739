// Owner-drawn buttons on the headless host: the dialog draws them in OnDrawItem, on request,
// into a recording device the size of the button; Invalidate asks for a new picture.
#include "platform/ui/OwnerDraw.h"

#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/CDC.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/Language.h"
#include "platform/ui/ResourceRegistry.h"
#include "platform/ui/headless/HeadlessHost.h"
#include "tests/platform/ui/TestDialogs.h"

namespace {

constexpr uint32_t kSwatchDialog = 9002;
constexpr int32_t kSwatch = 201;
constexpr int32_t kPlain = 202;

// Only kSwatch carries the owner-draw style, so the tests have one button that must reach
// OnDrawItem and one, kPlain, that must not.
ui::DialogTemplate SwatchTemplate() {
    using ui::ControlKind;
    namespace S = ui::Style;
    return {
        .id = kSwatchDialog,
        .caption = {"Swatch"},
        .rect = {0, 0, 100, 60},
        .controls =
            {
                {kSwatch, ControlKind::PushButton, {"unused"}, {10, 10, 24, 16}, S::kOwnerDraw},
                {kPlain, ControlKind::PushButton, {"Plain"}, {40, 10, 40, 14}},
                {IDOK, ControlKind::PushButton, {"OK"}, {10, 40, 40, 14}, S::DefaultButton},
            },
    };
}

// Fills its swatch with its colour and remembers what it was asked to draw.
class SwatchDialog : public CDialog {
public:
    SwatchDialog() : CDialog(kSwatchDialog) {}

    void OnDrawItem(int32_t controlId, const ui::DrawItem& item) override {
        // Keeps a copy, so that the tests can read id, rectangle and state after the drawing call
        // has returned.
        drawn.push_back(item);
        item.dc->FillSolidRect(item.rect, color);
        item.dc->SetTextColor(RGB(1, 2, 3));  // state the framework takes back afterwards
    }

    COLORREF color = RGB(10, 20, 30);
    std::vector<ui::DrawItem> drawn;
};

class OwnerDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetResourceLanguage(ui::kLcidEnglish);
        ui::InstallProgramResources(test::testStrings(),
                                    {test::valuesTemplate(), SwatchTemplate()});
        // A failed ASSERT in SetUp makes the test framework skip the test body, so no test runs on
        // a dialog without a window.
        ASSERT_TRUE(dialog.Create(kSwatchDialog));
    }

    // Declared before the dialog and therefore destroyed after it: the host still exists while the
    // dialog is taken down.
    ui::HeadlessHost host;
    SwatchDialog dialog;
};

TEST_F(OwnerDrawTest, TheDialogDrawsTheButtonTheSizeOfItsTemplateRectangle) {
    ui::DialogDriver driver(dialog);
    std::vector<ui::DcRecord> records = driver.DrawItem(kSwatch);
    // 24 × 16 dialog units in an 8-point dialog font at 96 dots per inch.
    const CRect area(0, 0, 36, 26);
    // PixelRect keeps the size and drops the position 10,10: the width is 24 * 6 / 4 = 36 and the
    // height 16 * 13 / 8 = 26.
    EXPECT_EQ(ui::DialogDriver::PixelRect({10, 10, 24, 16}), area);
    ASSERT_EQ(dialog.drawn.size(), 1u);
    EXPECT_EQ(dialog.drawn[0].controlId, kSwatch);
    EXPECT_EQ(dialog.drawn[0].rect, area);
    EXPECT_EQ(dialog.drawn[0].state, 0u);

    // The dialog's two calls, the fill and the text colour, stand between a SaveDC and a RestoreDC
    // that its own code does not make.
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0].op, ui::DcOp::SaveDC);
    EXPECT_EQ(records[1].op, ui::DcOp::FillSolidRect);
    EXPECT_EQ(records[1].rect, area);
    EXPECT_EQ(records[1].color, RGB(10, 20, 30));
    EXPECT_EQ(records[3].op, ui::DcOp::RestoreDC);
    // The restoring record shows the state after it took effect: black again, not the RGB(1, 2, 3)
    // set in OnDrawItem.
    EXPECT_EQ(records[3].state.textColor, RGB(0, 0, 0));
}

TEST_F(OwnerDrawTest, OnlyOwnerDrawnButtonsAreDrawnAndADisabledOneSaysSo) {
    ui::DialogDriver driver(dialog);
    EXPECT_TRUE(driver.DrawItem(kPlain).empty());
    EXPECT_TRUE(dialog.drawn.empty());

    dialog.GetDlgItem(kSwatch)->EnableWindow(false);
    // The caller's state is kept and ODS_DISABLED is added from the button itself, so the dialog
    // sees both flags.
    driver.DrawItem(kSwatch, ODS_FOCUS);
    ASSERT_EQ(dialog.drawn.size(), 1u);
    EXPECT_EQ(dialog.drawn[0].state, ODS_FOCUS | ODS_DISABLED);

    dialog.DestroyWindow();
    EXPECT_TRUE(driver.DrawItem(kSwatch).empty()) << "a closed dialog draws nothing";
}

TEST_F(OwnerDrawTest, InvalidateAsksTheHostForANewPicture) {
    EXPECT_EQ(host.RedrawRequests(), 0);
    dialog.Invalidate();
    // A control's request counts like the dialog's own, also with false as its argument, which
    // makes two.
    dialog.GetDlgItem(kSwatch)->Invalidate(false);
    EXPECT_EQ(host.RedrawRequests(), 2);
}

}  // namespace
