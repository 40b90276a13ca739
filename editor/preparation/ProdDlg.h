#pragma once

// The production manager: turns the job into a production run. Its dialog "Production Manager"
// places and scales the job, sets the copies and their steps, the sheet and registration modes
// and the feeder's park position, and shows the knife counters of the four pens. A run keeps
// these choices in the settings store and in the remembered placement, writes the spool file,
// hands a job longer than the table to the long-job dialog (or computes its feeds without
// one), and starts the production program on the file.
//
// Everything but showing the dialog works on an object that has no window: a run without the
// dialog (scripts, barcodes) goes through the same code, and so do the tests.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/core/ProgramDirectory.h"
#include "common/dialogs/MoveCountDlg.h"
#include "common/geometry/GMatrix.h"
#include "common/geometry/GRect.h"
#include "platform/ui/CDialog.h"

class CorvaneData;
class GIntHistory;
class Layer;
class ProduceHPGLCallback;

class ProdDlg : public CDialog {
public:
    // The registration modes (the job data's RegistrationMode and the spool header's).
    static constexpr int32_t kNoRegistration = -1;
    static constexpr int32_t kPlacement = 0;
    static constexpr int32_t kLinearCompensation = 1;
    static constexpr int32_t kRegisterLayer = 2;
    static constexpr int32_t kRegisterCurve = 3;
    static constexpr int32_t kFullCompensation = 4;
    static constexpr int32_t kEdgeTorlek = 5;
    static constexpr int32_t kEdgeCamera = 6;
    // The sheet modes (index of the sheet-mode list).
    static constexpr int32_t kOneCopyPerSheet = 0;
    static constexpr int32_t kMultipleCopiesPerSheet = 1;
    static constexpr int32_t kRollFeed = 2;
    // The name of the temporary layer that carries the two edge marks.
    static constexpr const char* kEdgeLayerName = "** Edge **";

    // One production run of the job. With showDialog (and no command script running) the
    // production manager is shown, and the long-job dialog for a job longer than the table;
    // without it the stored choices are used as they are. The production program (in
    // programFolder) is started on the spool file, and with wait the call returns when it has
    // ended. True when it was started. False when the operator cancelled, a stored overlap does
    // not fit the table, the spool file could not be written or the program could not be
    // started; the operator has then been told once, no spool file is left and nothing runs.
    static bool Produce(CorvaneData* data, bool wait, bool showDialog,
                        const std::string& programFolder = GetProgramDirectory());

    // Before a run without the dialog (a command script's): where several copies lie side by
    // side, the remembered step becomes at least the job's placed size, as the production
    // manager's fields do when it opens, so that copies are never laid over each other; a
    // remembered distance becomes the step size it gives with this job.
    static void FitRememberedStepsToJob(CorvaneData* data);

    // The set-up commands and tool texts of one layer, then the writer's layer. True without
    // writing anything for a layer without curves or without a tool of the job's list; false
    // when writing failed.
    static bool ProduceLayer(ProduceHPGLCallback& writer, CorvaneData* data, Layer* layer,
                             bool firstCuttingLayer, bool lastCuttingLayer);

    // The three rectangles from the job data; the other fields at their starting values.
    explicit ProdDlg(CorvaneData* data, CWnd* parent = nullptr);

    // --- The model ------------------------------------------------------------------------

    // The document rectangle that is placed: the work area, the selected layers' or all layers'
    // rectangle.
    GRect GetSourceRect() const;
    // Document to table: the source's lower-left corner onto the offset, scaled by scale / 100.
    GMatrix GetJobMatrix() const;
    // The source rectangle on the table.
    GRect GetPlacedRect() const;
    // The document lengths that flatten to MinVecProd and to 1 mm on the table.
    void GetSegmentLength(double* segLength, double* tolerance) const;
    // Whether the run produces the layer: every layer, or only the selected ones.
    bool IsProduced(const Layer& layer) const;
    // Whether a layer the run produces holds a curve.
    bool HasCurvesToProduce() const;
    // The registration mode the spool header gets: the job's edge modes stay; otherwise none
    // unless a produced layer with curves has the camera tool.
    int32_t GetWriterRegistrationMode() const;
    // The first and last cutting layers (indexes into the job's layers, -1 for none), when
    // marking them is on.
    void GetCuttingLayers(bool marking, int32_t* first, int32_t* last) const;
    // The knife names and counters of pens 1 to 4; the warning icon while a knife has reached
    // its limit.
    void UpdateMoveCounters();
    // Makes the sheet mode, the steps and the registration mode fit the produced layers.
    void CheckRegistration();
    // Whether the dialog warns about a job beyond the table (and the operator may go on).
    // Returns false when the operator cancelled.
    bool AcceptArea(const GRect& placed, int32_t stepSizeX, int32_t stepSizeY) const;

    // --- Fields ---------------------------------------------------------------------------

    GRect allLayersRect;
    GRect selectedLayersRect;
    GRect workArea;
    GIntHistory* offsetXHistory = nullptr;  // not owned; none unless the dialog is shown
    GIntHistory* offsetYHistory = nullptr;
    GIntHistory* widthHistory = nullptr;
    GIntHistory* heightHistory = nullptr;
    int32_t registrationMode = kPlacement;
    CorvaneData* data;
    std::string title;
    MoveCountDlg moveCounters;
    int32_t sizeMode = 0;  // 0 scale, 1 width, 2 height
    double scale = 100.0;  // percent
    int32_t useWorkArea = 0;
    int32_t offsetX = 0;  // micrometres
    int32_t offsetY = 0;
    int32_t height = 0;
    int32_t width = 0;
    int32_t totalCopies = 0;
    int32_t stepsX = 0;  // copies per row
    int32_t stepsY = 0;  // copies per column
    int32_t stepX = 0;   // micrometres, a step size or a distance by the step mode
    int32_t stepY = 0;
    int32_t calculate = 0;
    int32_t xBeforeY = 0;
    int32_t updateOffset = 0;
    int32_t stepMode = -1;  // 0 step size, 1 distance
    int32_t selectedLayersOnly = 0;
    int32_t manualRegistration = 0;
    int32_t sheetMode = kOneCopyPerSheet;
    std::array<std::string, 4> knifeNames;
    int32_t parkX = 0;  // micrometres
    int32_t parkY = 0;
    std::array<std::string, 4> knifeCounters;
    int32_t feedLength = 0;  // micrometres
    int32_t furthestFirst = 0;
    int32_t trackDeviation = 0;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

private:
    // A data exchange from the screen, then back to it; false when a field was refused.
    bool Read();
    void Reload();
    void BeforeLoading();
    // Width and height of the placed job at the scale.
    void ComputePlacedSize();
    // The remembered step was set for an earlier job: where it would lay this job's copies
    // over each other, it becomes the job's own extent (a step size) or no gap (a distance).
    void FitRememberedStepToJob();
    void AfterReading();
    void EnableControls();
    void FillRegistrationList();
    void SelectRegistration(int32_t mode);
    void FillProductionModes();
    void RefreshCaption();

    void OnWidthChanged();
    void OnHeightChanged();
    void OnStepModeChanged();
    void OnOptions();
    void OnProductionModeChanged();
    void OnMoveCounter();
    void OnSelectedLayersOnly();

    // The layers the run produces, in list order.
    std::vector<Layer*> ProducedLayers() const;
};

// A run of the production program that only feeds length micrometres of material. True when
// it was started (and has ended); false, after telling the operator, when the spool file
// could not be written or the program not started.
bool ProduceFeedJob(int32_t length, const std::string& programFolder = GetProgramDirectory());
