/*
 * Turns the model's menu tree into Qt menus and reports the user's choices through callbacks.
 * ShowMenuBar builds the bar, and addPopup and fillMenu call each other to build the nested
 * pop-ups at once; a pop-up about to show can then be filled anew. Pop-ups remember a path of item
 * positions, not a pointer into the tree, so each lookup sees what the model holds at that moment.
 * The model itself is held by reference and must outlive the pop-ups.
 */
#include "platform/ui/qt/QtMenuBar.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include "platform/ui/MenuState.h"
#include "platform/ui/qt/QtText.h"

namespace ui {

namespace {

// Each position goes one level deeper: {2, 0} is the pop-up of item 0 inside the pop-up of bar
// item 2. An empty path gives the whole menu; a position out of range or an item without a pop-up
// gives null.
const MenuState* popupAt(const WindowState& model, const std::vector<int32_t>& path) {
    const MenuState* menu = model.menu.get();
    for (int32_t position : path) {
        if (menu == nullptr || position < 0 ||
            static_cast<size_t>(position) >= menu->items.size()) {
            return nullptr;
        }
        menu = menu->items[static_cast<size_t>(position)].popup.get();
    }
    return menu;
}

void fillMenu(QMenu& menu, const WindowState& model, const std::vector<int32_t>& path,
              const MenuBarCallbacks& callbacks);

// One pop-up: refilled from the model each time it is about to show.
void addPopup(QMenu& popup, const WindowState& model, std::vector<int32_t> path,
              const MenuBarCallbacks& callbacks) {
    QObject::connect(&popup, &QMenu::aboutToShow, &popup, [&popup, &model, path, callbacks] {
        // The callback runs first, so its changes to the model reach the refill; on false the
        // earlier entries stay.
        if (callbacks.popupShowing(path)) {
            fillMenu(popup, model, path, callbacks);
        }
    });
    fillMenu(popup, model, path, callbacks);
}

void addCommand(QMenu& menu, const MenuItemState& item, const MenuBarCallbacks& callbacks) {
    QAction* action = menu.addAction(ToQString(item.text));
    action->setEnabled(item.IsEnabled());
    // Only a checked item is checkable, so the others show no check mark.
    action->setCheckable(item.checked);
    action->setChecked(item.checked);
    // Copied, because the item may have left the model when the action fires.
    const uint32_t id = item.id;
    QObject::connect(action, &QAction::triggered, action,
                     [callbacks, id] { callbacks.chosen(id); });
    if (callbacks.highlighted) {
        QObject::connect(action, &QAction::hovered, action,
                         [callbacks, id] { callbacks.highlighted(id); });
    }
}

// Empties a menu (or the bar) of its actions and of the pop-ups made for it before.
void clearMenu(QWidget& menu) {
    // Deeper pop-ups go with their parents. Deletion is deferred because a refill runs inside a
    // menu's own signal.
    for (QMenu* popup : menu.findChildren<QMenu*>(Qt::FindDirectChildrenOnly)) {
        popup->deleteLater();
    }
    for (QAction* action : menu.actions()) {
        menu.removeAction(action);
        // A pop-up's own action belongs to that pop-up and goes with it.
        if (action->parent() == &menu) {
            action->deleteLater();
        }
    }
}

void fillMenu(QMenu& menu, const WindowState& model, const std::vector<int32_t>& path,
              const MenuBarCallbacks& callbacks) {
    clearMenu(menu);
    const MenuState* state = popupAt(model, path);
    if (state == nullptr) {
        return;
    }
    for (size_t i = 0; i < state->items.size(); ++i) {
        const MenuItemState& item = state->items[i];
        if (item.separator) {
            menu.addSeparator();
        } else if (item.popup) {
            QMenu* popup = menu.addMenu(ToQString(item.text));
            popup->setEnabled(item.IsEnabled());
            std::vector<int32_t> inner = path;
            inner.push_back(static_cast<int32_t>(i));
            addPopup(*popup, model, inner, callbacks);
        } else {
            addCommand(menu, item, callbacks);
        }
    }
}

}  // namespace

void ShowMenuBar(QMainWindow& window, const WindowState& model, const MenuBarCallbacks& callbacks) {
    QMenuBar* bar = window.menuBar();
    clearMenu(*bar);
    if (!model.menu) {
        bar->hide();
        return;
    }
    for (size_t i = 0; i < model.menu->items.size(); ++i) {
        const MenuItemState& item = model.menu->items[i];
        if (item.separator) {
            bar->addSeparator();
        } else if (item.popup) {
            QMenu* popup = bar->addMenu(ToQString(item.text));
            popup->setEnabled(item.IsEnabled());
            // Positions count separators too: after an item and a separator, the next pop-up has
            // path {2}.
            addPopup(*popup, model, {static_cast<int32_t>(i)}, callbacks);
            // Closing a top-level pop-up reports id 0; a nested one reports nothing.
            if (callbacks.highlighted) {
                QObject::connect(popup, &QMenu::aboutToHide, popup,
                                 [callbacks] { callbacks.highlighted(0); });
            }
        } else {
            QAction* action = bar->addAction(ToQString(item.text));
            action->setEnabled(item.IsEnabled());
            const uint32_t id = item.id;
            QObject::connect(action, &QAction::triggered, action,
                             [callbacks, id] { callbacks.chosen(id); });
        }
    }
    bar->show();
}

}  // namespace ui
