// The small prompts: EnterString / PromptForString, ConfirmDlg and ShowTextDlg.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "common/core/Messages.h"
#include "common/dialogs/ConfirmDlg.h"
#include "common/dialogs/EnterString.h"
#include "common/dialogs/ShowTextDlg.h"
#include "platform/ui/Controls.h"
#include "resources/common/CommonIds.h"
#include "resources/editor/EditorIds.h"
#include "tests/support/HeadlessUiTest.h"

namespace {

using namespace common_ids;

using PromptsTest = test::HeadlessUiTest;

TEST_F(PromptsTest, PromptForStringShowsTitleLinesAndPresetAndReturnsTheEntry) {
    // Answers are queued before the call that opens the dialog, because PromptForString returns
    // only after the dialog has closed.
    host.answerNextDialog(EnterString::IDD, [](ui::DialogDriver& d) {
        EXPECT_EQ(d.caption(), "New Tool");
        EXPECT_EQ(d.text(kCtlEnterStringFirstLine), "");
        EXPECT_EQ(d.text(kCtlEnterStringSecondLine), "Enter tool name");
        EXPECT_EQ(d.text(kCtlEnterStringValue), "Knife");
        EXPECT_EQ(d.focusedId(), kCtlEnterStringValue);
        // Typing replaces the preset.
        EXPECT_EQ(d.selection(kCtlEnterStringValue), std::make_pair(0, 5));
        d.setText(kCtlEnterStringValue, "Kiss cut");
        d.pressEnter();
    });
    // The arguments are title, preset, first line and second line. An empty first line leaves the
    // upper text blank.
    EXPECT_EQ(PromptForString(LoadResString(editor_ids::kStrNewTool), "Knife", "",
                              LoadResString(editor_ids::kStrEnterToolName)),
              "Kiss cut");
    EXPECT_EQ(host.dialogs().at(0).result, IDOK);
}

TEST_F(PromptsTest, PromptForStringCancelledGivesAnEmptyText) {
    host.answerNextDialog(EnterString::IDD, [](ui::DialogDriver& d) {
        d.setText(kCtlEnterStringValue, "typed, then cancelled");
        d.press(IDCANCEL);
    });
    // The first call uses up the queued answer, so the next one finds none and the host closes the
    // dialog by itself.
    EXPECT_EQ(PromptForString("Title", "preset", "one", "two"), "");
    // Unanswered: closed as with Esc, also empty.
    EXPECT_EQ(PromptForString("Title", "preset", "one", "two"), "");
}

TEST_F(PromptsTest, EmptyTitleKeepsTheTemplateCaptionInEveryLanguage) {
    for (uint32_t lcid : {ui::kLcidEnglish, ui::kLcidGerman, ui::kLcidSpanish, ui::kLcidFrench}) {
        useLanguage(lcid);
        // No answer is queued, but the host still records each dialog it closes, which gives the
        // four records checked below.
        PromptForString("", "", "", "");
    }
    ASSERT_EQ(host.dialogs().size(), 4u);
    for (const ui::DialogRecord& shown : host.dialogs()) {
        EXPECT_EQ(shown.caption, "Enter String");
    }
}

TEST_F(PromptsTest, IntegerModeRejectsTextAndStaysOpen) {
    EnterString dialog("Copies");
    // The mode decides which member fills the field and receives the entry: m_integer here, and
    // m_number in NumberMode.
    dialog.m_mode = EnterString::IntegerMode;
    dialog.m_integer = 3;
    host.answerNextDialog(EnterString::IDD, [](ui::DialogDriver& d) {
        EXPECT_EQ(d.text(kCtlEnterStringValue), "3");
        d.setText(kCtlEnterStringValue, "three");
        // An entry that is no integer brings up the message and leaves the dialog open, so the
        // second entry goes into the same dialog.
        d.pressEnter();
        EXPECT_TRUE(d.isOpen());
        d.setText(kCtlEnterStringValue, "4");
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
        EXPECT_EQ(d.text(kCtlEnterStringValue), "0.25");
        // The exponent form is accepted: 1.5e2 is 150.
        d.setText(kCtlEnterStringValue, "1.5e2");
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
    // Enter answers No, so a careless key press removes nothing. The close box counts as Cancel
    // and not as No, which lets a caller tell the two apart.
    const Case cases[] = {
        {"enter", IDNO}, {"yes", IDYES},       {"yes to all", kCtlConfirmDeleteYesToAll},
        {"no", IDNO},    {"cancel", IDCANCEL}, {"close", IDCANCEL},
    };
    for (const Case& c : cases) {
        ConfirmDlg dialog;
        dialog.m_message = "Layer \"Cut\" contains curves\nRemove anyway?";
        // Capturing by reference works because the answer runs inside DoModal below, while the
        // dialog and the case still exist.
        host.answerNextDialog(ConfirmDlg::IDD, [&](ui::DialogDriver& d) {
            EXPECT_EQ(d.text(kCtlConfirmDeleteMessage), dialog.m_message);
            std::string action = c.action;
            if (action == "enter") {
                d.pressEnter();
            } else if (action == "yes") {
                d.press(IDYES);
            } else if (action == "yes to all") {
                // The id of this button is also the result of DoModal, so the table can name it by
                // its control id.
                d.press(ConfirmDlg::IDYESTOALL);
            } else if (action == "no") {
                d.press(IDNO);
            } else if (action == "cancel") {
                d.press(IDCANCEL);
            } else {
                d.PressCloseBox();
            }
        });
        EXPECT_EQ(dialog.DoModal(), c.result) << c.action;
    }
}

TEST_F(PromptsTest, ConfirmDlgIsTranslated) {
    useLanguage(ui::kLcidFrench);
    host.answerNextDialog(ConfirmDlg::IDD, [](ui::DialogDriver& d) {
        // The ampersand in the button text marks the access key and is part of the text that is
        // compared. No stays the default button in this language too.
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
        EXPECT_EQ(d.text(kCtlShowTextField), "line 1\r\nline 2");
        // Enter ends this dialog with IDCANCEL. A caller gets IDOK only when that button is
        // pressed itself, as in the second run of the same object.
        d.pressEnter();
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);

    host.answerNextDialog(ShowTextDlg::IDD, [](ui::DialogDriver& d) { d.press(IDOK); });
    EXPECT_EQ(dialog.DoModal(), IDOK);

    // An empty title leaves the caption of the template in place, as with EnterString.
    ShowTextDlg untitled("");
    untitled.DoModal();
    EXPECT_EQ(host.dialogs().back().caption, "Show Text");
}

TEST_F(PromptsTest, ShowTextDlgNeverShowsItsTextSelected) {
    ShowTextDlg dialog("Log");
    dialog.m_text = "some text";
    host.answerNextDialog(ShowTextDlg::IDD, [](ui::DialogDriver& d) {
        // The first focus would select all of it, as a dialog does for a field.
        EXPECT_EQ(d.focusedId(), kCtlShowTextField);
        // An empty selection at 0 puts the caret at the start of the text.
        EXPECT_EQ(d.selection(kCtlShowTextField), std::make_pair(0, 0));
        d.focus(IDOK);
        auto* field = dynamic_cast<CEdit*>(d.dialog().GetDlgItem(kCtlShowTextField));
        // SetSel(0, -1) selects the whole text. The selection must be gone when the focus returns,
        // so it is cleared each time the field gets the focus and not only when the dialog opens.
        field->SetSel(0, -1);
        d.focus(kCtlShowTextField);  // clicking into the text
        EXPECT_EQ(d.selection(kCtlShowTextField), std::make_pair(0, 0));
        d.pressEnter();
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

// The failures the fixture would report at the end of the test, caught here instead.
std::vector<std::string> endOfTestFailures(const ui::HeadlessHost& host) {
    ::testing::TestPartResultArray results;
    {
        ::testing::ScopedFakeTestPartResultReporter intercept(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        // Failures are redirected only while the reporter exists. The inner block ends it before
        // the results are read, so the checks of the calling test are reported normally again.
        test::ExpectHostFinishedCleanly(host);
    }
    std::vector<std::string> messages;
    for (int i = 0; i < results.size(); ++i) {
        messages.push_back(results.GetTestPartResult(i).message());
    }
    return messages;
}

TEST_F(PromptsTest, AWrongControlIdOrAnUnusedAnswerFailsTheTest) {
    // The value field of ConfirmDlg is not the one of EnterString.
    host.answerNextDialog(EnterString::IDD, [](ui::DialogDriver& d) {
        // The dialog has no control with this id, so the text goes nowhere and the host notes a
        // problem. Enter then accepts the empty preset, which is why the prompt returns an empty
        // text.
        d.setText(kCtlConfirmDeleteMessage + 1, "Kiss cut");
        d.pressEnter();
    });
    // No message box appears in this test before the failures are collected, so this answer is
    // still waiting and causes the second failure.
    host.answerNextMessageBox(IDOK);
    EXPECT_EQ(PromptForString("New Tool", "", "", ""), "");

    std::vector<std::string> failures = endOfTestFailures(host);
    // The elements are accessed by index below, so a wrong count has to end the test here.
    ASSERT_EQ(failures.size(), 2u);
    std::string wrongId = "dialog " + std::to_string(kDlgEnterString) + " has no control " +
                          std::to_string(kCtlConfirmDeleteMessage + 1);
    EXPECT_NE(failures[0].find(wrongId), std::string::npos) << failures[0];
    EXPECT_NE(failures[1].find("message box answers were queued but never used"), std::string::npos)
        << failures[1];
    // Leave the host clean for the fixture's own check.
    host.takeProblems();
    // The wrong id has been taken from the host's list above. This box consumes the waiting
    // answer, and without it the fixture would report the same failure at the end.
    MessageBoxf(0, "uses the answer");
}

}  // namespace
