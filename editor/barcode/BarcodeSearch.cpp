/*
 * Runs the barcode search as a loop in OnOK. ReadBarcode stores the search point in the shared
 * settings, starts the capture and turns its scan file into the members that describe the last
 * code; LoadFoundJob uses those members to import, turn, place and produce the job. The next
 * search point is computed from them as well, so each pass builds on the one before. The dialog's
 * settings are read in the constructor and stored when the loop ends normally, apart from the
 * search point, which ReadBarcode writes on each call.
 */
#include "editor/barcode/BarcodeSearch.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "common/barcode/BarcodeScan.h"
#include "common/core/GCoordinateHistory.h"
#include "common/core/Messages.h"
#include "common/core/RegistrySettings.h"
#include "common/core/SharedSettingAccess.h"
#include "common/core/SharedSettings.h"
#include "common/dialogs/LengthField.h"
#include "common/geometry/GMatrix.h"
#include "common/geometry/GRect.h"
#include "editor/barcode/BarcodeDecoder.h"
#include "editor/barcode/JobFileLookup.h"
#include "editor/document/CBrowseForFolder.h"
#include "editor/document/CorvaneData.h"
#include "editor/document/Undo.h"
#include "editor/preparation/ProdDlg.h"
#include "editor/preparation/options/ProductionProgram.h"
#include "editor/preparation/placement/ProductionPlacement.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CDocument.h"
#include "platform/ui/CFileDialog.h"
#include "platform/ui/ErrorReport.h"
#include "platform/ui/MessageBox.h"

using namespace editor_ids;

namespace {

constexpr const char* kSection = "BarcodeSearch";
constexpr const char* kAIPath = "AIPath";
constexpr const char* kTemplateLoad = "TemplateLoad";
constexpr const char* kTemplateName = "TemplateName";
constexpr const char* kProduce = "Produce";
constexpr const char* kFeedLength = "FeedLength";
constexpr const char* kDebugDialog = "DebugDialog";
constexpr const char* kEditSection = "Edit";
constexpr const char* kProductionSection = "Production";
constexpr const char* kUseWorkarea = "UseWorkarea";

constexpr int32_t kIllustratorImport = 2;
constexpr int32_t kHistoryLength = 9;

// Positions computed from a scan file's values stay on the int32 axis.
int32_t ClampToAxis(int64_t value) {
    // Sums are formed in 64 bits and limited here, because a plain narrowing would wrap a value
    // outside the int32 range.
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

}  // namespace

BarcodeSearch::BarcodeSearch(CorvaneData* data, CWnd* parent, std::string programFolder)
    : CDialog(IDD, parent), data_(data), programFolder_(std::move(programFolder)) {
    m_aiPath = ReadRegistryString("", kAIPath, kSection);
    m_templateLoad = ReadRegistryInt(0, kTemplateLoad, kSection) != 0;
    m_templateName = ReadRegistryString("", kTemplateName, kSection);
    if (m_templateName.empty()) {
        m_templateLoad = false;
    }
    m_x = ReadSetting(shared_settings::kBarcodeX);
    m_y = ReadSetting(shared_settings::kBarcodeY);
    // A stored action outside 0 to 3 is brought to the nearest valid one, so that it matches a
    // radio button.
    m_action =
        std::clamp(ReadRegistryInt(kLoadJob, kProduce, kSection), kLoadJob, kProduceFeedAndSearch);
    m_stepX = ReadSetting(shared_settings::kStepDistX);
    m_stepY = ReadSetting(shared_settings::kStepDistY);
    m_feedLength = ReadRegistryInt(0, kFeedLength, kSection);
    for (int32_t id : {kCtlBarcodeLoadJob, kCtlBarcodeProduceJob, kCtlBarcodeAutoSearch,
                       kCtlBarcodeFeedAndSearch, kCtlBarcodeTemplateLoad}) {
        MapCommand(id, [this] { OnSwitch(); });
    }
    MapCommand(kCtlBarcodeBrowseAIPath, [this] { OnBrowseAIPath(); });
    MapCommand(kCtlBarcodeBrowseTemplate, [this] { OnBrowseTemplate(); });
}

void BarcodeSearch::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, kCtlBarcodeAIPath, m_aiPath);
    DDX_Check(dx, kCtlBarcodeTemplateLoad, m_templateLoad);
    DDX_Text(dx, kCtlBarcodeTemplateName, m_templateName);
    DDX_Length(dx, kCtlBarcodeX, m_x);
    DDX_Length(dx, kCtlBarcodeY, m_y);
    DDX_Radio(dx, kCtlBarcodeLoadJob, m_action);
    DDX_Length(dx, kCtlBarcodeStepX, m_stepX);
    DDX_Length(dx, kCtlBarcodeStepY, m_stepY);
    DDX_Length(dx, kCtlBarcodeFeedLength, m_feedLength);
    if (dx->m_bSaveAndValidate && m_action < kLoadJob) {
        m_action = kLoadJob;  // no radio button checked
    }
    // Runs after the exchange in both directions, so the enabling follows the members just read or
    // shown.
    EnableFields();
}

void BarcodeSearch::EnableFields() {
    const bool column = m_action == kProduceAndSearchColumn;
    GetDlgItem(kCtlBarcodeStepX)->EnableWindow(column);
    GetDlgItem(kCtlBarcodeStepY)->EnableWindow(column);
    GetDlgItem(kCtlBarcodeFeedLength)->EnableWindow(m_action == kProduceFeedAndSearch);
    GetDlgItem(kCtlBarcodeTemplateName)->EnableWindow(m_templateLoad);
}

void BarcodeSearch::OnSwitch() {
    if (UpdateData(true)) {
        UpdateData(false);
    }
}

void BarcodeSearch::OnBrowseAIPath() {
    // The typed entries are read first, because the UpdateData(false) at the end would otherwise
    // overwrite them with older values.
    if (!UpdateData(true)) {
        return;
    }
    CSBDestination browser(this, LoadResString(editor_ids::kStrBarcodeBrowseAIPath));
    browser.SetFlags(ui::kBrowseOnlyFileSystemFolders | ui::kBrowseStatusText |
                     ui::kBrowseNewDialogStyle);
    if (!m_aiPath.empty()) {
        browser.SetInitialFolder(m_aiPath);
    }
    if (browser.SelectFolder()) {
        m_aiPath = browser.GetSelectedFolder();
    }
    UpdateData(false);
}

void BarcodeSearch::OnBrowseTemplate() {
    if (!UpdateData(true)) {
        return;
    }
    CFileDialog dialog(true, "prm", m_templateName,
                       OFN_HIDEREADONLY | OFN_FILEMUSTEXIST | OFN_ENABLESIZING,
                       LoadResString(editor_ids::kStrBarcodeTemplateFilter), this);
    if (dialog.DoModal() == IDOK) {
        m_templateName = dialog.GetPathName();
        // A chosen template also switches loading on; cancelling changes neither field.
        m_templateLoad = true;
    }
    UpdateData(false);
}

// What a pass does depends on count, the jobs found since the last feed. If a code is found, its
// job is loaded and searchY moves past it. If none is found and count is above 0, the material is
// fed and the search restarts at the first code's height. If none is found and count is 0, the
// search is over. Only a failure of the very first read leaves the dialog open.
void BarcodeSearch::OnOK() {
    if (!UpdateData(true)) {
        return;
    }
    if (m_aiPath.empty()) {
        AfxMessageBox(LoadResString(editor_ids::kStrBarcodeNoAIPath), MB_OK);
        return;
    }
    int32_t searchX = m_x;
    int32_t searchY = m_y;
    int32_t firstX = 0;
    int32_t firstY = 0;
    bool first = true;
    int32_t count = 0;
    int64_t rightEnd = 0;
    for (;;) {
        bool found = false;
        // The feed action takes one job per feed: with count at 1 the read is skipped, found stays
        // false and the pass goes on to the feed.
        if (count == 0 || m_action != kProduceFeedAndSearch) {
            found = ReadBarcode(searchX, searchY, first);
        }
        if (first) {
            if (!found) {
                return;  // the operator may try again; nothing is stored
            }
            // From here on the measured origin replaces the typed position, so an inexact entry
            // does not carry over into later searches.
            firstX = m_x0;
            firstY = m_y0;
            searchX = firstX;
            first = false;
        }
        if (count == 0 && !found) {
            break;
        }
        if (found) {
            // A quarter turn swaps the sides: a box 300 wide and 200 high at 90 degrees takes 200
            // across and 300 up.
            const bool turned = m_rotation == 90 || m_rotation == 270;
            const int64_t width = int64_t{m_box.urx} - m_box.llx;
            const int64_t height = int64_t{m_box.ury} - m_box.lly;
            const int64_t extentX = turned ? height : width;
            const int64_t extentY = turned ? width : height;
            const int64_t spacing = m_spacing;
            // With a step of 10, a spacing of 5 and an upright box 200 high, dy is 10 + 200 + 2 *
            // 5 = 220, or 215 when compact; a compact dx gets no spacing at all.
            const int64_t dx = m_stepX + extentX + (m_compact ? 0 : 2 * spacing);
            const int64_t dy = m_stepY + extentY + (m_compact ? spacing : 2 * spacing);
            // The largest right end in the column is kept, since the feed must carry the widest
            // job past, not just the last one.
            rightEnd = std::max(rightEnd, m_x0 + dx);
            searchY = ClampToAxis(m_y0 + dy);
            LoadFoundJob();
            if (m_action == kLoadJob || m_action == kProduceJob) {
                break;
            }
            ++count;
            continue;
        }
        // The column is finished: feed the material and look at the first code's height again.
        count = 0;
        searchY = firstY;
        int32_t feed = 0;
        if (m_action == kProduceFeedAndSearch) {
            searchX = firstX;
            feed = m_feedLength;
        } else {
            // The feed equals the column's right end, so what lay there arrives at 0: after a
            // right end of 170000 the material moves 170 mm and the next column is looked for from
            // 0.
            searchX = 0;
            feed = ClampToAxis(rightEnd);
        }
        rightEnd = 0;
        // A feed that does not move the material would find the same code again for ever.
        if (feed <= 0 || !FeedMaterial(feed)) {
            break;
        }
    }
    StoreSettings();
    EndDialog(IDOK);
}

void BarcodeSearch::StoreSettings() const {
    WriteRegistryInt(m_action, kProduce, kSection);
    WriteRegistryString(m_aiPath, kAIPath, kSection);
    // ReadBarcode has overwritten these two with the last search point; the operator's own entries
    // are put back.
    WriteSetting(shared_settings::kBarcodeX, m_x);
    WriteSetting(shared_settings::kBarcodeY, m_y);
    WriteSetting(shared_settings::kStepDistX, m_stepX);
    WriteSetting(shared_settings::kStepDistY, m_stepY);
    WriteRegistryInt(m_feedLength, kFeedLength, kSection);
    WriteRegistryInt(m_templateLoad ? 1 : 0, kTemplateLoad, kSection);
    WriteRegistryString(m_templateName, kTemplateName, kSection);
}

bool BarcodeSearch::RunCapture(bool ask) {
    return StartProductionProgram(programFolder_, {ask ? "/Barcode" : "/BarcodeSearch"}, true);
}

bool BarcodeSearch::FeedMaterial(int32_t length) {
    return ProduceFeedJob(length, programFolder_);
}

// The order matters: the search point must be stored before the capture starts, as the command
// line carries only the mode, and the bounding box needs the m_jobFile that InterpretScanFile
// finds.
bool BarcodeSearch::ReadBarcode(int32_t x, int32_t y, bool first) {
    WriteSetting(shared_settings::kBarcodeX, x);
    WriteSetting(shared_settings::kBarcodeY, y);
    const bool ask = first || ReadRegistryInt(0, kDebugDialog, kSection) != 0;
    if (!RunCapture(ask)) {
        return false;
    }
    if (!InterpretScanFile(first)) {
        return false;
    }
    return ReadHiResBoundingBox();
}

bool BarcodeSearch::InterpretScanFile(bool first) {
    BarcodeScanData scan;
    const std::filesystem::path scanFile(programFolder_ + kBarcodeScanFileName);
    const BarcodeScanStatus status = ReadBarcodeScanFile(scanFile, scan);
    if (!status.Ok()) {
        // Later searches treat an unreadable scan file silently as no code found, which ends the
        // column or the whole search.
        if (first) {
            // Below the message, the file and what was wrong with it.
            const std::string where =
                status.line > 0 ? "line " + std::to_string(status.line) + ": " : "";
            AfxMessageBox(LoadResString(editor_ids::kStrBarcodeErrorReading) + "\n\"" +
                              ui::DisplayPath(scanFile) + "\": " + where + status.text,
                          MB_OK);
            UpdateData(false);
        }
        return false;
    }
    // Set before decoding, so after a failure these three belong to a code that was not accepted;
    // OnOK uses them only when found is true.
    m_x0 = scan.OriginX();
    m_y0 = scan.OriginY();
    m_spacing = scan.Spacing();
    std::vector<std::vector<int32_t>> rows;
    rows.reserve(scan.images.size());
    for (BarcodeScanImage& image : scan.images) {
        // The profiles are moved, not copied, so scan.images must not be read for its values
        // afterwards.
        rows.push_back(std::move(image.values));
    }
    DecodedBarcode code;
    bool decoded = DecodeBarcode(rows, scan.imaging[1], scan.UnitPixels(), code);
    if (decoded) {
        m_rotation = code.rotation;
        m_compact = code.compact;
        m_jobFile = FindJobFile(m_aiPath, code.text);
        // Unlike an unreadable scan file, a missing job file is reported on later searches too.
        if (m_jobFile.empty()) {
            // The code was read: the operator needs the job and the place it should be in.
            AfxMessageBox(
                FormatResString(editor_ids::kStrBarcodeNoJobFile,
                                {code.text, code.JobCode(),
                                 ui::DisplayPath(std::filesystem::path(m_aiPath) / code.Folder())}),
                MB_OK);
            if (first) {
                UpdateData(false);
            }
            return false;
        }
    }
    if (!decoded) {
        AfxMessageBox(LoadResString(editor_ids::kStrBarcodeErrorInterpreting), MB_OK);
        if (first) {
            UpdateData(false);
        }
        return false;
    }
    return true;
}

bool BarcodeSearch::ReadHiResBoundingBox() {
    // The leading :: is needed because this member hides the free function of the same name.
    return ::ReadHiResBoundingBox(m_jobFile, m_box);
}

// Works from the members of the last code, so it must follow a successful ReadBarcode. The drawing
// is measured before it is turned, because the offsets below are written in unturned coordinates.
void BarcodeSearch::LoadFoundJob() {
    CorvaneData& data = *data_;
    ClearUndo();
    if (m_templateLoad && !m_templateName.empty() && data.document != nullptr) {
        // A template that fails to open has told why; the job goes into the current document.
        data.document->OnOpenDocument(m_templateName);
    }
    data.Import(kIllustratorImport, m_jobFile);
    GRect r;
    data.layers.GetOutsideRect(&r, false, false, &data);
    const JobBoundingBox& b = m_box;
    int64_t offsetX = 0;
    int64_t offsetY = 0;
    // The offset is the distance from the lower left corner of the job's box to that of the
    // drawing, both taken after the turn. At 180 degrees the right edges become the left ones:
    // with urx at 1000 and r.right at 950, offsetX is 50. At 90 degrees (x, y) goes to (y, -x), so
    // the bottom edge becomes the left one and the right edge the bottom one; 270 is the reverse.
    switch (m_rotation) {
        case 90:
            offsetX = int64_t{r.bottom} - b.lly;
            offsetY = int64_t{b.urx} - r.right;
            break;
        case 180:
            offsetX = int64_t{b.urx} - r.right;
            offsetY = int64_t{b.ury} - r.top;
            break;
        case 270:
            offsetX = int64_t{b.ury} - r.top;
            offsetY = int64_t{r.left} - b.llx;
            break;
        default:
            offsetX = int64_t{r.left} - b.llx;
            offsetY = int64_t{r.bottom} - b.lly;
            break;
    }
    // Rotate is passed no angle, so these settings are written before it is called. The angle is
    // in thousandths of a degree: 90000 for a quarter turn.
    WriteRegistryInt(m_rotation * 1000, "RotateAngle", kEditSection);
    WriteRegistryInt(0, "RotateCCw", kEditSection);
    WriteRegistryInt(1, "RotateCenter", kEditSection);
    if (m_rotation != 0) {
        data.SelectAllCurves(false, false);
        GRect before;
        data.layers.GetOutsideRect(&before, false, true, &data);
        data.Rotate(false);
        GRect after;
        data.layers.GetOutsideRect(&after, false, true, &data);
        // The lower left corner stays where it was.
        GMatrix shift;
        // A drawing 300 by 200 with its left edge at 0, turned a quarter about its centre, has
        // that edge at 50, so the shift is -50. Subtracting in double keeps extreme int32
        // coordinates from overflowing.
        shift.SetTranslation(static_cast<double>(before.left) - after.left,
                             static_cast<double>(before.bottom) - after.bottom);
        data.TransformSelection(&shift, true);
        data.DeselectAllCurves();
    }
    data.EditWorkArea(true, nullptr);
    // The job is already loaded and turned here, so returning leaves it in the document without
    // producing it.
    if (m_action == kLoadJob || !data.CheckLayerTools(false)) {
        return;
    }
    WriteRegistryInt(0, kUseWorkarea, kProductionSection);
    WriteSetting(shared_settings::kSheetMode, 0);
    {
        GCoordinateHistory historyX(shared_settings::kOffsetXHistory,
                                    shared_settings::kHistorySection, kHistoryLength);
        GCoordinateHistory historyY(shared_settings::kOffsetYHistory,
                                    shared_settings::kHistorySection, kHistoryLength);
        // The code origin gives the place on the sheet; the offset moves it to the drawing's own
        // corner, which need not coincide with that of the job's box.
        historyX.Add(ClampToAxis(m_x0 + offsetX));
        historyY.Add(ClampToAxis(m_y0 + offsetY));
    }  // saved here, before the production run reads them
    // Each code found stands for one printed job, so one copy is produced per pass.
    productionPlacement.Copies = 1;
    ProdDlg::Produce(data_, true, false, programFolder_);
}
