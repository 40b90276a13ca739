/*
 * Supplies a dialog template, a string table and the dialog class that goes with them.
 * installTestResources registers the template and the strings, and ValuesDialog names that
 * template by its id, so the registration has to come before the dialog is created. The control
 * ids tie the parts together: the template places the controls under them, and the dialog's data
 * exchange and command map refer to the same ids.
 */
#pragma once

// A small dialog with one control of each kind, and a string table, for the framework tests.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/CDataExchange.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ResourceRegistry.h"

namespace test {

constexpr uint32_t kValuesDialog = 9001;
constexpr int32_t kTextField = 101;
constexpr int32_t kIntegerField = 102;
constexpr int32_t kNumberField = 103;
constexpr int32_t kCheckBox = 104;
constexpr int32_t kFirstRadio = 105;  // group of three: 105, 106, 107
constexpr int32_t kProgressBar = 108;
constexpr int32_t kSortedList = 109;
constexpr int32_t kDropList = 110;
constexpr int32_t kNestedButton = 111;
constexpr int32_t kDisabledButton = 112;
constexpr int32_t kLabel = 113;

// The Group style on the first radio button opens the radio group and the one on the progress bar
// closes it, so a control put between them would fall into the group. Only the dialog itself has a
// size; the controls have empty rectangles.
inline ui::DialogTemplate valuesTemplate() {
    using ui::ControlKind;
    namespace S = ui::Style;
    return {
        .id = kValuesDialog,
        .caption = {"Values", "Werte", "Valores", "Valeurs"},
        .rect = {0, 0, 200, 200},
        .controls =
            {
                {kLabel, ControlKind::Static, {"Name:", "Name:", "Nombre:", "Nom :"}, {}},
                {kTextField, ControlKind::Edit, {}, {}, S::TabStop},
                {kIntegerField, ControlKind::Edit, {}, {}, S::TabStop},
                {kNumberField, ControlKind::Edit, {}, {}, S::TabStop},
                {kCheckBox, ControlKind::CheckBox, {"Check"}, {}, S::TabStop | S::AutoCheck},
                {kFirstRadio,
                 ControlKind::RadioButton,
                 {"A"},
                 {},
                 S::TabStop | S::Group | S::AutoCheck},
                {kFirstRadio + 1, ControlKind::RadioButton, {"B"}, {}, S::AutoCheck},
                {kFirstRadio + 2, ControlKind::RadioButton, {"C"}, {}, S::AutoCheck},
                {kProgressBar, ControlKind::Progress, {}, {}, S::Group},
                {kSortedList, ControlKind::ListBox, {}, {}, S::TabStop | S::Sorted},
                {kDropList, ControlKind::ComboBox, {}, {}, S::TabStop | S::DropList},
                {kNestedButton, ControlKind::PushButton, {"Nested"}, {}, S::TabStop},
                {kDisabledButton, ControlKind::PushButton, {"Off"}, {}, S::Disabled},
                {IDOK, ControlKind::PushButton, {"OK"}, {}, S::TabStop | S::DefaultButton},
                {IDCANCEL, ControlKind::PushButton, {"Cancel", "Abbrechen"}, {}, S::TabStop},
            },
    };
}

// Entry 1 has a text for each of the four languages, entry 2 only the first, and entry 3 has
// characters beyond ASCII, among them a euro sign, which Latin-1 does not contain.
inline std::vector<ui::StringEntry> testStrings() {
    return {
        {1, {"One", "Eins", "Uno", "Un"}},
        {2, {"English only"}},
        {3, {"Size", "Größe", "Tamaño", "Taille €"}},
    };
}

inline void installTestResources() {
    ui::InstallProgramResources(testStrings(), {valuesTemplate()});
}

// Exchanges one member per control; the nested button opens another dialog of its kind.
class ValuesDialog : public CDialog {
public:
    // The handler captures this, so it is bound to this object's address. The nested dialog lives
    // on the handler's stack with this dialog as its parent, and its result reaches nestedResult
    // only once its DoModal returns.
    explicit ValuesDialog(CWnd* parent = nullptr) : CDialog(kValuesDialog, parent) {
        MapCommand(kNestedButton, [this] {
            ValuesDialog nested(this);
            nestedResult = nested.DoModal();
        });
    }

    // The same calls serve both directions, and dx decides whether members go to the controls or
    // come back from them. A new member therefore needs one line here, not two.
    void DoDataExchange(CDataExchange* dx) override {
        DDX_Text(dx, kTextField, text);
        DDX_Text(dx, kIntegerField, integer);
        DDX_Text(dx, kNumberField, number);
        DDX_Check(dx, kCheckBox, check);
        DDX_Radio(dx, kFirstRadio, radio);
        DDX_Control(dx, kProgressBar, progress);
    }

    std::string text = "abc";
    int32_t integer = 42;
    double number = 2.5;
    int32_t check = 1;
    // Zero-based index within the radio group, not a control id: 1 stands for kFirstRadio + 1,
    // which is 106.
    int32_t radio = 1;
    CProgressCtrl progress;
    int32_t nestedResult = 0;
};

}  // namespace test
