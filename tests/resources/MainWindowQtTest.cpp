// The job editor's main window on the Qt host, offscreen, in each of its four languages: the
// menu bar, the toolbar with its seventeen buttons and their tooltips, and the status bar with
// its four panes.
#include <string>
#include <vector>

#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

#include <gtest/gtest.h>

#include "common/core/RegistrySettings.h"
#include "common/core/SharedSettingAccess.h"
#include "common/core/SharedSettings.h"
#include "editor/document/UndoScratch.h"
#include "editor/shell/CCorvaneApp.h"
#include "editor/shell/CMainFrame.h"
#include "editor/shell/CSplashWnd.h"
#include "platform/ui/Language.h"
#include "platform/ui/qt/QtHost.h"
#include "tests/editor/document/DocumentTestSupport.h"
#include "tests/resources/EditorQtTest.h"
#include "tests/support/TempFolder.h"

namespace {

// One round of the test: the locale to set and the texts expected for the first menu and the first
// tool button. The ampersand belongs to the expected text, because QAction::text() keeps the
// shortcut marker.
struct LanguageCase {
    uint32_t lcid;
    const char* fileMenu;
    const char* newTooltip;
};

// Holds copies of the texts read inside the main loop, so that they can be checked after the frame
// and its widgets have been destroyed.
struct WindowSeen {
    std::string fileMenu;
    std::vector<std::string> tooltips;
    std::vector<std::string> panes;
};

class MainWindowQtTest : public test::EditorQtTest {
protected:
    // The scratch member is constructed before this body runs, so its path is ready to be written
    // to the registry, with a slash at its end.
    MainWindowQtTest() {
        ResetScratchDisk();
        WriteRegistryString(scratch.path().string() + "/", "ScratchDisk", "Options");
    }
    // Runs even when an ASSERT leaves the test early. The scratch folder is destroyed only after
    // this body, so it still exists during the reset.
    ~MainWindowQtTest() override {
        CSplashWnd::HideSplashScreen();
        ResetScratchDisk();
    }
    test::TempFolder scratch;
};

TEST_F(MainWindowQtTest, TheMainWindowShowsItsBarsInEachLanguage) {
    const std::vector<LanguageCase> cases = {
        {ui::kLcidEnglish, "&File", "New"},
        {ui::kLcidGerman, "&Datei", "Neu"},
        {ui::kLcidSpanish, "&Archivo", "Nuevo"},
        {ui::kLcidFrench, "&Fichier", "Nouveau"},
    };
    for (const LanguageCase& c : cases) {
        SCOPED_TRACE(c.lcid);
        // The locale is written before the round's new app object is constructed and initialised,
        // so that each start finds its own language.
        WriteSetting(shared_settings::kLocale, static_cast<int32_t>(c.lcid));
        CCorvaneApp app;
        app.SetDefinitionFile(doctest::PlotterFile());
        ASSERT_TRUE(app.InitInstance({"Velto", "/Embedding"}));
        CMainFrame* frame = app.GetMainFrame();
        auto* window = qobject_cast<QMainWindow*>(host->windowOf(*frame->GetSafeHwnd()));
        ASSERT_NE(window, nullptr);
        WindowSeen seen;
        int32_t pass = 0;
        host->RunMainLoop(*frame->GetSafeHwnd(), [&] {
            frame->OnIdle();
            // The first pass only runs OnIdle; the second runs it again and then reads the window,
            // once pass has reached 2.
            if (++pass < 2) {
                return;
            }
            if (!window->menuBar()->actions().isEmpty()) {
                seen.fileMenu = window->menuBar()->actions().front()->text().toStdString();
            }
            if (auto* toolBar = window->findChild<QToolBar*>(QStringLiteral("toolBar"))) {
                for (QAction* action : toolBar->actions()) {
                    // Separators are actions of the toolbar too and would spoil the count of
                    // buttons.
                    if (!action->isSeparator()) {
                        seen.tooltips.push_back(action->toolTip().toStdString());
                    }
                }
            }
            for (int32_t i = 0; i < 4; ++i) {
                // The panes are found by object name, pane0 to pane3. A missing one is skipped
                // here and shows up as a wrong count below.
                if (auto* pane =
                        window->statusBar()->findChild<QLabel*>(QStringLiteral("pane%1").arg(i))) {
                    seen.panes.push_back(pane->text().toStdString());
                }
            }
            // This comes last, since the reads above need the living widgets.
            frame->DestroyWindow();
        });
        EXPECT_EQ(seen.fileMenu, c.fileMenu);
        // The sizes are asserted, not just expected, because front() and panes[1] below need
        // elements to exist.
        ASSERT_EQ(seen.tooltips.size(), 17u);
        EXPECT_EQ(seen.tooltips.front(), c.newTooltip);
        ASSERT_EQ(seen.panes.size(), 4u);
        EXPECT_FALSE(seen.panes[1].empty());
        app.ExitInstance();
    }
}

}  // namespace
