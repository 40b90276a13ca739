#pragma once

// The mark dialog: the operator moves the head with the arrow keys until the locator is
// centred on a registration mark, and decides about the mark: accept (OK), skip this one or
// the rest, go back or forward, or cancel the production. The reduced form of the camera modes
// has OK and Cancel only. While it is open the locator's view is on: the camera's live video,
// or for the pointer the pointer pen selected on the head; the crosshair marks the centre.
#include <cstdint>
#include <string>

#include "platform/ui/CDialog.h"
#include "resources/production/ProductionIds.h"

class CDC;
class CorvanePlotCallback;
class Locator;

class RegmarkDialog : public CDialog {
public:
    enum { IDD = dravon_ids::kDlgRegmark };
    // How the dialog ends.
    static constexpr int32_t kEndOk = 1;
    static constexpr int32_t kEndCancel = 2;
    static constexpr int32_t kEndPrevious = 91;
    static constexpr int32_t kEndNext = 92;
    static constexpr int32_t kEndCancelProduction = 99;
    // The head's step per arrow key, hundredths of a millimetre.
    static constexpr int32_t kArrowStep = 200;
    // The step an arrow key asks of the head: kArrowStep, ten times that with SHIFT, a tenth
    // with CTRL; the head goes to (x - stepX, y + stepY). False for any other key.
    static bool ArrowKeyStep(uint32_t virtualKey, int32_t& stepX, int32_t& stepY);

    explicit RegmarkDialog(std::string prompt, CWnd* parent = nullptr);
    ~RegmarkDialog() override;

    // The head position (table coordinates, hundredths of a millimetre): set by the caller,
    // moved by the operator, read back.
    int32_t m_x = 0;
    int32_t m_y = 0;
    CorvanePlotCallback* m_plotCallback = nullptr;
    Locator* m_locator = nullptr;
    // OK and Cancel only.
    bool m_reduced = false;
    int32_t m_skipThis = 0;
    int32_t m_skipRest = 0;
    // The operator places the mark himself (set before showing, read back).
    int32_t m_manual = 0;

    // The crosshair over rect: red, green while manual is checked.
    void DrawCrosshair(CDC& dc, const CRect& rect) const;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    // The arrow keys move the head: 2 mm, ten times that with SHIFT, a tenth with CTRL.
    bool PreTranslateKeyDown(uint32_t virtualKey) override;
    void OnOK() override;
    // Esc ends only the reduced form (as Cancel).
    void OnCancel() override;
    void OnDestroy() override;
    void OnDrawItem(int32_t controlId, const ui::DrawItem& item) override;
    // The snapping video's frames, and the repaint of the live video's newest frame.
    void OnTimer(uint32_t timerId) override;
    // Dragging the picture moves the head by as much as the picture moved.
    void OnLButtonDown(uint32_t flags, CPoint point) override;
    void OnLButtonUp(uint32_t flags, CPoint point) override;
    void OnMouseMove(uint32_t flags, CPoint point) override;

private:
    bool IsCamera() const;
    // The video frame in the dialog's client pixels.
    CRect VideoRect() const;
    void StartVideo();
    void StopVideo();
    // Reads the controls, stops the video and ends with code; stays open when a field is
    // refused.
    void EndWith(int32_t code);
    void OnManual();

    std::string prompt_;
    std::string position_;
    bool liveVideo_;
    bool videoOn_ = false;
    // The camera's video without live video: a frame snapped every 100 ms (the snapping mode),
    // with live video: the newest frame painted every 40 ms.
    uint32_t timer_ = 0;
    bool inTimer_ = false;
    bool snapped_ = false;
    bool dragging_ = false;
    CPoint lastPoint_;
};
