#pragma once

// "Long Job": a job longer than the table. The operator sets the overlap of consecutive
// sections and drags the feed positions in a preview of the table and the job; the positions
// are regularised after every change. The dialog can be resized (not below its first size),
// and reopens at the size it was left at.
#include <cstdint>

#include "common/core/GRecordShow.h"
#include "editor/preparation/CInfoButton.h"
#include "platform/ui/CDialog.h"

class CorvaneData;

class LongJob : public CDialog {
public:
    // The colours of the preview's background list.
    static constexpr int32_t kBlack = 0;
    static constexpr int32_t kWhite = 1;
    static constexpr int32_t kLightGrey = 2;

    LongJob(CorvaneData* data, FeedPositions* positions, const GRect* sourceRectangle,
            const GMatrix* jobMatrix, bool allLayers, CWnd* parent = nullptr);

    uint8_t restoreSize = 1;  // the dialog restores and saves its size
    int32_t minSizeX = 0;     // the size at creation (dialog units), 0 before
    int32_t minSizeY = 0;
    int32_t lastSizeX = 0;  // the client size of the last size change, 0 before
    int32_t lastSizeY = 0;
    uint8_t resized = 0;  // the operator has resized the dialog
    GRecordShow background;
    uint8_t dragging = 0;
    CInfoButton preview;
    int32_t overlap = 0;  // micrometres; set by the caller before the dialog is shown

protected:
    bool OnCreate() override;
    bool OnInitDialog() override;
    void OnDestroy() override;
    void OnSize(uint32_t type, int32_t cx, int32_t cy) override;
    void OnGetMinMaxInfo(MINMAXINFO* info) override;
    void OnLButtonDown(uint32_t flags, CPoint point) override;
    void OnLButtonUp(uint32_t flags, CPoint point) override;
    void OnMouseMove(uint32_t flags, CPoint point) override;
    // The preview: the table, the feed positions and the job.
    void OnDrawItem(int32_t controlId, const ui::DrawItem& item) override;
    void DoDataExchange(CDataExchange* dx) override;
    // "Run": only with an overlap that leaves sections to feed.
    void OnOK() override;

private:
    // The preview's frame and fill, over the preview button's place.
    void LayoutBackground();
    // Moves a control by (dx, dy) and grows it by (dw, dh) dialog units.
    void ShiftControl(int32_t id, int32_t dx, int32_t dy, int32_t dw, int32_t dh);
};

// Whether an overlap leaves sections to feed: at least 0 and less than the table's X extent.
bool OverlapFitsTable(int32_t overlap, int32_t tableWidth);
