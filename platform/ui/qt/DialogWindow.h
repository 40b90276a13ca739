#pragma once

// DialogWindow: the real window of one dialog of the model. It builds a widget per control from
// the model (placed from the template's dialog units through the dialog font's metrics),
// mirrors the model's changes, and turns the dialog keys into the user actions of the model:
// Enter presses the focused push button or the default one, Esc and the close box cancel.
// The model decides everything; the window never ends or hides itself.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include <QDialog>
#include <QFont>

#include "platform/ui/WindowState.h"
#include "platform/ui/qt/DialogUnits.h"

class CDialog;
class QEventLoop;

namespace ui {

class DialogWindow : public QDialog {
public:
    explicit DialogWindow(std::shared_ptr<WindowState> dialog);

    WindowState& model() const { return *m_dialog; }
    // The dialog object, or none once the model's dialog is gone.
    CDialog* dialogObject() const;
    const DialogUnits& units() const { return m_units; }

    QWidget* controlWidget(int32_t controlId) const;
    QWidget* widgetOf(const WindowState& control) const;
    // The control whose widget is this one or holds it, or none.
    WindowState* controlAt(const QWidget* widget) const;
    // Every control with its widget, in template order.
    const std::vector<std::pair<std::shared_ptr<WindowState>, QWidget*>>& controls() const {
        return m_controls;
    }

    // The model changed: a control's state or the dialog's own.
    void mirror(WindowState& window, WindowChange what);
    // Puts the keyboard focus where the model has it (on the window itself when no control
    // has it, so that no button becomes the focus by chance).
    void applyModelFocus();

    // The model's dialog is gone: the window stops acting and hides.
    void detach();
    bool detached() const { return m_detached; }

    // The modal loop that runs the dialog, quit when the dialog ends.
    void setModalLoop(QEventLoop* loop) { m_modalLoop = loop; }
    void quitModalLoop();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // Hands an arrow key to the dialog; true when it took the key.
    bool ArrowKeyTaken(const QKeyEvent& event);
    // Whether a key event on its way to the watched object is one of this dialog's, seen for
    // the first time.
    bool KeyIsOurs(QObject* watched) const;
    void closeEvent(QCloseEvent* event) override;
    // The items the program added to the system menu: the window manager owns the title bar's
    // menu, so they are offered as the dialog's context menu.
    void contextMenuEvent(QContextMenuEvent* event) override;
    // Every key meant for the dialog or one of its controls reaches the dialog's own key
    // handler first (PreTranslateKeyDown); only the keys it leaves go on to the control.
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The mouse over the dialog (or over a control that leaves it to the dialog, or anywhere
    // while the dialog has the capture) goes to the dialog's mouse handlers.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // A resizable dialog takes the user's new size (in dialog units) into the model.
    void resizeEvent(QResizeEvent* event) override;

private:
    void ApplyModelSize();
    void buildControls();
    void placeControl(const WindowState& control, QWidget& widget);
    void mirrorDialog(WindowChange what);
    void mirrorDefaultButton();
    bool pressEnter();

    std::shared_ptr<WindowState> m_dialog;
    QFont m_font;
    DialogUnits m_units;
    std::vector<std::pair<std::shared_ptr<WindowState>, QWidget*>> m_controls;
    QObject* m_connections;  // the context of the controls' connections
    QEventLoop* m_modalLoop = nullptr;
    bool m_detached = false;
    bool m_takingUserSize = false;  // a user's resize is going into the model
};

}  // namespace ui
