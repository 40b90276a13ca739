/*
 * Keeps what a view asked of its site in plain members that a test reads back. Drawing made
 * through ClientDC reaches drawn_ only when the returned context is destroyed, so the site must
 * outlive the contexts it hands out.
 */
#include "platform/ui/headless/RecordingViewSite.h"

namespace ui {

// A recording device context that hands its records to the site when it is released.
class SiteDC : public RecordingDC {
public:
    explicit SiteDC(RecordingViewSite& site) : site_(site) {}
    ~SiteDC() override {
        // The base part still exists while this body runs, so records() is still valid.
        site_.drawn_.insert(site_.drawn_.end(), records().begin(), records().end());
    }
    SiteDC(const SiteDC&) = delete;
    SiteDC& operator=(const SiteDC&) = delete;

private:
    RecordingViewSite& site_;
};

void RecordingViewSite::Repaint(const CRect* rect) {
    repaints_.push_back(rect != nullptr ? std::optional<CRect>(*rect) : std::nullopt);
}

std::unique_ptr<CDC> RecordingViewSite::ClientDC() {
    return std::make_unique<SiteDC>(*this);
}

std::vector<DcRecord> RecordingViewSite::DrawnRecordsOf(DcOp op) const {
    std::vector<DcRecord> found;
    for (const DcRecord& record : drawn_) {
        if (record.op == op) {
            found.push_back(record);
        }
    }
    return found;
}

void RecordingViewSite::Clear() {
    // The capture, cursor and client origin keep their values.
    repaints_.clear();
    drawn_.clear();
    scrollChanges_ = 0;
}

}  // namespace ui
