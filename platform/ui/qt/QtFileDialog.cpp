#include "platform/ui/qt/QtFileDialog.h"

#include <QFileDialog>
#include <QIdentityProxyModel>
#include <QLabel>
#include <QStringList>
#include <QVariant>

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

// The text with its mnemonic marks taken out ("&&" stays one "&").
QString WithoutMnemonic(const QString& text) {
    QString plain;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && i + 1 < text.size()) {
            ++i;
        }
        plain += text[i];
    }
    return plain;
}

// The file list with its column heads in the program's language (the widget's own texts
// follow the toolkit's translations, which need not be there).
class FileListInLanguage : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        static constexpr uint32_t kHeads[] = {kStringColumnName, kStringColumnSize,
                                              kStringColumnType, kStringColumnModified};
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
            section < 4) {
            return text(kHeads[section]);
        }
        return QIdentityProxyModel::headerData(section, orientation, role);
    }
};

void labelInLanguage(QFileDialog& dialog, bool open) {
    dialog.setLabelText(QFileDialog::LookIn, text(kStringLookIn));
    dialog.setLabelText(QFileDialog::FileName, text(kStringFileNameLabel));
    dialog.setLabelText(QFileDialog::FileType, text(kStringFileTypeLabel));
    dialog.setLabelText(QFileDialog::Accept, text(open ? kStringOpenButton : kStringSaveButton));
    dialog.setLabelText(QFileDialog::Reject, text(kStringButtonCancel));
    // A label shows its mark only when it has a field to jump to; elsewhere it would show the
    // "&" itself.
    for (QLabel* label : dialog.findChildren<QLabel*>()) {
        if (label->buddy() == nullptr && label->text().contains(QLatin1Char('&'))) {
            label->setText(WithoutMnemonic(label->text()));
        }
    }
    dialog.setProxyModel(new FileListInLanguage(&dialog));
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
