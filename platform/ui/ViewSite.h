#pragma once

// What a scrolling view needs of the host that shows it: its picture redrawn, its scroll bars
// brought up to date, the mouse held for it, a device context of its client area, its cursor.
// The Qt host gives every pane such a site; a test gives a view a recording one
// (platform/ui/headless/RecordingViewSite.h). A view without a site draws nowhere.
#include <cstdint>
#include <memory>

#include "platform/ui/CDCTypes.h"

class CDC;

namespace ui {

class ViewSite {
public:
    virtual ~ViewSite() = default;

    // The client rectangle (all of it when rect is none) is to be drawn again.
    virtual void Repaint(const CRect* rect) = 0;
    // The view's total size or scroll position changed.
    virtual void ScrollChanged() = 0;
    // The view took (true) or released the mouse.
    virtual void CaptureChanged(bool captured) = 0;
    // A device context on the view's client area, in client pixels (no scroll offset), for
    // drawing outside a paint; it paints as long as it lives. None when the host cannot.
    virtual std::unique_ptr<CDC> ClientDC() = 0;
    // The cursor shown over the view: 0 the arrow, else a program cursor resource.
    virtual void CursorChanged(int32_t cursorId) = 0;
    // Where the client area's top-left corner stands on the screen.
    virtual CPoint ClientOrigin() const { return {}; }
    // The view is being destroyed: the site must not call it any more.
    virtual void ViewDestroyed() {}
};

}  // namespace ui
