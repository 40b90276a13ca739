// The small prompts: EnterString / PromptForString, ConfirmDlg and ShowTextDlg.
#include <gtest/gtest.h>

#include "common/core/Messages.h"
#include "common/dialogs/ConfirmDlg.h"
#include "common/dialogs/EnterString.h"
#include "common/dialogs/ShowTextDlg.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Language.h"
#include "platform/ui/headless/HeadlessHost.h"
#include "resources/editor/EditorResources.h"

namespace {

constexpr int32_t kFirstLine = 1033;
constexpr int32_t kSecondLine = 1034;
constexpr int32_t kField = 1035;

class PromptsTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetResourceLanguage(ui::kLcidEnglish);
        resources::InstallEditorResources();
    }
    void TearDown() override { SetResourceLanguage(ui::kLcidEnglish); }
    ui::HeadlessHost host;
};

TEST_F(PromptsTest, PromptForStringShowsTitleLinesAndPresetAndReturnsTheEntry) {
    host.answerNextDialog(EnterString::IDD, [](ui::DialogDriver& d) {
        EXPECT_EQ(d.caption(), "New Tool");
        EXPECT_EQ(d.text(kFirstLine), "");
        EXPECT_EQ(d.text(kSecondLine), "Enter tool name");
        EXPECT_EQ(d.text(kField), "Knife");
        EXPECT_EQ(d.focusedId(), kField);
        EXPECT_EQ(d.selection(kField), std::make_pair(0, 5));  // typing replaces the preset
        d.setText(kField, "Kiss cut");
        d.pressEnter();
    });
    EXPECT_EQ(PromptForString(LoadResString(1040), "Knife", "", LoadResString(1039)), "Kiss cut");
    EXPECT_EQ(host.dialogs().at(0).result, IDOK);
}

TEST_F(PromptsTest, PromptForStringCancelledGivesAnEmptyText) {
    host.answerNextDialog(EnterString::IDD, [](ui::DialogDriver& d) {
        d.setText(kField, "typed, then cancelled");
        d.press(IDCANCEL);
    });
    EXPECT_EQ(PromptForString("Title", "preset", "one", "two"), "");
    // Unanswered: closed as with Esc, also empty.
    EXPECT_EQ(PromptForString("Title", "preset", "one", "two"), "");
}

TEST_F(PromptsTest, EmptyTitleKeepsTheTemplateCaptionInEveryLanguage) {
    for (uint32_t lcid : {ui::kLcidEnglish, ui::kLcidGerman, ui::kLcidSpanish, ui::kLcidFrench}) {
        SetResourceLanguage(lcid);
        PromptForString("", "", "", "");
    }
    ASSERT_EQ(host.dialogs().size(), 4u);
    for (const ui::DialogRecord& shown : host.dialogs()) {
        EXPECT_EQ(shown.caption, "Enter String");
    }
}

TEST_F(PromptsTest, IntegerModeRejectsTextAndStaysOpen) {
    EnterString dialog("Copies");
    dialog.m_mode = EnterString::IntegerMode;
    dialog.m_integer = 3;
    host.answerNextDialog(EnterString::IDD, [](ui::DialogDriver& d) {
        EXPECT_EQ(d.text(kField), "3");
        d.setText(kField, "three");
        d.pressEnter();
        EXPECT_TRUE(d.isOpen());
        d.setText(kField, "4");
        d.pressEnter();
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_integer, 4);
    EXPECT_EQ(host.messageBoxes().at(0).text, "Please enter an integer.");
}

TEST_F(PromptsTest, NumberMode) {
    EnterString dialog("Scale");
    dialog.m_mode = EnterString::NumberMode;
    dialog.m_number = 0.25;
    host.answerNextDialog(EnterString::IDD, [](ui::DialogDriver& d) {
        EXPECT_EQ(d.text(kField), "0.25");
        d.setText(kField, "1.5e2");
        d.press(IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_DOUBLE_EQ(dialog.m_number, 150.0);
}

TEST_F(PromptsTest, ConfirmDlgAnswers) {
    struct Case {
        const char* action;
        int32_t result;
    };
    const Case cases[] = {
        {"enter", IDNO}, {"yes", IDYES},       {"yes to all", 8},
        {"no", IDNO},    {"cancel", IDCANCEL}, {"close", IDCANCEL},
    };
    for (const Case& c : cases) {
        ConfirmDlg dialog;
        dialog.m_message = "Layer \"Cut\" contains curves\nRemove anyway?";
        host.answerNextDialog(ConfirmDlg::IDD, [&](ui::DialogDriver& d) {
            EXPECT_EQ(d.text(kField), dialog.m_message);
            std::string action = c.action;
            if (action == "enter") {
                d.pressEnter();
            } else if (action == "yes") {
                d.press(IDYES);
            } else if (action == "yes to all") {
                d.press(ConfirmDlg::IDYESTOALL);
            } else if (action == "no") {
                d.press(IDNO);
            } else if (action == "cancel") {
                d.press(IDCANCEL);
            } else {
                d.close();
            }
        });
        EXPECT_EQ(dialog.DoModal(), c.result) << c.action;
    }
    EXPECT_TRUE(host.problems().empty());
}

TEST_F(PromptsTest, ConfirmDlgIsTranslated) {
    SetResourceLanguage(ui::kLcidFrench);
    host.answerNextDialog(ConfirmDlg::IDD, [](ui::DialogDriver& d) {
        EXPECT_EQ(d.caption(), "Confirmer la suppression");
        EXPECT_EQ(d.text(ConfirmDlg::IDYESTOALL), "Oui pour &tout");
        d.pressEnter();
    });
    ConfirmDlg dialog;
    EXPECT_EQ(dialog.DoModal(), IDNO);
}

TEST_F(PromptsTest, ShowTextDlgQuitIsTheDefaultAndFakeProdGivesOne) {
    ShowTextDlg dialog("Statistics");
    dialog.m_text = "line 1\r\nline 2";
    host.answerNextDialog(ShowTextDlg::IDD, [](ui::DialogDriver& d) {
        EXPECT_EQ(d.caption(), "Statistics");
        EXPECT_EQ(d.text(kField), "line 1\r\nline 2");
        d.pressEnter();
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);

    host.answerNextDialog(ShowTextDlg::IDD, [](ui::DialogDriver& d) { d.press(IDOK); });
    EXPECT_EQ(dialog.DoModal(), IDOK);

    ShowTextDlg untitled("");
    untitled.DoModal();
    EXPECT_EQ(host.dialogs().back().caption, "Show Text");
}

TEST_F(PromptsTest, ShowTextDlgNeverShowsItsTextSelected) {
    ShowTextDlg dialog("Log");
    dialog.m_text = "some text";
    host.answerNextDialog(ShowTextDlg::IDD, [](ui::DialogDriver& d) {
        // The first focus would select all of it, as a dialog does for a field.
        EXPECT_EQ(d.focusedId(), kField);
        EXPECT_EQ(d.selection(kField), std::make_pair(0, 0));
        d.focus(IDOK);
        auto* field = dynamic_cast<CEdit*>(d.dialog().GetDlgItem(kField));
        field->SetSel(0, -1);
        d.focus(kField);  // clicking into the text
        EXPECT_EQ(d.selection(kField), std::make_pair(0, 0));
        d.pressEnter();
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

}  // namespace
