/*
 * Shows a preview in which the operator drags feed positions, and keeps the overlap field and
 * those positions in step. Every read of the fields goes through DoDataExchange, which hands an
 * acceptable overlap to the preview, so leaving the field, ending a drag and pressing OK all share
 * one path. Resizing works on differences: OnSize remembers the last client size, shifts the
 * controls by the change and rebuilds the background. The caller has to set the overlap before the
 * dialog is created, because OnCreate already uses it.
 */
#include "editor/preparation/LongJob.h"

#include <algorithm>
#include <memory>

#include "common/core/Messages.h"
#include "common/core/RegistrySettings.h"
#include "common/core/Units.h"
#include "common/dialogs/LengthField.h"
#include "editor/document/CorvaneData.h"
#include "platform/ui/CDataExchange.h"
#include "resources/editor/EditorIds.h"

namespace {

using namespace editor_ids;

// The size the dialog was left at, in dialog units.
constexpr const char* kSizeSection = "DialogSize";
constexpr const char* kWidthValue = "CX";
constexpr const char* kHeightValue = "CY";

}  // namespace

// With a table of 1,000,000, overlaps from 0 to 999,999 pass. At 1,000,000 each feed would advance
// by nothing, so it fails, as does −1.
bool OverlapFitsTable(int32_t overlap, int32_t tableWidth) {
    return overlap >= 0 && overlap < tableWidth;
}

// The rectangle and the matrix are dereferenced here, so neither pointer may be null. The preview
// receives the address of the background, which is declared before it and therefore constructed
// first.
LongJob::LongJob(CorvaneData* data, FeedPositions* positions, const GRect* sourceRectangle,
                 const GMatrix* jobMatrix, bool allLayers, CWnd* parent)
    : CDialog(kDlgLongJob, parent),
      preview(data, positions, *sourceRectangle, *jobMatrix, allLayers, &background) {
    // Writing the fields back after a successful read shows the overlap in its standard format. A
    // rejected entry stays as typed.
    MapNotify(kCtlLongJobOverlap, EN_KILLFOCUS, [this] {
        if (UpdateData(true)) {
            UpdateData(false);
        }
    });
}

bool LongJob::OnCreate() {
    ui::DialogRect size = GetWindowRect();
    minSizeX = size.cx;
    minSizeY = size.cy;
    // The colours are addressed by position, so they must be added in the order of kBlack, kWhite
    // and kLightGrey.
    background.AddColor(RGB(0, 0, 0));        // kBlack
    background.AddColor(RGB(255, 255, 255));  // kWhite
    background.AddColor(RGB(240, 240, 240));  // kLightGrey
    preview.SetFeedPositions(overlap);
    return true;
}

bool LongJob::OnInitDialog() {
    CDialog::OnInitDialog();
    if (restoreSize != 0) {
        int32_t width = ReadRegistryInt(0, kWidthValue, kSizeSection);
        int32_t height = ReadRegistryInt(0, kHeightValue, kSizeSection);
        // A zero in either value means that no usable size is stored, and the dialog keeps its
        // present size. A stored size below the smallest one is raised: a width of 300 with a
        // minimum of 400 gives 400.
        if (width != 0 && height != 0) {
            ui::DialogRect place = GetWindowRect();
            CSize smallest = GetMinTrackSize();
            MoveWindow(place.x, place.y, std::max(width, smallest.cx),
                       std::max(height, smallest.cy));
        }
    }
    LayoutBackground();
    return true;
}

void LongJob::OnDestroy() {
    // Nothing is written unless a size change followed the first one, so merely opening the dialog
    // leaves the stored size alone.
    if (restoreSize != 0 && resized != 0 && (lastSizeX != 0 || lastSizeY != 0)) {
        ui::DialogRect size = GetWindowRect();
        WriteRegistryInt(size.cx, kWidthValue, kSizeSection);
        WriteRegistryInt(size.cy, kHeightValue, kSizeSection);
    }
    // Zeroes make the next OnSize count as the size at creation again.
    lastSizeX = 0;
    lastSizeY = 0;
    minSizeX = 0;
    minSizeY = 0;
}

void LongJob::OnSize(uint32_t type, int32_t cx, int32_t cy) {
    if (lastSizeX == 0 && lastSizeY == 0) {
        // The size at creation: the controls stand where the template put them.
        lastSizeX = cx;
        lastSizeY = cy;
        return;
    }
    resized = 1;
    // Going from 400 × 300 to 450 × 320 gives 50 and 20: the preview grows by both, while the
    // buttons only move 50 to the right.
    int32_t dx = cx - lastSizeX;
    int32_t dy = cy - lastSizeY;
    ShiftControl(kCtlLongJobPreview, 0, 0, dx, dy);
    ShiftControl(IDOK, dx, 0, 0, 0);
    ShiftControl(IDCANCEL, dx, 0, 0, 0);
    // Must follow the shift of the preview, whose new client area it measures.
    LayoutBackground();
    lastSizeX = cx;
    lastSizeY = cy;
}

void LongJob::OnGetMinMaxInfo(MINMAXINFO* info) {
    if (minSizeX > 0 && minSizeY > 0) {
        info->ptMinTrackSize = CPoint{minSizeX, minSizeY};
    }
}

void LongJob::ShiftControl(int32_t id, int32_t dx, int32_t dy, int32_t dw, int32_t dh) {
    CWnd* control = GetDlgItem(id);
    if (control == nullptr) {
        return;
    }
    ui::DialogRect place = control->GetWindowRect();
    control->MoveWindow(place.x + dx, place.y + dy, place.cx + dw, place.cy + dh);
}

void LongJob::LayoutBackground() {
    CRect area;
    preview.GetClientRect(&area);
    background.Clear(false, false, false, true);
    background.AddItem(std::make_unique<EdgeItem>(area, EDGE_SUNKEN, BF_RECT));
    CRect inner = area;
    // Leaves a margin of 2 on each side, so that the fill does not cover the sunken edge drawn
    // before it.
    inner.DeflateRect(2, 2);
    background.AddItem(std::make_unique<RectItem>(inner, kLightGrey));
}

void LongJob::OnDrawItem(int32_t controlId, const ui::DrawItem& item) {
    if (controlId == kCtlLongJobPreview) {
        preview.DrawItem(item.dc, item.rect);
    }
}

void LongJob::OnLButtonDown(uint32_t flags, CPoint point) {
    CPoint screen = point;
    ClientToScreen(&screen);
    if (preview.BeginDrag(screen)) {
        // With the capture, moves and the button's release still arrive when the pointer leaves
        // the dialog.
        SetCapture();
        dragging = 1;
    }
}

void LongJob::OnMouseMove(uint32_t flags, CPoint point) {
    if (dragging == 0) {
        return;
    }
    CPoint screen = point;
    ClientToScreen(&screen);
    preview.TrackDrag(screen);
    Invalidate();
}

void LongJob::OnLButtonUp(uint32_t flags, CPoint point) {
    if (dragging == 0) {
        return;
    }
    ReleaseCapture();
    dragging = 0;
    // The drag ends before the fields are read, since that read sets the feed positions again from
    // the overlap.
    preview.EndDrag();
    Invalidate();
    if (UpdateData(true)) {
        UpdateData(false);
    }
}

void LongJob::DoDataExchange(CDataExchange* dx) {
    DDX_Control(dx, kCtlLongJobPreview, preview);
    // Comes before the test below, which needs the overlap just read.
    DDX_Length(dx, kCtlLongJobOverlap, overlap);
    // An overlap that leaves nothing to feed is refused by Run; until then the positions
    // stay as they are.
    if (dx->m_bSaveAndValidate && OverlapFitsTable(overlap, preview.data->PlotterWidth) &&
        preview.SetFeedPositions(overlap)) {
        Invalidate();
    }
}

void LongJob::OnOK() {
    // Reads once more, so that the check and the feed positions use what the field holds now.
    if (!UpdateData(true)) {
        return;
    }
    // Checked only here, so that the operator can always cancel.
    if (!OverlapFitsTable(overlap, preview.data->PlotterWidth)) {
        MessageBoxId(0, kStrOverlapOutOfRange,
                     FormatLength(preview.data->PlotterWidth, true).c_str());
        GotoDlgCtrl(GetDlgItem(kCtlLongJobOverlap));
        return;
    }
    EndDialog(IDOK);
}
