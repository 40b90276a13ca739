/*
 * Lets the operator steer the head onto a mark, by arrow keys or by dragging the picture, and
 * hands back the position and the decision. Both inputs change m_x and m_y, move the plotter
 * through m_plotCallback and refresh the controls. StartVideo chooses between snapped frames and
 * the locator's direct video; for a camera a timer then keeps invalidating the frame, which
 * OnDrawItem paints. EndWith reads the controls and stops the video before closing, and OnDestroy
 * stops it again, which is harmless because StopVideo clears its own state.
 */
#include "production/core/marks/RegmarkDialog.h"

#include "common/core/RegistrySettings.h"
#include "common/core/Units.h"
#include "common/geometry/Rounding.h"
#include "platform/ui/CDC.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/DrawingObjects.h"
#include "platform/ui/UiHost.h"
#include "production/core/Locator.h"
#include "production/core/camera/Pixci.h"
#include "production/core/marks/CorvanePlotCallback.h"

using namespace dravon_ids;

namespace {

// Half the gap the crosshair leaves around the centre, and the radius of its circle.
constexpr int32_t kGap = 25;
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
// The video key colour behind the crosshair.
constexpr COLORREF kVideoKey = RGB(0, 0, 0xBD);

// The timers of the camera's video, and their periods in milliseconds.
constexpr uint32_t kSnapTimer = 1;
constexpr uint32_t kSnapPeriod = 100;
constexpr uint32_t kLiveTimer = 2;
constexpr uint32_t kLivePeriod = 40;

// A tenth of v with its magnitude rounded up.
int32_t TenthRoundedUp(int32_t v) {
    // Anything but 0 keeps at least 1, so a one-pixel drag with CTRL still moves: 1 gives 1, 15
    // gives 2, -15 gives -2.
    return v >= 0 ? (v + 9) / 10 : (v - 9) / 10;
}

}  // namespace

// The LiveVideo setting is read once here, so the video mode stays fixed while the dialog lives.
RegmarkDialog::RegmarkDialog(std::string prompt, CWnd* parent)
    : CDialog(IDD, parent),
      prompt_(std::move(prompt)),
      liveVideo_(ReadRegistryInt(1, "LiveVideo", "Production") == 1) {
    MapCommand(kCtlRegmarkPrevious, [this] { EndWith(kEndPrevious); });
    MapCommand(kCtlRegmarkNext, [this] { EndWith(kEndNext); });
    MapCommand(kCtlRegmarkCancelProduction, [this] { EndWith(kEndCancelProduction); });
    MapCommand(kCtlRegmarkManual, [this] { OnManual(); });
}

RegmarkDialog::~RegmarkDialog() = default;

// Without a locator this is false, so the dialog then behaves as for the pointer.
bool RegmarkDialog::IsCamera() const {
    return m_locator != nullptr && m_locator->GetKind() >= Locator::kKindCamera;
}

bool RegmarkDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    if (m_reduced) {
        GetDlgItem(IDOK)->SetWindowText("OK");
        GetDlgItem(kCtlRegmarkPrevious)->SetWindowText("Cancel");
        for (int32_t id : {kCtlRegmarkNext, kCtlRegmarkSkipThis, kCtlRegmarkSkipRest,
                           kCtlRegmarkCancelProduction}) {
            GetDlgItem(id)->ShowWindow(SW_HIDE);
        }
    }
    if (IsCamera() && m_manual == 0) {
        GetDlgItem(kCtlRegmarkManualIcon)->ShowWindow(SW_HIDE);
    }
    StartVideo();
    return true;
}

void RegmarkDialog::DoDataExchange(CDataExchange* dx) {
    if (!dx->m_bSaveAndValidate) {
        // Times ten turns hundredths of a millimetre into thousandths, widened first so that the
        // product cannot overflow. The text is built before DDX_Text below copies it to the
        // control.
        position_ = "(" + FormatLength(ClampToInt32(int64_t{m_x} * 10), true) + ", " +
                    FormatLength(ClampToInt32(int64_t{m_y} * 10), true) + ")";
        GetDlgItem(kCtlRegmarkManualIcon)
            ->ShowWindow(IsCamera() && m_manual != 0 ? SW_SHOW : SW_HIDE);
        if (!IsCamera()) {
            GetDlgItem(kCtlRegmarkManual)->EnableWindow(false);
        }
    }
    DDX_Text(dx, kCtlRegmarkPrompt, prompt_);
    DDX_Text(dx, kCtlRegmarkPosition, position_);
    DDX_Check(dx, kCtlRegmarkSkipThis, m_skipThis);
    DDX_Check(dx, kCtlRegmarkSkipRest, m_skipRest);
    DDX_Check(dx, kCtlRegmarkManual, m_manual);
}

void RegmarkDialog::StartVideo() {
    if (m_locator == nullptr) {
        return;
    }
    CWnd* frame = GetDlgItem(kCtlRegmarkVideo);
    // Set before the mode is chosen, so StopVideo calls EndDirectVideo after snapping, or after a
    // failed start, as well.
    videoOn_ = true;
    if (!liveVideo_ && IsCamera()) {
        // The snapping mode: the timer snaps and the frame is painted under the crosshair.
        timer_ = SetTimer(kSnapTimer, kSnapPeriod);
        return;
    }
    // The camera's live video, painted with the crosshair over it; the pointer selects its pen
    // here, and the crosshair marks the centre of the empty frame.
    CRect rect;
    frame->GetClientRect(&rect);
    const CRect area(0, 0, rect.Width(), rect.Height());
    // The call comes first in the condition because the pointer needs it too, to select its pen;
    // only a camera gets the repaint timer.
    if (m_locator->BeginDirectVideo(frame, &area) && IsCamera()) {
        timer_ = SetTimer(kLiveTimer, kLivePeriod);
    }
    frame->Invalidate();
}

void RegmarkDialog::StopVideo() {
    if (timer_ != 0) {
        KillTimer(timer_);
        timer_ = 0;
    }
    if (videoOn_ && m_locator != nullptr) {
        m_locator->EndDirectVideo();
    }
    videoOn_ = false;
}

void RegmarkDialog::OnTimer(uint32_t timerId) {
    // Drops ticks of a timer no longer in use, and ticks that arrive while an earlier one is still
    // being handled.
    if (timerId != timer_ || inTimer_ || m_locator == nullptr) {
        return;
    }
    inTimer_ = true;
    if (timerId == kSnapTimer) {
        // Only to snap a frame: what the finder thinks of it does not matter here.
        int32_t dx = 0;
        int32_t dy = 0;
        // A frame without a mark still counts as snapped; only an image error keeps OnDrawItem
        // from painting the picture.
        snapped_ =
            m_locator->FindMark(dx, dy, nullptr, nullptr, false, 1) != FindMarkResult::kImageError;
    }
    GetDlgItem(kCtlRegmarkVideo)->Invalidate();
    inTimer_ = false;
}

CRect RegmarkDialog::VideoRect() const {
    const ui::WindowState* frame = GetDlgItem(kCtlRegmarkVideo)->GetSafeHwnd();
    // The empty rectangle makes OnLButtonDown refuse each point and OnMouseMove stop before
    // dividing by its size.
    if (frame == nullptr) {
        return CRect();
    }
    const ui::UiHost* host = ui::CurrentHost();
    return host != nullptr ? host->PixelRect(*frame) : ui::DefaultPixelRect(*frame);
}

void RegmarkDialog::OnLButtonDown(uint32_t /*flags*/, CPoint point) {
    const CRect video = VideoRect();
    if (point.x < video.left || point.x >= video.right || point.y < video.top ||
        point.y >= video.bottom) {
        return;
    }
    // With the mouse captured, the drag goes on when the pointer leaves the frame.
    SetCapture();
    lastPoint_ = point;
    dragging_ = true;
}

void RegmarkDialog::OnLButtonUp(uint32_t /*flags*/, CPoint /*point*/) {
    if (dragging_) {
        ReleaseCapture();
        dragging_ = false;
    }
}

void RegmarkDialog::OnMouseMove(uint32_t flags, CPoint point) {
    if (!dragging_ || m_locator == nullptr) {
        return;
    }
    int32_t dx = point.x - lastPoint_.x;
    int32_t dy = point.y - lastPoint_.y;
    if (dx == 0 && dy == 0) {
        return;
    }
    // SHIFT is applied before CTRL, so both together cancel out: 3 becomes 30, then 3 again.
    if ((flags & MK_SHIFT) != 0) {
        dx *= 10;
        dy *= 10;
    }
    if ((flags & MK_CONTROL) != 0) {
        dx = TenthRoundedUp(dx);
        dy = TenthRoundedUp(dy);
    }
    lastPoint_ = point;
    const CRect video = VideoRect();
    int32_t imageWidth = 0;
    int32_t imageHeight = 0;
    m_locator->GetImageSize(imageWidth, imageHeight);
    if (video.Width() <= 0 || video.Height() <= 0) {
        return;
    }
    // Scales screen pixels to image pixels: a drag of 5 in a frame 320 wide showing an image 640
    // wide gives 10. The product is taken in 64 bits.
    dx = ClampToInt32(int64_t{imageWidth} * dx / video.Width());
    dy = ClampToInt32(int64_t{imageHeight} * dy / video.Height());
    if (m_plotCallback == nullptr) {
        return;
    }
    // Takes dx and dy as image pixels; afterwards they are added to m_x and m_y as table units.
    m_plotCallback->PixelOffsetToTable(*m_locator, GIntPoint(m_x, m_y), dx, dy, false);
    // Reads the check boxes first, otherwise the UpdateData(false) below would overwrite the
    // operator's ticks with old values.
    UpdateData(true);
    m_x = ClampToInt32(int64_t{m_x} + dx);
    m_y = ClampToInt32(int64_t{m_y} + dy);
    m_plotCallback->MovePlotterAndWait(GIntPoint(m_x, m_y), false, m_locator->GetUsePenDown());
    UpdateData(false);
}

void RegmarkDialog::OnDestroy() {
    // Covers a window that goes away without passing through EndWith.
    StopVideo();
    CDialog::OnDestroy();
}

void RegmarkDialog::EndWith(int32_t code) {
    if (!UpdateData(true)) {
        return;
    }
    StopVideo();
    EndDialog(code);
}

void RegmarkDialog::OnOK() {
    EndWith(kEndOk);
}

void RegmarkDialog::OnCancel() {
    if (m_reduced) {
        EndWith(kEndCancel);
    }
}

void RegmarkDialog::OnManual() {
    // Fetches the new m_manual before the repaint, which takes the crosshair colour from it; the
    // second UpdateData shows or hides the icon.
    UpdateData(true);
    GetDlgItem(kCtlRegmarkVideo)->Invalidate();
    UpdateData(false);
}

// The x step has the opposite sign of the head's move: left gives 200, and the caller subtracts
// it. With CTRL, 200 becomes 20, and the unused axis stays 0.
bool RegmarkDialog::ArrowKeyStep(uint32_t virtualKey, int32_t& stepX, int32_t& stepY) {
    stepX = 0;
    stepY = 0;
    switch (virtualKey) {
        case VK_LEFT:
            stepX = kArrowStep;
            break;
        case VK_RIGHT:
            stepX = -kArrowStep;
            break;
        case VK_UP:
            stepY = kArrowStep;
            break;
        case VK_DOWN:
            stepY = -kArrowStep;
            break;
        default:
            return false;
    }
    if (ui::IsShiftDown()) {
        stepX *= 10;
        stepY *= 10;
    }
    if (ui::IsControlDown()) {
        stepX = TenthRoundedUp(stepX);
        stepY = TenthRoundedUp(stepY);
    }
    return true;
}

bool RegmarkDialog::PreTranslateKeyDown(uint32_t virtualKey) {
    int32_t stepX = 0;
    int32_t stepY = 0;
    if (!ArrowKeyStep(virtualKey, stepX, stepY)) {
        return false;
    }
    UpdateData(true);
    m_x = ClampToInt32(int64_t{m_x} - stepX);
    m_y = ClampToInt32(int64_t{m_y} + stepY);
    // The position changes even when there is no callback to move the plotter.
    if (m_plotCallback != nullptr) {
        m_plotCallback->MovePlotterAndWait(GIntPoint(m_x, m_y), false,
                                           m_locator != nullptr && m_locator->GetUsePenDown());
    }
    UpdateData(false);
    // Reports the key as handled, so that it does not also move the focus between the controls.
    return true;
}

void RegmarkDialog::OnDrawItem(int32_t controlId, const ui::DrawItem& item) {
    if (controlId != kCtlRegmarkVideo || item.dc == nullptr) {
        return;
    }
    // The cast gives null for another locator or none, leaving only the crosshair. Drawing that
    // last keeps it on top of the picture.
    if (auto* camera = dynamic_cast<Pixci*>(m_locator)) {
        if (camera->IsDirectVideoOn()) {
            camera->PaintLive(*item.dc);
        } else if (snapped_) {
            camera->RenderTo(CameraBuffer::Live, *item.dc, item.rect.left, item.rect.top,
                             item.rect.right, item.rect.bottom);
        }
    }
    DrawCrosshair(*item.dc, item.rect);
}

void RegmarkDialog::DrawCrosshair(CDC& dc, const CRect& rect) const {
    CPen pen;
    pen.CreatePen(PS_SOLID, 0, m_manual != 0 ? kGreen : kRed);
    CPen* oldPen = dc.SelectObject(&pen);
    // The empty brush keeps the circle from covering the picture around the mark.
    CGdiObject* oldBrush = dc.SelectStockObject(NULL_BRUSH);
    dc.SetBkColor(kVideoKey);
    const int32_t cx = (rect.left + rect.right) / 2;
    const int32_t cy = (rect.top + rect.bottom) / 2;
    dc.MoveTo(rect.left, cy);
    dc.LineTo(cx - kGap, cy);
    dc.MoveTo(cx + kGap, cy);
    dc.LineTo(rect.right, cy);
    dc.MoveTo(cx, rect.top);
    dc.LineTo(cx, cy - kGap);
    dc.MoveTo(cx, cy + kGap);
    dc.LineTo(cx, rect.bottom);
    // LineTo leaves out its end point, so going from +2 to -3 paints five pixels centred on cx.
    dc.MoveTo(cx + 2, cy);
    dc.LineTo(cx - 3, cy);
    dc.MoveTo(cx, cy + 2);
    dc.LineTo(cx, cy - 3);
    dc.Ellipse(CRect(cx - kGap, cy - kGap, cx + kGap, cy + kGap));
    // The old objects go back before the local pen is destroyed, since a pen must not be deleted
    // while selected.
    dc.SelectObject(oldBrush);
    dc.SelectObject(oldPen);
}
