/*
 * Builds a menu from a MenuState tree, waits for the choice and returns its command id. FillPopup
 * copies the tree into QMenu objects, ScreenPoint turns the requested position into screen pixels,
 * and the width of the filled menu then shifts that point for the alignment asked for. The QMenu
 * lives for one call only.
 */
#include "platform/ui/qt/QtPopupMenu.h"

#include <QAction>
#include <QMenu>
#include <QPointer>

#include "platform/ui/qt/DialogUnits.h"
#include "platform/ui/qt/DialogWindow.h"
#include "platform/ui/qt/QtText.h"

namespace ui {

namespace {

void FillPopup(QMenu& menu, const MenuState& state) {
    for (const MenuItemState& item : state.items) {
        if (item.separator) {
            menu.addSeparator();
        } else if (item.popup) {
            QMenu* inner = menu.addMenu(ToQString(item.text));
            inner->setEnabled(item.IsEnabled());
            // The inner menu is a child of the outer one, so deleting the outermost frees the
            // whole tree.
            FillPopup(*inner, *item.popup);
        } else {
            QAction* action = menu.addAction(ToQString(item.text));
            action->setEnabled(item.IsEnabled());
            action->setCheckable(item.checked);
            action->setChecked(item.checked);
            action->setData(QVariant::fromValue(item.id));
        }
    }
}

// The point in pixels of the screen.
QPoint ScreenPoint(const PopupMenuRequest& request, QWidget* window) {
    if (window == nullptr || (request.flags & TPM_SCREENPIXELS) != 0) {
        return {request.x, request.y};
    }
    QPoint local;
    if (auto* dialog = dynamic_cast<DialogWindow*>(window)) {
        local = {dialog->units().toPixelsX(request.x), dialog->units().toPixelsY(request.y)};
    } else {
        // A window that is not a DialogWindow has no units of its own, so they are worked out from
        // its font.
        DialogUnits units(window->font());
        local = {units.toPixelsX(request.x), units.toPixelsY(request.y)};
    }
    return window->mapToGlobal(local);
}

}  // namespace

uint32_t ShowQtPopupMenu(const PopupMenuRequest& request, QWidget* window) {
    if (request.menu == nullptr || request.menu->items.empty()) {
        return 0;
    }
    // The window owns the menu and may be destroyed while exec runs its event loop; the QPointer
    // is then null and the delete below does nothing.
    QPointer<QMenu> menu = new QMenu(window);
    menu->setAttribute(Qt::WA_DeleteOnClose, false);
    FillPopup(*menu, *request.menu);
    QPoint at = ScreenPoint(request, window);
    // Only a filled menu has its real width. At x 300 with a width of 120, right alignment starts
    // it at 180 and centring at 240.
    const int width = menu->sizeHint().width();
    if ((request.flags & TPM_RIGHTALIGN) != 0) {
        at.rx() -= width;
    } else if ((request.flags & TPM_CENTERALIGN) != 0) {
        at.rx() -= width / 2;
    }
    QAction* chosen = menu->exec(at);
    uint32_t command = 0;
    if (chosen != nullptr && chosen->data().isValid()) {
        command = chosen->data().value<uint32_t>();
    }
    delete menu.data();
    return command;
}

}  // namespace ui
