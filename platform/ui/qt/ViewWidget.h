#pragma once

// A scrolling view of the framework (CScrollView) shown in a pane: it paints the view through
// PainterDC, keeps the scroll bars and the view's scroll position in step, hands the mouse,
// the keys and the tooltip requests to the view, and shows its cursor.
//
// A widget cannot be drawn on by exclusive-or outside a paint, so the focus rectangles that a
// view draws while the mouse moves (a rubber band, the drop frames in the layer list) are kept
// as an overlay painted over the view: drawing the same rectangle twice removes it.
#include <vector>

#include <QAbstractScrollArea>
#include <QRect>

#include "platform/ui/ViewSite.h"

class CScrollView;

namespace ui {

class ViewWidget : public QAbstractScrollArea, public ViewSite {
public:
    ViewWidget(CScrollView& view, QWidget* parent);
    ~ViewWidget() override;
    ViewWidget(const ViewWidget&) = delete;
    ViewWidget& operator=(const ViewWidget&) = delete;

    void Repaint(const CRect* rect) override;
    void ScrollChanged() override;
    void CaptureChanged(bool captured) override;
    std::unique_ptr<CDC> ClientDC() override;
    void CursorChanged(int32_t cursorId) override;
    CPoint ClientOrigin() const override;
    void ViewDestroyed() override { view_ = nullptr; }

    // Adds the rectangle (client pixels) to the overlay, or takes it away when it is there.
    void ToggleOverlay(const QRect& rect);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    void SyncScrollBars();

    CScrollView* view_;  // none once the view is gone (the window may outlive it)
    std::vector<QRect> overlay_;
    bool syncing_ = false;
};

}  // namespace ui
