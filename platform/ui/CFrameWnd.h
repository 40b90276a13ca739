#pragma once

// CFrameWnd: a program's main window with its menu bar. A menu command goes along a route
// until an object handles it: the frame's own handlers, then the active document, then the
// document manager (File New and Open). Every exception that escapes a command is caught
// here and shown with its text; a failed command never ends the program.
//
// Before a pop-up of the menu bar opens, each of its commands is brought up to date: its
// update handler (MapMenuUpdate, on the frame or the document) may enable, check or rename
// it; a command without one is enabled exactly when some object on the route handles it.
#include <cstdint>
#include <string>

#include "platform/ui/CCmdTarget.h"
#include "platform/ui/CWnd.h"

class CDocument;
class CStatusBar;

class CFrameWnd : public CWnd, public CCmdTarget {
public:
    CFrameWnd();
    ~CFrameWnd() override;

    // Creates the frame as a top-level window titled title, with the menu resource menuId
    // as its menu bar (0: none). False when the window exists already or the menu is missing.
    bool Create(const std::string& title, uint32_t menuId = 0);

    // The document whose commands the frame passes on and whose title its caption shows.
    void SetActiveDocument(CDocument* document);
    CDocument* GetActiveDocument() const { return m_pActiveDocument; }
    // The caption: the frame's title, " - " and the document's title when there is one.
    virtual void OnUpdateFrameTitle();

    // The status bar a host shows at the bottom of the frame and brings up to date at every
    // idle pass; none by default. The frame's owner keeps it alive as long as the frame.
    void SetStatusBar(CStatusBar* statusBar) { m_pStatusBar = statusBar; }
    CStatusBar* GetStatusBarModel() const { return m_pStatusBar; }
    // Shows the frame filling the screen's work area. Its normal placement, for when the user
    // restores it (or where nothing can maximise it), is most of the screen, centred.
    void ShowMaximized();
    bool IsShownMaximized() const { return m_showMaximized; }

    // Runs a command along the route, catching what it throws. True when it was handled.
    bool DispatchCommand(uint32_t commandId);
    // Whether some object on the route handles the command.
    bool HasCommandHandler(uint32_t commandId);

    // CWnd: a chosen menu item arrives as a command.
    bool OnCommand(int32_t controlId, NotifyCode code) override;
    void OnInitMenuPopup(CMenu* popup, uint32_t index, bool systemMenu) override;

protected:
    // The route of a command; derived frames extend it (call the base).
    bool RouteCommand(uint32_t commandId, bool run);
    void UpdateMenuItem(CMenu& popup, uint32_t index);

private:
    std::string m_title;
    CDocument* m_pActiveDocument = nullptr;
    CStatusBar* m_pStatusBar = nullptr;
    bool m_showMaximized = false;
};
