// The command table of the main window: each menu id with its handler and its update rule.
#include <memory>

#include "editor/document/CCorvaneDoc.h"
#include "editor/document/CorvaneData.h"
#include "editor/document/Undo.h"
#include "editor/document/UndoRecords.h"
#include "editor/document/ViewHints.h"
#include "editor/preparation/EditTools.h"
#include "editor/preparation/ProdDlg.h"
#include "editor/shell/CCorvaneApp.h"
#include "editor/shell/CMainFrame.h"
#include "editor/shell/FileLocation.h"
#include "editor/shell/ProductionCommands.h"
#include "editor/shell/RecentFileList.h"
#include "platform/ui/CDocManager.h"
#include "resources/editor/EditorIds.h"

using namespace editor_ids;

namespace {

// Fills the main window's command table, one Map function for each group of menu commands. A
// command gets a run handler, an update rule, or both, and the handlers mostly pass straight on to
// the job data, the undo list or a dialog. The lambdas hold the window and read its job pointer
// when they run, so a later change of job needs no new mapping. Where a handler here adds an undo
// record, it does so before the edit.
std::string ProgramFolderOfApp() {
    return CCorvaneApp::ProgramFolder();
}

}  // namespace

void CMainFrame::MapFileCommands() {
    // Production starts only when CheckLayerTools returns true; otherwise the command ends here
    // without a call to Produce.
    MapMenuCommand(kCmdProductionManager, [this] {
        if (data_->CheckLayerTools(false)) {
            ProdDlg::Produce(data_, false, true, ProgramFolderOfApp());
        }
    });
    MapInstallableCommand(kCmdBarcodeSearch, false);
    MapMenuCommand(kCmdImport, [this] { data_->Import(0, {}); });
    MapInstallableCommand(kCmdText, false);
    MapMenuCommand(kCmdShape, [this] { data_->InsertShape(true, std::string(), -1, nullptr); });
    MapMenuCommand(kCmdStatistics, [this] { ShowStatistics(*data_, ProgramFolderOfApp(), this); });
    // A recent-file item is there only for an entry of the list.
    for (int32_t i = 0; i < RecentFileList::kSize; ++i) {
        // Each rule keeps its own copy of i, because the lambda runs long after the loop has
        // ended. The ids must be consecutive from kCmdRecentFile. With three entries in the list,
        // items 0 to 2 are enabled and item 3 onwards are not.
        MapMenuUpdate(kCmdRecentFile + static_cast<uint32_t>(i), [i](CCmdUI& ui) {
            CCorvaneApp* app = CCorvaneApp::Current();
            // Without an application object or a list the item is disabled, just as for an index
            // past the end.
            const RecentFileList* list = app != nullptr ? app->GetRecentFiles() : nullptr;
            ui.Enable(list != nullptr && i < static_cast<int32_t>(list->Entries().size()));
        });
    }
    // A false result from SaveAllModified stops the exit and leaves the window open. With no
    // document manager there is nothing to ask, and the window closes directly.
    MapMenuCommand(kCmdAppExit, [this] {
        CDocManager* manager = CDocManager::Current();
        if (manager == nullptr || manager->SaveAllModified()) {
            DestroyWindow();
        }
    });
}

void CMainFrame::MapEditCommands() {
    MapMenuCommand(kCmdEditUndo, [] { PerformUndo(true); });
    MapMenuUpdate(kCmdEditUndo, [](CCmdUI& ui) { ui.Enable(UndoCount() > 0); });
    MapMenuCommand(kCmdEditLayer, [this] { data_->EditLayers(); });
    MapMenuCommand(kCmdAddLayer, [this] { data_->AddLayer(); });
    MapMenuCommand(kCmdAddRegmarkLayer, [this] { data_->AddRegmarkLayer(); });
    MapMenuCommand(kCmdCopyLayer, [this] { data_->CopyLayers(false); });
    MapMenuCommand(kCmdCopyLayerWithCurves, [this] { data_->CopyLayers(true); });
    MapMenuCommand(kCmdRemoveLayer, [this] { data_->RemoveLayers(false); });
    MapMenuCommand(kCmdSelectAllLayers, [this] { SelectAllLayers(kCmdSelectAllLayers, true); });
    MapMenuCommand(kCmdDeselectAllLayers,
                   [this] { SelectAllLayers(kCmdDeselectAllLayers, false); });
    MapMenuCommand(kCmdRemoveUnusedLayers, [this] { data_->RemoveLayers(true); });
    MapMenuCommand(kCmdInvertCurveDirection, [this] {
        // The record is built from the job as it stands, so it must come before the reversal;
        // afterwards the old directions would no longer be there to record.
        AddUndo(std::make_unique<UndoCurveDirection>(data_, kCmdInvertCurveDirection));
        data_->layers.InvertCurveDirection(true, true, data_);
        Refresh(view_hints::kRepaint);
    });
    MapMenuCommand(kCmdRemoveCurves, [this] { RemoveCurves(); });
    // Mirror, Rotate and Move test the selection again in the handler, so a call that did not pass
    // the update rule below still does nothing without a selected curve.
    MapMenuCommand(kCmdMirror, [this] {
        if (HasSelection()) {
            data_->Mirror(true);
        }
    });
    MapMenuCommand(kCmdRotate, [this] {
        if (HasSelection()) {
            data_->Rotate(true);
        }
    });
    MapMenuCommand(kCmdMove, [this] {
        if (HasSelection()) {
            data_->Move(true);
        }
    });
    MapMenuCommand(kCmdEditPoints, [this] {
        data_->ToggleEditMode();
        Refresh(view_hints::kRepaint);
    });
    // The rule can be asked while there is no job: the item then shows no check, and data_ is not
    // touched.
    MapMenuUpdate(kCmdEditPoints, [this](CCmdUI& ui) {
        ui.Enable(true);
        ui.SetCheck(data_ != nullptr && data_->editMode != 0 ? 1 : 0);
    });
    MapMenuCommand(kCmdEditJob, [this] {
        AddUndo(std::make_unique<UndoWorkArea>(data_, kCmdEditJob));
        data_->EditWorkArea(false, nullptr);
    });
    // One undo record covers both outcomes. FitWorkAreaToView is tried first, and only when it
    // returns false does EditWorkArea set the area, so the record has to be in place before
    // either.
    MapMenuCommand(kCmdFitToData, [this] {
        AddUndo(std::make_unique<UndoWorkArea>(data_, kCmdFitToData));
        if (!FitWorkAreaToView()) {
            data_->EditWorkArea(true, nullptr);
        }
    });
    MapMenuCommand(kCmdEditTools, [this] { RunEditTools(*data_, this); });
    MapMenuCommand(kCmdSelectAllCurves, [this] { SelectAllCurves(kCmdSelectAllCurves, true); });
    MapMenuCommand(kCmdDeselectAllCurves,
                   [this] { SelectAllCurves(kCmdDeselectAllCurves, false); });

    for (uint32_t id : {kCmdEditLayer, kCmdCopyLayer, kCmdCopyLayerWithCurves, kCmdRemoveLayer}) {
        MapMenuUpdate(id, [this](CCmdUI& ui) { ui.Enable(HasLayers()); });
    }
    MapMenuUpdate(kCmdAddRegmarkLayer, [this](CCmdUI& ui) { ui.Enable(HasCurves()); });
    // Lead-in/lead-out gets its selection rule here, although its handler is mapped with the
    // preparation commands. A change to this list therefore affects that menu item too.
    for (uint32_t id : {kCmdInvertCurveDirection, kCmdRemoveCurves, kCmdMirror, kCmdRotate,
                        kCmdMove, kCmdLeadInLeadOut}) {
        MapMenuUpdate(id, [this](CCmdUI& ui) { ui.Enable(HasSelection()); });
    }
}

void CMainFrame::MapViewCommands() {
    MapMenuCommand(kCmdViewToolbar, [this] { toolBar_.SetVisible(!toolBar_.IsVisible()); });
    MapMenuUpdate(kCmdViewToolbar, [this](CCmdUI& ui) {
        ui.Enable(true);
        ui.SetCheck(toolBar_.IsVisible() ? 1 : 0);
    });
    MapMenuCommand(kCmdViewStatusBar, [this] { statusBar_.SetVisible(!statusBar_.IsVisible()); });
    MapMenuUpdate(kCmdViewStatusBar, [this](CCmdUI& ui) {
        ui.Enable(true);
        ui.SetCheck(statusBar_.IsVisible() ? 1 : 0);
    });
    MapMenuCommand(kCmdRuler, [this] {
        // Any nonzero value counts as shown and turns to 0, and 0 turns to 1, so the flag is back
        // to 0 or 1 after the first use.
        data_->ShowRuler = data_->ShowRuler != 0 ? 0 : 1;
        Refresh(view_hints::kRepaint);
        // Of the three display flags switched in this function, only the ruler is followed by a
        // save of the settings; start points and curve points just repaint.
        data_->SaveSettings();
    });
    MapMenuUpdate(kCmdRuler, [this](CCmdUI& ui) {
        ui.Enable(true);
        ui.SetCheck(data_ != nullptr && data_->ShowRuler != 0 ? 1 : 0);
    });
    MapMenuCommand(kCmdCurveDirection, [this] {
        data_->showStartPoints = data_->showStartPoints != 0 ? 0 : 1;
        Refresh(view_hints::kRepaint);
    });
    MapMenuUpdate(kCmdCurveDirection, [this](CCmdUI& ui) {
        ui.Enable(true);
        ui.SetCheck(data_ != nullptr && data_->showStartPoints != 0 ? 1 : 0);
    });
    MapMenuCommand(kCmdCurvePoints, [this] {
        data_->showPoints = data_->showPoints != 0 ? 0 : 1;
        Refresh(view_hints::kRepaint);
    });
    // Without a job the item is both disabled and unchecked.
    MapMenuUpdate(kCmdCurvePoints, [this](CCmdUI& ui) {
        // The check follows the flag even while point editing disables the item.
        ui.Enable(data_ != nullptr && data_->editMode == 0);
        ui.SetCheck(data_ != nullptr && data_->showPoints != 0 ? 1 : 0);
    });
    MapInstallableCommand(kCmdZoomIn, false);
    MapInstallableCommand(kCmdZoomOut, false);
    MapInstallableCommand(kCmdZoom, false);
}

void CMainFrame::MapPreparationCommands() {
    // True is passed for needsSelection here and for the other two installable commands of this
    // group, unlike the zoom commands, which pass false.
    MapInstallableCommand(kCmdOptimizeCurves, true);
    MapInstallableCommand(kCmdToolOffset, true);
    MapMenuCommand(kCmdLeadInLeadOut, [this] { data_->AddLeadinLeadout(); });
    MapInstallableCommand(kCmdGlueLine, true);
    MapMenuCommand(kCmdCheckRegmark, [] { CheckRegmark(ProgramFolderOfApp()); });
}

void CMainFrame::MapOptionsCommands() {
    MapMenuCommand(kCmdSystemOptions, [this] {
        // The views are refreshed after the options call whatever its outcome, with the kChanged
        // hint instead of the plain repaint used by the display switches.
        data_->EditSystemOptions();
        Refresh(view_hints::kChanged);
    });
    MapMenuCommand(kCmdProductionOptions, [this] { data_->EditProductionOptions(-1); });
    MapMenuCommand(kCmdLocator, [this] { data_->EditLocator(); });
    MapMenuCommand(kCmdPlotterConnection,
                   [] { RunProductionMode(ProgramFolderOfApp(), "/Setup"); });
    MapMenuCommand(kCmdFileLocation, [this] {
        // The dialog lives on the stack, so DoModal must return before it is destroyed at the end
        // of the handler.
        FileLocation dialog(this);
        dialog.DoModal();
    });
}

void CMainFrame::MapHelpCommands() {
    MapMenuCommand(kCmdHelpPages, [] { OpenHelpPages(ProgramFolderOfApp()); });
    // The help pages are looked for each time the item's state is asked, so the item follows pages
    // that appear or vanish while the editor runs.
    MapMenuUpdate(kCmdHelpPages,
                  [](CCmdUI& ui) { ui.Enable(HelpPagesExist(ProgramFolderOfApp())); });
    MapMenuCommand(kCmdWebPage, [this] { OpenWebPage(*this); });
}
