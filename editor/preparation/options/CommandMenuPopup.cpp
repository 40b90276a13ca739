/*
 * Shows the entry list as a pop-up menu and later turns a chosen command id back into an entry.
 * The two functions share no state: they agree only through the id, which is the first menu id
 * plus the entry's index. The caller must therefore pass the same, unchanged list to both and
 * remember the field between the calls.
 */
#include "editor/preparation/options/CommandMenuPopup.h"

#include "editor/preparation/options/CommandMenu.h"
#include "platform/ui/CMenu.h"
#include "platform/ui/CWnd.h"
#include "resources/editor/EditorIds.h"

using namespace editor_ids;

void ShowCommandMenuPopup(CWnd& dialog, const std::vector<std::string>& entries, int32_t field) {
    CWnd* edit = dialog.GetDlgItem(field);
    if (entries.empty() || edit == nullptr) {
        return;
    }
    CMenu menu;
    menu.CreatePopupMenu();
    for (size_t i = 0; i < entries.size(); ++i) {
        // A separator gets no id but still uses up its index: with "Park", "-", "Delay", the two
        // items get the first id + 0 and + 2.
        if (CommandMenu::IsSeparator(entries[i])) {
            menu.AppendMenu(MF_SEPARATOR);
        } else {
            menu.AppendMenu(MF_STRING, static_cast<uint32_t>(kCmdCommandMenuFirst) + i,
                            CommandMenu::LabelOf(entries[i]));
        }
    }
    const ui::DialogRect place = edit->GetWindowRect();
    menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, place.x + place.cx, place.y, &dialog);
}

bool AppendCommandMenuEntry(CWnd& dialog, const std::vector<std::string>& entries, int32_t field,
                            int32_t commandId) {
    // Tested before the subtraction, since a smaller id would give a negative difference and a
    // huge index after the cast.
    if (commandId < kCmdCommandMenuFirst || commandId > kCmdCommandMenuLast) {
        return false;
    }
    const auto index = static_cast<size_t>(commandId - kCmdCommandMenuFirst);
    // Field 0 stands for no field chosen yet, so the dialog is not asked for it.
    CWnd* edit = field != 0 ? dialog.GetDlgItem(field) : nullptr;
    if (index >= entries.size() || edit == nullptr) {
        return false;
    }
    edit->SetWindowText(edit->GetWindowText() + CommandMenu::CommandOf(entries[index]));
    return true;
}
