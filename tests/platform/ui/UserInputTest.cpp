// Selecting in an edit, and an edit the program makes read-only.
#include "platform/ui/UserInput.h"

#include <gtest/gtest.h>

#include "platform/ui/Controls.h"
#include "platform/ui/Language.h"
#include "platform/ui/headless/HeadlessHost.h"
#include "tests/platform/ui/TestDialogs.h"

namespace {

// Opens the values dialog and keeps a pointer to its text field, filled with the six characters
// that the expected selections count on. The dialog owns the field, so the pointer is good only as
// long as the dialog's controls exist. The host is declared first and so outlives the dialog.
class UserInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetResourceLanguage(ui::kLcidEnglish);
        test::installTestResources();
        ASSERT_TRUE(dialog.Create(test::kValuesDialog));
        field = dynamic_cast<CEdit*>(dialog.GetDlgItem(test::kTextField));
        ASSERT_NE(field, nullptr);
        field->SetWindowText("abcdef");
    }
    std::pair<int32_t, int32_t> selection() const {
        int32_t start = 0;
        int32_t end = 0;
        field->GetSel(start, end);
        return {start, end};
    }

    ui::HeadlessHost host;
    test::ValuesDialog dialog;
    CEdit* field = nullptr;
};

TEST_F(UserInputTest, TheUsersSelectionIsKeptInOrderAndWithinTheText) {
    ui::WindowState& state = *field->GetSafeHwnd();
    const struct {
        int32_t start;
        // An end of -1 reaches to the end of the text, so {2, -1} is kept as 2 to 6. {4, 2} is put
        // in order as 2 to 4, and {9, 12} lies past the six characters, so both ends become 6.
        int32_t end;
        std::pair<int32_t, int32_t> kept;
    } cases[] = {{1, 3, {1, 3}}, {4, 2, {2, 4}}, {2, -1, {2, 6}}, {9, 12, {6, 6}}};
    for (const auto& c : cases) {
        EXPECT_TRUE(ui::UserSelectText(state, c.start, c.end));
        EXPECT_EQ(selection(), c.kept) << c.start << "," << c.end;
    }
    field->EnableWindow(false);
    // A disabled edit refuses even selecting, unlike the read-only one in the next test.
    EXPECT_FALSE(ui::UserSelectText(state, 0, 1));
}

TEST_F(UserInputTest, AReadOnlyEditRefusesTypingButNotSelecting) {
    ui::WindowState& state = *field->GetSafeHwnd();
    field->SetReadOnly(true);
    EXPECT_TRUE(state.hasStyle(ui::Style::ReadOnly));
    EXPECT_FALSE(ui::UserSetText(state, "typed"));
    EXPECT_TRUE(ui::UserSelectText(state, 0, 3));
    // Shows that the refused typing left the text alone and that selecting did not alter it.
    EXPECT_EQ(field->GetWindowText(), "abcdef");

    field->SetReadOnly(false);
    EXPECT_TRUE(ui::UserSetText(state, "typed"));
    EXPECT_EQ(field->GetWindowText(), "typed");
}

}  // namespace
