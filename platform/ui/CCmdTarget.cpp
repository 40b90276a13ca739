/*
 * Looks up menu commands and their update handlers by id, and carries an update handler's answer
 * to the menu item through CCmdUI. An id without a handler gives false, so the caller can ask
 * another object.
 */
#include "platform/ui/CCmdTarget.h"

#include "platform/ui/CMenu.h"

void CCmdUI::Enable(bool on) {
    // Noted even without a menu, so EnableChanged still answers.
    m_enableChanged = true;
    if (m_pMenu != nullptr) {
        m_pMenu->EnableMenuItem(m_nIndex, MF_BYPOSITION | (on ? MF_ENABLED : MF_GRAYED));
    }
}

void CCmdUI::SetCheck(int32_t check) {
    if (m_pMenu != nullptr) {
        m_pMenu->CheckMenuItem(m_nIndex, MF_BYPOSITION | (check != 0 ? MF_CHECKED : MF_UNCHECKED));
    }
}

void CCmdUI::SetText(const std::string& text) {
    if (m_pMenu == nullptr) {
        return;
    }
    const uint32_t state = m_pMenu->GetMenuState(m_nIndex, MF_BYPOSITION);
    // A missing item, a separator or a pop-up keeps its text.
    if (state == kMenuItemMissing || (state & (MF_POPUP | MF_SEPARATOR)) != 0) {
        return;
    }
    // ModifyMenu is given the grayed, disabled and checked flags again so that the new text does
    // not reset them.
    m_pMenu->ModifyMenu(
        m_nIndex, MF_BYPOSITION | MF_STRING | (state & (MF_GRAYED | MF_DISABLED | MF_CHECKED)),
        m_nID, text);
}

bool CCmdTarget::OnCmdMsg(uint32_t commandId, bool run) {
    auto found = m_commands.find(commandId);
    if (found == m_commands.end()) {
        return false;
    }
    if (run) {
        // A copy: the handler may map commands anew while it runs.
        std::function<void()> handler = found->second;
        handler();
    }
    return true;
}

bool CCmdTarget::OnUpdateCmdUI(CCmdUI& state) {
    auto found = m_updates.find(state.m_nID);
    if (found == m_updates.end()) {
        return false;
    }
    found->second(state);
    return true;
}

void CCmdTarget::MapMenuCommand(uint32_t commandId, std::function<void()> handler) {
    // Mapping an id again replaces its earlier handler.
    m_commands[commandId] = std::move(handler);
}

void CCmdTarget::MapMenuUpdate(uint32_t commandId, std::function<void(CCmdUI&)> handler) {
    m_updates[commandId] = std::move(handler);
}
