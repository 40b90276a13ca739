#pragma once

// The job editor's data: the job's layers and work area, the curve selection and point-edit
// mode, the tool list, the plotter definitions, the recent production option files and the
// program settings kept in the settings store. The document holds exactly one for the whole
// run; every command works on it.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "common/geometry/GMatrix.h"
#include "common/geometry/GRect.h"
#include "common/plotter/PlotterLanguage.h"
#include "common/plotter/ToolList.h"
#include "editor/document/Layers.h"

class CArchive;
class CDocument;
class GCurveTree;

class CorvaneData {
public:
    // The number of recent production option files kept.
    static constexpr int32_t kOptionFileCount = 10;
    // The name of the layer TransformSelection moves curves through.
    static constexpr const char* kTransformLayerName = "$$$$TempManipulate####";

    // The members at their initial values, then the program settings (LoadSettings, which also
    // fills the tool list), the camera tool as the last tool and its layer command
    // (UpdateCameraTool); merging, showStartPoints, showPoints and editMode end cleared. The
    // plotter definitions come from "PlotterMenu.xml" beside the program.
    CorvaneData();
    // The same with the plotter definitions read from that file.
    explicit CorvaneData(const std::string& plotterDefinitionFile);
    virtual ~CorvaneData();
    CorvaneData(const CorvaneData&) = delete;
    CorvaneData& operator=(const CorvaneData&) = delete;

    // --- Settings (CorvaneDataSettings.cpp) -----------------------------------------------

    // Reads the program settings into the members, the unit flag and the undo switch, builds
    // the tool list and creates every missing value with its default. A stored value of the
    // wrong type or out of its range counts as missing.
    void LoadSettings();
    // Writes the program settings. CNotSupportedException* when one of the values written at
    // once cannot be written; the values written before it stay written.
    void SaveSettings();
    // Rebuilds the camera tool's BeforeLayer text: "SP <LocatorPenPointer>;" when the select
    // pen switch is on, then the current language's camera layer command.
    void UpdateCameraTool();

    // --- Work area and texts ----------------------------------------------------------------

    void GetWorkArea(GRect* out) const { *out = workArea; }
    // Replaces the work area; no check, no update of the views.
    void SetWorkArea(const GRect& area) { workArea = area; }
    std::string GetPlotterName() const { return PlotterName; }
    std::string GetAfterLast() const { return AfterLastTable; }
    std::string GetAfterTable() const { return AfterTable; }
    std::string GetBeforeFirst() const { return BeforeFirstTable; }
    std::string GetBeforeTable() const { return BeforeTable; }
    // Recent option file index (an index outside 0 .. 9 reads entry 0): the path as stored,
    // or without fullPath only its file name without folder and extension.
    std::string GetFileListEntry(int32_t index, bool fullPath) const;

    // --- Curve selection --------------------------------------------------------------------

    bool IsCurveSelected(uint32_t number) const;
    void DeselectAllCurves() { selectedCurveIds.clear(); }
    // Selects or deselects the node's curve (with withNested every curve nested inside it,
    // at every depth). In point-edit mode the selection holds at most the one curve and
    // nested curves are not visited. Selecting the curve that alone is selected changes
    // nothing.
    void SelectCurve(const GCurveTree* node, bool select, bool withNested);
    // The selected curve numbers, strictly ascending.
    const std::vector<uint32_t>& GetSelectedCurveIds() const { return selectedCurveIds; }
    // Replaces the selection (the numbers are sorted and duplicates dropped).
    void SetSelectedCurveIds(std::vector<uint32_t> ids);

    // --- Changes of the job -----------------------------------------------------------------

    // Applies the matrix to the selected curves of the layers in scope (selected layers), each
    // layer's curves moved through a temporary layer and re-nested. With update the job is
    // marked modified, the work area grown and the views updated; without it (undo) nothing
    // more.
    void TransformSelection(const GMatrix* matrix, bool update);
    // Grows the work area to hold every curve of every layer; the view hint that follows:
    // view_hints::kWorkArea when it changed, else view_hints::kChanged.
    intptr_t GrowWorkArea();
    // The same for a caller that knows the work area held every curve before the one just
    // added (it grew to hold them all and nothing changed since): only the added node is
    // looked at, so that adding many curves one by one stays linear in their number. A node
    // nested inside another adds nothing, as the rectangle of all curves is that of the top
    // level.
    intptr_t GrowWorkAreaBy(const GCurveTree* added);
    // Marks the document modified and updates its views with the hint (without a document,
    // nothing).
    void FinishWithHint(intptr_t hint);

    // --- Editing operations (CorvaneDataEditing.cpp) ---------------------------------------

    // The work area from rect (with fromRect; none: the rectangle around all curves) or from
    // the "Edit Job" dialog, whose Cancel takes back the caller's UndoWorkArea. A rectangle
    // without area leaves the work area; the job is marked modified either way (hint 1).
    void EditWorkArea(bool fromRect, const GRect* rect);
    // Counts, and unless countOnly deletes, the points of the selected curves of the layers in
    // scope that lie inside rect (edges included), recording each curve before its first
    // deletion. A curve left with fewer than 2 points is removed (also with countOnly).
    int32_t DeletePoints(const GRect& rect, bool countOnly);
    // Selects every curve of the layer (with invert: flips each curve's selection).
    // CInvalidArgException* for an index outside the list.
    void SelectLayerCurves(int32_t index, bool invert);
    void SelectAllCurves(bool selectedLayersOnly, bool invert);
    // Switches the point-edit mode; switching it on with several curves selected empties the
    // selection.
    void ToggleEditMode();
    // The "Lead-in/Lead-out" dialog, then the lead-ins and lead-outs on the selected curves.
    void AddLeadinLeadout();
    // Builds curves point by point for command scripts: begin finishes the pending curve (on
    // the layer it was begun for, unless that layer is gone) and, with a layer name, begins a
    // new one on that layer (made when missing); each call then adds its point. False when no
    // curve is pending, or with begin and an empty name. workAreaHoldsCurves (optional, in and
    // out): the caller knows the work area holds every curve, so a finished curve grows it
    // alone (GrowWorkAreaBy); set once a finished curve has grown it.
    bool EnterCurvePoint(bool begin, int32_t x, int32_t y, int32_t type, uint8_t flag, bool closed,
                         const std::string& layerName, bool* workAreaHoldsCurves = nullptr);
    // The layer dialog on one layer (single: name editable, values checked) or on the
    // multi-layer template; after OK an UndoAll and the values stored back. True after OK.
    bool EditLayer(Layer* layer, bool single, const std::string& title);
    // Removes layers after the questions of the command (emptyOnly: every layer without
    // curves).
    void RemoveLayers(bool emptyOnly);

    // --- Layer commands (CorvaneDataLayerCommands.cpp) ----------------------------------------

    // Whether every layer in scope has a tool of the list; else one message names the layers
    // without one.
    bool CheckLayerTools(bool selectedOnly);
    // "Edit Layer": the one selected layer, or a template of the layers in scope whose values
    // that differ are left unchanged. Nothing when there is no layer.
    void EditLayers();
    // "Add Layer": a new layer ("New Layer", "New Layer 1", ...) through the layer dialog.
    void AddLayer();
    // Copies the layers in scope under their next free numbered names, in one undo record.
    void CopyLayers(bool withCurves);

    // --- Options (CorvaneDataOptions.cpp) -----------------------------------------------------

    void EditSystemOptions();
    // index outside 0 .. 9: the production options dialog; 0 .. 9: that recent option file
    // loaded without the dialog (a missing one leaves the list with message 1059).
    void EditProductionOptions(int32_t index);
    void EditLocator();
    // Puts f first in the recent option files (as the production options command does).
    void RememberOptionFile(const std::string& f);

    // --- Transformations (CorvaneDataTransforms.cpp) ------------------------------------------

    // Each with interactive shows its dialog first (Cancel: nothing happens, nothing stored)
    // and records the undo step; without it (scripts) the stored values are used. False,
    // with nothing changed, when cancelled or when a curve would leave the coordinate range
    // (the user is told of that when interactive).
    bool Mirror(bool interactive);
    bool Rotate(bool interactive);
    bool Move(bool interactive);
    // Whether every selected curve stays within the coordinate range through the matrix.
    bool SelectionFitsAfter(const GMatrix& matrix) const;
    // --- Registration marks and shapes (CorvaneDataRegmarks.cpp, CorvaneDataShapes.cpp) ----

    // The Add Regmark Layer command: with a drawing in the job, the dialog; after OK a new
    // layer (its name made unique) with the camera tool and the wanted marks, undone as one
    // added layer. The work area grows to hold the marks.
    void AddRegmarkLayer();
    // The shape command: the shape dialog's remembered values, replaced by a layer name that is
    // not empty, a kind of 0 or more and a rectangle when given. Interactive: the dialog is
    // shown and, after OK, the whole job recorded for undo; otherwise the caller records. Then
    // the shape is built, the work area grown and the views updated.
    void InsertShape(bool interactive, const std::string& layerName, int32_t kind,
                     const GRect* rect);

    // --- Text (CorvaneDataText.cpp) ----------------------------------------------------------

    // The Text command: runs the text command the program installed (TextProcedure.h; nothing
    // without one). Interactive: the Text dialog, and after OK the whole job recorded for
    // undo; otherwise (scripts) no dialog and no sequence numbering. A non-empty text or layer
    // name replaces the dialog's. When curves were made, the job is marked modified, the work
    // area grown and the views updated.
    void InsertText(bool interactive, const std::string& text, const std::string& layerName = {});

    // --- Drawing import (CorvaneDataImport.cpp) ---------------------------------------------

    // Reads a drawing into the job: kind 0 asks for the file (path is then ignored), kinds 1
    // to 8 read path (1 DXF, 2 Illustrator and EPS, 3 PostScript, 4 GDC, 5 bitmap,
    // 6 Photoshop, 7 HPGL, 8 decided from the file). Runs the command the program installed
    // (ImportProcedure.h); nothing without one. Failures are told by message box. True when
    // the drawing is now in the job.
    bool Import(int32_t kind, const std::filesystem::path& path);

    // --- Job document stream (JobFile.cpp) --------------------------------------------------

    // Writes the job, or reads it (see ReadJob) and then reports: a format error with message
    // 1053, an early end or broken length as the archive's error (thrown); a complete read
    // resets the remembered placement and updates the views with hint 202.
    void Serialize(CArchive& archive);

    // --- Members ----------------------------------------------------------------------------

    CDocument* document = nullptr;  // not owned
    Layers layers;
    ToolList tools;  // the stored tools, then the camera tool as the last entry
    uint8_t merging = 0;
    PlotterLanguage plotterLanguage;
    std::array<std::string, kOptionFileCount> optionFiles;  // most recent first
    GRect workArea{0, 2000000, 2000000, 0};
    uint8_t isTemplate = 0;
    int32_t ConnectThreshold = 100;
    int32_t RejectThreshold = -100;
    double importUnit = 25400.0;  // micrometres per drawing unit: 25400.0 or 1000.0
    int32_t MinVecScreen = 5;
    int32_t MinVecProd = 20;
    uint8_t SetCurveDirection = 1;
    uint8_t CurveDirectionClockwise = 0;
    uint8_t InvertInsideDirection = 1;
    uint8_t ShowRuler = 0;
    uint8_t showStartPoints = 0;
    uint8_t showPoints = 0;
    uint8_t editMode = 0;
    int32_t PlotterWidth = 800000;
    int32_t PlotterHeight = 1270000;
    std::string PlotterName = "Torlek";
    int32_t CameraX = 0;
    int32_t CameraY = 0;
    std::string AfterLastTable;
    std::string AfterTable;
    std::string BeforeFirstTable;
    std::string BeforeTable;
    uint8_t FeedAfterLast = 1;
    uint8_t ExtendedEnable = 0;
    int32_t ExtendedSearch = 1;
    int32_t SearchRadius = 0;
    int32_t RegistrationMode = 4;
    int32_t ParkPosX = 0;
    int32_t ParkPosY = 0;
    int32_t SheetFeedLength = 0;
    int32_t LocatorPenPointer = 1;
    uint8_t LocatorUsePenDown = 0;
    uint8_t LocatorUseSelectPen = 1;
    int32_t LocatorCalibRadius = 3175;
    int32_t LocatorCheckRadius = 4233;
    uint8_t LocatorUseZAxis = 0;
    int32_t LocatorZPosition = 0;

private:
    void FinishConstruction();

    std::vector<uint32_t> selectedCurveIds;
    // The camera offset as last read from or written to the store: the production program's
    // calibration writes it too, so SaveSettings writes it only when the editor changed it.
    int32_t storedCameraX_ = 0;
    int32_t storedCameraY_ = 0;
};

// The base name and number that copies of a layer count on from: "Outline 3" and "Outline3"
// give "Outline" and 3, "12" an empty base and 12, "Layer" itself and 0. A digit run too large
// for an int32 counts as part of the base.
void SplitLayerNumber(const std::string& name, std::string& base, int64_t& number);
