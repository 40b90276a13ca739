/*
 * An event filter on the main window looks at drags and drops before the window does. Those
 * carrying at least one local file are accepted, and a drop passes the paths to the callback while
 * the event is still being handled. Everything else goes on to the window's normal handling.
 */
#include "platform/ui/qt/QtFileDrop.h"

#include <utility>

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMainWindow>
#include <QMimeData>
#include <QUrl>

#include "platform/ui/qt/QtText.h"

namespace ui {

namespace {

constexpr char kWatcherName[] = "fileDrop";

// URLs that are not local files are left out, so a mixed drag yields just its local paths. An
// empty result tells the filter to leave the event alone.
std::vector<std::string> LocalFiles(const QMimeData* data) {
    std::vector<std::string> paths;
    if (data == nullptr || !data->hasUrls()) {
        return paths;
    }
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile()) {
            paths.push_back(PathFromQString(url.toLocalFile()));
        }
    }
    return paths;
}

class DropWatcher : public QObject {
public:
    DropWatcher(QObject* parent, std::function<void(const std::vector<std::string>&)> dropped)
        : QObject(parent), dropped_(std::move(dropped)) {
        setObjectName(QString::fromLatin1(kWatcherName));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
            // Qt derives the enter and move events from QDropEvent, so one cast serves both.
            auto* drag = static_cast<QDropEvent*>(event);
            if (!LocalFiles(drag->mimeData()).empty()) {
                drag->acceptProposedAction();
                return true;
            }
        } else if (event->type() == QEvent::Drop) {
            auto* drop = static_cast<QDropEvent*>(event);
            const std::vector<std::string> paths = LocalFiles(drop->mimeData());
            if (!paths.empty()) {
                drop->acceptProposedAction();
                dropped_(paths);
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void(const std::vector<std::string>&)> dropped_;
};

}  // namespace

void AcceptDroppedFiles(QMainWindow& window,
                        const std::function<void(const std::vector<std::string>&)>& dropped) {
    // The watcher's object name marks a window as already set up. A later call's callback is
    // dropped and the first stays in use.
    if (window.findChild<DropWatcher*>(QString::fromLatin1(kWatcherName),
                                       Qt::FindDirectChildrenOnly) != nullptr) {
        return;
    }
    window.setAcceptDrops(true);
    // The window is the watcher's parent and deletes it.
    window.installEventFilter(new DropWatcher(&window, dropped));
}

}  // namespace ui
