#pragma once

// A scrolling view of the framework (CScrollView) shown in a pane: it paints the view through
// PainterDC, keeps the scroll bars and the view's scroll position in step, hands the mouse,
// the keys and the tooltip requests to the view, and shows its cursor.
//
// A widget cannot be drawn on by exclusive-or outside a paint, so the focus rectangles that a
// view draws while the mouse moves (a rubber band, the drop frames in the layer list) are kept
// as an overlay painted over the view: drawing the same rectangle twice removes it.
#include <functional>
#include <utility>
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

    // The widget's width that leaves the view a client area of that width even while the
    // vertical scroll bar shows, so that a view as wide as its pane never scrolls sideways.
    int PaneWidthFor(int clientWidth) const;

    // Adds the rectangle (client pixels) to the overlay, or takes it away when it is there.
    void ToggleOverlay(const QRect& rect);

    // The view shown, none once it is gone.
    CScrollView* View() const { return view_; }
    // Called whenever the widget receives the keyboard focus while its view lives (a click,
    // Tab, or the program moving the focus), so that its splitter knows the active pane.
    void SetFocusListener(std::function<void()> listener) { focusListener_ = std::move(listener); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    void SyncScrollBars();

    CScrollView* view_;  // none once the view is gone (the window may outlive it)
    std::vector<QRect> overlay_;
    bool syncing_ = false;
    std::function<void()> focusListener_;
};

}  // namespace ui
