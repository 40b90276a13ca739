#pragma once

// The headless host's site of a scrolling view: it shows nothing and records what the view
// asked of it, so that a test can read back the repaints, the capture, the cursor and every
// drawing made outside a paint (the focus rectangles of a drag):
//
//     ui::RecordingViewSite site;
//     view.SetSite(&site);
//     view.OnMouseMove(MK_LBUTTON, {40, 40});
//     auto frames = site.DrawnRecordsOf(ui::DcOp::DrawFocusRect);
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/ViewSite.h"
#include "platform/ui/headless/RecordingDC.h"

namespace ui {

class RecordingViewSite : public ViewSite {
public:
    void Repaint(const CRect* rect) override;
    void ScrollChanged() override { ++scrollChanges_; }
    void CaptureChanged(bool captured) override { captured_ = captured; }
    std::unique_ptr<CDC> ClientDC() override;
    void CursorChanged(int32_t cursorId) override { cursor_ = cursorId; }
    CPoint ClientOrigin() const override { return origin_; }
    // Where the test puts the view on the screen (two views side by side, as a splitter).
    void SetClientOrigin(CPoint origin) { origin_ = origin; }

    // Each repaint asked for: the client rectangle, or none for the whole view.
    const std::vector<std::optional<CRect>>& Repaints() const { return repaints_; }
    int32_t ScrollChanges() const { return scrollChanges_; }
    bool Captured() const { return captured_; }
    int32_t Cursor() const { return cursor_; }
    // Every call made on the device contexts of ClientDC, once each was released.
    const std::vector<DcRecord>& DrawnRecords() const { return drawn_; }
    std::vector<DcRecord> DrawnRecordsOf(DcOp op) const;
    void Clear();

private:
    friend class SiteDC;
    std::vector<std::optional<CRect>> repaints_;
    int32_t scrollChanges_ = 0;
    bool captured_ = false;
    int32_t cursor_ = 0;
    CPoint origin_;
    std::vector<DcRecord> drawn_;
};

}  // namespace ui
