// The program's own windows on the Qt host, offscreen: the splash picture as a frameless window
// in front, painted from its bitmap, ended by a key that then reaches nothing else; a job
// dropped onto the main window from a file manager; the folder browser answered through its
// dialog.
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QUrl>

#include <gtest/gtest.h>

#include "common/core/RegistrySettings.h"
#include "editor/document/CBrowseForFolder.h"
#include "editor/document/CCorvaneDoc.h"
#include "editor/document/Layer.h"
#include "editor/document/UndoScratch.h"
#include "editor/shell/CCorvaneApp.h"
#include "editor/shell/CMainFrame.h"
#include "editor/shell/CSplashWnd.h"
#include "platform/ui/CSplitterWnd.h"
#include "platform/ui/ResourceRegistry.h"
#include "resources/editor/EditorIds.h"
#include "tests/editor/document/DocumentTestSupport.h"
#include "tests/platform/ui/qt/QtTestSupport.h"
#include "tests/support/CurveTestKit.h"
#include "tests/support/ProgramResources.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

class ShellQtTest : public test::QtHostTest {
protected:
    ShellQtTest() {
        test::InstallProgram(test::Program::Editor);
        ResetScratchDisk();
        WriteRegistryString(scratch.path().string() + "/", "ScratchDisk", "Options");
    }
    ~ShellQtTest() override {
        CSplashWnd::HideSplashScreen();
        CSplashWnd::EnableSplashScreen(true);
        ResetScratchDisk();
    }

    // Starts the editor without its splash window; its main window, or none.
    QMainWindow* StartEditor(CCorvaneApp& app) {
        app.SetDefinitionFile(doctest::PlotterFile());
        if (!app.InitInstance({"Velto", "/Embedding"})) {
            return nullptr;
        }
        return qobject_cast<QMainWindow*>(host->windowOf(*app.GetMainFrame()->GetSafeHwnd()));
    }

    test::TempFolder scratch;
};

// The pixel of the picture resource as the screen shows it.
QRgb ResourcePixel(const ui::IconResource& picture, int x, int y) {
    return picture.pixels[size_t(y) * size_t(picture.width) + size_t(x)] | 0xFF000000u;
}

TEST_F(ShellQtTest, TheSplashIsTheFramelessPictureInFrontAndAKeyEndsItAndGoesNoFurther) {
    // A shortcut of another window, as the main window's menu keys are.
    QMainWindow other;
    int triggered = 0;
    auto* action = new QAction(&other);
    action->setShortcut(QKeySequence(Qt::Key_F5));
    action->setShortcutContext(Qt::ApplicationShortcut);
    QObject::connect(action, &QAction::triggered, [&] { ++triggered; });
    other.addAction(action);
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));

    ASSERT_TRUE(CSplashWnd::ShowSplashScreen(nullptr, 0));
    QWidget* shown = host->windowOf(*CSplashWnd::Current()->GetSafeHwnd());
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_TRUE(shown->isWindow());
    EXPECT_TRUE(shown->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(shown->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(shown->size(), QSize(602, 452));
    // Without an owner on the screen it stands in the middle of the work area.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_LE((shown->frameGeometry().center() - area.center()).manhattanLength(), 2);

    // Painted from bitmap 102, pixel for pixel, with the version text at its bottom left.
    const ui::IconResource* picture = ui::FindIcon(editor_ids::kBitmapSplash);
    ASSERT_NE(picture, nullptr);
    const QImage image = shown->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(image.size(), QSize(602, 452));
    int different = 0;
    for (int y = 0; y < 420; ++y) {
        for (int x = 0; x < 602; ++x) {
            different += image.pixel(x, y) != ResourcePixel(*picture, x, y) ? 1 : 0;
        }
    }
    EXPECT_EQ(different, 0);
    int dark = 0;
    for (int y = 420; y < 452 - 7; ++y) {
        for (int x = 8; x < 120; ++x) {
            dark += qGray(image.pixel(x, y)) < 96 ? 1 : 0;
        }
    }
    EXPECT_GT(dark, 20) << "no version text";

    // The key ends the splash and fires no shortcut (a window is active, so it would); once
    // the splash is gone the key reaches the other window. (With a modifier, the modifier's
    // own press is the one that ends it.)
    QCoreApplication::processEvents();
    QWidget* active = QApplication::activeWindow();
    ASSERT_NE(active, nullptr);
    QTest::keyClick(active, Qt::Key_F5);
    EXPECT_EQ(CSplashWnd::Current(), nullptr);
    EXPECT_EQ(triggered, 0);
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    QTest::keyClick(&other, Qt::Key_F5);
    EXPECT_EQ(triggered, 1);
}

TEST_F(ShellQtTest, AClickOnTheSplashEndsItAndItsTimeOutEndsItToo) {
    ASSERT_TRUE(CSplashWnd::ShowSplashScreen(nullptr, 0));
    QWidget* shown = host->windowOf(*CSplashWnd::Current()->GetSafeHwnd());
    ASSERT_NE(shown, nullptr);
    QTest::mouseClick(shown, Qt::RightButton, Qt::NoModifier, QPoint(30, 30));
    EXPECT_EQ(CSplashWnd::Current(), nullptr);

    ASSERT_TRUE(CSplashWnd::ShowSplashScreen(nullptr, 50));
    QElapsedTimer clock;
    clock.start();
    while (CSplashWnd::Current() != nullptr && clock.elapsed() < 30000) {
        QTest::qWait(10);
    }
    EXPECT_EQ(CSplashWnd::Current(), nullptr);
}

TEST_F(ShellQtTest, AJobDroppedOnTheMainWindowIsOpened) {
    CCorvaneApp app;
    QMainWindow* window = StartEditor(app);
    ASSERT_NE(window, nullptr);
    CMainFrame* frame = app.GetMainFrame();
    EXPECT_TRUE(window->acceptDrops());

    const fs::path job = fs::path(VELTO_TEST_DATA) / "document/jobs/good.Vtj";
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(job.string()))});
    // As a file manager drags it: the drag enters the window, which takes it, then drops it.
    // (Qt hands a drop only to the window that took the drag's entry.)
    QDragEnterEvent enter(QPoint(40, 40), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(40, 40), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &drop);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_EQ(app.GetDocument()->GetPathName(), job);
    EXPECT_EQ(window->windowTitle().toStdString(), "Velto - good.Vtj");
    frame->DestroyWindow();
    app.ExitInstance();
}

TEST_F(ShellQtTest, SplitMovesTheBarBetweenThePanesWithTheArrowKeys) {
    CCorvaneApp app;
    QMainWindow* window = StartEditor(app);
    ASSERT_NE(window, nullptr);
    CMainFrame* frame = app.GetMainFrame();
    auto* panes = qobject_cast<QSplitter*>(window->centralWidget());
    ASSERT_NE(panes, nullptr);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    const int start = panes->sizes().first();

    // Right twice, then Enter: the bar stays two steps further; the keys went nowhere else.
    ASSERT_TRUE(frame->RunEnabledCommand(editor_ids::kCmdWindowSplit));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    EXPECT_EQ(panes->sizes().first(), start + 2 * CSplitterWnd::kKeyboardStep);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(frame->GetSplitter()->IsTrackingSplit());
    EXPECT_EQ(panes->sizes().first(), start + 2 * CSplitterWnd::kKeyboardStep);
    // Esc takes a move back.
    ASSERT_TRUE(frame->RunEnabledCommand(editor_ids::kCmdWindowSplit));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(panes->sizes().first(), start + 2 * CSplitterWnd::kKeyboardStep);
    frame->DestroyWindow();
    app.ExitInstance();
}

TEST_F(ShellQtTest, ToolOffsetShowsTheProgressWindowOverTheMainWindow) {
    CCorvaneApp app;
    QMainWindow* window = StartEditor(app);
    ASSERT_NE(window, nullptr);
    CorvaneData& data = app.GetDocument()->data;
    auto layer = std::make_unique<Layer>("Cut", 0x0000FFu, 0, 0);
    for (int32_t i = 0; i < 400; ++i) {
        layer->AddCurve(curvetest::Square((i % 20) * 20000, (i / 20) * 20000, 10000));
    }
    data.layers.Add(std::move(layer));
    data.SelectAllCurves(false, false);
    // What shows while the offset runs: the window's messages are handled at every step, and
    // the main window takes no input meanwhile.
    std::set<std::string> shown;
    bool mainEnabled = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            // The progress window, not the Contour dialog that has the same caption.
            if (widget->isVisible() && widget->findChild<QProgressBar*>() != nullptr) {
                shown.insert(widget->windowTitle().toStdString());
                mainEnabled = mainEnabled || window->isEnabled();
            }
        }
    });
    watch.start(0);
    test::WhenModalOpens([](QWidget& contour) {
        auto* buttons = contour.findChild<QDialogButtonBox*>();
        QPushButton* ok = nullptr;
        for (QPushButton* button : contour.findChildren<QPushButton*>()) {
            if (button->text() == "OK") {
                ok = button;
            }
        }
        ASSERT_NE(ok, nullptr) << (buttons != nullptr);
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    ASSERT_TRUE(app.GetMainFrame()->RunEnabledCommand(editor_ids::kCmdToolOffset));
    watch.stop();
    EXPECT_EQ(shown, std::set<std::string>{"Tool Compensation"});
    EXPECT_FALSE(mainEnabled);
    EXPECT_TRUE(window->isEnabled());
    EXPECT_EQ(data.layers.GetSize(), 2);
    app.GetMainFrame()->DestroyWindow();
    app.ExitInstance();
}

// A recent file with letters beyond ASCII shows them in the real File menu, not their UTF-8
// bytes one by one ("MÃ¤rz"), nor "_" for the euro sign.
TEST_F(ShellQtTest, TheFileMenuShowsRecentPathsWithTheirOwnLetters) {
    const std::string path = scratch.path().string() + "/M\xC3\xA4rz & Job \xE2\x82\xAC.Vtj";
    WriteRegistryString(path, "File1", "Recent File List");
    CCorvaneApp app;
    app.SetDefinitionFile(doctest::PlotterFile());
    ASSERT_TRUE(app.InitInstance({"Velto", "/Embedding"}));
    CMainFrame* frame = app.GetMainFrame();
    auto* window = qobject_cast<QMainWindow*>(host->windowOf(*frame->GetSafeHwnd()));
    ASSERT_NE(window, nullptr);
    QMenu* file = window->menuBar()->actions().value(0)->menu();
    ASSERT_NE(file, nullptr);
    emit file->aboutToShow();
    QStringList shown;
    for (QAction* action : file->actions()) {
        shown << action->text();
    }
    const QString expected =
        QString::fromUtf8("&1 " + scratch.path().string() + "/März && Job €.Vtj");
    EXPECT_TRUE(shown.contains(expected)) << shown.join(" | ").toStdString();
    frame->DestroyWindow();
    app.ExitInstance();
    WriteRegistryString("", "File1", "Recent File List");
}

// Runs action on the folder browser once it shows, found among the top-level widgets: the
// dialog with a folder tree.
void WhenBrowserOpens(std::function<void(QDialog&)> action) {
    auto* poll = new QTimer();
    auto* clock = new QElapsedTimer();
    clock->start();
    QObject::connect(poll, &QTimer::timeout, poll, [poll, clock, action] {
        QDialog* found = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QDialog*>(widget);
            // Active: the focus has gone where it goes when a person sees it.
            if (dialog != nullptr && dialog->isVisible() && dialog->isActiveWindow() &&
                dialog->findChild<QTreeView*>() != nullptr) {
                found = dialog;
            }
        }
        if (found == nullptr && clock->elapsed() < 30000) {
            return;
        }
        poll->stop();
        poll->deleteLater();
        delete clock;
        if (found == nullptr) {
            ADD_FAILURE() << "no folder browser opened";
            return;
        }
        action(*found);
        if (::testing::Test::HasFailure() && found->isVisible()) {
            found->reject();
        }
    });
    poll->start(5);
}

// The texts of the dialog's labels, the title first.
std::vector<std::string> LabelTexts(QDialog& dialog) {
    std::vector<std::string> texts;
    for (QLabel* label : dialog.findChildren<QLabel*>()) {
        texts.push_back(label->text().toStdString());
    }
    return texts;
}

TEST_F(ShellQtTest, TheFolderBrowserIsAnsweredThroughItsDialog) {
    test::TempFolder folders;
    folders.write("jobs/a.txt", "x");
    folders.write("other/b.txt", "x");
    const std::string jobs = (folders.path() / "jobs").string();
    const std::string other = (folders.path() / "other").string();

    CSBDestination browser(nullptr, "Store job files in:");
    browser.SetFlags(ui::kBrowseOnlyFileSystemFolders | ui::kBrowseStatusText);
    browser.SetInitialFolder(jobs);
    std::vector<std::string> atStart;
    std::vector<std::string> afterMove;
    std::string title;
    WhenBrowserOpens([&](QDialog& dialog) {
        title = dialog.windowTitle().toStdString();
        atStart = LabelTexts(dialog);
        // The user highlights the other folder and presses OK.
        auto* tree = dialog.findChild<QTreeView*>();
        auto* model = qobject_cast<QFileSystemModel*>(tree->model());
        ASSERT_NE(model, nullptr);
        tree->setCurrentIndex(model->index(QString::fromStdString(other)));
        afterMove = LabelTexts(dialog);
        auto* buttons = dialog.findChild<QDialogButtonBox*>();
        ASSERT_NE(buttons, nullptr);
        for (QAbstractButton* button : buttons->buttons()) {
            if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole) {
                button->click();
            }
        }
    });
    ASSERT_TRUE(browser.SelectFolder());
    EXPECT_EQ(browser.GetSelectedFolder(), other);
    EXPECT_EQ(title, "Store job files in:");
    EXPECT_EQ(atStart, (std::vector<std::string>{"Store job files in:", jobs}));
    EXPECT_EQ(afterMove, (std::vector<std::string>{"Store job files in:", other}));

    // A start folder that does not exist is shown as given; Cancel keeps the folder chosen
    // before.
    const std::string missing = (folders.path() / "gone").string();
    browser.SetInitialFolder(missing);
    WhenBrowserOpens([&](QDialog& dialog) {
        QCoreApplication::processEvents();
        atStart = LabelTexts(dialog);
        dialog.reject();
    });
    EXPECT_FALSE(browser.SelectFolder());
    EXPECT_EQ(atStart, (std::vector<std::string>{"Store job files in:", missing}));
    EXPECT_EQ(browser.GetSelectedFolder(), other);
}

}  // namespace
