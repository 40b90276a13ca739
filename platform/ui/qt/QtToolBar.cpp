/*
 * Mirrors a CToolBar into a QToolBar and reports clicks and hovering as command ids. The first
 * call builds the bar with its pictures, tooltips and connections; later calls find it by its
 * object name and refresh the button states if the model reports a change. Actions are matched to
 * the model by the command id stored on them, not by position. The callbacks of the first call are
 * copied into the connections and serve as long as the bar lives.
 */
#include "platform/ui/qt/QtToolBar.h"

#include <utility>

#include <QAction>
#include <QEvent>
#include <QIcon>
#include <QImage>
#include <QMainWindow>
#include <QPixmap>
#include <QToolBar>

#include "platform/ui/CToolBar.h"
#include "platform/ui/IconResource.h"
#include "platform/ui/ResourceRegistry.h"
#include "platform/ui/qt/QtText.h"

namespace ui {

namespace {

constexpr char kToolBarName[] = "toolBar";
constexpr char kCommandProperty[] = "commandId";

// The picture of one button: its cell of the bitmap strip.
QIcon ButtonPicture(const IconResource& strip, int32_t image, int32_t width, int32_t height) {
    QImage picture(width, height, QImage::Format_ARGB32);
    // A new QImage has undefined content, and cells that reach past the strip's edge are not fully
    // written below.
    picture.fill(Qt::transparent);
    for (int32_t y = 0; y < height && y < strip.height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            // With a width of 16, pixel 3 of image 2 comes from column 35 of the strip.
            const int32_t column = image * width + x;
            if (column < strip.width) {
                // Pixels lie row by row. The index is in range only because StripFits has compared
                // their number with the strip's size.
                picture.setPixel(x, y, strip.pixels[static_cast<size_t>(y * strip.width + column)]);
            }
        }
    }
    return QIcon(QPixmap::fromImage(picture));
}

// Tells the program when the pointer leaves the bar, so that the prompt line says "Ready".
class LeaveWatcher : public QObject {
public:
    LeaveWatcher(QObject* parent, std::function<void(uint32_t)> hovered)
        : QObject(parent), hovered_(std::move(hovered)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Leave && hovered_) {
            hovered_(0);
        }
        // The base class returns false, so the toolbar still gets the event.
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void(uint32_t)> hovered_;
};

// Accepts only a strip with pixels of its own, exactly width times height of them. The factors are
// widened before the product, so that it is not worked out in 32 bits.
bool StripFits(const IconResource* strip) {
    return strip != nullptr && strip->standard == StandardIcon::None && strip->width > 0 &&
           strip->height > 0 &&
           strip->pixels.size() ==
               static_cast<size_t>(strip->width) * static_cast<size_t>(strip->height);
}

QToolBar* BuildToolBar(QMainWindow& window, const CToolBar& bar,
                       const ToolBarCallbacks& callbacks) {
    auto* toolBar = new QToolBar(&window);
    toolBar->setObjectName(QString::fromLatin1(kToolBarName));
    toolBar->setIconSize(QSize(bar.ButtonWidth(), bar.ButtonHeight()));
    toolBar->setMovable(true);
    // Shown or hidden by the program's own command, so that its check mark stays true.
    toolBar->toggleViewAction()->setEnabled(false);
    const IconResource* strip = FindIcon(bar.GetBitmapId());
    for (const ToolBarButton& button : bar.Buttons()) {
        // Command 0 marks a separator in the model.
        if (button.commandId == 0) {
            toolBar->addSeparator();
            continue;
        }
        // The tooltip is also the action's text, which Qt shows on the button when there is no
        // icon.
        QAction* action = toolBar->addAction(ToQString(button.tooltip));
        action->setProperty(kCommandProperty, button.commandId);
        if (StripFits(strip)) {
            action->setIcon(
                ButtonPicture(*strip, button.image, bar.ButtonWidth(), bar.ButtonHeight()));
        }
        action->setToolTip(ToQString(button.tooltip));
        // The slots run long after this call, so they hold copies of the id and the callbacks
        // rather than references. With the toolbar as context, the connections end when it is
        // destroyed.
        const uint32_t command = button.commandId;
        QObject::connect(action, &QAction::triggered, toolBar, [callbacks, command] {
            if (callbacks.clicked) {
                callbacks.clicked(command);
            }
        });
        QObject::connect(action, &QAction::hovered, toolBar, [callbacks, command] {
            if (callbacks.hovered) {
                callbacks.hovered(command);
            }
        });
    }
    // As a child of the toolbar, the watcher is freed with it.
    toolBar->installEventFilter(new LeaveWatcher(toolBar, callbacks.hovered));
    window.addToolBar(Qt::TopToolBarArea, toolBar);
    return toolBar;
}

}  // namespace

void ShowToolBar(QMainWindow& window, CToolBar& bar, const ToolBarCallbacks& callbacks) {
    auto* toolBar =
        window.findChild<QToolBar*>(QString::fromLatin1(kToolBarName), Qt::FindDirectChildrenOnly);
    const bool changed = bar.TakeChanged();
    if (toolBar == nullptr) {
        toolBar = BuildToolBar(window, bar, callbacks);
    } else if (!changed) {
        return;
    }
    const auto actions = toolBar->actions();
    for (QAction* action : actions) {
        // An action without the property, such as a separator, reads as 0 here.
        const uint32_t command = action->property(kCommandProperty).toUInt();
        const int32_t index = bar.CommandToIndex(command);
        if (index < 0) {
            continue;
        }
        const ToolBarButton& button = bar.Buttons()[static_cast<size_t>(index)];
        action->setEnabled(button.enabled);
        // A button becomes checkable when the model first checks it and stays so; until then a
        // click cannot leave it pressed.
        action->setCheckable(button.checked || action->isCheckable());
        // This emits toggled but not triggered, so a refresh is not reported as a click.
        action->setChecked(button.checked);
    }
    toolBar->setVisible(bar.IsVisible());
}

}  // namespace ui
