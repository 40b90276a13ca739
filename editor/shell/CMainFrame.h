#pragma once

// The job editor's one top-level window: the main menu (resource 128), the status bar with its
// four panes, and the two panes of the drawing (the layer list and the drawing view, which
// their own classes fill). Almost every menu command lands here and goes on to an operation of
// the job (CorvaneData), wrapped in an undo record where the edit is made here.
//
// Commands whose body another library brings (see CommandBodies.h) run the installed body and
// are disabled while there is none.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/CFrameWnd.h"
#include "platform/ui/CStatusBar.h"
#include "platform/ui/CToolBar.h"

class CCorvaneDoc;
class CDataView;
class CLayerView;
class CSplitterWnd;
class CorvaneData;

// What an update handler said of a command: enabled, checked, and its text when it set one.
struct CommandState {
    bool enabled = false;
    bool checked = false;
};

class CMainFrame : public CFrameWnd {
public:
    CMainFrame();
    ~CMainFrame() override;

    // Builds the window with the main menu, its keys, the toolbar and the status bar and wires
    // the document to it.
    // False when a part cannot be built.
    bool LoadFrame(CCorvaneDoc& document);

    // One idle pass: the status panes and the toolbar's buttons brought up to date.
    void OnIdle();
    // The state the command's update handler gives it now (as for a menu item or a button).
    CommandState QueryCommandState(uint32_t commandId);
    // A command from a key or a toolbar button: run only when it is enabled now. True when
    // it ran.
    bool RunEnabledCommand(uint32_t commandId);

    CStatusBar& GetStatusBar() { return statusBar_; }
    CToolBar& GetToolBar() { return toolBar_; }
    bool IsToolBarShown() const { return toolBar_.IsVisible(); }

    // The prompt line (pane 0): the first line of the highlighted command's string, or
    // "Ready" for id 0.
    void ShowPrompt(uint32_t commandId);

    // The last mouse position over the drawing, in micrometres (written by the drawing view).
    // Beside a drawing that reaches the ends of the coordinate range the pointer lies beyond
    // them, and is shown where it is.
    int64_t m_mouseX = 0;
    int64_t m_mouseY = 0;

    CCorvaneDoc* GetDocument() const { return document_; }
    // The two panes: the layer list (left) and the drawing (right); none before LoadFrame.
    CLayerView* GetLayerView() const { return layerView_; }
    CDataView* GetDataView() const { return dataView_; }
    CSplitterWnd* GetSplitter() const { return splitter_.get(); }
    CorvaneData* GetData() const { return data_; }

    bool DestroyWindow() override;
    bool OnCmdMsg(uint32_t commandId, bool run) override;
    // Before a pop-up opens: the recent files take the place of the File menu's
    // "Recent File" item (which stays, greyed, while the list is empty).
    void OnInitMenuPopup(CMenu* popup, uint32_t index, bool systemMenu) override;
    // Files dropped onto the window are opened or imported as on the command line.
    void OnDropFiles(const std::vector<std::string>& paths) override;
    // A toolbar button's fly-by prompt in the prompt line ("Ready" for 0).
    void OnSetMessageString(uint32_t commandId) override { ShowPrompt(commandId); }
    // The session ends with nobody to ask: a changed job is kept as a recovery copy.
    void OnEndSessionUnattended() override;

private:
    // The splitter with the layer list and the drawing, wired to each other and the document;
    // the zoom commands go to the drawing.
    bool OnCreateClient();
    // Fit to Data with Ctrl: the work area becomes the part of the job the drawing shows.
    bool FitWorkAreaToView();
    void MapFileCommands();
    void MapEditCommands();
    void MapViewCommands();
    void MapPreparationCommands();
    void MapOptionsCommands();
    void MapHelpCommands();
    void MapInstallableCommand(uint32_t commandId, bool needsSelection);

    // At least one selected curve, counted as for the curve pane.
    bool HasSelection() const;
    bool HasLayers() const;
    bool HasCurves() const;
    void Refresh(intptr_t hint);
    void SelectAllLayers(uint32_t commandId, bool select);
    void SelectAllCurves(uint32_t commandId, bool select);
    void RemoveCurves();
    void UpdateStatusPanes();
    void UpdateRecentFileItems(CMenu& popup);

    CCorvaneDoc* document_ = nullptr;
    CorvaneData* data_ = nullptr;
    CStatusBar statusBar_;
    CToolBar toolBar_;
    // The File menu's text for the empty recent-file list, as the menu resource gives it.
    std::string recentFilePlaceholder_;
    std::unique_ptr<CSplitterWnd> splitter_;
    CLayerView* layerView_ = nullptr;
    CDataView* dataView_ = nullptr;
};
