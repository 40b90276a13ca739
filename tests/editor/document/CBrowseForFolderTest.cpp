// The folder browser: where it opens, what its status line shows as the user moves through the
// tree, and what a cancelled or accepted browse leaves behind.
#include "editor/document/CBrowseForFolder.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/HeadlessUiTest.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

class CBrowseForFolderTest : public test::HeadlessUiTest {
protected:
    CBrowseForFolderTest() {
        fs::create_directories(folders.path() / "jobs" / "2024");
        fs::create_directories(folders.path() / "drawings");
    }
    std::string Folder(const std::string& relative) const {
        return (folders.path() / relative).string();
    }

    test::TempFolder folders;
};

// A browser that counts what the browser told it.
class CountingBrowser : public CBrowseForFolder {
public:
    using CBrowseForFolder::CBrowseForFolder;
    std::vector<std::string> changes;
    int32_t inits = 0;

protected:
    void OnInit() override {
        ++inits;
        // Flags and title are for a closed browser only.
        SetFlags(0xFFFF);
        SetTitle("changed while open");
    }
    void OnSelChanged(const std::string& itemPath) override { changes.push_back(itemPath); }
};

TEST_F(CBrowseForFolderTest, TheDestinationOpensAtItsFolderAndFollowsTheHighlight) {
    struct Case {
        const char* name;
        std::string initial;
        std::string selectionAtStart;  // what the tree highlights when it opens
        std::string statusAtStart;
    };
    const std::string missing = Folder("no/such/folder");
    const std::vector<Case> cases = {
        {"existing folder", Folder("jobs/2024"), Folder("jobs/2024"), Folder("jobs/2024")},
        // The tree stays where it opens by itself; the status line still names the folder.
        {"missing folder", missing, "", missing},
        {"no folder", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CSBDestination browser(nullptr, "Store job files in:");
        browser.SetFlags(ui::kBrowseOnlyFileSystemFolders | ui::kBrowseStatusText);
        browser.SetInitialFolder(c.initial);
        std::string selectionAtStart;
        std::string statusAtStart;
        std::string statusOnRoot;
        std::string statusOnOther;
        host.AnswerNextFolderBrowser([&](ui::FolderBrowserDriver& tree) {
            selectionAtStart = tree.Selection();
            statusAtStart = tree.StatusText();
            tree.HighlightRoot();
            statusOnRoot = tree.StatusText();
            tree.Highlight(Folder("drawings"));
            statusOnOther = tree.StatusText();
            return std::optional<std::string>(tree.Selection());
        });
        ASSERT_TRUE(browser.SelectFolder());
        EXPECT_EQ(selectionAtStart, c.selectionAtStart);
        EXPECT_EQ(statusAtStart, c.statusAtStart);
        EXPECT_EQ(statusOnRoot, "");
        EXPECT_EQ(statusOnOther, Folder("drawings"));
        EXPECT_EQ(browser.GetSelectedFolder(), Folder("drawings"));
        const ui::FolderBrowserRecord& shown = host.FolderBrowsers().back();
        EXPECT_EQ(shown.title, "Store job files in:");
        EXPECT_EQ(shown.flags, ui::kBrowseOnlyFileSystemFolders | ui::kBrowseStatusText);
    }
}

TEST_F(CBrowseForFolderTest, CancelAndAnItemWithoutPathKeepOrClearTheChoice) {
    CSBDestination browser;
    host.AnswerNextFolderBrowser(Folder("jobs"));
    ASSERT_TRUE(browser.SelectFolder());
    EXPECT_EQ(browser.GetSelectedFolder(), Folder("jobs"));

    // Cancel leaves the folder chosen before.
    host.AnswerNextFolderBrowser([](ui::FolderBrowserDriver&) { return std::nullopt; });
    EXPECT_FALSE(browser.SelectFolder());
    EXPECT_EQ(browser.GetSelectedFolder(), Folder("jobs"));
    // Unanswered (nobody at the screen): cancelled too.
    EXPECT_FALSE(browser.SelectFolder());
    EXPECT_EQ(browser.GetSelectedFolder(), Folder("jobs"));

    // OK on the root, which is no folder of the file system: nothing is chosen.
    host.AnswerNextFolderBrowser([](ui::FolderBrowserDriver& tree) {
        tree.HighlightRoot();
        return std::optional<std::string>(tree.Selection());
    });
    EXPECT_FALSE(browser.SelectFolder());
}

TEST_F(CBrowseForFolderTest, SettingsReachTheBrowserOnlyWhenTheyMay) {
    CountingBrowser browser(nullptr, "", "Pick");
    browser.SetFlags(ui::kBrowseStatusText);
    // Nothing is open: selection and status go nowhere (and do not crash).
    browser.SetSelection(Folder("jobs"));
    browser.SetStatusText("nowhere");
    host.AnswerNextFolderBrowser([&](ui::FolderBrowserDriver& tree) {
        tree.Highlight(Folder("jobs/2024"));
        return std::optional<std::string>(Folder("jobs/2024"));
    });
    ASSERT_TRUE(browser.SelectFolder());
    EXPECT_EQ(browser.inits, 1);
    EXPECT_EQ(browser.changes, std::vector<std::string>{Folder("jobs/2024")});
    const ui::FolderBrowserRecord& shown = host.FolderBrowsers().back();
    EXPECT_EQ(shown.title, "Pick");
    EXPECT_EQ(shown.flags, ui::kBrowseStatusText);
    EXPECT_TRUE(shown.statusTexts.empty());
    // After it closed, a new title and flags hold for the next browse.
    browser.SetTitle("Next");
    EXPECT_FALSE(browser.SelectFolder());
    EXPECT_EQ(host.FolderBrowsers().back().title, "Next");
}

}  // namespace
