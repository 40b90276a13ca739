#pragma once

// The progress window of long operations: a bar, a percentage and a Cancel button. It is
// modeless and disables its owner while it exists; every position update first handles the
// waiting window messages, so the program stays responsive (and the caller must accept being
// re-entered by message handlers there).
#include <array>
#include <cstdint>
#include <memory>
#include <string>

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

    // The production program's build of the window has a step, two text lines and four knife
    // counter lines; the job editor's has none of these and never calls them.
    void SetStep(int32_t step);
    // Handles waiting messages, then says whether Cancel was pressed since the last call; the
    // request is then cleared.
    bool CheckCancelButton();
    // Line 1 is the upper text line, any other number the lower one.
    std::string GetLineText(int32_t line) const;
    void SetLineText(int32_t line, const std::string& text);
    // Counter line 1 to 4 (other numbers do nothing): the metres as "%5d m", and the warning
    // picture shown or hidden. Writing what the line shows already changes nothing.
    void SetCounterLine(int32_t line, int32_t metres, bool warning);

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
    // What the counter lines 1 to 4 show (index 0 unused); -1: nothing yet.
    std::array<int32_t, 5> m_counterValue{-1, -1, -1, -1, -1};
    std::array<uint8_t, 5> m_counterWarning{};
    bool m_cancelRequested = false;
    bool m_ownerDisabled = false;

private:
    void EnableOwner();
    // Paints the window on the screen now (after it was made: once the window system shows it).
    void PaintNow(bool waitUntilShown);
};
