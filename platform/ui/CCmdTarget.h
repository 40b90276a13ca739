#pragma once

// CCmdTarget: an object that handles commands of the menus (a frame window, a document, the
// document manager). Handlers are mapped by command id; a frame passes a command on along
// its route (see CFrameWnd) until an object handles it.
#include <cstdint>
#include <functional>
#include <map>
#include <string>

class CMenu;

// The state of one menu item, handed to the command's update handler before its pop-up
// opens.
class CCmdUI {
public:
    CCmdUI(CMenu* menu, uint32_t index, uint32_t commandId)
        : m_pMenu(menu), m_nIndex(index), m_nID(commandId) {}
    virtual ~CCmdUI() = default;

    virtual void Enable(bool on = true);
    // 0 unchecked, 1 checked.
    virtual void SetCheck(int32_t check = 1);
    virtual void SetText(const std::string& text);

    // Whether an update handler (or the automatic rule) set the enabled state.
    bool EnableChanged() const { return m_enableChanged; }

    CMenu* m_pMenu;
    uint32_t m_nIndex;  // the item's position in m_pMenu
    uint32_t m_nID;

private:
    bool m_enableChanged = false;
};

class CCmdTarget {
public:
    CCmdTarget() = default;
    virtual ~CCmdTarget() = default;
    CCmdTarget(const CCmdTarget&) = delete;
    CCmdTarget& operator=(const CCmdTarget&) = delete;

    // Runs the command's handler when run is set, or only asks whether there is one. True
    // when this object handles the command.
    virtual bool OnCmdMsg(uint32_t commandId, bool run);
    // Runs the command's update handler; true when there is one.
    virtual bool OnUpdateCmdUI(CCmdUI& state);

protected:
    void MapMenuCommand(uint32_t commandId, std::function<void()> handler);
    void MapMenuUpdate(uint32_t commandId, std::function<void(CCmdUI&)> handler);

private:
    std::map<uint32_t, std::function<void()>> m_commands;
    std::map<uint32_t, std::function<void(CCmdUI&)>> m_updates;
};
