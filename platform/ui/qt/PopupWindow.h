#pragma once

// The Qt window of a pop-up (CPopupWnd): frameless, in front of its owner, exactly the size the
// program gave, painted by the program through PainterDC.
#include <QWidget>

class CPopupWnd;

namespace ui {

class PopupWindow : public QWidget {
public:
    explicit PopupWindow(CPopupWnd& popup);
    // The program's object is gone: nothing paints any more.
    void Detach() { popup_ = nullptr; }
    // Places the window where the program asked, else over its owner (on the screen while the
    // owner is not shown), shows it and paints it at once.
    void ShowOver(QWidget* owner);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CPopupWnd* popup_;
};

}  // namespace ui
