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
#include <vector>

#include "platform/ui/CCmdTarget.h"
#include "platform/ui/CWnd.h"

class CDocument;
class CStatusBar;
class CToolBar;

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
    // The toolbar a host shows under the menu bar; none by default. Its buttons are greyed
    // and checked at every idle pass (UpdateToolBar) by the commands' update handlers.
    void SetToolBar(CToolBar* toolBar) { m_pToolBar = toolBar; }
    CToolBar* GetToolBarModel() const { return m_pToolBar; }
    void UpdateToolBar();
    // The accelerator table of the frame's keys. False when the resource is missing.
    bool LoadAccelTable(uint32_t resourceId);
    bool HasAccelTable() const { return m_accelTableId != 0; }
    uint32_t GetAccelTableId() const { return m_accelTableId; }
    // A key pressed in the frame (VK_ value, FSHIFT | FCONTROL | FALT as held): the command of
    // the accelerator table runs when its update handler enables it now. True when the table
    // has the key (a disabled command swallows it); ranCommand tells whether it ran.
    bool TranslateAccelerator(uint32_t virtualKey, uint8_t modifiers, bool* ranCommand = nullptr);
    // Whether the command's update handler enables it now (without one: whether it is handled).
    bool IsCommandEnabled(uint32_t commandId);
    // The pointer rests on a toolbar button (its command), or has left the bar (0): the
    // prompt line shows the fly-by prompt. Nothing by default.
    virtual void OnSetMessageString(uint32_t commandId) {}

    // Whether files dropped onto the frame are taken (off by default); the host accepts a
    // drop only then and hands the files to OnDropFiles.
    void DragAcceptFiles(bool accept = true) { m_acceptsFiles = accept; }
    bool AcceptsDroppedFiles() const { return m_acceptsFiles; }
    // Files dropped onto the frame, in the order given. Nothing by default.
    virtual void OnDropFiles(const std::vector<std::string>& paths) {}

    // The desktop session is ending (the user logs out). OnQueryEndSession asks whether it may
    // end now, as closing the frame does: the default asks the active document's save question
    // and is false when the user cancels it (the session then goes on). When the session
    // manager lets nobody be asked, OnEndSessionUnattended keeps without a question what must
    // not be lost; the default does nothing.
    virtual bool OnQueryEndSession();
    virtual void OnEndSessionUnattended() {}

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
    // The command's state from its update handler (frame, then document), else whether it is
    // handled. A handler that throws leaves it disabled.
    bool AskUpdateHandler(uint32_t commandId, bool& checked);

private:
    std::string m_title;
    CDocument* m_pActiveDocument = nullptr;
    CStatusBar* m_pStatusBar = nullptr;
    CToolBar* m_pToolBar = nullptr;
    uint32_t m_accelTableId = 0;
    bool m_acceptsFiles = false;
    bool m_showMaximized = false;
};
