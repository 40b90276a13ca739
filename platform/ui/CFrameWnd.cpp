/*
 * Ties a main window to its active document and carries commands from menu, toolbar and keys to
 * the object that handles them. RouteCommand is the one path for both running a command and merely
 * asking whether it has a handler. Menu items, toolbar buttons and accelerator keys take their
 * state from the update handlers of the frame and then the document, and fall back on that
 * question when neither has one. Exceptions from commands and update handlers are reported here
 * and go no further.
 */
#include "platform/ui/CFrameWnd.h"

#include <exception>

#include "platform/ui/BarResources.h"
#include "platform/ui/CDocManager.h"
#include "platform/ui/CDocument.h"
#include "platform/ui/CMenu.h"
#include "platform/ui/CToolBar.h"
#include "platform/ui/Constants.h"
#include "platform/ui/ErrorReport.h"
#include "platform/ui/Exceptions.h"
#include "platform/ui/ResourceRegistry.h"

namespace {

// An update handler's answer for a toolbar button or a key: what it enabled and checked.
class StateOnlyCmdUI : public CCmdUI {
public:
    // Has no menu behind it: the answer is kept in the two fields for AskUpdateHandler to read,
    // and a new label is dropped.
    explicit StateOnlyCmdUI(uint32_t commandId) : CCmdUI(nullptr, 0, commandId) {}
    void Enable(bool on) override {
        CCmdUI::Enable(on);
        enabled = on;
    }
    void SetCheck(int32_t check) override { checked = check != 0; }
    void SetText(const std::string&) override {}
    bool enabled = false;
    bool checked = false;
};

}  // namespace

CFrameWnd::CFrameWnd() = default;

CFrameWnd::~CFrameWnd() {
    // Takes the frame off the document's list, which would otherwise keep a pointer to a destroyed
    // frame.
    SetActiveDocument(nullptr);
}

bool CFrameWnd::Create(const std::string& title, uint32_t menuId) {
    CMenu menu;
    // Loaded before the window is created, so a missing menu leaves no half-made frame behind.
    if (menuId != 0 && !menu.LoadMenu(menuId)) {
        return false;
    }
    if (!CreateTopLevel(title)) {
        return false;
    }
    m_title = title;
    if (menuId != 0) {
        SetMenu(&menu);
    }
    // Brings in the title of a document that was set while there was no window to show it.
    OnUpdateFrameTitle();
    return true;
}

void CFrameWnd::ShowMaximized() {
    m_showMaximized = true;
    // A frame is visible from its creation on: the host still has to hear of the request.
    if (ShowWindow(SW_SHOW)) {
        NotifyChanged(ui::WindowChange::Visible);
    }
}

bool CFrameWnd::OnQueryEndSession() {
    // As File Exit: every changed document is asked about.
    if (CDocManager* manager = CDocManager::Current()) {
        return manager->SaveAllModified();
    }
    return m_pActiveDocument == nullptr || m_pActiveDocument->SaveModified();
}

void CFrameWnd::SetActiveDocument(CDocument* document) {
    // Setting the same document again must not register the frame with it twice.
    if (m_pActiveDocument == document) {
        return;
    }
    if (m_pActiveDocument != nullptr) {
        m_pActiveDocument->RemoveFrame(this);
    }
    m_pActiveDocument = document;
    if (document != nullptr) {
        document->AddFrame(this);
    }
    OnUpdateFrameTitle();
}

void CFrameWnd::OnUpdateFrameTitle() {
    if (GetSafeHwnd() == nullptr) {
        return;
    }
    // A frame titled "Editor" with the document "Notes" shows "Editor - Notes"; an empty document
    // title adds no dash.
    std::string caption = m_title;
    if (m_pActiveDocument != nullptr && !m_pActiveDocument->GetTitle().empty()) {
        caption += " - " + m_pActiveDocument->GetTitle();
    }
    if (caption != GetWindowText()) {
        SetWindowText(caption);
    }
}

// With run false the objects are only asked whether they handle the command. The first one to say
// yes ends the search, so a frame's handler hides the document's for the same id.
bool CFrameWnd::RouteCommand(uint32_t commandId, bool run) {
    if (OnCmdMsg(commandId, run)) {
        return true;
    }
    if (m_pActiveDocument != nullptr && m_pActiveDocument->OnCmdMsg(commandId, run)) {
        return true;
    }
    CDocManager* manager = CDocManager::Current();
    return manager != nullptr && manager->OnCmdMsg(commandId, run);
}

bool CFrameWnd::HasCommandHandler(uint32_t commandId) {
    return RouteCommand(commandId, false);
}

bool CFrameWnd::DispatchCommand(uint32_t commandId) {
    try {
        return RouteCommand(commandId, true);
    } catch (CException* exception) {
        // Report first: the exception was thrown as a pointer, and Delete ends the object it
        // points to.
        ui::ReportCaughtException(std::current_exception());
        exception->Delete();
    } catch (...) {
        ui::ReportCaughtException(std::current_exception());
    }
    // A command that threw did find its handler, so it counts as handled.
    return true;
}

bool CFrameWnd::OnCommand(int32_t controlId, NotifyCode code) {
    return DispatchCommand(static_cast<uint32_t>(controlId));
}

void CFrameWnd::OnInitMenuPopup(CMenu* popup, uint32_t index, bool systemMenu) {
    if (popup == nullptr || systemMenu) {
        return;
    }
    const int32_t count = popup->GetMenuItemCount();
    for (int32_t i = 0; i < count; ++i) {
        UpdateMenuItem(*popup, static_cast<uint32_t>(i));
    }
}

void CFrameWnd::UpdateMenuItem(CMenu& popup, uint32_t index) {
    const uint32_t id = popup.GetMenuItemID(static_cast<int32_t>(index));
    if (id == 0 || id == kMenuItemMissing) {
        return;  // a separator or a pop-up of its own
    }
    CCmdUI state(&popup, index, id);
    try {
        if (!OnUpdateCmdUI(state) &&
            !(m_pActiveDocument != nullptr && m_pActiveDocument->OnUpdateCmdUI(state))) {
            // The document manager is not asked for an update handler, but this question reaches
            // it, so the commands it handles are enabled too.
            state.Enable(HasCommandHandler(id));
        }
    } catch (CException* exception) {
        ui::ReportCaughtException(std::current_exception());
        exception->Delete();
    } catch (...) {
        ui::ReportCaughtException(std::current_exception());
    }
}

bool CFrameWnd::LoadAccelTable(uint32_t resourceId) {
    if (ui::FindAcceleratorTable(resourceId) == nullptr) {
        return false;
    }
    // Only the id is kept and the table is looked up at each key press. A failed load leaves the
    // earlier table in use.
    m_accelTableId = resourceId;
    return true;
}

bool CFrameWnd::TranslateAccelerator(uint32_t virtualKey, uint8_t modifiers, bool* ranCommand) {
    if (ranCommand != nullptr) {
        *ranCommand = false;
    }
    const ui::AcceleratorTableResource* table = ui::FindAcceleratorTable(m_accelTableId);
    const uint32_t command =
        table != nullptr ? ui::AcceleratorCommand(*table, virtualKey, modifiers) : 0;
    // 0 means no table or no entry for this key, and the caller may use the key otherwise.
    if (command == 0) {
        return false;
    }
    // A key reaches a command only while its update handler lets it.
    if (IsCommandEnabled(command)) {
        DispatchCommand(command);
        // Set even when the command threw, since DispatchCommand has dealt with that already.
        if (ranCommand != nullptr) {
            *ranCommand = true;
        }
    }
    return true;
}

bool CFrameWnd::IsCommandEnabled(uint32_t commandId) {
    bool checked = false;
    return AskUpdateHandler(commandId, checked);
}

bool CFrameWnd::AskUpdateHandler(uint32_t commandId, bool& checked) {
    StateOnlyCmdUI state(commandId);
    try {
        if (!OnUpdateCmdUI(state) &&
            !(m_pActiveDocument != nullptr && m_pActiveDocument->OnUpdateCmdUI(state))) {
            state.Enable(HasCommandHandler(commandId));
        }
    } catch (CException* exception) {
        ui::ReportCaughtException(std::current_exception());
        exception->Delete();
        // checked is left untouched on this path, so callers set it to false beforehand.
        return false;
    } catch (...) {
        ui::ReportCaughtException(std::current_exception());
        return false;
    }
    checked = state.checked;
    return state.enabled;
}

void CFrameWnd::UpdateToolBar() {
    // A hidden bar is skipped, which spares running the update handlers at each idle pass.
    if (m_pToolBar == nullptr || !m_pToolBar->IsVisible()) {
        return;
    }
    const auto& buttons = m_pToolBar->Buttons();
    for (size_t i = 0; i < buttons.size(); ++i) {
        // An entry without a command has no state to ask for, yet it still counts in the index
        // given to SetButtonState.
        if (buttons[i].commandId == 0) {
            continue;
        }
        bool checked = false;
        const bool enabled = AskUpdateHandler(buttons[i].commandId, checked);
        m_pToolBar->SetButtonState(static_cast<int32_t>(i), enabled, checked);
    }
}
