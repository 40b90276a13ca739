// The production run: the stored choices in and out of the production manager, the spool file
// and the start of the production program.
#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "common/core/CommandScripts.h"
#include "common/core/GCoordinateHistory.h"
#include "common/core/Messages.h"
#include "common/core/RegistrySettings.h"
#include "common/core/SharedSettingAccess.h"
#include "common/core/Units.h"
#include "common/geometry/Rounding.h"
#include "common/plotter/ProduceHPGLCallback.h"
#include "common/plotter/ProductionLimits.h"
#include "common/plotter/Tool.h"
#include "editor/document/CorvaneData.h"
#include "editor/document/Layer.h"
#include "editor/preparation/CInfoButton.h"
#include "editor/preparation/LongJob.h"
#include "editor/preparation/ProdDlg.h"
#include "editor/preparation/options/ProductionProgram.h"
#include "editor/preparation/placement/ProductionPlacement.h"
#include "resources/editor/EditorIds.h"

namespace {

using namespace editor_ids;

constexpr const char* kProduction = "Production";
constexpr const char* kUseWorkarea = "UseWorkarea";
constexpr const char* kStepDistance = "StepDistance";
constexpr const char* kXBeforeY = "XBeforeY";
constexpr const char* kFurthestFirst = "FurthestFirst";
constexpr const char* kTrackDeviation = "TrackDeviation";
constexpr const char* kFeedOverlap = "FeedOverlap";
// UpdateOffset asks the production program for the correction of the offset.
constexpr int32_t kUpdateOffsetWanted = 2;
constexpr int32_t kHistoryLength = 9;
// The two edge marks: diameter and the distance of the second from the first.
constexpr int32_t kEdgeMarkDiameter = 10;
constexpr int32_t kEdgeMarkDistance = 100000;

// The value histories of the offset, width and height of the placed job.
struct PlacementHistories {
    GCoordinateHistory offsetX{shared_settings::kOffsetXHistory, shared_settings::kHistorySection,
                               kHistoryLength};
    GCoordinateHistory offsetY{shared_settings::kOffsetYHistory, shared_settings::kHistorySection,
                               kHistoryLength};
    GCoordinateHistory width{"Width", shared_settings::kHistorySection, kHistoryLength};
    GCoordinateHistory height{"Height", shared_settings::kHistorySection, kHistoryLength};
};

// The production manager's fields from the store, the histories, the remembered placement and
// the job data.
void LoadChoices(ProdDlg& dialog, PlacementHistories& histories) {
    CorvaneData& data = *dialog.data;
    dialog.manualRegistration = ReadSetting(shared_settings::kAcceptCenter);
    dialog.useWorkArea = ReadRegistryInt(0, kUseWorkarea, kProduction) != 0 ? 1 : 0;
    dialog.updateOffset = ReadSetting(shared_settings::kUpdateOffset) != 0 ? 1 : 0;
    dialog.offsetX = productionPlacement.OffsetGiven ? productionPlacement.OffsetX
                                                     : histories.offsetX.GetFirst();
    dialog.offsetY = productionPlacement.OffsetGiven ? productionPlacement.OffsetY
                                                     : histories.offsetY.GetFirst();
    dialog.width = histories.width.GetFirst();
    dialog.height = histories.height.GetFirst();
    dialog.scale = productionPlacement.ScalePercent;
    dialog.stepMode = ReadRegistryInt(0, kStepDistance, kProduction);
    dialog.totalCopies = productionPlacement.Copies;
    dialog.calculate = productionPlacement.Copies == 0 ? 1 : 0;
    dialog.stepsX = productionPlacement.StepsX;
    dialog.stepsY = productionPlacement.StepsY;
    dialog.stepX = productionPlacement.StepX;
    dialog.stepY = productionPlacement.StepY;
    dialog.sheetMode = ReadSetting(shared_settings::kSheetMode);
    dialog.xBeforeY = ReadRegistryInt(0, kXBeforeY, kProduction) != 0 ? 1 : 0;
    dialog.furthestFirst = ReadRegistryInt(0, kFurthestFirst, kProduction) != 0 ? 1 : 0;
    dialog.trackDeviation = ReadRegistryInt(0, kTrackDeviation, kProduction) != 0 ? 1 : 0;
    dialog.registrationMode = data.RegistrationMode;
    dialog.parkX = data.ParkPosX;
    dialog.parkY = data.ParkPosY;
    dialog.feedLength = data.SheetFeedLength;
    dialog.offsetXHistory = &histories.offsetX;
    dialog.offsetYHistory = &histories.offsetY;
    dialog.widthHistory = &histories.width;
    dialog.heightHistory = &histories.height;
}

// A script's offset stays with its job; the offset the operator confirms goes into the
// histories and is the one from then on.
void StoreChoices(const ProdDlg& dialog, PlacementHistories& histories, bool interactive) {
    WriteSetting(shared_settings::kAcceptCenter, dialog.manualRegistration);
    WriteRegistryInt(dialog.useWorkArea != 0 ? 1 : 0, kUseWorkarea, kProduction);
    WriteSetting(shared_settings::kUpdateOffset,
                 dialog.updateOffset != 0 ? kUpdateOffsetWanted : 0);
    if (interactive || !productionPlacement.OffsetGiven) {
        histories.offsetX.Add(dialog.offsetX);
        histories.offsetY.Add(dialog.offsetY);
        productionPlacement.OffsetGiven = false;
    }
    histories.width.Add(dialog.width);
    histories.height.Add(dialog.height);
    productionPlacement.ScalePercent = dialog.scale;
    WriteRegistryInt(dialog.stepMode, kStepDistance, kProduction);
    productionPlacement.StepsX = dialog.stepsX;
    productionPlacement.StepsY = dialog.stepsY;
    productionPlacement.StepX = dialog.stepX;
    productionPlacement.StepY = dialog.stepY;
    productionPlacement.Copies = dialog.calculate != 0 ? 0 : dialog.totalCopies;
    WriteSetting(shared_settings::kSheetMode, dialog.sheetMode);
    WriteRegistryInt(dialog.xBeforeY != 0 ? 1 : 0, kXBeforeY, kProduction);
    WriteRegistryInt(dialog.furthestFirst != 0 ? 1 : 0, kFurthestFirst, kProduction);
    WriteRegistryInt(dialog.trackDeviation != 0 ? 1 : 0, kTrackDeviation, kProduction);
}

void RefuseOverlap(int32_t tableWidth) {
    MessageBoxId(0, kStrOverlapOutOfRange, FormatLength(tableWidth, true).c_str());
}

// A job or feed beyond the reach of a job: the operator is told how far a job may reach.
void RefuseBeyondReach() {
    MessageBoxId(0, kStrJobBeyondReach,
                 FormatLength(static_cast<int64_t>(production_limits::kMaxJobReach), true).c_str());
}

std::string Formatted(const char* format, int64_t a, int64_t b) {
    char text[64];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

// "Calculate" (stored as 0 copies) always means the whole grid, with or without the dialog.
int32_t JobCopies(const ProdDlg& dialog) {
    return dialog.calculate != 0 ? ClampToInt32(int64_t{dialog.stepsX} * dialog.stepsY)
                                 : dialog.totalCopies;
}

// A grid the table cannot hold, or copies that would take more sheets than a job may, are
// refused before anything is written: the production program would play them for days.
bool CopiesFitTable(const ProdDlg& dialog) {
    const CorvaneData& data = *dialog.data;
    const int32_t copies = JobCopies(dialog);
    if (production_limits::CopiesFitTable(copies, dialog.stepsX, dialog.stepsY, data.PlotterWidth,
                                          data.PlotterHeight)) {
        return true;
    }
    MessageBoxId(0, kStrCopiesBeyondTable, copies, dialog.stepsX, dialog.stepsY,
                 static_cast<int32_t>(production_limits::kMaxSheets));
    return false;
}

// The set-up commands of a layer: the layer's cutting parameters that its tool uses, in the
// command language of the job.
std::string LayerSetupText(const Layer& layer, const Tool& tool, const CorvaneData& data) {
    const PlotterLanguage& language = data.plotterLanguage;
    const PlotterLanguageRecord& record = *language.current();
    std::string text;
    if (tool.UseSP != 0) {
        char pen[32];
        std::snprintf(pen, sizeof pen, "SP %" PRId32 ";", layer.Pen);
        text += pen;
    }
    if (tool.UseVS != 0) {
        int32_t second = tool.UseVS2 != 0 || record.Router != 0 ? layer.Velocity2 : record.MaxVS2;
        text += language.Velocity(layer.Velocity, second);
    }
    if (tool.UseAS != 0) {
        text += tool.UseAS2 != 0 ? language.Acceleration2(layer.Acceleration, layer.Acceleration2)
                                 : language.Acceleration(layer.Acceleration);
    }
    if (tool.UseFS != 0) {
        text += language.ForceSelect(layer.Pressure);
    }
    // The heights are in units of 10 micrometres; the production program takes micrometres.
    if (tool.UseZP != 0) {
        text += Formatted("V-ZP %" PRId64 ",%" PRId64 ";", int64_t{layer.ZUp} * 10,
                          int64_t{layer.ZDown} * 10);
    }
    if (tool.IsCameraTool() && data.LocatorUseZAxis != 0) {
        text += Formatted("V-ZP %" PRId64 ",%" PRId64 ";", data.LocatorZPosition, 0);
    }
    if (tool.UsePW != 0) {
        text += language.Wait(layer.Wait1, layer.Wait2, layer.Wait3, layer.Wait4);
    }
    if (tool.UseLL != 0) {
        text += language.LaserPower(layer.LaserPower * 0.001);
    }
    if (tool.UseML != 0) {
        text += language.MinimalLaser(layer.MinimalLaser * 0.001);
    }
    if (tool.UseLF != 0) {
        text += language.LaserFrequency(layer.LaserFrequency);
    }
    return text;
}

// The run once the choices are made: feeds or area check, the spool file, the production
// program. The step sizes are those of the header.
class ProductionRun {
public:
    ProductionRun(ProdDlg& dialog, bool interactive)
        : dialog_(dialog), data_(*dialog.data), interactive_(interactive) {}

    bool Run(int32_t stepSizeX, int32_t stepSizeY, bool wait, const std::string& programFolder);

private:
    // The feed positions of a long job (with or without the dialog); false when cancelled
    // or the overlap does not fit the table.
    bool PlanFeeds(const GRect& source, const GMatrix& jobMatrix, FeedPositions& positions,
                   int32_t& overlap);
    void SetHeaderValues(ProduceHPGLCallback& writer, int32_t stepSizeX, int32_t stepSizeY,
                         int32_t overlap) const;
    // Every produced layer, the edge layer first in an edge mode; false when writing failed.
    bool ProduceLayers(ProduceHPGLCallback& writer);

    ProdDlg& dialog_;
    CorvaneData& data_;
    bool interactive_;
};

bool ProductionRun::Run(int32_t stepSizeX, int32_t stepSizeY, bool wait,
                        const std::string& programFolder) {
    GRect source = dialog_.GetSourceRect();
    GMatrix jobMatrix = dialog_.GetJobMatrix();
    GRect placed = source.Transform(jobMatrix);
    double segLength = 0.0;
    double tolerance = 0.0;
    dialog_.GetSegmentLength(&segLength, &tolerance);
    // A scale, offset or step typed by mistake would feed metre after metre of material, or
    // hand the production program values that are not numbers.
    if (!production_limits::PlacementFits(jobMatrix, source, dialog_.stepsX, dialog_.stepsY,
                                          stepSizeX, stepSizeY, segLength, tolerance)) {
        RefuseBeyondReach();
        return false;
    }

    FeedPositions positions;
    int32_t overlap = ReadRegistryInt(0, kFeedOverlap, kProduction);
    bool longJob = dialog_.sheetMode < ProdDlg::kRollFeed && placed.right > data_.PlotterWidth;
    if (longJob) {
        if (!PlanFeeds(source, jobMatrix, positions, overlap)) {
            return false;
        }
    } else if (!dialog_.AcceptArea(placed, stepSizeX, stepSizeY)) {
        return false;
    }

    ProduceHPGLCallback writer(&data_.plotterLanguage, false, segLength, tolerance, &jobMatrix);
    std::vector<int32_t> sheetPositions(positions.begin(), positions.end());
    SetHeaderValues(writer, stepSizeX, stepSizeY, overlap);
    writer.sheetPositions = &sheetPositions;

    // A job cut short must never reach the table: whatever fails, the file goes and nothing
    // is started. The writer has told the operator what failed.
    if (!writer.OpenJob() || !ProduceLayers(writer) || !writer.CloseJob() ||
        !StartProductionProgram(programFolder, {writer.GetJobPath().string()}, wait)) {
        writer.DiscardJob();
        return false;
    }
    return true;
}

bool ProductionRun::PlanFeeds(const GRect& source, const GMatrix& jobMatrix,
                              FeedPositions& positions, int32_t& overlap) {
    bool allLayers = dialog_.selectedLayersOnly == 0;
    if (interactive_) {
        LongJob longJob(&data_, &positions, &source, &jobMatrix, allLayers);
        longJob.overlap = overlap;
        if (longJob.DoModal() != IDOK) {
            return false;
        }
        overlap = longJob.overlap;
        WriteRegistryInt(overlap, kFeedOverlap, kProduction);
        return true;
    }
    // A stored overlap the table cannot take would feed nothing, or loop forever.
    if (!OverlapFitsTable(overlap, data_.PlotterWidth)) {
        RefuseOverlap(data_.PlotterWidth);
        return false;
    }
    CInfoButton computation(&data_, &positions, source, jobMatrix, allLayers, nullptr);
    computation.SetFeedPositions(overlap);
    return true;
}

void ProductionRun::SetHeaderValues(ProduceHPGLCallback& writer, int32_t stepSizeX,
                                    int32_t stepSizeY, int32_t overlap) const {
    const ProdDlg& d = dialog_;
    writer.copies = JobCopies(d);
    writer.columns = d.stepsX;
    writer.rows = d.stepsY;
    writer.stepX = stepSizeX;
    writer.stepY = stepSizeY;
    writer.xBeforeY =
        d.xBeforeY != 0 && d.stepsX > 1 && d.stepsY > 1 && d.sheetMode < ProdDlg::kRollFeed ? 1 : 0;
    writer.furthestMarkFirst = d.furthestFirst == 1 ? 1 : 0;
    writer.trackDeviation = d.trackDeviation == 1 ? 1 : 0;
    writer.extendedLevel = data_.ExtendedEnable != 0 ? data_.ExtendedSearch : 0;
    writer.extendedRadius = data_.SearchRadius;
    writer.afterLastTable = data_.GetAfterLast();
    writer.afterTable = data_.GetAfterTable();
    writer.beforeFirstTable = data_.GetBeforeFirst();
    writer.beforeTable = data_.GetBeforeTable();
    writer.feedAfterLast = data_.FeedAfterLast;
    writer.feedOverlap = overlap;
    writer.registrationMode = d.GetWriterRegistrationMode();
    writer.sourceRect = d.GetSourceRect();
    writer.parkX = data_.ParkPosX;
    writer.parkY = data_.ParkPosY;
    writer.sheetFeedLength = data_.SheetFeedLength;
    writer.tableWidth = data_.PlotterWidth;
}

bool ProductionRun::ProduceLayers(ProduceHPGLCallback& writer) {
    int32_t first = -1;
    int32_t last = -1;
    // A table text may have turned the marking off while the header was written.
    dialog_.GetCuttingLayers(writer.markFirstLastLayers != 0, &first, &last);
    if (writer.registrationMode == ProdDlg::kEdgeTorlek ||
        writer.registrationMode == ProdDlg::kEdgeCamera) {
        Layer edge(ProdDlg::kEdgeLayerName, 0, 0, 0);
        edge.Tool = CameraToolName();
        edge.AddCircle(0, 0, kEdgeMarkDiameter);
        edge.AddCircle(kEdgeMarkDistance, 0, kEdgeMarkDiameter);
        if (!ProdDlg::ProduceLayer(writer, &data_, &edge, false, false)) {
            return false;
        }
    }
    // The curves of every layer are ordered on worker threads ahead of the writing; the
    // layers keep their curves until the job is written.
    std::vector<const GCurveTree*> planned;
    for (int32_t i = 0; i < data_.layers.GetSize(); ++i) {
        const Layer* layer = data_.layers.GetAt(i);
        if (dialog_.IsProduced(*layer) && layer->HasCurves() && layer->FindTool(&data_)) {
            planned.push_back(layer->CurveTree.get());
        }
    }
    writer.PlanTravelOrder(planned);
    for (int32_t i = 0; i < data_.layers.GetSize(); ++i) {
        Layer* layer = data_.layers.GetAt(i);
        if (dialog_.IsProduced(*layer) &&
            !ProdDlg::ProduceLayer(writer, &data_, layer, i == first, i == last)) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool ProdDlg::Produce(CorvaneData* data, bool wait, bool showDialog,
                      const std::string& programFolder) {
    ProdDlg dialog(data);
    bool interactive = showDialog && RunningCommandScripts() == 0;
    {
        PlacementHistories histories;
        LoadChoices(dialog, histories);
        if (interactive && dialog.DoModal() != IDOK) {
            return false;
        }
        StoreChoices(dialog, histories, interactive);
    }  // the histories are written here

    // From here on the steps are step sizes: a distance is added to the job's extent.
    int32_t stepSizeX = dialog.stepX;
    int32_t stepSizeY = dialog.stepY;
    if (dialog.stepMode == 1) {
        stepSizeX = ClampToInt32(int64_t{dialog.stepX} + dialog.width);
        stepSizeY = ClampToInt32(int64_t{dialog.stepY} + dialog.height);
    }

    data->RegistrationMode = dialog.registrationMode;
    data->ParkPosX = dialog.parkX;
    data->ParkPosY = dialog.parkY;
    data->SheetFeedLength = dialog.feedLength;
    data->SaveSettings();

    if (!CopiesFitTable(dialog)) {
        return false;
    }
    return ProductionRun(dialog, interactive).Run(stepSizeX, stepSizeY, wait, programFolder);
}

void ProdDlg::FitRememberedStepsToJob(CorvaneData* data) {
    ProdDlg dialog(data);
    PlacementHistories histories;
    LoadChoices(dialog, histories);
    // Only where copies lie side by side does a step place them; a single row or column keeps
    // its step as it is (its feed after the last copy with it).
    const bool severalX = dialog.stepsX > 1;
    const bool severalY = dialog.stepsY > 1;
    if (!severalX && !severalY) {
        return;
    }
    dialog.ComputePlacedSize();
    if (dialog.stepMode == 1) {
        // A distance left from the production manager becomes the step size it stands for
        // with this job, as the script's own step commands store them.
        dialog.stepX = ClampToInt32(int64_t{std::max(dialog.stepX, 0)} + dialog.width);
        dialog.stepY = ClampToInt32(int64_t{std::max(dialog.stepY, 0)} + dialog.height);
        WriteRegistryInt(0, kStepDistance, kProduction);
    } else {
        dialog.stepX = severalX ? std::max(dialog.stepX, dialog.width) : dialog.stepX;
        dialog.stepY = severalY ? std::max(dialog.stepY, dialog.height) : dialog.stepY;
    }
    productionPlacement.StepX = dialog.stepX;
    productionPlacement.StepY = dialog.stepY;
}

bool ProdDlg::HasCurvesToProduce() const {
    for (const Layer* layer : ProducedLayers()) {
        if (layer->HasCurves()) {
            return true;
        }
    }
    return false;
}

bool ProdDlg::ProduceLayer(ProduceHPGLCallback& writer, CorvaneData* data, Layer* layer,
                           bool firstCuttingLayer, bool lastCuttingLayer) {
    if (layer == nullptr || !layer->HasCurves()) {
        return true;
    }
    const Tool* tool = layer->FindTool(data);
    if (tool == nullptr) {
        return true;  // the production commands check the tools beforehand
    }
    writer.layerStart = tool->BeforeLayer + LayerSetupText(*layer, *tool, *data);
    writer.layerEnd = tool->AfterLayer;
    writer.beforeCurve = tool->BeforeCurve;
    writer.afterCurve = tool->AfterCurve;
    writer.cameraLayer = tool->IsCameraTool() ? 1 : 0;
    return writer.ProduceLayer(layer->Name, layer->CurveTree.get(), firstCuttingLayer,
                               lastCuttingLayer);
}

bool ProduceFeedJob(int32_t length, const std::string& programFolder) {
    // Kilometres of material are a typing mistake, not a feed.
    if (std::abs(static_cast<double>(length)) > production_limits::kMaxJobReach) {
        RefuseBeyondReach();
        return false;
    }
    ProduceHPGLCallback writer(nullptr, false, 100.0, 1000.0, nullptr);
    writer.stepX = length;
    writer.feedAfterLast = 1;
    if (!writer.OpenJob() || !writer.CloseJob() ||
        !StartProductionProgram(programFolder, {writer.GetJobPath().string()}, true)) {
        writer.DiscardJob();
        return false;
    }
    return true;
}
