// The knife travel counters: their defaults, texts and warnings, the dialogs, and saving only
// what the operator changed while the production program advances the counters.
#include "common/dialogs/MoveCountDlg.h"

#include <string>

#include <gtest/gtest.h>

#include "common/core/RegistrySettings.h"
#include "common/dialogs/MoveChange.h"
#include "platform/ui/Language.h"
#include "resources/common/CommonIds.h"
#include "tests/platform/registry/ScopedRegistryDatabase.h"
#include "tests/support/HeadlessUiTest.h"

namespace {

using namespace common_ids;

const char* const kSection = "MoveCount";

// The fallback of -12345 comes back when the entry is missing. No test expects that number, so a
// check for 0 also proves that the 0 was really written.
int32_t Stored(const std::string& name) {
    return ReadRegistryInt(-12345, name, kSection);
}

class MoveCountDlgTest : public test::HeadlessUiTest {
protected:
    // A store of its own, so that no test sees another's counters.
    test::ScopedRegistryDatabase database;
};

TEST_F(MoveCountDlgTest, ANewInstallationHasKnivesOneToFourInPensOneToFour) {
    MoveCountDlg counters;
    // Pens and knives are counted from 1. Index 0 of the names is kept for the entry that means no
    // knife.
    for (int32_t pen = 1; pen <= 4; ++pen) {
        EXPECT_EQ(counters.knives[pen], pen);
        EXPECT_EQ(counters.GetKnifeName(pen), "Knife " + std::to_string(pen));
        EXPECT_EQ(counters.GetCountText(pen), "    0.000");
        EXPECT_FALSE(counters.IsWarning(pen));
    }
    EXPECT_EQ(counters.names[3], "Knife 3");
    EXPECT_EQ(counters.names[0], "<None>");
    // A knife without a name of its own is called by its number in the program's language.
    SetResourceLanguage(ui::kLcidGerman);
    // The names are filled in during construction, so this object keeps its German texts after the
    // switch back to English. The check also shows that the first object stored no default names,
    // since "Knife 3" would otherwise have been loaded here.
    const MoveCountDlg german;
    SetResourceLanguage(ui::kLcidEnglish);
    EXPECT_EQ(german.names[3], "Messer 3");
    // Pens outside 1 to 4 are treated like an empty socket: the name is "<None>" and the counter
    // text is empty.
    for (int32_t pen : {0, 5, -1}) {
        EXPECT_EQ(counters.GetKnifeName(pen), "<None>");
        EXPECT_EQ(counters.GetCountText(pen), "");
    }
    // The defaults are in the store now, for the production program.
    EXPECT_EQ(Stored("Pen4"), 4);
    // Knife 19 is the last one, as the dialog lists 20 entries and the first of them is "<None>".
    EXPECT_EQ(Stored("Warn19_km"), 0);
}

TEST_F(MoveCountDlgTest, CountTextsAndWarnings) {
    MoveCountDlg counters;
    // A distance is split into whole kilometres and a rest in millionths of a metre. Here 1 km is
    // 1000 m and 250000000 is 250 m, shown together in metres and padded on the left to nine
    // characters.
    counters.countKm[1] = 1;
    counters.countMy[1] = 250000000;
    EXPECT_EQ(counters.GetCountText(1), " 1250.000");

    struct Case {
        int32_t countKm, countMy, warnKm, warnMy;
        bool warning;
    };
    // The kilometres are compared first and the rest only decides when they are equal. 1 km and
    // 999999999 is one millionth of a metre short of 2 km and gives no warning, while reaching the
    // limit exactly, as 2 km and 5 does, already warns. A limit of 0 km and 1 still counts as a
    // limit, but a count of zero is below it.
    const Case cases[] = {
        {1, 999999999, 2, 0, false}, {2, 0, 2, 0, true},    {3, 0, 2, 0, true}, {2, 4, 2, 5, false},
        {2, 5, 2, 5, true},          {999, 0, 0, 0, false},  // no limit never warns
        {0, 0, 0, 1, false},
    };
    for (const Case& c : cases) {
        // Counters belong to knives, while IsWarning takes a pen. Index 2 serves for both here
        // because pen 2 still holds knife 2 by default.
        counters.countKm[2] = c.countKm;
        counters.countMy[2] = c.countMy;
        counters.warnKm[2] = c.warnKm;
        counters.warnMy[2] = c.warnMy;
        EXPECT_EQ(counters.IsWarning(2), c.warning) << c.countKm << " " << c.countMy;
    }
    // A knife number out of range in a socket is no knife.
    counters.knives[3] = 25;
    EXPECT_EQ(counters.GetKnifeName(3), "<None>");
    EXPECT_FALSE(counters.IsWarning(3));
}

// Save writes only the values that differ from those loaded at construction. Writing everything
// back would return the counter of knife 3 to 0 and lose the 777 counted meanwhile.
TEST_F(MoveCountDlgTest, SaveKeepsWhatTheProductionProgramCountedMeanwhile) {
    MoveCountDlg counters;
    counters.names[1] = "Kiss cut";
    counters.knives[2] = 5;
    counters.warnKm[6] = 12;
    // Assigning the loaded value again is no change, so this 0 must not replace the 4 that is
    // written to the store below.
    counters.countKm[7] = 0;  // unchanged
    // The production program cuts with knives 3 and 7 after the counters were loaded.
    WriteRegistryInt(777, "Count3_my", kSection);
    WriteRegistryInt(4, "Count7_km", kSection);
    EXPECT_TRUE(counters.Save());

    EXPECT_EQ(Stored("Count3_my"), 777);
    EXPECT_EQ(Stored("Count7_km"), 4);
    EXPECT_EQ(ReadRegistryString("", "Name1", kSection), "Kiss cut");
    EXPECT_EQ(Stored("Pen2"), 5);
    EXPECT_EQ(Stored("Warn6_km"), 12);
    // Saving loaded the store again: the dialog now shows the advanced counters.
    EXPECT_EQ(counters.countMy[3], 777);
    EXPECT_EQ(counters.countKm[7], 4);
    // A name left as shown stays unstored.
    EXPECT_EQ(ReadRegistryString("", "Name2", kSection), "");
}

TEST_F(MoveCountDlgTest, AResetCounterIsSavedAsZeroEvenAfterTheProductionProgramCounted) {
    WriteRegistryInt(3, "Count1_km", kSection);
    WriteRegistryInt(5, "Count1_my", kSection);
    // Construction loads the store, so the two entries have to be written before it. The loaded
    // values, 3 km and 5, are what Save compares with later.
    MoveCountDlg counters;
    counters.countKm[1] = 0;
    counters.countMy[1] = 0;
    // The store now holds 6, the loaded value was 5 and the object has 0. Because 0 differs from
    // 5, Save writes it and the reset wins over what was counted since.
    WriteRegistryInt(6, "Count1_my", kSection);
    counters.Save();
    EXPECT_EQ(Stored("Count1_km"), 0);
    EXPECT_EQ(Stored("Count1_my"), 0);
}

TEST_F(MoveCountDlgTest, DialogShowsKnivesCountersWarningsAndChangeButtons) {
    // Limit and count of knife 1 are both 2 km, so its warning is due. Pen 3 gets no knife and pen
    // 4 a number beyond the last knife. All this must be stored before the counters are
    // constructed.
    WriteRegistryInt(2, "Warn1_km", kSection);
    WriteRegistryInt(2, "Count1_km", kSection);
    WriteRegistryInt(0, "Pen3", kSection);
    WriteRegistryInt(25, "Pen4", kSection);
    MoveCountDlg counters;
    // The answer is only queued here. It runs inside DoModal, while the dialog is open, so it has
    // to be queued before that call.
    host.answerNextDialog(kDlgMoveCount, [](ui::DialogDriver& d) {
        EXPECT_EQ(d.caption(), "Move Counter");
        EXPECT_EQ(d.items(kCtlMoveCountKnifePen1).size(), 20u);
        EXPECT_EQ(d.items(kCtlMoveCountKnifePen1)[0], "<None>");
        // With "<None>" as entry 0, the index of an entry equals the knife number.
        EXPECT_EQ(d.currentItem(kCtlMoveCountKnifePen1), 1);
        EXPECT_EQ(d.currentItem(kCtlMoveCountKnifePen3), 0);
        // Knife 25 has no entry in the list, so nothing is selected. That differs from pen 3,
        // where "<None>" itself is selected.
        EXPECT_EQ(d.currentItem(kCtlMoveCountKnifePen4), -1);
        EXPECT_EQ(d.text(kCtlMoveCountCounterPen1), " 2000.000");
        EXPECT_EQ(d.text(kCtlMoveCountCounterPen3), "");
        EXPECT_TRUE(d.isVisible(kCtlMoveCountWarningPen1));
        EXPECT_FALSE(d.isVisible(kCtlMoveCountWarningPen2));
        EXPECT_TRUE(d.isVisible(kCtlMoveCountChangePen2));
        EXPECT_FALSE(d.isVisible(kCtlMoveCountChangePen3));
        EXPECT_FALSE(d.isVisible(kCtlMoveCountChangePen4));
        // Picking a knife shows its counter and its Change button at once.
        d.select(kCtlMoveCountKnifePen3, 1);
        EXPECT_EQ(d.text(kCtlMoveCountCounterPen3), " 2000.000");
        EXPECT_TRUE(d.isVisible(kCtlMoveCountChangePen3));
        EXPECT_TRUE(d.isVisible(kCtlMoveCountWarningPen3));
        d.press(IDOK);
    });
    EXPECT_EQ(counters.DoModal(), IDOK);
    EXPECT_EQ(counters.knives[3], 1);
    EXPECT_EQ(counters.knives[4], 25);  // nothing picked: kept as stored
    counters.Save();
    EXPECT_EQ(Stored("Pen3"), 1);
    EXPECT_EQ(Stored("Pen4"), 25);
}

TEST_F(MoveCountDlgTest, ChangeRenamesSetsTheWarningAndResets) {
    WriteRegistryInt(1, "Count2_km", kSection);
    WriteRegistryInt(250000000, "Count2_my", kSection);
    MoveCountDlg counters;
    host.answerNextDialog(kDlgMoveCount, [](ui::DialogDriver& d) {
        // This press opens the second dialog and returns only after that one has closed, so the
        // next line already sees the counter that was reset there.
        d.press(kCtlMoveCountChangePen2);
        EXPECT_EQ(d.text(kCtlMoveCountCounterPen2), "    0.000");
        d.press(IDOK);
    });
    host.answerNextDialog(kDlgMoveChange, [](ui::DialogDriver& d) {
        EXPECT_EQ(d.caption(), "Change");
        EXPECT_EQ(d.text(kCtlMoveChangeName), "Knife 2");
        // The count appears in whole metres here: 1 km and 250000000 make 1250.
        EXPECT_EQ(d.text(kCtlMoveChangeCount), "1250");
        EXPECT_EQ(d.text(kCtlMoveChangeWarning), "0");
        d.setText(kCtlMoveChangeName, "Drag knife");
        // On OK, 1500.5 m is split into 1 km and a rest of 500.5 m, which is 500500000 millionths
        // of a metre.
        d.setText(kCtlMoveChangeWarning, "1500.5");
        d.press(kCtlMoveChangeReset);
        EXPECT_EQ(d.text(kCtlMoveChangeCount), "0");
        d.press(IDOK);
    });
    ASSERT_EQ(counters.DoModal(), IDOK);
    EXPECT_EQ(counters.names[2], "Drag knife");
    EXPECT_EQ(counters.warnKm[2], 1);
    EXPECT_EQ(counters.warnMy[2], 500500000);
    EXPECT_EQ(counters.countKm[2], 0);
    EXPECT_EQ(counters.countMy[2], 0);
}

// Only the inner dialog is cancelled, the outer one ends with OK. Neither the new name nor the
// reset may reach the counters, so a reset is provisional until the inner OK.
TEST_F(MoveCountDlgTest, ChangeCancelledChangesNothing) {
    WriteRegistryInt(1, "Count2_km", kSection);
    MoveCountDlg counters;
    host.answerNextDialog(kDlgMoveCount, [](ui::DialogDriver& d) {
        d.press(kCtlMoveCountChangePen2);
        d.press(IDOK);
    });
    host.answerNextDialog(kDlgMoveChange, [](ui::DialogDriver& d) {
        d.setText(kCtlMoveChangeName, "Other");
        d.press(kCtlMoveChangeReset);
        d.press(IDCANCEL);
    });
    ASSERT_EQ(counters.DoModal(), IDOK);
    EXPECT_EQ(counters.names[2], "Knife 2");
    EXPECT_EQ(counters.countKm[2], 1);
}

TEST_F(MoveCountDlgTest, ChangeRefusesAWarningThatCannotBeStored) {
    // The kilometres must fit into 32 bits with sign, whose largest value is 2147483647.
    // 2147483647999 m is that many kilometres and 999 m, one metre more would need 2147483648. The
    // third text is a valid number, but far too large.
    for (const char* warning : {"-1", "2147483648000", "1e300"}) {
        SCOPED_TRACE(warning);
        MoveChange change;
        host.answerNextDialog(kDlgMoveChange, [warning](ui::DialogDriver& d) {
            d.setText(kCtlMoveChangeWarning, warning);
            // OK with a refused value shows the message and leaves the dialog open, so the same
            // dialog can then accept the largest allowed value.
            d.press(IDOK);
            EXPECT_TRUE(d.isOpen());
            d.setText(kCtlMoveChangeWarning, "2147483647999");
            d.press(IDOK);
        });
        EXPECT_EQ(change.DoModal(), IDOK);
        EXPECT_EQ(host.messageBoxes().back().text,
                  "The warning must be at least 0 m and less than 2147483648000 m.");
    }
}

TEST_F(MoveCountDlgTest, BothProgramsHaveTheDialogsAndTheMessage) {
    useProgram(test::Program::Production);
    MoveChange change;
    host.answerNextDialog(kDlgMoveChange, [](ui::DialogDriver& d) {
        d.setText(kCtlMoveChangeWarning, "-5");
        // The negative warning is refused, yet Cancel still closes the dialog without a valid
        // value in the field.
        d.press(IDOK);
        d.press(IDCANCEL);
    });
    EXPECT_EQ(change.DoModal(), IDCANCEL);
    EXPECT_EQ(host.messageBoxes().back().text,
              "The warning must be at least 0 m and less than 2147483648000 m.");
    MoveCountDlg counters;
    host.answerNextDialog(kDlgMoveCount, [](ui::DialogDriver& d) { d.press(IDCANCEL); });
    EXPECT_EQ(counters.DoModal(), IDCANCEL);
}

}  // namespace
