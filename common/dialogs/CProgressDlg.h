#pragma once

// The progress window of long operations: a bar, a percentage and a Cancel button. It is
// modeless and disables its owner while it exists; every position update first handles the
// waiting window messages, so the program stays responsive (and the caller must accept being
// re-entered by message handlers there).
#include <cstdint>
#include <memory>

#include "platform/ui/CDialog.h"
#include "platform/ui/Controls.h"
#include "resources/common/CommonIds.h"

class CProgressDlg : public CDialog {
public:
    enum { IDD = common_ids::kDlgProgress };

    // Caption from the string table; 0 means common_ids::kStrProgressCaption.
    explicit CProgressDlg(uint32_t captionId = 0);
    ~CProgressDlg() override;

    // Disables the owner (the top-level window of parent, or the main window) when it is
    // enabled, and shows the dialog. On failure the owner is enabled again and false returned.
    bool Create(CWnd* parent = nullptr);
    // Enables the owner again when this dialog disabled it (once), then destroys the window.
    bool DestroyWindow() override;

    void SetRange(int16_t lower, int16_t upper);
    // Handles waiting messages, moves the bar and updates the percentage; returns the bar's
    // previous position.
    int32_t SetPos(int32_t position);
    // Handles every waiting message of the thread and returns when none is left.
    void PumpMessages();
    // Whether Cancel (or Esc) was pressed.
    bool IsCancelRequested() const { return m_cancelRequested; }

protected:
    // For a program's own build of the dialog on another template.
    CProgressDlg(uint32_t templateId, uint32_t captionId);

    void DoDataExchange(CDataExchange* dx) override;
    bool OnInitDialog() override;
    // Enter does nothing: the dialog has no OK action.
    void OnOK() override;
    // Cancel (or Esc) only records the request; the dialog stays open.
    void OnCancel() override;

    // The percentage for a position: whole percent of the range, taken modulo 100 unless it
    // is exactly 100. An empty range shows 100.
    int32_t PercentOf(int32_t position) const;

    CProgressCtrl m_Progress;
    // The owner this dialog disabled, kept as its window so that an owner gone first is seen.
    std::shared_ptr<ui::WindowState> m_ownerWindow;
    uint32_t m_captionId;
    int16_t m_lower = 0;
    int16_t m_upper = 100;
    int32_t m_step = 1;
    bool m_cancelRequested = false;
    bool m_ownerDisabled = false;

private:
    void EnableOwner();
};
