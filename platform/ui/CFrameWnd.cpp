#include "platform/ui/CFrameWnd.h"

#include <exception>

#include "platform/ui/CDocManager.h"
#include "platform/ui/CDocument.h"
#include "platform/ui/CMenu.h"
#include "platform/ui/Constants.h"
#include "platform/ui/ErrorReport.h"
#include "platform/ui/Exceptions.h"

CFrameWnd::CFrameWnd() = default;

CFrameWnd::~CFrameWnd() {
    SetActiveDocument(nullptr);
}

bool CFrameWnd::Create(const std::string& title, uint32_t menuId) {
    CMenu menu;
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

void CFrameWnd::SetActiveDocument(CDocument* document) {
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
    std::string caption = m_title;
    if (m_pActiveDocument != nullptr && !m_pActiveDocument->GetTitle().empty()) {
        caption += " - " + m_pActiveDocument->GetTitle();
    }
    if (caption != GetWindowText()) {
        SetWindowText(caption);
    }
}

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
        ui::ReportCaughtException(std::current_exception());
        exception->Delete();
    } catch (...) {
        ui::ReportCaughtException(std::current_exception());
    }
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
            state.Enable(HasCommandHandler(id));
        }
    } catch (CException* exception) {
        ui::ReportCaughtException(std::current_exception());
        exception->Delete();
    } catch (...) {
        ui::ReportCaughtException(std::current_exception());
    }
}
