/*
 * Runs a dialog with a single edit field on the headless host to check how a length in micrometres
 * becomes text and is read back. Most tests go through the dialog's data exchange, loading with
 * UpdateData(false) and saving with UpdateData(true) or Enter; the last one calls the window
 * functions directly. The unit flag is shared by the whole process, so the fixture sets it to
 * millimetres before and after each test.
 */
#include "common/dialogs/LengthField.h"

#include <gtest/gtest.h>

#include "common/core/Units.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/Controls.h"
#include "tests/support/HeadlessUiTest.h"

namespace {

// The test's own dialog with one length field.
constexpr uint32_t kLengthDialog = 9101;
constexpr int32_t kLengthField = 1001;

// The edit field starts with the text "kept", which makes it visible whether loading wrote to the
// field or left it alone.
ui::DialogTemplate lengthDialog() {
    return {
        .id = kLengthDialog,
        .caption = {"Length"},
        .rect = {0, 0, 120, 60},
        .controls =
            {
                {kLengthField,
                 ui::ControlKind::Edit,
                 {"kept"},
                 {7, 7, 100, 13},
                 ui::Style::TabStop},
                {IDOK, ui::ControlKind::PushButton, {"OK"}, {7, 30, 50, 14}, ui::Style::TabStop},
                {IDCANCEL, ui::ControlKind::PushButton, {"Cancel"}, {60, 30, 50, 14}},
            },
    };
}

class LengthDialog : public CDialog {
public:
    explicit LengthDialog(int32_t initial) : CDialog(kLengthDialog), um(initial) {}
    // One call serves both directions; the exchange object decides whether um is shown or
    // replaced.
    void DoDataExchange(CDataExchange* dx) override { DDX_Length(dx, kLengthField, um); }
    int32_t um;
};

class LengthFieldTest : public test::HeadlessUiTest {
protected:
    // The template has to be registered with the host here, because the dialogs below are created
    // from its number alone.
    LengthFieldTest() : test::HeadlessUiTest({.testDialogs = {lengthDialog()}}) {
        UseInches = false;
    }
    ~LengthFieldTest() override { UseInches = false; }
};

TEST_F(LengthFieldTest, LoadingShowsTheLengthInTheUserUnitAllSelected) {
    struct Case {
        bool inches;
        int32_t um;
        const char* shown;
    };
    // 12700 micrometres are 12.7 mm or exactly half an inch, so the same value serves both units.
    const Case cases[] = {
        {false, 12700, " 12.700 mm"},
        {true, 12700, "  0.5000 in"},
        {false, -1, "kept"},  // −1 leaves the field as it is
    };
    for (const Case& c : cases) {
        UseInches = c.inches;
        LengthDialog dialog(c.um);
        ASSERT_TRUE(dialog.Create(kLengthDialog));
        // Loaded again with the caret elsewhere, as when a dialog shows new values.
        dynamic_cast<CEdit*>(dialog.GetDlgItem(kLengthField))->SetSel(1, 1);
        dialog.UpdateData(false);
        ui::DialogDriver d(dialog);
        EXPECT_EQ(d.text(kLengthField), c.shown);
        // The selection covers the whole text: 0 to 10 for " 12.700 mm". For -1 the text stays,
        // but its four characters must still be selected.
        EXPECT_EQ(d.selection(kLengthField),
                  std::make_pair(0, static_cast<int32_t>(std::string(c.shown).size())));
    }
}

TEST_F(LengthFieldTest, SavingReadsTheTypedLength) {
    struct Case {
        const char* typed;
        int32_t um;
    };
    // The unit is millimetres here, so only a suffix switches to inches: 12.5 * 25400 = 317500. A
    // blank field counts as 0. None of the results equals the initial 123, so a value left
    // unchanged is noticed.
    const Case cases[] = {
        {"12.5in", 317500},
        {"  7 mm", 7000},
        {"-1.5", -1500},
        {"   ", 0},
    };
    for (const Case& c : cases) {
        LengthDialog dialog(123);
        ASSERT_TRUE(dialog.Create(kLengthDialog));
        ui::DialogDriver(dialog).setText(kLengthField, c.typed);
        EXPECT_TRUE(dialog.UpdateData(true)) << c.typed;
        EXPECT_EQ(dialog.um, c.um) << c.typed;
    }
    EXPECT_TRUE(host.messageBoxes().empty());
}

TEST_F(LengthFieldTest, InvalidLengthIsReportedAndTheDialogStaysOpen) {
    LengthDialog dialog(5000);
    // Only queued here; it runs once DoModal has opened the dialog.
    host.answerNextDialog(kLengthDialog, [](ui::DialogDriver& d) {
        d.setText(kLengthField, "-12,5");
        d.pressEnter();
        EXPECT_TRUE(d.isOpen());
        EXPECT_EQ(d.focusedId(), kLengthField);
        // "-12,5" has five characters, so all of it is selected and typing would replace it.
        EXPECT_EQ(d.selection(kLengthField), std::make_pair(0, 5));
        d.setText(kLengthField, "2.5");
        d.pressEnter();
    });
    // Must be queued before DoModal, because the message appears during the first Enter, inside
    // that call.
    host.answerNextMessageBox(IDOK);

    EXPECT_EQ(dialog.DoModal(), IDOK);
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text, "Invalid Coordinate format");
    EXPECT_EQ(host.messageBoxes()[0].type, MB_ICONEXCLAMATION);
    // The second Enter saved 2.5 mm; the refused text left no trace.
    EXPECT_EQ(dialog.um, 2500);
}

TEST_F(LengthFieldTest, InvalidLengthKeepsTheValue) {
    useLanguage(ui::kLcidGerman);
    LengthDialog dialog(5000);
    ASSERT_TRUE(dialog.Create(kLengthDialog));
    ui::DialogDriver(dialog).setText(kLengthField, "1.2.3");
    EXPECT_FALSE(dialog.UpdateData(true));
    EXPECT_EQ(dialog.um, 5000);
    // Texts are compared in their single-byte encoding, where \xFC is the u with two dots.
    EXPECT_EQ(host.messageBoxes().at(0).text, "Ung\xFCltiges Koordinatenformat");
}

TEST_F(LengthFieldTest, TheProductionProgramShowsTheSameMessage) {
    // Its own table gives the editor's number of this message (1057) another meaning.
    useProgram(test::Program::Production);
    // The messages collect on the host across both passes, so they are checked after the loop in
    // the order of the languages.
    for (uint32_t lcid : {ui::kLcidEnglish, ui::kLcidFrench}) {
        useLanguage(lcid);
        LengthDialog dialog(5000);
        ASSERT_TRUE(dialog.Create(kLengthDialog));
        ui::DialogDriver(dialog).setText(kLengthField, "x");
        EXPECT_FALSE(dialog.UpdateData(true));
    }
    ASSERT_EQ(host.messageBoxes().size(), 2u);
    EXPECT_EQ(host.messageBoxes()[0].text, "Invalid Coordinate format");
    // The literal is split after \xE9 because the following "e" is also a hex digit and would be
    // read as part of the escape.
    EXPECT_EQ(host.messageBoxes()[1].text,
              "Format de coordonn\xE9"
              "e non valide");
}

TEST_F(LengthFieldTest, ParseAndSetOnAWindow) {
    LengthDialog dialog(0);
    ASSERT_TRUE(dialog.Create(kLengthDialog));
    CWnd* field = dialog.GetDlgItem(kLengthField);
    SetLengthText(field, 25400);
    EXPECT_EQ(field->GetWindowText(), " 25.400 mm");
    // -1 means no length to show, so the text of the previous call must remain.
    SetLengthText(field, -1);
    EXPECT_EQ(field->GetWindowText(), " 25.400 mm");

    int32_t um = 77;
    EXPECT_TRUE(ParseLength(field, um));
    EXPECT_EQ(um, 25400);
    field->SetWindowText("abc");
    EXPECT_FALSE(ParseLength(field, um));
    // A text that cannot be parsed leaves the output at the value of the last successful call.
    EXPECT_EQ(um, 25400);
}

}  // namespace
