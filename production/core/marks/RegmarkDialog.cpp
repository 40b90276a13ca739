#include "production/core/marks/RegmarkDialog.h"

#include "common/core/RegistrySettings.h"
#include "common/core/Units.h"
#include "common/geometry/Rounding.h"
#include "platform/ui/CDC.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/DrawingObjects.h"
#include "platform/ui/UiHost.h"
#include "production/core/Locator.h"
#include "production/core/marks/CorvanePlotCallback.h"

using namespace dravon_ids;

namespace {

// Half the gap the crosshair leaves around the centre, and the radius of its circle.
constexpr int32_t kGap = 25;
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
// The video key colour behind the crosshair.
constexpr COLORREF kVideoKey = RGB(0, 0, 0xBD);

// A tenth of v with its magnitude rounded up.
int32_t TenthRoundedUp(int32_t v) {
    return v >= 0 ? (v + 9) / 10 : (v - 9) / 10;
}

}  // namespace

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
    // The camera's own video comes with the camera; the pointer selects its pen here, and
    // the crosshair marks the centre of the empty frame.
    CWnd* frame = GetDlgItem(kCtlRegmarkVideo);
    CRect rect;
    frame->GetClientRect(&rect);
    const CRect area(0, 0, rect.Width(), rect.Height());
    m_locator->BeginDirectVideo(frame, &area);
    videoOn_ = true;
    frame->Invalidate();
}

void RegmarkDialog::StopVideo() {
    if (videoOn_ && m_locator != nullptr) {
        m_locator->EndDirectVideo();
    }
    videoOn_ = false;
}

void RegmarkDialog::OnDestroy() {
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
    UpdateData(true);
    GetDlgItem(kCtlRegmarkVideo)->Invalidate();
    UpdateData(false);
}

bool RegmarkDialog::PreTranslateKeyDown(uint32_t virtualKey) {
    int32_t stepX = 0;
    int32_t stepY = 0;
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
    UpdateData(true);
    m_x = ClampToInt32(int64_t{m_x} - stepX);
    m_y = ClampToInt32(int64_t{m_y} + stepY);
    if (m_plotCallback != nullptr) {
        m_plotCallback->MovePlotterAndWait(GIntPoint(m_x, m_y), false,
                                           m_locator != nullptr && m_locator->GetUsePenDown());
    }
    UpdateData(false);
    return true;
}

void RegmarkDialog::OnDrawItem(int32_t controlId, const ui::DrawItem& item) {
    if (controlId == kCtlRegmarkVideo && item.dc != nullptr) {
        DrawCrosshair(*item.dc, item.rect);
    }
}

void RegmarkDialog::DrawCrosshair(CDC& dc, const CRect& rect) const {
    CPen pen;
    pen.CreatePen(PS_SOLID, 0, m_manual != 0 ? kGreen : kRed);
    CPen* oldPen = dc.SelectObject(&pen);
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
    dc.MoveTo(cx + 2, cy);
    dc.LineTo(cx - 3, cy);
    dc.MoveTo(cx, cy + 2);
    dc.LineTo(cx, cy - 3);
    dc.Ellipse(CRect(cx - kGap, cy - kGap, cx + kGap, cy + kGap));
    dc.SelectObject(oldBrush);
    dc.SelectObject(oldPen);
}
