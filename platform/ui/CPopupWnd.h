#pragma once

// A top-level window without caption or frame, of a fixed size in pixels, kept in front of its
// owner and centred over it (on the screen while the owner is not shown), or at a place of the
// screen the program gives. The object paints all of it (OnPaint); a host shows it at once.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/CDCTypes.h"
#include "platform/ui/CWnd.h"

class CDC;

class CPopupWnd : public CWnd {
public:
    // Creates and shows the window: text names it (no caption shows it), size in pixels,
    // owner none for a window of its own. False when it exists already or the size is empty.
    bool CreatePopup(const std::string& text, CSize size, CWnd* owner);
    // The same at a fixed place: screen gives its corners in screen pixels.
    bool CreatePopupAt(const std::string& text, const CRect& screen, CWnd* owner);
    // Where the window's top-left corner goes on the screen; none: centred as above.
    std::optional<CPoint> GetScreenPosition() const { return position_; }
    // The size it was created with, in pixels.
    CSize GetPopupSize() const { return size_; }
    // The window it stays in front of, or none (also once that window is gone).
    ui::WindowState* GetOwnerWindow() const { return owner_.lock().get(); }

    // Draws the whole window, in its client pixels. The default draws nothing.
    virtual void OnPaint(CDC& dc) {}

private:
    CSize size_;
    std::optional<CPoint> position_;
    std::weak_ptr<ui::WindowState> owner_;
};
