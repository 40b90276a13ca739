/*
 * Collects the settings of a production run and derives from them the matrix that places the job
 * on the table. Fields and members meet in DoDataExchange: loading starts with BeforeLoading,
 * which recalculates dependent values, and reading ends with AfterReading, which takes the
 * registration mode from its list. The handlers therefore read first, change members, then reload,
 * and stop when the read is rejected. GetSourceRect feeds the matrix, the placed size and the
 * conversions between size and scale. CheckRegistration runs in both directions and can overrule
 * the sheet mode, the steps in X and the registration mode.
 */
#include "editor/preparation/ProdDlg.h"

#include <algorithm>

#include "common/core/GIntHistory.h"
#include "common/core/Messages.h"
#include "common/dialogs/LengthField.h"
#include "common/geometry/Rounding.h"
#include "common/plotter/Tool.h"
#include "editor/document/CorvaneData.h"
#include "editor/document/Layer.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/Controls.h"
#include "resources/editor/EditorIds.h"

namespace {

using namespace editor_ids;

// Index 0 belongs to pen 1. The order must match kCounterStatics, because one loop fills both
// rows.
constexpr int32_t kKnifeStatics[4] = {kCtlProdKnifePen1, kCtlProdKnifePen2, kCtlProdKnifePen3,
                                      kCtlProdKnifePen4};
constexpr int32_t kCounterStatics[4] = {kCtlProdCounterPen1, kCtlProdCounterPen2,
                                        kCtlProdCounterPen3, kCtlProdCounterPen4};

// The registration list, in the order it shows its entries.
struct RegistrationEntry {
    int32_t mode;
    uint32_t text;
};
// The order matters for display only, since modes are stored with the entries and looked up by
// value. kPlacement has to stay in the list: SelectRegistration falls back to it.
constexpr RegistrationEntry kRegistrationEntries[] = {
    {ProdDlg::kFullCompensation, kStrRegistrationFullCompensation},
    {ProdDlg::kRegisterCurve, kStrRegistrationRegisterCurve},
    {ProdDlg::kRegisterLayer, kStrRegistrationRegisterLayer},
    {ProdDlg::kLinearCompensation, kStrRegistrationLinearCompensation},
    {ProdDlg::kEdgeCamera, kStrRegistrationEdgeCamera},
    {ProdDlg::kEdgeTorlek, kStrRegistrationEdgeTorlek},
    {ProdDlg::kPlacement, kStrRegistrationPlacement},
};

// These modes do without a camera tool: GetWriterRegistrationMode passes them on unconditionally,
// and CheckRegistration replaces them when a produced layer has such a tool.
bool IsEdgeMode(int32_t mode) {
    return mode == ProdDlg::kEdgeTorlek || mode == ProdDlg::kEdgeCamera;
}

// A layer whose tool is not found counts as having no camera tool.
bool HasCameraTool(const Layer& layer, const CorvaneData* data) {
    const Tool* tool = layer.FindTool(data);
    return tool != nullptr && tool->IsCameraTool();
}

}  // namespace

ProdDlg::ProdDlg(CorvaneData* dataValue, CWnd* parent)
    : CDialog(kDlgProd, parent), data(dataValue) {
    // The extents and the work area are measured once here; the geometry methods below only choose
    // between these stored rectangles.
    data->layers.GetOutsideRect(&allLayersRect, false, false, data);
    data->layers.GetOutsideRect(&selectedLayersRect, true, false, data);
    data->GetWorkArea(&workArea);
    int32_t selected = data->layers.GetSelectedLayerCount();
    // The choice exists only while some but not all layers are selected.
    selectedLayersOnly = selected > 0 && selected < data->layers.GetSize() ? 1 : 0;

    // Reading everything before the reload keeps the other entries, which the reload would
    // otherwise overwrite with old members. After a rejected read nothing is reloaded, so the
    // operator can correct the text.
    auto readAndReload = [this] {
        if (Read()) {
            Reload();
        }
    };
    for (int32_t id : {kCtlProdSizeScale, kCtlProdSizeWidth, kCtlProdSizeHeight,
                       kCtlProdUseWorkArea, kCtlProdCalculate}) {
        MapCommand(id, readAndReload);
    }
    for (int32_t id : {kCtlProdScale, kCtlProdStepsX, kCtlProdStepsY}) {
        MapNotify(id, EN_KILLFOCUS, readAndReload);
    }
    MapNotify(kCtlProdSheetMode, CBN_SELCHANGE, readAndReload);
    // Width and height need their own handlers: a plain reload would recalculate them from the old
    // scale and discard what was typed.
    MapNotify(kCtlProdWidth, CBN_KILLFOCUS, [this] { OnWidthChanged(); });
    MapNotify(kCtlProdHeight, CBN_KILLFOCUS, [this] { OnHeightChanged(); });
    MapCommand(kCtlProdStepSize, [this] { OnStepModeChanged(); });
    MapCommand(kCtlProdStepDistance, [this] { OnStepModeChanged(); });
    MapCommand(kCtlProdOptions, [this] { OnOptions(); });
    MapNotify(kCtlProdProductionMode, CBN_SELCHANGE, [this] { OnProductionModeChanged(); });
    MapCommand(kCtlProdMoveCounter, [this] { OnMoveCounter(); });
    MapCommand(kCtlProdSelectedLayers, [this] { OnSelectedLayersOnly(); });
}

// --- The model ------------------------------------------------------------------------------

GRect ProdDlg::GetSourceRect() const {
    // The work area takes precedence over the choice of layers.
    if (useWorkArea != 0) {
        return workArea;
    }
    return selectedLayersOnly != 0 ? selectedLayersRect : allLayersRect;
}

// The order of the steps matters: the source's lower left corner goes to the origin, the scale
// acts there, and the offset is added unscaled. With left at 10,000, a scale of 50 and an offset
// of 2,000, x = 30,000 becomes 20,000, then 10,000, then 12,000.
GMatrix ProdDlg::GetJobMatrix() const {
    GRect source = GetSourceRect();
    GMatrix matrix;
    matrix.SetTranslation(-static_cast<double>(source.left), -static_cast<double>(source.bottom));
    GMatrix scaling;
    scaling.SetScale(scale / 100.0, scale / 100.0);
    matrix.Multiply(scaling);
    GMatrix offset;
    offset.SetTranslation(offsetX, offsetY);
    matrix.Multiply(offset);
    return matrix;
}

GRect ProdDlg::GetPlacedRect() const {
    return GetSourceRect().Transform(GetJobMatrix());
}

// Turns lengths on the table into lengths in the job's own coordinates. At a scale of 50, the 1000
// used for the tolerance becomes 2000. The scale must not be 0, or the matrix has no inverse.
void ProdDlg::GetSegmentLength(double* segLength, double* tolerance) const {
    GMatrix inverse = GetJobMatrix();
    inverse.Invert();
    *segLength = inverse.TransformLength(data->MinVecProd);
    *tolerance = inverse.TransformLength(1000.0);
}

bool ProdDlg::IsProduced(const Layer& layer) const {
    return selectedLayersOnly == 0 || layer.Selected != 0;
}

// Keeps the order of the job's layers, on which CheckRegistration relies to find the first tool.
// The pointers still refer to the layers held by data.
std::vector<Layer*> ProdDlg::ProducedLayers() const {
    std::vector<Layer*> produced;
    for (int32_t i = 0; i < data->layers.GetSize(); ++i) {
        Layer* layer = data->layers.GetAt(i);
        if (IsProduced(*layer)) {
            produced.push_back(layer);
        }
    }
    return produced;
}

// Works from the mode stored in data, not from the dialog's registrationMode. Outside the edge
// modes, the stored mode counts only if a produced layer has both curves and a camera tool;
// otherwise the result is kNoRegistration.
int32_t ProdDlg::GetWriterRegistrationMode() const {
    if (IsEdgeMode(data->RegistrationMode)) {
        return data->RegistrationMode;
    }
    for (const Layer* layer : ProducedLayers()) {
        if (layer->HasCurves() && HasCameraTool(*layer, data)) {
            return data->RegistrationMode;
        }
    }
    return kNoRegistration;
}

// The results are indices into all the job's layers, not into the produced ones. If layer 0 cuts,
// layer 1 has the camera tool and layers 2 and 3 cut, first goes from 0 back to −1 and then to 2,
// and last ends at 3. A first of −1 means that no cutting layer follows the last mark layer, or
// that marking is off.
void ProdDlg::GetCuttingLayers(bool marking, int32_t* first, int32_t* last) const {
    *first = -1;
    *last = -1;
    if (!marking) {
        return;
    }
    for (int32_t i = 0; i < data->layers.GetSize(); ++i) {
        const Layer* layer = data->layers.GetAt(i);
        const Tool* tool =
            IsProduced(*layer) && layer->HasCurves() ? layer->FindTool(data) : nullptr;
        // Layers that are not produced, have no curves or lack a tool are passed over without
        // resetting first.
        if (tool == nullptr) {
            continue;
        }
        if (tool->IsCameraTool()) {
            // The sheet is requested at the first cutting layer after the last mark layer.
            *first = -1;
            continue;
        }
        if (*first < 0) {
            *first = i;
        }
        *last = i;
    }
}

void ProdDlg::UpdateMoveCounters() {
    bool warning = false;
    // Pens are numbered from 1 in the counters but from 0 in the arrays. A single warning control
    // serves all four pens.
    for (int32_t pen = 1; pen <= 4; ++pen) {
        knifeNames[pen - 1] = moveCounters.GetKnifeName(pen);
        knifeCounters[pen - 1] = moveCounters.GetCountText(pen);
        warning = warning || moveCounters.IsWarning(pen);
    }
    // The texts can be refreshed without a window; only the warning needs one.
    if (GetSafeHwnd() != nullptr) {
        GetDlgItem(kCtlProdKnifeWarning)->ShowWindow(warning ? SW_SHOW : SW_HIDE);
    }
}

// Layers without a tool are ignored when looking for the first tool. Curves are not considered
// here, unlike in GetWriterRegistrationMode.
void ProdDlg::CheckRegistration() {
    bool anyCamera = false;
    bool firstToolSeen = false;
    bool firstToolIsCamera = false;
    for (const Layer* layer : ProducedLayers()) {
        const Tool* tool = layer->FindTool(data);
        if (tool == nullptr) {
            continue;
        }
        anyCamera = anyCamera || tool->IsCameraTool();
        if (!firstToolSeen) {
            firstToolSeen = true;
            firstToolIsCamera = tool->IsCameraTool();
        }
    }
    // A roll is fed by its marks: without a mark layer first it is cut sheet by sheet.
    if (sheetMode == kRollFeed && !firstToolIsCamera) {
        sheetMode = kMultipleCopiesPerSheet;
    }
    // Tests the mode again because it may just have been changed; only a job that is still fed
    // from a roll is held to one step in X.
    if (sheetMode == kRollFeed) {
        stepsX = 1;
    }
    // Marks located by the camera and an edge search exclude each other.
    if (anyCamera && IsEdgeMode(registrationMode)) {
        // The member and the list must change together: AfterReading takes the mode from the list,
        // so the next read would otherwise bring the edge mode back.
        registrationMode = kPlacement;
        SelectRegistration(kPlacement);
    }
}

// Returns true when the copies fit or when the operator confirms the question. The step sizes must
// run from one copy to the next, extent included.
bool ProdDlg::AcceptArea(const GRect& placed, int32_t stepSizeX, int32_t stepSizeY) const {
    // Far edge of the last copy: a right edge of 500,000 with 3 steps of 400,000 gives 1,300,000.
    // The product is formed in 64 bits, so large steps cannot wrap round and seem to fit.
    int64_t totalX = placed.right + static_cast<int64_t>(stepsX - 1) * stepSizeX;
    int64_t totalY = placed.top + static_cast<int64_t>(stepsY - 1) * stepSizeY;
    bool beyondX = totalX > data->PlotterWidth;
    bool beyondY = totalY > data->PlotterHeight;
    uint32_t question = 0;
    // From kRollFeed upwards the X extent raises no question, and only Y is judged.
    if (sheetMode < kRollFeed && beyondX) {
        question = beyondY ? kStrOutsideBothDirections : kStrOutsideXDirection;
    } else if (beyondY) {
        question = kStrOutsideYDirection;
    }
    return question == 0 || MessageBoxId(MB_OKCANCEL | MB_ICONEXCLAMATION, question) == IDOK;
}

// --- The dialog -----------------------------------------------------------------------------

bool ProdDlg::OnInitDialog() {
    // Kept before the caption is extended, so that RefreshCaption starts from the bare title each
    // time and names do not pile up.
    title = GetWindowText();
    RefreshCaption();
    struct HistoryCombo {
        GIntHistory* history;
        int32_t combo;
    };
    for (const HistoryCombo& h :
         {HistoryCombo{offsetXHistory, kCtlProdOffsetX},
          HistoryCombo{offsetYHistory, kCtlProdOffsetY}, HistoryCombo{widthHistory, kCtlProdWidth},
          HistoryCombo{heightHistory, kCtlProdHeight}}) {
        // A history is optional; without one the combo box is not filled from it.
        if (h.history != nullptr) {
            h.history->FillComboBox(static_cast<CComboBox*>(GetDlgItem(h.combo)));
        }
    }
    if (selectedLayersOnly == 0) {
        // Offered only while some but not all layers are selected.
        GetDlgItem(kCtlProdSelectedLayers)->EnableWindow(false);
    }
    // The list must be filled before a mode can be selected, and before UpdateData, whose check of
    // the registration may select another one.
    FillRegistrationList();
    SelectRegistration(registrationMode);
    FitRememberedStepToJob();
    UpdateData(false);
    // Follows UpdateData, which writes the offsets into the same controls. The newest selection is
    // only on display here; offsetX and offsetY take it over at the next read.
    for (int32_t id : {kCtlProdOffsetX, kCtlProdOffsetY}) {
        auto* combo = static_cast<CComboBox*>(GetDlgItem(id));
        if (combo->GetCount() > 0) {
            combo->SetCurSel(0);
        }
    }
    return true;
}

void ProdDlg::DoDataExchange(CDataExchange* dx) {
    if (!dx->m_bSaveAndValidate) {
        // Runs before the exchange, so that the fields show the recalculated values.
        BeforeLoading();
    }
    DDX_Radio(dx, kCtlProdSizeScale, sizeMode);
    DDX_Text(dx, kCtlProdScale, scale);
    DDX_Check(dx, kCtlProdUseWorkArea, useWorkArea);
    DDX_Length(dx, kCtlProdOffsetX, offsetX);
    DDX_Length(dx, kCtlProdOffsetY, offsetY);
    DDX_Length(dx, kCtlProdWidth, width);
    DDX_Length(dx, kCtlProdHeight, height);
    DDX_Text(dx, kCtlProdTotalCopies, totalCopies);
    DDX_Text(dx, kCtlProdStepsX, stepsX);
    DDX_Text(dx, kCtlProdStepsY, stepsY);
    DDX_Length(dx, kCtlProdStepX, stepX);
    DDX_Length(dx, kCtlProdStepY, stepY);
    DDX_Check(dx, kCtlProdCalculate, calculate);
    DDX_Check(dx, kCtlProdXBeforeY, xBeforeY);
    DDX_Check(dx, kCtlProdUpdateOffset, updateOffset);
    DDX_Radio(dx, kCtlProdStepSize, stepMode);
    DDX_Check(dx, kCtlProdSelectedLayers, selectedLayersOnly);
    DDX_Check(dx, kCtlProdManualRegistration, manualRegistration);
    // The exchange is by row, so the rows of this list must stand in the order of the sheet mode
    // values.
    DDX_CBIndex(dx, kCtlProdSheetMode, sheetMode);
    for (int32_t pen = 0; pen < 4; ++pen) {
        DDX_Text(dx, kKnifeStatics[pen], knifeNames[pen]);
        DDX_Text(dx, kCounterStatics[pen], knifeCounters[pen]);
    }
    DDX_Length(dx, kCtlProdParkX, parkX);
    DDX_Length(dx, kCtlProdParkY, parkY);
    DDX_Length(dx, kCtlProdFeedLength, feedLength);
    DDX_Check(dx, kCtlProdFurthestFirst, furthestFirst);
    DDX_Check(dx, kCtlProdTrackDeviation, trackDeviation);
    if (dx->m_bSaveAndValidate) {
        // Comes last because it depends on the sheet mode and the choice of layers just read.
        AfterReading();
    }
}

void ProdDlg::BeforeLoading() {
    UpdateMoveCounters();
    CheckRegistration();
    // The placed size must be known before the steps below can take it over.
    ComputePlacedSize();
    if (calculate != 0) {
        // Multiplied in 64 bits and then limited: 3 × 4 gives 12, while 100,000 × 100,000 stops at
        // the largest 32-bit value.
        totalCopies = ClampToInt32(int64_t{stepsX} * stepsY);
    }
    if (GetSafeHwnd() != nullptr) {
        EnableControls();
        FillProductionModes();
    }
    // Two zero step sizes stand for "not set yet". They become the placed size, which puts the
    // copies edge to edge.
    if (stepX == 0 && stepY == 0 && stepMode == 0) {
        stepX = width;
        stepY = height;
    }
}

void ProdDlg::ComputePlacedSize() {
    GRect source = GetSourceRect();
    // The subtraction is done in doubles, so that distant edges cannot overflow. From 10,000 to
    // 110,000 at a scale of 50 the width is 50,000.
    width = RoundHalfAwayClamped((static_cast<double>(source.right) - source.left) * scale / 100.0);
    height =
        RoundHalfAwayClamped((static_cast<double>(source.top) - source.bottom) * scale / 100.0);
}

// Adapts steps left from an earlier job. A step size below the new extent would make copies
// overlap, so 80,000 for a job 100,000 wide becomes 100,000; a distance only has to be at least 0.
// The placed size is calculated here because the fields have not been loaded yet.
void ProdDlg::FitRememberedStepToJob() {
    ComputePlacedSize();
    if (stepMode == 0) {
        // Both zero: the steps start as the job's extent when the fields are loaded.
        if (stepX != 0 || stepY != 0) {
            stepX = std::max(stepX, width);
            stepY = std::max(stepY, height);
        }
    } else if (stepMode == 1) {
        stepX = std::max(stepX, 0);
        stepY = std::max(stepY, 0);
    }
}

void ProdDlg::EnableControls() {
    // Only the measure chosen by the size mode can be edited; the other two follow from it.
    GetDlgItem(kCtlProdScale)->EnableWindow(sizeMode == 0);
    GetDlgItem(kCtlProdWidth)->EnableWindow(sizeMode == 1);
    GetDlgItem(kCtlProdHeight)->EnableWindow(sizeMode == 2);
    GetDlgItem(kCtlProdTotalCopies)->EnableWindow(calculate == 0);
    // A long job is cut section by section, a roll copy by copy: one copy per row.
    bool oneCopyPerRow = GetPlacedRect().right > data->PlotterWidth || sheetMode == kRollFeed;
    if (oneCopyPerRow) {
        // Set before the controls below are enabled, since they depend on stepsX. The offset
        // counts too: a job 1,000,000 wide at an offset of 300,000 reaches beyond a table of
        // 1,200,000 and gets one copy per row.
        stepsX = 1;
    }
    GetDlgItem(kCtlProdStepsX)->EnableWindow(!oneCopyPerRow);
    GetDlgItem(kCtlProdXBeforeY)->EnableWindow(stepsX >= 2 && stepsY >= 2);
    GetDlgItem(kCtlProdFurthestFirst)->EnableWindow(stepsX > 1);
}

// Runs at every load, so the list follows changes to the remembered files.
void ProdDlg::FillProductionModes() {
    auto* list = static_cast<CComboBox*>(GetDlgItem(kCtlProdProductionMode));
    list->ResetContent();
    // Only the remembered option files: a blank line would offer a file that is not there.
    for (int32_t i = 0; i < CorvaneData::kOptionFileCount; ++i) {
        if (!data->GetFileListEntry(i, true).empty()) {
            const int32_t index = list->AddString(data->GetFileListEntry(i, false));
            // Skipped entries make the row differ from the file's number: with files 0 and 2
            // present, row 1 carries the value 2.
            list->SetItemData(index, static_cast<uintptr_t>(i));
        }
    }
    list->SetCurSel(0);
}

void ProdDlg::AfterReading() {
    auto* list = static_cast<CComboBox*>(GetDlgItem(kCtlProdRegistration));
    int32_t selected = list->GetCurSel();
    // The value stored with the row is the mode; the row number is not. Without a selection the
    // mode becomes 0.
    registrationMode = selected >= 0 ? static_cast<int32_t>(list->GetItemData(selected)) : 0;
    GetDlgItem(kCtlProdTrackDeviation)->EnableWindow(sheetMode < kRollFeed);
    // Needs the mode just taken from the list, and may replace it.
    CheckRegistration();
}

void ProdDlg::FillRegistrationList() {
    auto* list = static_cast<CComboBox*>(GetDlgItem(kCtlProdRegistration));
    list->ResetContent();
    for (const RegistrationEntry& entry : kRegistrationEntries) {
        int32_t index = list->AddString(LoadResString(entry.text));
        // The mode travels as the item's value; -1 never appears in the list.
        list->SetItemData(index, static_cast<uintptr_t>(entry.mode));
    }
}

// Selects by stored value. A mode that is not in the list, such as −1, shows kPlacement instead.
// Without a window there is no list to change, and the call does nothing.
void ProdDlg::SelectRegistration(int32_t mode) {
    if (GetSafeHwnd() == nullptr) {
        return;
    }
    auto* list = static_cast<CComboBox*>(GetDlgItem(kCtlProdRegistration));
    int32_t placement = -1;
    for (int32_t i = 0; i < list->GetCount(); ++i) {
        auto value = static_cast<int32_t>(list->GetItemData(i));
        if (value == mode) {
            list->SetCurSel(i);
            return;
        }
        if (value == kPlacement) {
            placement = i;
        }
    }
    list->SetCurSel(placement);
}

void ProdDlg::RefreshCaption() {
    // Entry 0 supplies the name; an empty one leaves the title without brackets.
    std::string name = data->GetFileListEntry(0, false);
    SetWindowText(name.empty() ? title : title + " (" + name + ")");
}

bool ProdDlg::Read() {
    return UpdateData(true);
}

// More than a repaint: the load passes through BeforeLoading, which recalculates sizes, checks
// registration and enables the controls.
void ProdDlg::Reload() {
    UpdateData(false);
}

// Converts the typed width into the scale: 50,000 for a source 200,000 wide gives 25. The reload
// then derives the height from the same scale, so the proportions are kept.
void ProdDlg::OnWidthChanged() {
    if (!Read()) {
        return;
    }
    GRect source = GetSourceRect();
    // A job without extent keeps its scale: no width can be reached from nothing.
    if (source.right != source.left) {
        scale = width * 100.0 / (static_cast<double>(source.right) - source.left);
    }
    Reload();
}

void ProdDlg::OnHeightChanged() {
    if (!Read()) {
        return;
    }
    GRect source = GetSourceRect();
    // As for the width, a source without height would mean a division by zero, so the scale stays
    // as it is.
    if (source.top != source.bottom) {
        scale = height * 100.0 / (static_cast<double>(source.top) - source.bottom);
    }
    Reload();
}

void ProdDlg::OnStepModeChanged() {
    // Remembered before the read, which overwrites stepMode with the button just clicked.
    int32_t before = stepMode;
    if (!Read()) {
        return;
    }
    // A step size is the distance plus the job's extent. Clicking the mode already chosen
    // converts nothing.
    if (stepMode != before && stepMode == 0) {
        // With a width of 100,000, a distance of 5,000 becomes a step size of 105,000, and the
        // branch below turns it back into 5,000. The sums are formed in 64 bits and limited to the
        // 32-bit range.
        stepX = ClampToInt32(int64_t{stepX} + width);
        stepY = ClampToInt32(int64_t{stepY} + height);
    } else if (stepMode != before && stepMode == 1) {
        stepX = ClampToInt32(int64_t{stepX} - width);
        stepY = ClampToInt32(int64_t{stepY} - height);
    }
    Reload();
}

void ProdDlg::OnOptions() {
    if (!Read()) {
        return;
    }
    data->EditProductionOptions(-1);
    // Entry 0 may differ after the options were edited, so the caption is rebuilt.
    RefreshCaption();
    Reload();
}

void ProdDlg::OnProductionModeChanged() {
    auto* list = static_cast<CComboBox*>(GetDlgItem(kCtlProdProductionMode));
    const int32_t selected = list->GetCurSel();
    if (selected < 0 || !Read()) {
        return;
    }
    // The file's number is fetched from the row before the reload, which empties and refills this
    // list.
    data->EditProductionOptions(static_cast<int32_t>(list->GetItemData(selected)));
    RefreshCaption();
    Reload();
}

void ProdDlg::OnMoveCounter() {
    if (!Read()) {
        return;
    }
    if (moveCounters.DoModal() == IDOK) {
        // Changed counters are saved only after OK, and the reload then brings the new texts and
        // the warning into the dialog.
        moveCounters.Save();
        Reload();
    }
}

// The reload also recalculates the size and registration, because both depend on which layers are
// produced.
void ProdDlg::OnSelectedLayersOnly() {
    if (!Read()) {
        return;
    }
    // Producing every layer again needs a tool for every layer.
    if (selectedLayersOnly == 0 && !data->CheckLayerTools(false)) {
        // Puts the restriction back when the check fails; the reload then ticks the box again.
        selectedLayersOnly = 1;
    }
    Reload();
}
