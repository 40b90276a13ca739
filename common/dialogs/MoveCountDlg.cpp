/*
 * Loads the knife counters from the registry, lets the operator assign knives to pens and edit
 * them, and writes back the differences. Load keeps a second copy of the values, and Save compares
 * against it to find what to write. In the dialog, each load exchange derives the combo
 * selections, counter texts, warning icons and button visibility from the members, and each save
 * exchange puts the selections back into the socket table. Edits stay in memory until Save is
 * called.
 */
#include "common/dialogs/MoveCountDlg.h"

#include <cstdio>
#include <string>

#include "common/core/Messages.h"
#include "common/core/RegistrySettings.h"
#include "common/core/SharedSettingAccess.h"
#include "common/core/SharedSettings.h"
#include "common/dialogs/MoveChange.h"
#include "platform/registry/RegistryCodes.h"
#include "platform/registry/RegistryTransaction.h"
#include "platform/text/ScopedCLocale.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/Controls.h"
#include "resources/common/CommonIds.h"

namespace {

using namespace common_ids;

// This table and the three below are indexed by pen number minus 1, and their entries must stay in
// the same pen order.
constexpr int32_t kKnifeCombos[4] = {kCtlMoveCountKnifePen1, kCtlMoveCountKnifePen2,
                                     kCtlMoveCountKnifePen3, kCtlMoveCountKnifePen4};
constexpr int32_t kCounterEdits[4] = {kCtlMoveCountCounterPen1, kCtlMoveCountCounterPen2,
                                      kCtlMoveCountCounterPen3, kCtlMoveCountCounterPen4};
constexpr int32_t kChangeButtons[4] = {kCtlMoveCountChangePen1, kCtlMoveCountChangePen2,
                                       kCtlMoveCountChangePen3, kCtlMoveCountChangePen4};
constexpr int32_t kWarningIcons[4] = {kCtlMoveCountWarningPen1, kCtlMoveCountWarningPen2,
                                      kCtlMoveCountWarningPen3, kCtlMoveCountWarningPen4};

const char* const kSection = shared_settings::kMoveCountSection;

std::string Numbered(const char* pattern, int32_t number) {
    char name[32];
    std::snprintf(name, sizeof name, pattern, number);
    return name;
}

// Joins the two stored parts, kilometres and micrometres: 2 and 345500000 give 2000 + 345.5 =
// 2345.5 m.
double Metres(int32_t km, int32_t my) {
    return km * 1000.0 + my * 0.000001;
}

}  // namespace

MoveCountDlg::MoveCountDlg(CWnd* parent) : CDialog(kDlgMoveCount, parent) {
    for (int32_t pen = 1; pen <= 4; ++pen) {
        MapCommand(kChangeButtons[pen - 1], [this, pen] { OnChange(pen); });
        // Saving and then loading the fields makes the counter text, warning icon and Change
        // button follow the newly picked knife at once.
        MapNotify(kKnifeCombos[pen - 1], CBN_SELCHANGE, [this] {
            if (UpdateData(true)) {
                UpdateData(false);
            }
        });
    }
    Load();
}

void MoveCountDlg::Load() {
    // One transaction: the counters are read as one state, and the defaults written for
    // missing values go in at once.
    RegistryTransaction transaction;
    for (int32_t pen = 0; pen < kPens; ++pen) {
        knives[pen] = ReadSetting(shared_settings::kKnifeOfPen, pen);
    }
    for (int32_t knife = 0; knife < kKnives; ++knife) {
        countMy[knife] = ReadSetting(shared_settings::kKnifeCountMy, knife);
        countKm[knife] = ReadSetting(shared_settings::kKnifeCountKm, knife);
        warnMy[knife] = ReadSetting(shared_settings::kKnifeWarnMy, knife);
        warnKm[knife] = ReadSetting(shared_settings::kKnifeWarnKm, knife);
        names[knife] = ReadRegistryString("", Numbered("Name%d", knife), kSection);
        // An empty stored name is replaced in memory by the default name with the knife's number.
        if (names[knife].empty()) {
            names[knife] = FormatResString(kStrDefaultKnifeName, {std::to_string(knife)});
        }
    }
    names[0] = kNoKnifeName;
    transaction.Commit();
    // Copies only the KnifeCounters part of the object. It is taken after the default names and
    // the name of knife 0 are filled in, so Save does not mistake those for edits.
    loaded_ = static_cast<const KnifeCounters&>(*this);
}

bool MoveCountDlg::Save() {
    RegistryTransaction transaction;
    for (int32_t pen = 0; pen < kPens; ++pen) {
        if (knives[pen] != loaded_.knives[pen]) {
            WriteSetting(shared_settings::kKnifeOfPen, pen, knives[pen]);
        }
    }
    for (int32_t knife = 0; knife < kKnives; ++knife) {
        if (names[knife] != loaded_.names[knife]) {
            WriteRegistryString(knife == 0 ? kNoKnifeName : names[knife], Numbered("Name%d", knife),
                                kSection);
        }
        // The counters change here only by a reset; anything else is the production
        // program's, and stays as it stored it.
        if (countMy[knife] != loaded_.countMy[knife] || countKm[knife] != loaded_.countKm[knife]) {
            // Both parts are written even when only one differs, so the stored pair belongs to one
            // counter state.
            WriteSetting(shared_settings::kKnifeCountMy, knife, countMy[knife]);
            WriteSetting(shared_settings::kKnifeCountKm, knife, countKm[knife]);
        }
        if (warnMy[knife] != loaded_.warnMy[knife] || warnKm[knife] != loaded_.warnKm[knife]) {
            WriteSetting(shared_settings::kKnifeWarnMy, knife, warnMy[knife]);
            WriteSetting(shared_settings::kKnifeWarnKm, knife, warnKm[knife]);
        }
    }
    // The result is kept before Load replaces the members with the stored values. That happens
    // after a failed commit too, so refused edits do not remain in the object.
    bool saved = transaction.Commit() == RegistryStatus::success;
    Load();
    return saved;
}

int32_t MoveCountDlg::KnifeOfPen(int32_t pen) const {
    if (pen < 1 || pen > 4) {
        return 0;
    }
    int32_t knife = knives[pen];
    return knife >= 1 && knife < kKnives ? knife : 0;
}

std::string MoveCountDlg::GetKnifeName(int32_t pen) const {
    int32_t knife = KnifeOfPen(pen);
    return knife == 0 ? std::string(kNoKnifeName) : names[knife];
}

std::string MoveCountDlg::GetCountText(int32_t pen) const {
    int32_t knife = KnifeOfPen(pen);
    if (knife == 0) {
        return {};
    }
    // Keeps the decimal separator a point whatever the user's locale: 1 km and 234567000 µm give "
    // 1234.567".
    ScopedCLocale cLocale;
    char text[64];
    std::snprintf(text, sizeof text, "%9.3f", Metres(countKm[knife], countMy[knife]));
    return text;
}

bool MoveCountDlg::IsWarning(int32_t pen) const {
    int32_t knife = KnifeOfPen(pen);
    // A limit of 0 in both parts means that no limit is set.
    if (knife == 0 || (warnKm[knife] == 0 && warnMy[knife] == 0)) {
        return false;
    }
    // The kilometres decide unless they are equal, which relies on the rest staying below
    // 1000000000. With a limit of 5 km and 0, a counter of 4 km and 999999999 gives no warning,
    // and exactly 5 km does.
    if (countKm[knife] != warnKm[knife]) {
        return countKm[knife] > warnKm[knife];
    }
    return countMy[knife] >= warnMy[knife];
}

void MoveCountDlg::ShowCounterControls() {
    for (int32_t i = 0; i < 4; ++i) {
        auto* combo = static_cast<CComboBox*>(GetDlgItem(kKnifeCombos[i]));
        // The lists are refilled on each load because OnChange may have renamed a knife. This
        // clears the selection, so it has to run before DDX_CBIndex sets it again.
        combo->ResetContent();
        for (const std::string& name : names) {
            // Names are added in knife order because the list index is used as the knife number; a
            // combo box that sorts its entries would break this.
            combo->AddString(name);
        }
        GetDlgItem(kWarningIcons[i])->ShowWindow(IsWarning(i + 1) ? SW_SHOW : SW_HIDE);
        // Hidden for knife 0 and for no selection, as neither has anything to edit.
        GetDlgItem(kChangeButtons[i])->ShowWindow(selected[i] >= 1 ? SW_SHOW : SW_HIDE);
    }
}

void MoveCountDlg::DoDataExchange(CDataExchange* dx) {
    if (!dx->m_bSaveAndValidate) {
        for (int32_t i = 0; i < 4; ++i) {
            // A stored knife outside the list selects nothing.
            int32_t knife = knives[i + 1];
            selected[i] = knife >= 0 && knife < kKnives ? knife : -1;
            countTexts[i] = GetCountText(i + 1);
        }
        if (GetSafeHwnd() != nullptr) {
            ShowCounterControls();
        }
    }
    CDialog::DoDataExchange(dx);
    for (int32_t i = 0; i < 4; ++i) {
        DDX_CBIndex(dx, kKnifeCombos[i], selected[i]);
        DDX_Text(dx, kCounterEdits[i], countTexts[i]);
    }
    if (dx->m_bSaveAndValidate) {
        for (int32_t i = 0; i < 4; ++i) {
            // No selection is what a knife outside the list shows: it stays as stored.
            if (selected[i] >= 0) {
                knives[i + 1] = selected[i];
            }
        }
    }
}

void MoveCountDlg::OnChange(int32_t pen) {
    // UpdateData(true) brings the current combo selections into the socket table before the knife
    // is looked up.
    if (pen < 1 || pen > 4 || !UpdateData(true)) {
        return;
    }
    int32_t knife = KnifeOfPen(pen);
    if (knife == 0) {
        return;
    }
    MoveChange change(this);
    change.name = names[knife];
    change.count = Metres(countKm[knife], countMy[knife]);
    change.warning = Metres(warnKm[knife], warnMy[knife]);
    if (change.DoModal() != IDOK) {
        return;
    }
    names[knife] = change.name;
    // Only a reset is taken over. Otherwise the integer parts stay untouched, since converting
    // them through metres could alter them by rounding and make Save write a counter nobody reset.
    if (change.count < 0.000001) {
        countMy[knife] = 0;
        countKm[knife] = 0;
    }
    // The dialog refuses a warning whose kilometres do not fit.
    int32_t km = static_cast<int32_t>(change.warning * 0.001);
    warnKm[knife] = km;
    // The rest below one kilometre, in micrometres: a warning of 2345.5 m gives km = 2 and 345.5 *
    // 1000000 = 345500000.
    warnMy[knife] = static_cast<int32_t>((change.warning - km * 1000.0) * 1000000.0);
    // Refreshes all four pens, since several of them may hold the knife just edited.
    UpdateData(false);
}
