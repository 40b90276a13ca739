// The file dialogs as real windows: the programs' filter syntax, filter index in and out, the
// starting folder, the overwrite question, and the chosen folder given back.
#include "platform/ui/qt/QtFileDialog.h"

#include <filesystem>

#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

#include "platform/ui/CFileDialog.h"
#include "platform/ui/Language.h"
#include "platform/ui/qt/QtText.h"
#include "tests/platform/ui/qt/QtTestSupport.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// Typing a name into the dialog's name field, as a person does.
void typeFileName(QFileDialog& files, const QString& name) {
    // The name is the one Qt's own file dialog gives its edit field, so a native system dialog
    // would have nothing to find. A failed ASSERT leaves only this helper; the caller goes on to
    // its next step.
    auto* field = files.findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(field, nullptr);
    // Selecting first makes the typed keys replace the name already there; otherwise "b" typed
    // over "a.tool" would be added to it.
    field->selectAll();
    QTest::keyClicks(field, name);
}

// Pressing the dialog's Open or Save button.
void pressAccept(QFileDialog& files) {
    // accept is protected in QFileDialog but public in QDialog. It is virtual, so the file
    // dialog's own version still runs.
    static_cast<QDialog&>(files).accept();
}

// Label and pattern alternate between bars, and a double bar ends the list. Filter indexes count
// from 1: here 1 is the tool files and 2 is all files.
const char* const kToolFilter = "Tool files (*.tool)|*.tool|All files (*.*)|*.*||";

class QtFileDialogTest : public test::QtHostTest {
protected:
    QtFileDialogTest() {
        folder.write("a.tool", "[Tool]\n");
        folder.write("notes", "no extension\n");
    }
    // Google Test builds a new fixture for each test, so every test starts with these two files:
    // a.tool to open or collide with, and notes, which has no dot in its name.
    test::TempFolder folder;
};

TEST_F(QtFileDialogTest, OpenShowsTheFiltersAndGivesBackFileFilterAndFolder) {
    fs::path before = fs::current_path();
    CFileDialog dialog(true, "tool", "", OFN_FILEMUSTEXIST | OFN_HIDEREADONLY, kToolFilter);
    dialog.SetInitialFolder(folder.path().string());
    // The test starts on filter 2 and switches to filter 1 inside the dialog, so the 1 read
    // afterwards can only come from the user's choice.
    dialog.SetFilterIndex(2);
    // The action has to be set before DoModal, which blocks until the dialog ends. It runs inside
    // that call, so capturing locals by reference is sound.
    test::WhenModalOpens([&](QWidget& window) {
        auto& files = static_cast<QFileDialog&>(window);
        EXPECT_EQ(files.windowTitle(), "Open");
        EXPECT_EQ(files.directory().absolutePath(), ui::PathToQString(folder.path().string()));
        // The label stays whole and the pattern Qt matches on is added in parentheses. "*.*" turns
        // into "*", which also matches names without a dot, such as notes.
        EXPECT_EQ(files.nameFilters(),
                  QStringList({"Tool files (*.tool) (*.tool)", "All files (*.*) (*)"}));
        // The selected filter reads without the added pattern, so the same entry is "All files
        // (*.*) (*)" in the list above and "All files (*.*)" here.
        EXPECT_EQ(files.selectedNameFilter().toStdString(), "All files (*.*)");
        files.selectNameFilter("Tool files (*.tool) (*.tool)");
        typeFileName(files, "a.tool");
        pressAccept(files);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetPathName(), (folder.path() / "a.tool").string());
    EXPECT_EQ(dialog.GetFilterIndex(), 1);
    EXPECT_EQ(dialog.GetFolderPath(), folder.path().string());
    EXPECT_EQ(fs::current_path(), before);  // the dialog never moves the program
}

TEST_F(QtFileDialogTest, SavingOverAFileAsksAndNoShowsTheDialogAgain) {
    CFileDialog dialog(false, "tool", "plan", OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY, kToolFilter);
    dialog.SetInitialFolder(folder.path().string());
    QString question;
    test::WhenModalOpens([&](QWidget& first) {
        auto& files = static_cast<QFileDialog&>(first);
        EXPECT_EQ(files.windowTitle(), "Save As");
        EXPECT_EQ(QFileInfo(files.selectedFiles().value(0)).fileName(), "plan");
        // Set while the file dialog is still the modal window: WhenModalOpens remembers that one
        // and waits for a different window, the question.
        test::WhenModalOpens([&](QWidget& box) {
            question = static_cast<QMessageBox&>(box).text();
            QTest::keyClick(&box, Qt::Key_N, Qt::AltModifier);  // No
            // Set only after No has been sent, so the window remembered as already open is
            // whatever is modal at that point, and the dialog shown again counts as new.
            test::WhenModalOpens([&](QWidget& again) {
                auto& files = static_cast<QFileDialog&>(again);
                // The dialog comes back with the completed name, a.tool, and not with the "a" that
                // was typed.
                EXPECT_EQ(QFileInfo(files.selectedFiles().value(0)).fileName(), "a.tool");
                typeFileName(files, "b");
                pressAccept(files);
            });
        });
        typeFileName(files, "a");  // the default extension makes it a.tool
        pressAccept(files);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(question.toStdString(),
              (folder.path() / "a.tool").string() + " already exists.\nDo you want to replace it?");
    // "b" gets the default extension too, and as no b.tool exists the save ends without a second
    // question.
    EXPECT_EQ(dialog.GetPathName(), (folder.path() / "b.tool").string());
    EXPECT_EQ(dialog.GetFileTitle(), "b");
    EXPECT_EQ(dialog.GetFileExt(), "tool");
}

// The names the dialog's file list shows once it has read the folder.
QStringList ListedNames(QFileDialog& files) {
    auto* list = files.findChild<QListView*>("listView");
    if (list == nullptr) {
        ADD_FAILURE() << "the dialog has no file list";
        return {};
    }
    QStringList names;
    // Qt reads the folder in the background, so rows arrive over several turns of the event loop,
    // which qWaitFor keeps running. Each try starts from an empty list, so no row is counted
    // twice.
    const bool listed = QTest::qWaitFor([&] {
        names.clear();
        // The model is a tree of the file system; only the rows under the view's root belong to
        // the folder shown.
        const QModelIndex root = list->rootIndex();
        for (int row = 0; row < list->model()->rowCount(root); ++row) {
            names.append(list->model()->index(row, 0, root).data().toString());
        }
        // Three is the number of files the calling test expects. A folder showing fewer runs into
        // the time limit and fails below.
        return names.size() >= 3;
    });
    EXPECT_TRUE(listed) << "the dialog never listed the folder";
    // Sorting makes the result independent of the view's order. Capitals come before small
    // letters, so PLAN.DXF stands before plan.dxf.
    names.sort();
    return names;
}

TEST_F(QtFileDialogTest, PatternsShowFilesInAnyLetterCase) {
    // PLAN.DXF and plan.dxf are two files only where the file system tells letter cases apart;
    // elsewhere the list would never reach three names.
    folder.write("PLAN.DXF", "0\nEOF\n");
    folder.write("Logo.Dxf", "0\nEOF\n");
    folder.write("plan.dxf", "0\nEOF\n");
    CFileDialog dialog(true, "", "", OFN_FILEMUSTEXIST, "DXF files (*.dxf)|*.dxf||");
    dialog.SetInitialFolder(folder.path().string());
    QStringList names;
    test::WhenModalOpens([&](QWidget& window) {
        auto& files = static_cast<QFileDialog&>(window);
        names = ListedNames(files);
        typeFileName(files, "PLAN.DXF");
        pressAccept(files);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // a.tool and notes of the fixture are not shown.
    EXPECT_EQ(names, QStringList({"Logo.Dxf", "PLAN.DXF", "plan.dxf"}));
    EXPECT_EQ(dialog.GetPathName(), (folder.path() / "PLAN.DXF").string());
}

TEST_F(QtFileDialogTest, CancelChoosesNothing) {
    CFileDialog dialog(true, "", "", OFN_FILEMUSTEXIST, kToolFilter);
    test::WhenModalOpens([](QWidget& window) { QTest::keyClick(&window, Qt::Key_Escape); });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.GetPathName(), "");
}

// In a German run the labels read without the marks they cannot show, and the file list's
// heads are German too; the filters stay as the program gives them.
TEST_F(QtFileDialogTest, LabelsAndColumnHeadsFollowTheLanguage) {
    // Set before the dialog is made, and set back once it has closed, ahead of the checks.
    SetResourceLanguage(ui::kLcidGerman);
    CFileDialog dialog(true, "", "", OFN_FILEMUSTEXIST, kToolFilter);
    dialog.SetInitialFolder(folder.path().string());
    QStringList labels;
    QString sizeHead;
    QStringList filters;
    test::WhenModalOpens([&](QWidget& window) {
        auto& files = static_cast<QFileDialog&>(window);
        for (QLabel* label : files.findChildren<QLabel*>()) {
            // In a label with a buddy the "&" marks a shortcut key and is not drawn. Without a
            // buddy QLabel would show it as it stands, so only those labels are collected.
            if (label->buddy() == nullptr && !label->text().isEmpty()) {
                labels.append(label->text());
            }
        }
        auto* tree = files.findChild<QTreeView*>("treeView");
        if (tree != nullptr) {
            // Column 1 of Qt's file system model is the size; column 0 is the name.
            sizeHead = tree->model()->headerData(1, Qt::Horizontal).toString();
        }
        filters = files.nameFilters();
        QTest::keyClick(&window, Qt::Key_Escape);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    SetResourceLanguage(ui::kLcidEnglish);
    EXPECT_TRUE(labels.contains("Suchen in:")) << labels.join("|").toStdString();
    EXPECT_TRUE(labels.contains("Dateityp:")) << labels.join("|").toStdString();
    for (const QString& label : labels) {
        EXPECT_FALSE(label.contains('&')) << label.toStdString();
    }
    EXPECT_EQ(sizeHead.toStdString(), "Größe");
    EXPECT_EQ(filters.value(0).toStdString(), "Tool files (*.tool) (*.tool)");
}

}  // namespace
