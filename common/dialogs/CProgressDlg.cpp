#include "common/dialogs/CProgressDlg.h"

#include <cstdio>

#include "common/core/Messages.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/UiHost.h"

CProgressDlg::CProgressDlg(uint32_t captionId) : CProgressDlg(IDD, captionId) {}

CProgressDlg::CProgressDlg(uint32_t templateId, uint32_t captionId)
    : CDialog(templateId),
      m_captionId(captionId != 0 ? captionId : common_ids::kStrProgressCaption) {}

CProgressDlg::~CProgressDlg() {
    if (GetSafeHwnd() != nullptr) {
        CProgressDlg::DestroyWindow();
    }
}

bool CProgressDlg::Create(CWnd* parent) {
    // The owner stays disabled while the dialog exists, so no command can start beside it.
    CWnd* owner = GetSafeOwner(parent);
    m_ownerWindow = owner != nullptr ? owner->WindowModel() : nullptr;
    if (owner != nullptr && owner->IsWindowEnabled()) {
        owner->EnableWindow(false);
        m_ownerDisabled = true;
    }
    if (!CDialog::Create(m_templateId, parent)) {
        if (m_ownerDisabled) {
            m_ownerDisabled = false;
            EnableOwner();
        }
        return false;
    }
    // Creation set the parent field to the window given; the owner is the one to enable later.
    m_pParentWnd = owner;
    // The work starts as soon as this returns: the window is on the screen and painted first.
    PaintNow(true);
    return true;
}

bool CProgressDlg::DestroyWindow() {
    if (GetSafeHwnd() == nullptr) {
        return false;
    }
    if (m_ownerDisabled) {
        m_ownerDisabled = false;
        EnableOwner();
    }
    return CDialog::DestroyWindow();
}

void CProgressDlg::EnableOwner() {
    // The owner may have gone before this dialog; then there is nothing to enable.
    if (m_ownerWindow && !m_ownerWindow->destroyed && m_ownerWindow->object != nullptr) {
        m_ownerWindow->object->EnableWindow(true);
    }
}

void CProgressDlg::SetRange(int16_t lower, int16_t upper) {
    m_lower = lower;
    m_upper = upper;
    m_Progress.SetRange(lower, upper);
}

int32_t CProgressDlg::SetPos(int32_t position) {
    PumpMessages();
    int32_t previous = m_Progress.SetPos(position);
    if (GetSafeHwnd() != nullptr) {
        char text[16];
        std::snprintf(text, sizeof text, "%d%c", PercentOf(position), '%');
        if (GetDlgItemText(common_ids::kCtlProgressPercent) != text) {
            SetDlgItemText(common_ids::kCtlProgressPercent, text);
        }
        if (previous != position) {
            PaintNow(false);
        }
    }
    return previous;
}

void CProgressDlg::SetStep(int32_t step) {
    m_step = step;
    m_Progress.SetStep(step);
}

bool CProgressDlg::CheckCancelButton() {
    PumpMessages();
    bool requested = m_cancelRequested;
    m_cancelRequested = false;
    return requested;
}

std::string CProgressDlg::GetLineText(int32_t line) const {
    return GetDlgItemText(line == 1 ? common_ids::kCtlProgressFirstLine
                                    : common_ids::kCtlProgressSecondLine);
}

void CProgressDlg::SetLineText(int32_t line, const std::string& text) {
    SetDlgItemText(
        line == 1 ? common_ids::kCtlProgressFirstLine : common_ids::kCtlProgressSecondLine, text);
}

void CProgressDlg::SetCounterLine(int32_t line, int32_t metres, bool warning) {
    if (line < 1 || line > 4) {
        return;
    }
    const uint8_t warningValue = warning ? 1 : 0;
    if (m_counterValue[line] == metres && m_counterWarning[line] == warningValue) {
        return;
    }
    m_counterValue[line] = metres;
    m_counterWarning[line] = warningValue;
    char text[32];
    std::snprintf(text, sizeof text, "%5d m", metres);
    SetDlgItemText(common_ids::kCtlProgressCounterPen1 + line - 1, text);
    if (CWnd* icon = GetDlgItem(common_ids::kCtlProgressWarningPen1 + line - 1)) {
        icon->ShowWindow(warning ? SW_SHOW : SW_HIDE);
    }
}

void CProgressDlg::PumpMessages() {
    ui::PumpWaitingMessages();
}

void CProgressDlg::PaintNow(bool waitUntilShown) {
    // The caller works between its reports: what the window shows must not wait for the next.
    if (std::shared_ptr<ui::WindowState> window = WindowModel()) {
        ui::PaintWindowNow(*window, waitUntilShown);
    }
}

void CProgressDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, common_ids::kCtlProgressBar, m_Progress);
}

bool CProgressDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_Progress.SetRange(m_lower, m_upper);
    m_Progress.SetStep(m_step);
    m_Progress.SetPos(m_lower);
    SetWindowText(LoadResString(m_captionId));
    // No control takes the focus: Enter then reaches the (empty) OK action instead of pressing
    // Cancel, so a stray Enter never asks to stop the work; Esc and a click still cancel.
    return false;
}

void CProgressDlg::OnOK() {}

void CProgressDlg::OnCancel() {
    m_cancelRequested = true;
}

int32_t CProgressDlg::PercentOf(int32_t position) const {
    int64_t span = static_cast<int64_t>(m_upper) - m_lower;
    if (span == 0) {
        return 100;
    }
    int64_t percent = (static_cast<int64_t>(position) - m_lower) * 100 / span;
    return static_cast<int32_t>(percent == 100 ? percent : percent % 100);
}
