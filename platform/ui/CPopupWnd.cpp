#include "platform/ui/CPopupWnd.h"

bool CPopupWnd::CreatePopup(const std::string& text, CSize size, CWnd* owner) {
    if (GetSafeHwnd() != nullptr || size.cx <= 0 || size.cy <= 0) {
        return false;
    }
    // The host reads the size and the owner when the window enters the model.
    size_ = size;
    owner_ = owner != nullptr ? owner->WindowModel() : std::shared_ptr<ui::WindowState>();
    return CreateTopLevel(text);
}

bool CPopupWnd::CreatePopupAt(const std::string& text, const CRect& screen, CWnd* owner) {
    if (GetSafeHwnd() != nullptr) {
        return false;
    }
    position_ = CPoint{screen.left, screen.top};
    if (CreatePopup(text, CSize{screen.Width(), screen.Height()}, owner)) {
        return true;
    }
    position_.reset();
    return false;
}
