#include "editor/document/Undo.h"

#include <vector>

#include "common/core/Messages.h"
#include "editor/document/UndoScratch.h"
#include "editor/document/UndoSwitch.h"
#include "platform/ui/AppGlobals.h"
#include "platform/ui/CMenu.h"
#include "platform/ui/CWnd.h"
#include "platform/ui/ResourceRegistry.h"
#include "resources/editor/EditorIds.h"

namespace {

struct UndoState {
    std::vector<std::unique_ptr<Undo>> stack;  // last = top
    std::string savedCaption;                  // the Undo item's own text
    UndoViewKeeper* viewKeeper = nullptr;
};

// The settings empty the stack through the undo switch once there is a stack to empty.
UndoState& state() {
    // The scratch folder's state is made first, so that at the program's end it still exists
    // when records left on the stack remove their files.
    [[maybe_unused]] static const bool scratchFirst = (GetScratchDisk(), true);
    static UndoState instance;
    InstallUndoStackClearer(&ClearUndo);
    return instance;
}

// The main window's menu, when there is a main window with a menu.
CMenu* mainMenu() {
    CWnd* window = ui::MainWindow();
    return window != nullptr && window->GetSafeHwnd() != nullptr ? window->GetMenu() : nullptr;
}

void captureSavedCaption() {
    UndoState& s = state();
    if (!s.savedCaption.empty()) {
        return;
    }
    if (CMenu* menu = mainMenu()) {
        menu->GetMenuString(editor_ids::kCmdEditUndo, s.savedCaption, MF_BYCOMMAND);
    }
}

// The scratch disk is learnt at the first AddUndo or ClearUndo, after the menu's own text.
void initialiseOnFirstUse() {
    if (GetScratchDisk().empty()) {
        captureSavedCaption();
        InitScratchDisk();
    }
}

}  // namespace

Undo::Undo(CorvaneData* dataValue, uint32_t commandId) : data(dataValue) {
    std::string text;
    if (CMenu* menu = mainMenu()) {
        menu->GetMenuString(commandId, text, MF_BYCOMMAND);
    }
    if (text.empty()) {
        ui::FindString(commandId, text);
    }
    SetName(text);
}

void Undo::SetName(const std::string& text) {
    name.clear();
    for (char c : text) {
        if (c == '\t') {
            break;
        }
        if (c != '&') {
            name.push_back(c);
        }
    }
}

void SetUndoViewKeeper(UndoViewKeeper* keeper) {
    state().viewKeeper = keeper;
}

void AddUndo(std::unique_ptr<Undo> record) {
    initialiseOnFirstUse();
    if (DisableUndo || !record) {
        return;  // the record goes with the pointer
    }
    state().stack.push_back(std::move(record));
    UpdateUndoMenu();
}

void PerformUndo(bool keepView) {
    UndoState& s = state();
    if (s.stack.empty()) {
        UpdateUndoMenu();
        return;
    }
    std::unique_ptr<Undo> record = std::move(s.stack.back());
    s.stack.pop_back();
    UpdateUndoMenu();
    UndoViewKeeper* keeper = keepView ? s.viewKeeper : nullptr;
    double zoom = 1.0;
    GMatrix display;
    if (keeper != nullptr) {
        zoom = keeper->GetZoomFactor();
        display = keeper->GetDisplayMatrix();
    }
    record->Perform();
    if (keeper != nullptr) {
        keeper->SetZoomFactor(zoom);
        keeper->SetDisplayMatrix(display);
        keeper->RecalcScale(zoom);
    }
}

void ClearUndo() {
    initialiseOnFirstUse();
    UndoState& s = state();
    // Bottom first; taken off the stack before they go, so nothing sees a half-cleared stack.
    std::vector<std::unique_ptr<Undo>> records = std::move(s.stack);
    s.stack.clear();
    for (std::unique_ptr<Undo>& record : records) {
        record.reset();
    }
    RemoveUndoFolder();
    UpdateUndoMenu();
}

void UpdateUndoMenu() {
    UndoState& s = state();
    captureSavedCaption();
    std::string caption = s.savedCaption;
    if (!s.stack.empty()) {
        caption = LoadResString(editor_ids::kStrUndoCaption) + s.stack.back()->name + "\t" +
                  LoadResString(editor_ids::kStrUndoKey);
    }
    CMenu* menu = mainMenu();
    CMenu* edit = menu != nullptr ? menu->GetSubMenu(editor_ids::kMenuMainEditPosition) : nullptr;
    if (edit != nullptr) {
        edit->ModifyMenu(editor_ids::kCmdEditUndo, MF_BYCOMMAND | MF_STRING,
                         editor_ids::kCmdEditUndo, caption);
    }
}

Undo* TopUndo() {
    UndoState& s = state();
    return s.stack.empty() ? nullptr : s.stack.back().get();
}

size_t UndoCount() {
    return state().stack.size();
}
