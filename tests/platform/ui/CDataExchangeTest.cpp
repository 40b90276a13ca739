/*
 * Exercises the exchange of values between dialog members and controls. A dialog's DoDataExchange
 * lists its DDX and DDV calls; UpdateData(false) runs it to show the members and UpdateData(true)
 * to read the controls back. Opening a dialog loads it, and pressing IDOK reads it. A text that
 * cannot be converted brings up a message box, puts the focus on its field and leaves the member
 * alone. The HeadlessHost records boxes and dialogs, and a DialogDriver acts as the user, either
 * from a queued function or directly on a created dialog.
 */
#include "platform/ui/CDataExchange.h"

#include <gtest/gtest.h>

#include "platform/ui/Language.h"
#include "platform/ui/ResourceRegistry.h"
#include "platform/ui/headless/HeadlessHost.h"
#include "tests/platform/ui/TestDialogs.h"

namespace {

using test::ValuesDialog;

class DataExchangeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set again for each test, so one that switches to German does not change the messages the
        // next one expects.
        SetResourceLanguage(ui::kLcidEnglish);
        test::installTestResources();
    }
    ui::HeadlessHost host;
};

TEST_F(DataExchangeTest, MembersRoundTripThroughTheControls) {
    ValuesDialog dialog;
    // The function is only queued here and runs once DoModal has opened and loaded the dialog. The
    // members hold the new values after DoModal has returned.
    host.answerNextDialog(test::kValuesDialog, [](ui::DialogDriver& d) {
        // Loading showed the members.
        EXPECT_EQ(d.text(test::kTextField), "abc");
        EXPECT_EQ(d.text(test::kIntegerField), "42");
        EXPECT_EQ(d.text(test::kNumberField), "2.5");
        EXPECT_EQ(d.checked(test::kCheckBox), 1);
        EXPECT_EQ(d.checked(test::kFirstRadio + 1), 1);
        EXPECT_EQ(d.checked(test::kFirstRadio), 0);
        // The user changes each of them.
        d.setText(test::kTextField, "typed");
        d.setText(test::kIntegerField, " -17 ");
        d.setText(test::kNumberField, "1e-3");
        d.press(test::kCheckBox);
        d.press(test::kFirstRadio + 2);
        EXPECT_EQ(d.checked(test::kFirstRadio + 1), 0);
        d.press(IDOK);
    });

    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.text, "typed");
    EXPECT_EQ(dialog.integer, -17);
    EXPECT_DOUBLE_EQ(dialog.number, 0.001);
    EXPECT_EQ(dialog.check, 0);
    // The member is the button's place in its group, counted from 0, so pressing kFirstRadio + 2
    // gives 2.
    EXPECT_EQ(dialog.radio, 2);
    EXPECT_TRUE(host.problems().empty());
}

TEST_F(DataExchangeTest, RejectedIntegerKeepsTheDialogOpenUntilCorrected) {
    ValuesDialog dialog;
    host.answerNextDialog(test::kValuesDialog, [](ui::DialogDriver& d) {
        d.setText(test::kTextField, "changed");
        d.setText(test::kIntegerField, "12a");
        d.press(IDOK);
        // The message was shown, the dialog is still open with the bad field active and
        // selected, so the user can type over it.
        EXPECT_TRUE(d.isOpen());
        EXPECT_EQ(d.focusedId(), test::kIntegerField);
        // The selection runs from 0 to 3, the whole of "12a".
        EXPECT_EQ(d.selection(test::kIntegerField), std::make_pair(0, 3));
        d.setText(test::kIntegerField, "12");
        d.press(IDOK);
    });
    // The box appears in the middle of the queued function, at its first IDOK, so its answer has
    // to be waiting before DoModal starts.
    host.answerNextMessageBox(IDOK);

    EXPECT_EQ(dialog.DoModal(), IDOK);
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text, "Please enter an integer.");
    EXPECT_EQ(host.messageBoxes()[0].caption, "Velto");
    EXPECT_EQ(host.messageBoxes()[0].type & MB_ICONMASK, MB_ICONEXCLAMATION);
    EXPECT_EQ(dialog.integer, 12);
    EXPECT_EQ(dialog.text, "changed");
    // The box came while the dialog was open: after it in the shown order.
    EXPECT_LT(host.dialogs()[0].sequence, host.messageBoxes()[0].sequence);
}

TEST_F(DataExchangeTest, RejectedValueLeavesTheMemberAlone) {
    ValuesDialog dialog;
    // Create opens the dialog without a modal loop, so the test can call UpdateData itself and see
    // its result.
    dialog.Create(test::kValuesDialog);
    ui::DialogDriver d(dialog);
    // A decimal comma is refused, not read as 2 or 25.
    d.setText(test::kNumberField, "2,5");

    EXPECT_FALSE(dialog.UpdateData(true));
    EXPECT_DOUBLE_EQ(dialog.number, 2.5);
    EXPECT_EQ(host.messageBoxes().back().text, "Please enter a number.");
    EXPECT_EQ(d.focusedId(), test::kNumberField);
}

TEST_F(DataExchangeTest, IntegerTexts) {
    struct Case {
        const char* text;
        bool valid;
        int32_t value;
    };
    // The limits are those of int32_t: 2147483647 is the last value taken, and one more is an
    // error, not a wrapped number. Blanks may stand around the number but not between the sign and
    // the digits.
    const Case cases[] = {
        {"0", true, 0},
        {" 42 ", true, 42},
        {"-7", true, -7},
        {"+5", true, 5},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, INT32_MIN},
        {"2147483648", false, 0},
        {"", false, 0},
        {"  ", false, 0},
        {"1.5", false, 0},
        {"12a", false, 0},
        {"+-1", false, 0},
        {"- 1", false, 0},
        {"0x10", false, 0},
    };
    ValuesDialog dialog;
    dialog.Create(test::kValuesDialog);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // 99 is the expected value of no case, so finding it afterwards shows that a refused text
        // did not touch the member.
        dialog.integer = 99;
        ui::DialogDriver(dialog).setText(test::kIntegerField, c.text);
        EXPECT_EQ(dialog.UpdateData(true), c.valid);
        EXPECT_EQ(dialog.integer, c.valid ? c.value : 99);
    }
}

TEST_F(DataExchangeTest, NumberTexts) {
    struct Case {
        const char* text;
        bool valid;
        double value;
    };
    // strtod alone would take "inf", "nan" and "0x10", and would read "1e" as 1 with a rest, so
    // the exchange has to be stricter than that. "1e999" is well formed but too large for a
    // double.
    const Case cases[] = {
        {"1.5", true, 1.5},  {" -2e3 ", true, -2000.0}, {".5", true, 0.5},
        {"5.", true, 5.0},   {"+3", true, 3.0},         {"", false, 0},
        {"abc", false, 0},   {"1e999", false, 0},       {"inf", false, 0},
        {"nan", false, 0},   {"0x10", false, 0},        {"1e", false, 0},
        {"1.2.3", false, 0}, {".", false, 0},
    };
    ValuesDialog dialog;
    dialog.Create(test::kValuesDialog);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        dialog.number = 99.0;
        ui::DialogDriver(dialog).setText(test::kNumberField, c.text);
        EXPECT_EQ(dialog.UpdateData(true), c.valid);
        EXPECT_DOUBLE_EQ(dialog.number, c.valid ? c.value : 99.0);
    }
}

TEST_F(DataExchangeTest, NumbersAreShownWithFifteenSignificantDigits) {
    ValuesDialog dialog;
    dialog.number = 1.0 / 3.0;
    dialog.Create(test::kValuesDialog);
    // Fifteen digits also keep 0.1 as "0.1"; with seventeen it would appear as
    // 0.10000000000000001.
    EXPECT_EQ(dialog.GetDlgItemText(test::kNumberField), "0.333333333333333");
    dialog.number = 0.1;
    dialog.UpdateData(false);
    EXPECT_EQ(dialog.GetDlgItemText(test::kNumberField), "0.1");
}

TEST_F(DataExchangeTest, RadioGroupWithNoneChecked) {
    ValuesDialog dialog;
    dialog.radio = -1;
    dialog.Create(test::kValuesDialog);
    ui::DialogDriver d(dialog);
    for (int32_t id = test::kFirstRadio; id < test::kFirstRadio + 3; ++id) {
        EXPECT_EQ(d.checked(id), 0);
    }
    // Set to something other than -1, so that the check below proves the reading stored -1 and did
    // not just leave the member alone.
    dialog.radio = 1;
    ASSERT_TRUE(dialog.UpdateData(true));
    EXPECT_EQ(dialog.radio, -1);
}

// A label between two radio buttons of one group: the user's click and DDX_Radio see the
// same group, which runs to the next control that starts a group.
TEST_F(DataExchangeTest, ALabelInsideARadioGroupDoesNotSplitIt) {
    constexpr uint32_t kLabelledGroup = 9002;
    constexpr int32_t kFirst = 301;
    constexpr int32_t kHint = 302;
    constexpr int32_t kSecond = 303;
    constexpr int32_t kOther = 304;  // a group of its own after the first one
    using ui::ControlKind;
    namespace S = ui::Style;
    ui::InstallProgramResources(
        {}, {{.id = kLabelledGroup,
              .caption = {"Group"},
              .rect = {0, 0, 100, 100},
              .controls = {
                  {kFirst, ControlKind::RadioButton, {"A"}, {}, S::Group | S::AutoCheck},
                  {kHint, ControlKind::Static, {"(slower)"}, {}},
                  {kSecond, ControlKind::RadioButton, {"B"}, {}, S::AutoCheck},
                  {kOther, ControlKind::RadioButton, {"Other"}, {}, S::Group | S::AutoCheck},
                  {IDOK, ControlKind::PushButton, {"OK"}, {}, S::Group | S::DefaultButton},
              }}});
    // The exchange is given only the first button's id; the rest of the group is found from the
    // dialog's controls.
    struct Labelled : CDialog {
        Labelled() : CDialog(kLabelledGroup) {}
        void DoDataExchange(CDataExchange* dx) override { DDX_Radio(dx, kFirst, radio); }
        int32_t radio = 0;
    } dialog;
    host.answerNextDialog(kLabelledGroup, [&](ui::DialogDriver& d) {
        EXPECT_EQ(d.checked(kFirst), 1);
        d.press(kOther);  // another group: this one keeps its check
        EXPECT_EQ(d.checked(kFirst), 1);
        d.press(kSecond);
        EXPECT_EQ(d.checked(kFirst), 0);
        EXPECT_EQ(d.checked(kOther), 1);
        d.press(IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // Only radio buttons are counted: A is 0, the label is passed over and B is 1, not 2.
    EXPECT_EQ(dialog.radio, 1);
}

TEST_F(DataExchangeTest, FrameworkMessageFollowsTheResourceLanguage) {
    SetResourceLanguage(ui::kLcidGerman);
    ValuesDialog dialog;
    dialog.Create(test::kValuesDialog);
    ui::DialogDriver(dialog).setText(test::kIntegerField, "x");
    EXPECT_FALSE(dialog.UpdateData(true));
    EXPECT_EQ(host.messageBoxes().back().text, "Bitte geben Sie eine ganze Zahl ein.");
}

TEST_F(DataExchangeTest, ExchangeWithAMissingControlIsAProgrammingError) {
    struct Broken : CDialog {
        Broken() : CDialog(test::kValuesDialog) {}
        void DoDataExchange(CDataExchange* dx) override {
            std::string text;
            DDX_Text(dx, 4711, text);
        }
    } dialog;
    // Create already runs the exchange to load the controls, so the wrong id shows up on opening
    // and not only when the user presses OK.
    EXPECT_THROW(dialog.Create(test::kValuesDialog), std::logic_error);
    EXPECT_EQ(host.takeProblems(), std::vector<std::string>{"dialog 9001 has no control 4711"});
}

}  // namespace

// Range checks of the dialog's own fields: run when the dialog is read, after their field's
// exchange; a value outside shows the limits and fails on that field.
class RangeDialog : public ValuesDialog {
public:
    // DDV_MinMaxInt checks the member that DDX_Text has just filled; with the two swapped it would
    // judge the value from the exchange before. The base class version is not called, so only
    // these two fields take part.
    void DoDataExchange(CDataExchange* dx) override {
        DDX_Text(dx, test::kIntegerField, integer);
        DDV_MinMaxInt(dx, integer, -5, 40);
        DDX_Text(dx, test::kNumberField, number);
        DDV_MinMaxDouble(dx, number, 0.5, 99.25);
    }
};

TEST_F(DataExchangeTest, RangeChecksShowTheLimitsAndKeepTheFieldActive) {
    struct Case {
        const char* integer;
        const char* number;
        const char* message;  // empty: accepted
        int32_t field;
    };
    // Both limits belong to the range: -5 and 40 pass, -6 and 41 do not. "1e3" is a valid number,
    // 1000, and fails only on the range.
    const Case cases[] = {
        {"-5", "0.5", "", 0},
        {"40", "99.25", "", 0},
        {"-6", "1", "Please enter an integer between -5 and 40.", test::kIntegerField},
        {"41", "1", "Please enter an integer between -5 and 40.", test::kIntegerField},
        {"3", "0.49", "Please enter a number between 0.5 and 99.25.", test::kNumberField},
        {"3", "1e3", "Please enter a number between 0.5 and 99.25.", test::kNumberField},
    };
    RangeDialog dialog;
    dialog.integer = 1;
    dialog.number = 1.0;
    dialog.Create(test::kValuesDialog);
    ui::DialogDriver d(dialog);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.integer) + " " + c.number);
        // Boxes add up over the cases, so each case compares against the count before it.
        const size_t shown = host.messageBoxes().size();
        d.setText(test::kIntegerField, c.integer);
        d.setText(test::kNumberField, c.number);
        const bool accepted = *c.message == '\0';
        EXPECT_EQ(dialog.UpdateData(true), accepted);
        if (accepted) {
            EXPECT_EQ(host.messageBoxes().size(), shown);
        } else {
            // This has to stop the test on failure, or back() would give the box of an earlier
            // case.
            ASSERT_EQ(host.messageBoxes().size(), shown + 1);
            EXPECT_EQ(host.messageBoxes().back().text, c.message);
            EXPECT_EQ(host.messageBoxes().back().type & MB_ICONMASK, MB_ICONEXCLAMATION);
            EXPECT_EQ(d.focusedId(), c.field);
        }
    }
    // Loading never checks.
    dialog.integer = 1000;
    EXPECT_TRUE(dialog.UpdateData(false));
}

TEST_F(DataExchangeTest, RangeMessagesInTheResourceLanguage) {
    SetResourceLanguage(ui::kLcidGerman);
    RangeDialog dialog;
    // The integer starts at 42, above the limit of 40, and the dialog still opens because loading
    // does not check the range.
    dialog.Create(test::kValuesDialog);
    ui::DialogDriver(dialog).setText(test::kIntegerField, "99");
    EXPECT_FALSE(dialog.UpdateData(true));
    EXPECT_EQ(host.messageBoxes().back().text,
              "Bitte geben Sie eine ganze Zahl zwischen -5 und 40 ein.");
    SetResourceLanguage(ui::kLcidEnglish);
}

// A drop list exchanges its item by text (without regard to case) or by index. A text the list
// lacks selects nothing, and reading a list without a selection keeps the text.
TEST_F(DataExchangeTest, DropListExchangesItsItem) {
    // Both calls work on the same list, so when loading, name and index have to mean the same
    // item.
    struct DropDialog : ValuesDialog {
        void DoDataExchange(CDataExchange* dx) override {
            DDX_CBStringExact(dx, test::kDropList, name);
            DDX_CBIndex(dx, test::kDropList, index);
        }
        std::string name;
        int32_t index = -1;
    } dialog;
    dialog.Create(test::kValuesDialog);
    auto* list = static_cast<CComboBox*>(dialog.GetDlgItem(test::kDropList));
    // The list was empty when Create loaded the dialog, so the items need the later
    // UpdateData(false) to be selected.
    for (const char* item : {"Knife", "Knife 2", "Pen"}) {
        list->AddString(item);
    }
    ui::DialogDriver d(dialog);

    // The whole text has to match: "knife 2" finds the item at 1 and not "Knife" at 0, which is
    // only its beginning.
    dialog.name = "knife 2";
    dialog.index = 1;
    dialog.UpdateData(false);
    EXPECT_EQ(d.currentItem(test::kDropList), 1);
    d.select(test::kDropList, 2);
    ASSERT_TRUE(dialog.UpdateData(true));
    EXPECT_EQ(dialog.name, "Pen");
    EXPECT_EQ(dialog.index, 2);

    struct NameOnly : ValuesDialog {
        void DoDataExchange(CDataExchange* dx) override {
            DDX_CBStringExact(dx, test::kDropList, name);
        }
        std::string name = "Router bit";
    } missing;
    // Create looks for "Router bit" in a list that is still empty. Adding "Knife" afterwards
    // selects nothing, so the reading finds no selection and the name survives.
    missing.Create(test::kValuesDialog);
    static_cast<CComboBox*>(missing.GetDlgItem(test::kDropList))->AddString("Knife");
    EXPECT_EQ(ui::DialogDriver(missing).currentItem(test::kDropList), -1);
    ASSERT_TRUE(missing.UpdateData(true));
    EXPECT_EQ(missing.name, "Router bit");
}
