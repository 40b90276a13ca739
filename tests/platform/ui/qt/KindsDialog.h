/*
 * Supplies a ready dialog template, a function that registers it and a dialog class that records
 * its controls' notifications. A test calls installKindsResources first, because Create finds the
 * template by its id, then creates a KindsDialog and reaches its widgets through the control ids
 * below. Notifications pass through OnCommand into one list, which saw searches.
 */
#pragma once

// A dialog with a control of every kind, laid out for the screen, for the Qt host's tests. It
// logs every notification its controls send.
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/ui/CDialog.h"
#include "platform/ui/ResourceRegistry.h"

namespace test {

constexpr uint32_t kKindsDialog = 9100;
constexpr int32_t kLabel = 201;
constexpr int32_t kLineEdit = 202;
constexpr int32_t kTextEdit = 203;
constexpr int32_t kAutoCheck = 204;
constexpr int32_t kManualCheck = 205;
constexpr int32_t kFirstRadio = 206;  // a group of three: 206, 207, 208
constexpr int32_t kGroupBox = 209;
constexpr int32_t kSortedList = 210;
constexpr int32_t kDropList = 211;
constexpr int32_t kEditCombo = 212;
constexpr int32_t kProgressBar = 213;
constexpr int32_t kIcon = 214;

// Places are in dialog units, not pixels. The order of the entries matters: the Group style on the
// first radio button opens the group, and the next Group style, on the group box, closes it after
// three. The combo boxes' height of 60 includes the dropped list: kDropList starts at 62 and would
// otherwise reach 122, across kEditCombo at 80.
inline ui::DialogTemplate kindsTemplate() {
    using ui::ControlKind;
    namespace S = ui::Style;
    return {
        .id = kKindsDialog,
        .caption = {"Kinds", "Arten", "Tipos", "Sortes"},
        .rect = {0, 0, 257, 166},
        .controls =
            {
                {kLabel, ControlKind::Static, {"&Name:"}, {7, 7, 50, 9}},
                {kLineEdit, ControlKind::Edit, {}, {60, 5, 100, 13}, S::TabStop | S::Border},
                {kTextEdit,
                 ControlKind::Edit,
                 {},
                 {7, 22, 153, 40},
                 S::TabStop | S::Border | S::MultiLine | S::VScroll},
                {kAutoCheck,
                 ControlKind::CheckBox,
                 {"&Check"},
                 {7, 66, 70, 10},
                 S::TabStop | S::AutoCheck},
                {kManualCheck, ControlKind::CheckBox, {"Manual"}, {80, 66, 70, 10}, S::TabStop},
                {kFirstRadio,
                 ControlKind::RadioButton,
                 {"A"},
                 {14, 92, 40, 10},
                 S::TabStop | S::Group | S::AutoCheck},
                {kFirstRadio + 1, ControlKind::RadioButton, {"B"}, {58, 92, 40, 10}, S::AutoCheck},
                {kFirstRadio + 2, ControlKind::RadioButton, {"C"}, {102, 92, 40, 10}, S::AutoCheck},
                {kGroupBox, ControlKind::GroupBox, {"Choice"}, {7, 80, 153, 40}, S::Group},
                {kSortedList,
                 ControlKind::ListBox,
                 {},
                 {170, 7, 80, 50},
                 S::TabStop | S::Border | S::VScroll | S::Sorted},
                {kDropList, ControlKind::ComboBox, {}, {170, 62, 80, 60}, S::TabStop | S::DropList},
                {kEditCombo, ControlKind::ComboBox, {}, {170, 80, 80, 60}, S::TabStop},
                {kProgressBar, ControlKind::Progress, {}, {7, 126, 243, 10}},
                {kIcon, ControlKind::Icon, {}, {170, 100, 21, 20}, 0, 159},
                {IDOK,
                 ControlKind::PushButton,
                 {"OK"},
                 {146, 145, 50, 14},
                 S::TabStop | S::DefaultButton},
                {IDCANCEL, ControlKind::PushButton, {"Cancel"}, {200, 145, 50, 14}, S::TabStop},
            },
    };
}

// Registers no strings, only the template. It is inline so that several test files can include
// this header.
inline void installKindsResources() {
    ui::InstallProgramResources({}, {kindsTemplate()});
}

class KindsDialog : public CDialog {
public:
    KindsDialog() : CDialog(kKindsDialog) {}

    // Records before the base class acts, so the entry is there even if the handling closes the
    // dialog or causes further notifications. The base's answer is passed on, so OK and Cancel
    // keep their usual effect.
    bool OnCommand(int32_t controlId, NotifyCode code) override {
        notifications.emplace_back(controlId, code);
        return CDialog::OnCommand(controlId, code);
    }
    // Both id and code must match. It tells that a notification came at least once, not how often
    // or in what order.
    bool saw(int32_t controlId, NotifyCode code) const {
        for (const auto& notification : notifications) {
            if (notification == std::pair{controlId, code}) {
                return true;
            }
        }
        return false;
    }

    // Kept in order of arrival and never cleared here, so a test interested in one step must empty
    // it first.
    std::vector<std::pair<int32_t, NotifyCode>> notifications;
};

}  // namespace test
