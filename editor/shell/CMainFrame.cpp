/*
 * Builds the main window around one document and routes commands between menus, keys, the two
 * panes and the application. LoadFrame creates the bars, menu and accelerators, then stores the
 * document and calls OnCreateClient, which makes the panes, wires them together and hands closures
 * on them to the command table and the script layer. DestroyWindow withdraws those closures before
 * the window goes. Commands that change the selection or the curves here record an undo first,
 * change the data and end with Refresh, which updates the document's views; the status bar and
 * toolbar follow in OnIdle.
 */
#include "editor/shell/CMainFrame.h"

#include <algorithm>
#include <memory>
#include <string>

#include "common/core/Messages.h"
#include "editor/document/CCorvaneDoc.h"
#include "editor/document/CommandBodies.h"
#include "editor/document/CorvaneData.h"
#include "editor/document/Undo.h"
#include "editor/document/UndoArchive.h"
#include "editor/document/UndoRecords.h"
#include "editor/document/ViewHints.h"
#include "editor/shell/CCorvaneApp.h"
#include "editor/shell/CDataView.h"
#include "editor/shell/CLayerView.h"
#include "editor/shell/JobRecovery.h"
#include "editor/shell/ProductionCommands.h"
#include "editor/shell/RecentFileList.h"
#include "editor/shell/StatusPanes.h"
#include "editor/shell/script/Quillo.h"
#include "platform/ui/AppGlobals.h"
#include "platform/ui/CDocManager.h"
#include "platform/ui/CMenu.h"
#include "platform/ui/CSplitterWnd.h"
#include "platform/ui/Constants.h"
#include "platform/ui/ErrorReport.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ResourceRegistry.h"
#include "platform/ui/UiHost.h"
#include "resources/editor/EditorIds.h"

using namespace editor_ids;

namespace {

// An update handler's answer for a command that is no menu item or button.
class StateCmdUI : public CCmdUI {
public:
    explicit StateCmdUI(uint32_t commandId) : CCmdUI(nullptr, 0, commandId) {}
    void Enable(bool on) override {
        CCmdUI::Enable(on);
        state.enabled = on;
    }
    void SetCheck(int32_t check) override { state.checked = check != 0; }
    CommandState state;
};

// The frame's panes: the prompt line, then curves, extent and mouse position.
constexpr int32_t kPanePrompt = 0;
// These numbers are positions in the list that LoadFrame gives to SetIndicators; reordering one
// without the other puts texts into the wrong panes.
constexpr int32_t kPaneCurves = 1;
constexpr int32_t kPaneExtent = 2;
constexpr int32_t kPaneMouse = 3;

}  // namespace

CMainFrame::CMainFrame() {
    MapFileCommands();
    MapEditCommands();
    MapViewCommands();
    MapPreparationCommands();
    MapOptionsCommands();
    MapHelpCommands();
}

CMainFrame::~CMainFrame() {
    // The document is not owned and can outlive the frame, so its pointers back are cleared, but
    // only where they still name this frame or its list.
    if (document_ != nullptr && document_->mainWindow == this) {
        document_->mainWindow = nullptr;
    }
    if (document_ != nullptr && layerView_ != nullptr && document_->layerView == layerView_) {
        document_->layerView = nullptr;
    }
    // splitter_ is set only after both panes were created, and the zoom bodies are installed after
    // that, so a frame that failed earlier has none to take back.
    if (splitter_) {
        for (uint32_t command : {kCmdZoomIn, kCmdZoomOut, kCmdZoom}) {
            InstallCommandBody(command, {});
        }
    }
    if (ui::MainWindow() == this) {
        ui::SetMainWindow(nullptr);
    }
}

bool CMainFrame::LoadFrame(CCorvaneDoc& document) {
    if (!statusBar_.SetIndicators({0, kStrPaneCurveCount, kStrPaneExtent, kStrPaneMousePosition})) {
        return false;
    }
    SetStatusBar(&statusBar_);
    if (!toolBar_.LoadToolBar(kToolBarMain)) {
        return false;
    }
    SetToolBar(&toolBar_);
    std::string title;
    if (CDocManager* manager = CDocManager::Current()) {
        manager->GetDocString(title, CDocManager::windowTitle);
    }
    if (title.empty()) {
        title = ui::ApplicationTitle();
    }
    if (!Create(title, kMenuMain) || !LoadAccelTable(kAcceleratorsMain)) {
        return false;
    }
    // The web item's text is the address its command opens.
    if (CMenu* menu = GetMenu()) {
        menu->ModifyMenu(kCmdWebPage, MF_BYCOMMAND | MF_STRING, kCmdWebPage, "&" + WebAddress());
    }
    DragAcceptFiles(true);
    // OnCreateClient reads document_ and data_ to add and wire the views, so both have to be set
    // before it is called; the status panes at the end need data_ too.
    document_ = &document;
    data_ = &document.data;
    document.mainWindow = this;
    SetActiveDocument(&document);
    ui::SetMainWindow(this);
    if (!OnCreateClient()) {
        return false;
    }
    ShowPrompt(0);
    UpdateStatusPanes();
    return true;
}

bool CMainFrame::OnCreateClient() {
    auto splitter = std::make_unique<CSplitterWnd>();
    auto layers = std::make_unique<CLayerView>();
    auto drawing = std::make_unique<CDataView>();
    // Plain pointers are taken before ownership moves into the splitter. The members are set only
    // once both panes exist: on failure the local splitter goes away with what it holds, and the
    // members stay as they were.
    CLayerView* layerView = layers.get();
    CDataView* dataView = drawing.get();
    if (!splitter->CreateStatic(this, 1, 2) ||
        !splitter->CreateView(0, 0, std::move(layers), {CLayerView::kWidth, 0}) ||
        !splitter->CreateView(0, 1, std::move(drawing), {0, 0})) {
        return false;
    }
    splitter_ = std::move(splitter);
    layerView_ = layerView;
    dataView_ = dataView;
    document_->AddView(layerView_);
    document_->AddView(dataView_);
    // Wire comes before OnInitialUpdate, because the layer list works out its scroll height from
    // what it gets there and would otherwise stay at its fallback height.
    layerView_->Wire(this, dataView_, data_);
    dataView_->Wire(this, layerView_, data_);
    document_->layerView = layerView_;
    layerView_->OnInitialUpdate();
    dataView_->OnInitialUpdate();
    // The closures hold a bare pointer to the drawing, which is why DestroyWindow has to replace
    // them. From a factor of 1, zooming in asks for 2 and zooming out for 0.5; RecalcScale clamps
    // the result.
    InstallCommandBody(kCmdZoomIn, [view = dataView_](CorvaneData&, CWnd*) {
        view->RecalcScale(view->zoomFactor * 2.0, nullptr);
    });
    InstallCommandBody(kCmdZoomOut, [view = dataView_](CorvaneData&, CWnd*) {
        view->RecalcScale(view->zoomFactor * 0.5, nullptr);
    });
    InstallCommandBody(kCmdZoom,
                       [view = dataView_](CorvaneData&, CWnd*) { view->EnterZoomMode(); });
    // Scripts select and create layers through the layer list, as the user would.
    SetScriptLayerList(
        {[view = layerView_](bool selected) { view->SelectAllLayers(selected); },
         [view = layerView_](const std::string& name, bool selected) {
             return view->SelectLayer(name, selected);
         },
         [view = layerView_](const std::string& name) { return view->CreateRegmarkLayer(name); }});
    MapMenuCommand(kCmdFilePrint, [this] { dataView_->Print(ui::PrintMode::Dialog); });
    MapMenuCommand(kCmdFilePrintDirect, [this] { dataView_->Print(ui::PrintMode::Direct); });
    MapMenuCommand(kCmdFilePrintPreview, [this] { dataView_->Print(ui::PrintMode::Preview); });
    // Print and Print Preview belong to the drawing: only while it is the active pane.
    for (const uint32_t command : {kCmdFilePrint, kCmdFilePrintPreview}) {
        MapMenuUpdate(command, [this](CCmdUI& cmdUi) {
            cmdUi.Enable(splitter_->GetActivePane() == dataView_);
        });
    }
    // F6 and Shift+F6 move the focus between the layer list and the drawing.
    MapMenuCommand(kCmdNextPane, [this] { splitter_->ActivateNext(false); });
    MapMenuCommand(kCmdPrevPane, [this] { splitter_->ActivateNext(true); });
    // Split: the bar between the layer list and the drawing follows the arrow keys.
    MapMenuCommand(kCmdWindowSplit, [this] { splitter_->DoKeyboardSplit(); });
    splitter_->SetActivePane(0, 0);  // the layer list starts with the focus
    if (ui::UiHost* host = ui::CurrentHost(); host != nullptr && GetSafeHwnd() != nullptr) {
        host->FrameClientCreated(*GetSafeHwnd(), *splitter_);
    }
    return true;
}

bool CMainFrame::FitWorkAreaToView() {
    if (dataView_ == nullptr || !ui::IsControlDown()) {
        return false;
    }
    // Client corners plus the scroll position are view coordinates, which ToWorld expects. World y
    // runs upwards, so the top of the rectangle is the larger y: corners (0, 300000) and (400000,
    // 0) give left 0, top 300000, right 400000, bottom 0.
    const CRect area = dataView_->DrawingArea();
    const CPoint scroll = dataView_->GetScrollPosition();
    const GIntPoint a = dataView_->ToWorld({area.left + scroll.x, area.top + scroll.y});
    const GIntPoint b = dataView_->ToWorld({area.right + scroll.x, area.bottom + scroll.y});
    const GRect shown(std::min(a.x, b.x), std::max(a.y, b.y), std::max(a.x, b.x),
                      std::min(a.y, b.y));
    data_->EditWorkArea(true, &shown);
    return true;
}

bool CMainFrame::DestroyWindow() {
    if (ui::MainWindow() == this) {
        ui::SetMainWindow(nullptr);
    }
    if (dataView_ != nullptr) {
        // What was handed out with the panes must not outlive them.
        for (uint32_t command : {kCmdZoomIn, kCmdZoomOut, kCmdZoom}) {
            InstallCommandBody(command, {});
        }
        SetScriptLayerList({});
    }
    return CFrameWnd::DestroyWindow();
}

bool CMainFrame::OnCmdMsg(uint32_t commandId, bool run) {
    if (CFrameWnd::OnCmdMsg(commandId, run)) {
        return true;
    }
    // About, Merge and Language belong to the application.
    CCorvaneApp* app = CCorvaneApp::Current();
    return app != nullptr && app->OnCmdMsg(commandId, run);
}

CommandState CMainFrame::QueryCommandState(uint32_t commandId) {
    StateCmdUI state(commandId);
    // A command without an update handler counts as enabled exactly when something handles it.
    if (!OnUpdateCmdUI(state)) {
        state.Enable(HasCommandHandler(commandId));
    }
    return state.state;
}

bool CMainFrame::RunEnabledCommand(uint32_t commandId) {
    // A key reaches a command only while its update handler lets it.
    if (!QueryCommandState(commandId).enabled) {
        return false;
    }
    return DispatchCommand(commandId);
}

void CMainFrame::OnIdle() {
    UpdateStatusPanes();
    UpdateToolBar();
}

void CMainFrame::ShowPrompt(uint32_t commandId) {
    std::string text;
    if (commandId == 0 || !ui::FindString(commandId, text)) {
        text = LoadResString(kStrReady);
    }
    // Only the part before the first line break is shown. Without a break find returns npos, and
    // substr keeps the whole text.
    statusBar_.SetPaneText(kPanePrompt, text.substr(0, text.find('\n')));
}

void CMainFrame::UpdateStatusPanes() {
    if (data_ == nullptr) {
        return;
    }
    const StatusPaneText curves = CurveCountPane(*data_);
    statusBar_.SetPaneText(kPaneCurves, curves.text);
    statusBar_.EnablePane(kPaneCurves, curves.enabled);
    const StatusPaneText extent = ExtentPane(*data_);
    statusBar_.SetPaneText(kPaneExtent, extent.text);
    statusBar_.EnablePane(kPaneExtent, extent.enabled);
    statusBar_.SetPaneText(kPaneMouse, MousePositionPane(m_mouseX, m_mouseY).text);
}

bool CMainFrame::HasSelection() const {
    if (data_ == nullptr) {
        return false;
    }
    const bool layersOnly = data_->layers.GetSelectedLayerCount() > 0;
    return data_->layers.GetSelectedCurveCount(layersOnly, true, false, data_, nullptr) > 0;
}

bool CMainFrame::HasLayers() const {
    return data_ != nullptr && !data_->layers.IsEmpty();
}

bool CMainFrame::HasCurves() const {
    return data_ != nullptr &&
           data_->layers.GetSelectedCurveCount(false, false, false, nullptr, nullptr) > 0;
}

void CMainFrame::Refresh(intptr_t hint) {
    if (document_ != nullptr) {
        document_->UpdateAllViews(nullptr, hint);
    }
}

void CMainFrame::MapInstallableCommand(uint32_t commandId, bool needsSelection) {
    MapMenuCommand(commandId, [this, commandId, needsSelection] {
        // The body is looked up at each run and not captured, so it may be installed, replaced or
        // withdrawn after this mapping. The handler repeats the selection test itself and so does
        // not rely on the update handler having been asked.
        const CommandBody* body = FindCommandBody(commandId);
        if (body == nullptr || data_ == nullptr || (needsSelection && !HasSelection())) {
            return;
        }
        (*body)(*data_, this);
    });
    MapMenuUpdate(commandId, [this, commandId, needsSelection](CCmdUI& ui) {
        ui.Enable(FindCommandBody(commandId) != nullptr && (!needsSelection || HasSelection()));
    });
}

void CMainFrame::SelectAllLayers(uint32_t commandId, bool select) {
    // The record is made before the flags change, as it has to hold the old selection. Both
    // branches below only set flags; Refresh makes the views show them. data_ and document_ are
    // used unchecked, so LoadFrame must have run.
    AddUndo(std::make_unique<UndoLayerSelection>(data_, commandId));
    if (document_->layerView != nullptr) {
        document_->layerView->SelectAllLayers(select);
    } else {
        for (int32_t i = 0; i < data_->layers.GetSize(); ++i) {
            data_->layers.GetAt(i)->Selected = select ? 1 : 0;
        }
    }
    Refresh(view_hints::kChanged);
}

void CMainFrame::SelectAllCurves(uint32_t commandId, bool select) {
    AddUndo(std::make_unique<UndoCurveSelection>(data_, commandId));
    if (select) {
        data_->SelectAllCurves(true, false);
    } else {
        data_->DeselectAllCurves();
    }
    Refresh(view_hints::kRepaint);
}

void CMainFrame::RemoveCurves() {
    if (AfxMessageBox(LoadResString(kStrDeleteSelectedCurves), MB_OKCANCEL) != IDOK) {
        return;
    }
    // Cancel has returned by now, so it leaves no undo step behind. The record has to precede the
    // change. The index −1 names no layer: the selected curves go to none, which is the deletion
    // confirmed above.
    AddUndo(std::make_unique<UndoAll>(data_, kCmdRemoveCurves));
    data_->layers.MoveSelectedToLayer(-1, data_);
    document_->SetModifiedFlag(true);
    Refresh(view_hints::kRepaint);
}

void CMainFrame::OnInitMenuPopup(CMenu* popup, uint32_t index, bool systemMenu) {
    if (popup != nullptr && !systemMenu) {
        // Done before the base class runs, so that its pass over the popup already meets the
        // rebuilt items.
        UpdateRecentFileItems(*popup);
    }
    CFrameWnd::OnInitMenuPopup(popup, index, systemMenu);
}

void CMainFrame::UpdateRecentFileItems(CMenu& popup) {
    const uint32_t firstId = kCmdRecentFile;
    const uint32_t endId = kCmdRecentFile + static_cast<uint32_t>(RecentFileList::kSize);
    int32_t place = -1;
    // Runs backwards because each deletion moves the later items up by one. With recent items at
    // 8, 9 and 10 it deletes 10, 9 and 8 and leaves place at 8, where the new ones go. In a popup
    // without such items place stays −1 and nothing is changed.
    for (int32_t i = popup.GetMenuItemCount() - 1; i >= 0; --i) {
        const uint32_t id = popup.GetMenuItemID(i);
        if (id < firstId || id >= endId) {
            continue;
        }
        // Only the item that came with the menu bears this text. Once files are listed the same
        // identifier carries a path, so the text is kept from the first time.
        if (id == firstId && recentFilePlaceholder_.empty()) {
            popup.GetMenuString(static_cast<uint32_t>(i), recentFilePlaceholder_, MF_BYPOSITION);
        }
        popup.DeleteMenu(static_cast<uint32_t>(i), MF_BYPOSITION);
        place = i;
    }
    if (place < 0) {
        return;
    }
    CCorvaneApp* app = CCorvaneApp::Current();
    const RecentFileList* list = app != nullptr ? app->GetRecentFiles() : nullptr;
    if (list == nullptr || list->Entries().empty()) {
        // The greyed item reuses the first identifier, so the next opening finds and replaces it.
        popup.InsertMenu(static_cast<uint32_t>(place), MF_BYPOSITION | MF_STRING | MF_GRAYED,
                         firstId, recentFilePlaceholder_);
        return;
    }
    for (size_t i = 0; i < list->Entries().size(); ++i) {
        // "&1 /jobs/plan.Vtj": the number is the item's key; an ampersand of the path is shown
        // as one, not taken as a second key.
        std::string path = ui::DisplayPath(list->Entries()[i]);
        // Going on at + 2 steps over the pair just made: a&b becomes a&&b and the search resumes
        // at b. With + 1 it would find the second ampersand of the pair each time and never end.
        for (size_t at = path.find('&'); at != std::string::npos; at = path.find('&', at + 2)) {
            path.insert(at, 1, '&');
        }
        const std::string text = "&" + std::to_string(i + 1) + " " + path;
        // Identifiers count up from firstId and have to stay below endId, or the removal loop
        // above would leave old entries standing; this relies on the list holding no more than
        // kSize entries.
        popup.InsertMenu(static_cast<uint32_t>(place) + static_cast<uint32_t>(i),
                         MF_BYPOSITION | MF_STRING, firstId + static_cast<uint32_t>(i), text);
    }
}

void CMainFrame::OnEndSessionUnattended() {
    if (document_ != nullptr) {
        KeepChangedJob(*document_);
    }
}

void CMainFrame::OnDropFiles(const std::vector<std::string>& paths) {
    CCorvaneApp* app = CCorvaneApp::Current();
    if (app == nullptr) {
        return;
    }
    for (const std::string& path : paths) {
        app->OpenDroppedFile(path);
    }
}
