#pragma once

// The mark test: the camera's analysed image, refreshed four times a second, while the
// operator moves the head with the arrow keys; beside it the spread of the grey values inside
// the mark (variation) and the mean edge strength (contrast). OK ends it with 1, Esc with 2.
#include <cstdint>

#include "platform/ui/CDialog.h"
#include "resources/production/ProductionIds.h"

class CorvanePlotCallback;
class Locator;

class RegTestDialog : public CDialog {
public:
    enum { IDD = dravon_ids::kDlgRegTest };
    static constexpr uint32_t kRefreshTimer = 1;
    static constexpr uint32_t kRefreshMilliseconds = 250;

    explicit RegTestDialog(CWnd* parent = nullptr);
    ~RegTestDialog() override;

    // The head position (table coordinates, hundredths of a millimetre), set by the caller.
    int32_t m_x = 0;
    int32_t m_y = 0;
    CorvanePlotCallback* m_plotCallback = nullptr;
    Locator* m_locator = nullptr;
    int32_t m_variation = 0;
    int32_t m_contrast = 0;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnTimer(uint32_t timerId) override;
    // The arrow keys move the head as in the mark dialog, always with the pen up.
    bool PreTranslateKeyDown(uint32_t virtualKey) override;
    void OnDestroy() override;
    void OnDrawItem(int32_t controlId, const ui::DrawItem& item) override;

private:
    // Makes the video frame exactly as large as the camera image, the dialog with it.
    void FitVideoFrame();

    uint32_t timer_ = 0;
    // Snapping and painting pump messages: a tick that comes meanwhile is dropped.
    bool inTimer_ = false;
    bool hasFrame_ = false;
};
