// The job editor's main menu (resource 128): every pop-up and item of its command table in the
// right pop-up, in each language, and shown as a real menu bar by the Qt host.
#include <QAction>
#include <QMainWindow>
#include <QMenuBar>

#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/core/Messages.h"
#include "platform/text/Latin1Case.h"
#include "platform/text/Utf8ToLatin1.h"
#include "platform/ui/CFrameWnd.h"
#include "platform/ui/CMenu.h"
#include "platform/ui/Language.h"
#include "resources/editor/EditorIds.h"
#include "tests/resources/EditorQtTest.h"

namespace {

using namespace editor_ids;

struct Item {
    int32_t popup;
    uint32_t id;
    const char* english;  // as the command table gives it, without the key
};

// The command table of the main frame, pop-up by pop-up. The web address is ours to choose.
const Item kItems[] = {
    {0, kCmdFileNew, "&New"},
    {0, kCmdFileOpen, "&Open..."},
    {0, kCmdFileSave, "&Save"},
    {0, kCmdFileSaveAs, "Save &As..."},
    {0, kCmdProductionManager, "P&roduction Manager..."},
    {0, kCmdBarcodeSearch, "Barcode Search"},
    {0, kCmdMerge, "&Merge"},
    {0, kCmdImport, "&Import..."},
    {0, kCmdText, "&Text"},
    {0, kCmdShape, "S&hape"},
    {0, kCmdStatistics, "Statistics"},
    {0, kCmdFilePrint, "&Print..."},
    {0, kCmdFilePrintPreview, "Print Pre&view"},
    {0, kCmdFilePrintSetup, "Print Setup..."},
    {0, kCmdRecentFile, "Recent File"},
    {0, kCmdAppExit, "E&xit"},
    {1, kCmdEditUndo, "<Nothing to undo>"},
    {1, kCmdEditLayer, "Edit &Layer"},
    {1, kCmdAddLayer, "&Add Layer"},
    {1, kCmdAddRegmarkLayer, "Add Regmark Layer"},
    {1, kCmdCopyLayer, "&Copy Layer"},
    {1, kCmdCopyLayerWithCurves, "Copy Layer with Curves"},
    {1, kCmdRemoveLayer, "R&emove layer"},
    {1, kCmdSelectAllLayers, "&Select all Layers"},
    {1, kCmdDeselectAllLayers, "&Deselect all Layers"},
    {1, kCmdRemoveUnusedLayers, "Remove &Unused Layers"},
    {1, kCmdInvertCurveDirection, "&Invert Curve Direction"},
    {1, kCmdRemoveCurves, "&Remove Curves"},
    {1, kCmdMirror, "&Mirror"},
    {1, kCmdRotate, "R&otate"},
    {1, kCmdMove, "Mo&ve"},
    {1, kCmdEditPoints, "Edit &Points"},
    {1, kCmdEditJob, "Edit &Job"},
    {1, kCmdFitToData, "&Fit to Data"},
    {1, kCmdEditTools, "Edit &Tools"},
    {2, kCmdViewToolbar, "&Toolbar"},
    {2, kCmdViewStatusBar, "&Status Bar"},
    {2, kCmdWindowSplit, "Sp&lit"},  // "S&plit" shared its key with Curve Points
    {2, kCmdRuler, "&Ruler"},
    {2, kCmdCurveDirection, "Curve &Direction"},
    {2, kCmdCurvePoints, "Curve &Points"},
    {2, kCmdZoomIn, "Zoom &In"},
    {2, kCmdZoomOut, "Zoom &Out"},
    {2, kCmdZoom, "&Zoom"},
    {3, kCmdOptimizeCurves, "&Optimize Curves"},
    {3, kCmdToolOffset, "&Tool offset"},
    {3, kCmdLeadInLeadOut, "&Lead-In/Lead-Out"},
    {3, kCmdGlueLine, "&Glue Line"},
    {3, kCmdCheckRegmark, "&Check Regmark"},
    {4, kCmdSystemOptions, "&System"},
    {4, kCmdProductionOptions, "&Production"},
    {4, kCmdLocator, "L&ocator"},
    {4, kCmdPlotterConnection, "Plotter &Connection"},
    {4, kCmdFileLocation, "&File location"},
    {4, kCmdLanguage, "&Language"},
    {5, kCmdAbout, "&About Velto..."},
    {5, kCmdHelpPages, "&Help Pages"},
    {5, kCmdWebPage, "&www.qax.example"},
};

const char* const kPopups[] = {"&File", "&Edit", "&View", "&Preparation", "&Options", "&Help"};

std::string withoutKey(const std::string& text) {
    return text.substr(0, text.find('\t'));
}

class EditorMenuTest : public test::EditorQtTest {
protected:
    ~EditorMenuTest() override { SetResourceLanguage(ui::kLcidEnglish); }
};

TEST_F(EditorMenuTest, EveryItemOfTheCommandTableIsInItsPopup) {
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(kMenuMain));
    ASSERT_EQ(menu.GetMenuItemCount(), 6);
    std::set<uint32_t> listed;
    for (int32_t i = 0; i < 6; ++i) {
        std::string title;
        menu.GetMenuString(static_cast<uint32_t>(i), title, MF_BYPOSITION);
        EXPECT_EQ(title, kPopups[i]);
        CMenu* popup = menu.GetSubMenu(i);
        ASSERT_NE(popup, nullptr);
        for (int32_t j = 0; j < popup->GetMenuItemCount(); ++j) {
            const uint32_t id = popup->GetMenuItemID(j);
            if (id != 0) {
                EXPECT_TRUE(listed.insert(id).second) << "twice: " << id;
            }
        }
    }
    EXPECT_EQ(listed.size(), std::size(kItems));  // nothing beyond the table
    for (const Item& item : kItems) {
        std::string text;
        menu.GetSubMenu(item.popup)->GetMenuString(item.id, text, MF_BYCOMMAND);
        EXPECT_EQ(withoutKey(text), item.english) << item.id;
    }
    std::string removeCurves;
    menu.GetMenuString(kCmdRemoveCurves, removeCurves, MF_BYCOMMAND);
    EXPECT_EQ(removeCurves, "&Remove Curves\tDelete");
    EXPECT_EQ(menu.GetMenuState(kCmdRecentFile, MF_BYCOMMAND), MF_GRAYED);
    EXPECT_EQ(kMenuMainEditPosition, 1);
}

TEST_F(EditorMenuTest, EveryLanguageHasEveryText) {
    struct Case {
        uint32_t lcid;
        const char* edit;
        const char* undo;
    };
    const Case cases[] = {
        {ui::kLcidGerman, "&Bearbeiten", "<Nichts rückgängig zu machen>"},
        {ui::kLcidSpanish, "&Edición", "<Nada que deshacer>"},
        {ui::kLcidFrench, "&Edition", "<Rien à annuler>"},
    };
    for (const Case& c : cases) {
        SetResourceLanguage(c.lcid);
        CMenu menu;
        ASSERT_TRUE(menu.LoadMenu(kMenuMain));
        for (const Item& item : kItems) {
            std::string text;
            EXPECT_GT(menu.GetMenuString(item.id, text, MF_BYCOMMAND), 0)
                << c.lcid << " " << item.id;
        }
        std::string text;
        menu.GetMenuString(kMenuMainEditPosition, text, MF_BYPOSITION);
        EXPECT_EQ(text, Utf8ToLatin1(c.edit));
        menu.GetSubMenu(kMenuMainEditPosition)->GetMenuString(kCmdEditUndo, text, MF_BYCOMMAND);
        EXPECT_EQ(text, Utf8ToLatin1(c.undo));
    }
}

// Each language writes the Undo item's key as its other items write theirs ("Strg+" in German),
// the question before curves are deleted ends as a question does, and the text shown when no
// program opens the help's PDF file says how to install one, in whole sentences (a line ends
// only where a sentence does).
TEST_F(EditorMenuTest, KeysQuestionsAndTheHelpFailureAreWrittenAsEachLanguageWritesThem) {
    for (const uint32_t lcid :
         {ui::kLcidEnglish, ui::kLcidGerman, ui::kLcidSpanish, ui::kLcidFrench}) {
        SCOPED_TRACE(lcid);
        SetResourceLanguage(lcid);
        CMenu menu;
        ASSERT_TRUE(menu.LoadMenu(kMenuMain));
        std::string newItem;
        menu.GetMenuString(kCmdFileNew, newItem, MF_BYCOMMAND);
        const std::string newKey = newItem.substr(newItem.find('\t') + 1);  // "Strg+N"
        const std::string modifier = newKey.substr(0, newKey.find('+') + 1);
        const std::string undoKey = LoadResString(kStrUndoKey);
        EXPECT_EQ(undoKey.substr(0, modifier.size()), modifier) << undoKey;
        EXPECT_EQ(undoKey.substr(modifier.size()), "Z");
        const std::string question = LoadResString(kStrDeleteSelectedCurves);
        EXPECT_EQ(question.back(), '?') << question;
        const std::string noReader = LoadResString(kStrNoPdfReader);
        EXPECT_NE(noReader.find("\"sudo apt install evince\""), std::string::npos) << noReader;
        EXPECT_EQ(noReader.back(), '?');
        for (size_t at = noReader.find('\n'); at != std::string::npos;
             at = noReader.find('\n', at + 1)) {
            EXPECT_NE(std::string(".?\n").find(noReader[at - 1]), std::string::npos)
                << "a line break inside a sentence: " << noReader.substr(0, at);
        }
    }
    SetResourceLanguage(ui::kLcidEnglish);
}

// The key after a single "&" of a menu text, case folded; 0 when the text has none.
unsigned char MnemonicOf(const std::string& text) {
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') {
            continue;
        }
        if (text[i + 1] != '&') {
            return FoldLatin1Case(text[i + 1]);
        }
        ++i;  // "&&" shows one ampersand
    }
    return 0;
}

// A key that opens two items of one menu only selects the first: every item a key can reach
// has a key of its own, in every language, and so has every pop-up of the menu bar.
TEST_F(EditorMenuTest, NoTwoItemsOfAMenuShareAKey) {
    for (uint32_t lcid : {ui::kLcidEnglish, ui::kLcidGerman, ui::kLcidSpanish, ui::kLcidFrench}) {
        SetResourceLanguage(lcid);
        CMenu menu;
        ASSERT_TRUE(menu.LoadMenu(kMenuMain));
        std::vector<std::pair<std::string, CMenu*>> menus = {{"menu bar", &menu}};
        for (int32_t i = 0; i < menu.GetMenuItemCount(); ++i) {
            std::string title;
            menu.GetMenuString(static_cast<uint32_t>(i), title, MF_BYPOSITION);
            menus.emplace_back(title, menu.GetSubMenu(i));
        }
        for (const auto& [name, one] : menus) {
            std::map<unsigned char, std::string> keys;
            for (int32_t j = 0; j < one->GetMenuItemCount(); ++j) {
                std::string text;
                one->GetMenuString(static_cast<uint32_t>(j), text, MF_BYPOSITION);
                const unsigned char key = MnemonicOf(text);
                if (key == 0) {
                    continue;
                }
                const auto [taken, added] = keys.emplace(key, text);
                EXPECT_TRUE(added) << lcid << " " << name << ": \"" << taken->second << "\" and \""
                                   << text << "\"";
            }
        }
        // The options have a key each; the first had none.
        std::string system;
        menu.GetMenuString(kCmdSystemOptions, system, MF_BYCOMMAND);
        EXPECT_NE(MnemonicOf(system), 0) << lcid << " " << system;
    }
}

TEST_F(EditorMenuTest, TheQtHostShowsTheMenuBar) {
    for (uint32_t lcid : {ui::kLcidEnglish, ui::kLcidGerman}) {
        SetResourceLanguage(lcid);
        CFrameWnd frame;
        ASSERT_TRUE(frame.Create("Velto", kMenuMain));
        auto* window = qobject_cast<QMainWindow*>(host->windowOf(*frame.GetSafeHwnd()));
        ASSERT_NE(window, nullptr);
        const QList<QAction*> popups = window->menuBar()->actions();
        ASSERT_EQ(popups.size(), 6);
        EXPECT_EQ(popups[1]->text(), lcid == ui::kLcidEnglish ? "&Edit" : "&Bearbeiten");
        ASSERT_NE(popups[1]->menu(), nullptr);
        emit popups[1]->menu()->aboutToShow();
        // Commands nobody handles yet are shown disabled.
        for (QAction* action : popups[1]->menu()->actions()) {
            EXPECT_FALSE(action->isEnabled() && !action->isSeparator())
                << action->text().toStdString();
        }
    }
}

}  // namespace
