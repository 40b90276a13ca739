/*
 * Shows a running mark search: a timer has the locator search and draw, copies the contrast and
 * edge figures into the dialog's fields, and invalidates the picture, which OnDrawItem then paints
 * from the annotated copy. Arrow keys move the plotter between searches. The locator and the plot
 * callback may each be null, and figures and picture appear only when the locator is a Pixci.
 */
#include "production/core/camera/RegTestDialog.h"

#include <cmath>

#include "common/geometry/Rounding.h"
#include "platform/ui/CDC.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/Constants.h"
#include "platform/ui/UiHost.h"
#include "production/core/Locator.h"
#include "production/core/camera/Pixci.h"
#include "production/core/marks/CorvanePlotCallback.h"
#include "production/core/marks/RegmarkDialog.h"

using namespace dravon_ids;

RegTestDialog::RegTestDialog(CWnd* parent) : CDialog(IDD, parent) {}

RegTestDialog::~RegTestDialog() = default;

bool RegTestDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    if (GetDlgItem(kCtlRegTestVideo) != nullptr && m_locator != nullptr) {
        FitVideoFrame();
    } else if (CWnd* frame = GetDlgItem(kCtlRegTestVideo)) {
        frame->ShowWindow(SW_HIDE);
    }
    timer_ = SetTimer(kRefreshTimer, kRefreshMilliseconds);
    return true;
}

// Needs both the locator and the video control, which OnInitDialog checks before the call.
void RegTestDialog::FitVideoFrame() {
    int32_t width = 0;
    int32_t height = 0;
    m_locator->GetImageSize(width, height);
    CWnd* frame = GetDlgItem(kCtlRegTestVideo);
    CRect pixels;
    frame->GetClientRect(&pixels);
    const ui::DialogRect units = frame->GetWindowRect();
    // A closed camera reports 0 x 0; the layout then stays as designed, and the divisions below
    // are avoided.
    if (width <= 0 || height <= 0 || pixels.Width() <= 0 || pixels.Height() <= 0) {
        return;
    }
    // The frame is placed in dialog units: the image's pixels in those units.
    const auto toUnits = [](int32_t image, int32_t unitsNow, int32_t pixelsNow) {
        return static_cast<int32_t>(std::lround(static_cast<double>(image) * unitsNow / pixelsNow));
    };
    // If the frame is 200 units and 400 pixels wide, an image of 640 pixels needs 320 units.
    const int32_t cx = toUnits(width, units.cx, pixels.Width());
    const int32_t cy = toUnits(height, units.cy, pixels.Height());
    frame->MoveWindow(units.x, units.y, cx, cy);
    // The dialog changes by as much as the frame did, so the margins stay the same.
    const ui::DialogRect dialog = GetWindowRect();
    MoveWindow(dialog.x, dialog.y, dialog.cx + cx - units.cx, dialog.cy + cy - units.cy);
}

void RegTestDialog::DoDataExchange(CDataExchange* dx) {
    DDX_Text(dx, kCtlRegTestVariation, m_variation);
    DDX_Text(dx, kCtlRegTestContrast, m_contrast);
}

void RegTestDialog::OnTimer(uint32_t timerId) {
    if (timerId != kRefreshTimer || inTimer_ || m_locator == nullptr) {
        return;
    }
    // A tick that arrives while a search is still running is dropped, not nested.
    inTimer_ = true;
    int32_t dx = 0;
    int32_t dy = 0;
    // The result is ignored because the figures and the picture are wanted for a miss too.
    m_locator->FindMark(dx, dy, nullptr, nullptr, true, 1);
    if (const auto* camera = dynamic_cast<const Pixci*>(m_locator)) {
        m_variation = camera->GetContrast();
        int32_t sum = 0;
        for (uint8_t strength : camera->GetEdgeStrengths()) {
            sum += strength;
        }
        // The mean of the four edges, rounded down: a sum of 165 gives 41.
        m_contrast = sum >> 2;
        hasFrame_ = true;
    }
    UpdateData(false);
    if (CWnd* frame = GetDlgItem(kCtlRegTestVideo)) {
        frame->Invalidate();
    }
    inTimer_ = false;
}

void RegTestDialog::OnDrawItem(int32_t controlId, const ui::DrawItem& item) {
    auto* camera = dynamic_cast<Pixci*>(m_locator);
    if (controlId != kCtlRegTestVideo || item.dc == nullptr || camera == nullptr || !hasFrame_) {
        return;
    }
    camera->RenderTo(CameraBuffer::Annotated, *item.dc, item.rect.left, item.rect.top,
                     item.rect.right, item.rect.bottom);
}

bool RegTestDialog::PreTranslateKeyDown(uint32_t virtualKey) {
    int32_t stepX = 0;
    int32_t stepY = 0;
    if (!RegmarkDialog::ArrowKeyStep(virtualKey, stepX, stepY)) {
        return false;
    }
    // Added in 64 bits and then limited, so a step at the end of the range stays there instead of
    // overflowing.
    m_x = ClampToInt32(int64_t{m_x} - stepX);
    m_y = ClampToInt32(int64_t{m_y} + stepY);
    if (m_plotCallback != nullptr) {
        m_plotCallback->MovePlotterAndWait(GIntPoint(m_x, m_y), false, false);
    }
    return true;
}

void RegTestDialog::OnDestroy() {
    // The timer goes first, so that no further tick starts a search while the dialog is torn down.
    if (timer_ != 0) {
        KillTimer(timer_);
        timer_ = 0;
    }
    if (m_locator != nullptr) {
        m_locator->EndDirectVideo();
    }
    CDialog::OnDestroy();
}
