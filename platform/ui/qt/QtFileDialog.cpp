#include "platform/ui/qt/QtFileDialog.h"

#include <QFileDialog>
#include <QStringList>

#include "platform/ui/CFileDialog.h"
#include "platform/ui/FrameworkStrings.h"
#include "platform/ui/qt/QtText.h"
#include "platform/ui/qt/WindowPlacement.h"

namespace ui {

namespace {

QString text(uint32_t stringId) {
    std::string found;
    FindString(stringId, found);
    return ToQString(found);
}

void labelInLanguage(QFileDialog& dialog, bool open) {
    dialog.setLabelText(QFileDialog::LookIn, text(kStringLookIn));
    dialog.setLabelText(QFileDialog::FileName, text(kStringFileNameLabel));
    dialog.setLabelText(QFileDialog::FileType, text(kStringFileTypeLabel));
    dialog.setLabelText(QFileDialog::Accept, text(open ? kStringOpenButton : kStringSaveButton));
    dialog.setLabelText(QFileDialog::Reject, text(kStringButtonCancel));
}

QStringList qtFiltersOf(const FileDialogRequest& request) {
    QStringList filters;
    for (const FileFilterEntry& entry : request.filters) {
        filters.append(QtFileFilter(entry));
    }
    return filters;
}

// The 1-based index of the selected filter. The dialog names it as the list shows it, i.e. by
// its description, or in full.
int32_t filterIndexOf(const FileDialogRequest& request, const QStringList& filters,
                      const QString& selected) {
    for (qsizetype i = 0; i < filters.size(); ++i) {
        if (selected == filters[i] || selected == ToQString(request.filters[i].description)) {
            return static_cast<int32_t>(i) + 1;
        }
    }
    return 0;
}

}  // namespace

QString QtFileFilter(const FileFilterEntry& entry) {
    QStringList patterns;
    for (const std::string& pattern : entry.patterns) {
        // "*.*" names every file, also those without a dot.
        patterns.append(pattern == "*.*" ? QStringLiteral("*") : PathToQString(pattern));
    }
    return ToQString(entry.description) + QStringLiteral(" (") + patterns.join(u' ') +
           QStringLiteral(")");
}

bool ShowQtFileDialog(const FileDialogRequest& request, FileDialogAnswer& answer,
                      QWidget* transientFor) {
    QFileDialog dialog;
    dialog.setWindowTitle(ToQString(request.title));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // The parentheses are added for the patterns only: the list shows the description as the
    // program wrote it.
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setAcceptMode(request.open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(request.open && (request.flags & OFN_FILEMUSTEXIST) != 0
                           ? QFileDialog::ExistingFile
                           : QFileDialog::AnyFile);
    dialog.setWindowModality(Qt::ApplicationModal);
    labelInLanguage(dialog, request.open);

    QStringList filters = qtFiltersOf(request);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        dialog.selectNameFilter(filters.value(std::max(request.filterIndex, 1) - 1));
    }
    dialog.setDirectory(PathToQString(request.initialFolder));
    if (!request.fileName.empty()) {
        dialog.selectFile(PathToQString(request.fileName));
    }
    KeepInFrontOf(dialog, transientFor);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return false;
    }
    answer.path = PathFromQString(dialog.selectedFiles().first());
    answer.filterIndex = filterIndexOf(request, filters, dialog.selectedNameFilter());
    return true;
}

}  // namespace ui
