// Typing into the fields of a dialog shown by the Qt host on a real X server: the characters of
// the Windows Latin code page reach the text as their bytes, and the cursor stays where the
// typing goes, also after a character the code page lacks.
#include <string>

#include <gtest/gtest.h>

#include "platform/ui/CDataExchange.h"
#include "platform/ui/CDialog.h"
#include "tests/desktop/QtHostOnX.h"
#include "tests/platform/ui/qt/KindsDialog.h"

#include <X11/keysym.h>

namespace {

// The kinds dialog keeping what its two edits hold when it ends with OK.
class FieldsDialog : public CDialog {
public:
    FieldsDialog() : CDialog(test::kKindsDialog) {}
    void DoDataExchange(CDataExchange* dx) override {
        DDX_Text(dx, test::kLineEdit, line);
        DDX_Text(dx, test::kTextEdit, text);
    }
    std::string line;
    std::string text;
};

class TypingOnX : public test::QtHostOnX {
protected:
    void SetUp() override {
        QtHostOnX::SetUp();
        if (!IsSkipped() && !HasFatalFailure()) {
            test::installKindsResources();
        }
    }
};

TEST_F(TypingOnX, CodePageCharactersReachTheTextWhereTheCursorIs) {
    FieldsDialog dialog;
    WhileModal(
        [&] {
            std::optional<test::XWindowId> window = x->WaitForPaintedWindow("Kinds");
            ASSERT_TRUE(window);
            x->Activate(*window);
            // The single-line field has the focus first, then the multi-line one.
            x->TypeText("ab€cd „x“ – … ™");
            x->TapKey(XK_Tab);
            // A character the code page lacks shows as "?", and the typing goes on after it.
            x->TypeText("ab€cd xΩyz");
            x->TapKey(XK_Return);
        },
        [&] { EXPECT_EQ(dialog.DoModal(), IDOK); });
    EXPECT_EQ(dialog.line,
              "ab\x80"
              "cd \x84x\x93 \x96 \x85 \x99");
    EXPECT_EQ(dialog.text,
              "ab\x80"
              "cd x?yz");
}

}  // namespace
