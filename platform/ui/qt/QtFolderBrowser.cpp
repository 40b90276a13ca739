/*
 * Shows a modal folder tree and returns the highlighted folder's path when the user accepts. The
 * dialog passes itself to the request's event handler, which can select a folder or set the status
 * text through it. Construction builds the widgets, Start lets the handler prepare the tree, and
 * only then does exec run.
 */
#include "platform/ui/qt/QtFolderBrowser.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "platform/ui/FrameworkStrings.h"
#include "platform/ui/qt/QtText.h"
#include "platform/ui/qt/WindowPlacement.h"

namespace ui {

namespace {

QString FrameworkText(uint32_t stringId) {
    std::string found;
    FindString(stringId, found);
    return ToQString(found);
}

class FolderBrowserDialog : public QDialog, public FolderBrowserWindow {
public:
    explicit FolderBrowserDialog(const FolderBrowserRequest& request) : request_(request) {
        setWindowTitle(ToQString(request.title));
        model_.setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
        model_.setReadOnly(true);
        // With an empty root the model watches "/", but the tree's root index is left unset, so
        // the view begins at the model's top level.
        const QString root = PathToQString(request.root.empty() ? "/" : request.root);
        model_.setRootPath(root);
        tree_.setModel(&model_);
        // The name column alone: sizes, kinds and dates say nothing about a folder here.
        for (int column = 1; column < model_.columnCount(); ++column) {
            tree_.hideColumn(column);
        }
        tree_.header()->hide();
        if (!request.root.empty()) {
            tree_.setRootIndex(model_.index(root));
        }
        auto* layout = new QVBoxLayout(this);
        auto* title = new QLabel(ToQString(request.title), this);
        title->setWordWrap(true);
        layout->addWidget(title);
        // The layout makes the dialog the parent of tree_ and status_, though both are members.
        // They are destroyed before the QDialog base and leave its child list then, so they are
        // not deleted twice.
        layout->addWidget(&tree_, 1);
        status_.setWordWrap(true);
        status_.setVisible((request.flags & kBrowseStatusText) != 0);
        layout->addWidget(&status_);
        auto* buttons = new QDialogButtonBox(this);
        ok_ = buttons->addButton(FrameworkText(kStringButtonOk), QDialogButtonBox::AcceptRole);
        buttons->addButton(FrameworkText(kStringButtonCancel), QDialogButtonBox::RejectRole);
        layout->addWidget(buttons);
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        // setModel gives the tree a new selection model, so this connection has to come after it.
        connect(tree_.selectionModel(), &QItemSelectionModel::currentChanged, this,
                [this](const QModelIndex& current) { SelectionChanged(current); });
        resize(420, 480);
    }

    // The highlighted folder, empty when the highlighted item has no path.
    std::string HighlightedPath() const {
        const QModelIndex current = tree_.currentIndex();
        return current.isValid() ? PathFromQString(model_.filePath(current)) : std::string();
    }

    void SelectFolder(const std::string& path) override {
        const QModelIndex index = model_.index(PathToQString(path));
        // A path the model cannot find gives an invalid index, and the current highlight stays.
        if (index.isValid()) {
            tree_.setCurrentIndex(index);
            tree_.scrollTo(index);
        }
    }

    void SetStatusText(const std::string& text) override { status_.setText(ToQString(text)); }

    // Call this after construction and before exec.
    void Start() {
        if (request_.events != nullptr) {
            request_.events->OnBrowserInit(*this);
        }
        // A tree that gets the focus with nothing highlighted highlights its first folder
        // itself, which would replace the status text just set: it waits for the user.
        if (!tree_.currentIndex().isValid()) {
            ok_->setFocus();
        }
    }

private:
    // Runs for SelectFolder as well as for the user's moves, so a handler that selects a different
    // folder is called again before its own call returns.
    void SelectionChanged(const QModelIndex& current) {
        if (request_.events == nullptr) {
            return;
        }
        const std::string path =
            current.isValid() ? PathFromQString(model_.filePath(current)) : std::string();
        request_.events->OnBrowserSelChanged(*this, path);
    }

    // Held by reference: the request must outlive the dialog.
    const FolderBrowserRequest& request_;
    // Declared before tree_ so that the view is destroyed before the model it shows.
    QFileSystemModel model_;
    QTreeView tree_;
    QLabel status_;
    QPushButton* ok_ = nullptr;
};

}  // namespace

bool ShowQtFolderBrowser(const FolderBrowserRequest& request, std::string& path,
                         QWidget* transientFor) {
    FolderBrowserDialog dialog(request);
    dialog.setWindowModality(Qt::ApplicationModal);
    KeepInFrontOf(dialog, transientFor);
    dialog.Start();
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    const std::string chosen = dialog.HighlightedPath();
    // Accepting with nothing highlighted counts as a cancel, and the caller's path is left
    // unchanged.
    if (chosen.empty()) {
        return false;
    }
    path = chosen;
    return true;
}

}  // namespace ui
