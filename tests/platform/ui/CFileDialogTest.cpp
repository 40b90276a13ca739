// The file dialogs' own behaviour, the same under every host: the request a host is shown,
// the filter index, the default extension, the overwrite question, a missing file.
#include "platform/ui/CFileDialog.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/Language.h"
#include "platform/ui/headless/HeadlessHost.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// Description and pattern alternate between single bars, and a double bar ends the list. This
// gives two filters, with indexes counted from 1.
const char* const kToolFilter = "Tool files (*.tool)|*.tool|All files (*.*)|*.*||";

class CFileDialogTest : public ::testing::Test {
protected:
    // The language is set by a free function and outlasts a test, so it is put back on both sides
    // of the test that switches to German.
    void SetUp() override { SetResourceLanguage(ui::kLcidEnglish); }
    void TearDown() override { SetResourceLanguage(ui::kLcidEnglish); }
    std::string inFolder(const std::string& name) const { return (folder.path() / name).string(); }

    // The dialogs reach this host without being handed it, so it has to exist before the first
    // DoModal of a test.
    ui::HeadlessHost host;
    test::TempFolder folder;
};

TEST_F(CFileDialogTest, TheHostIsAskedWithEverythingAndTheChoiceComesBack) {
    fs::path before = fs::current_path();
    CFileDialog dialog(true, "tool", "Knife.tool", OFN_HIDEREADONLY, kToolFilter);
    dialog.SetInitialFolder(folder.path().string());
    dialog.SetFilterIndex(2);
    // The answer differs from the request on purpose: filter 1 against the 2 set above, and
    // another name than Knife.tool. The getters must therefore report the answer, while the
    // recorded request keeps what was asked. The folder sub is never created; without
    // OFN_FILEMUSTEXIST the choice is still accepted.
    host.answerNextFileDialog("sub/Kiss cut.tool", 1);  // relative to the dialog's folder

    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetPathName(), inFolder("sub/Kiss cut.tool"));
    EXPECT_EQ(dialog.GetFolderPath(), inFolder("sub"));
    EXPECT_EQ(dialog.GetFileName(), "Kiss cut.tool");
    EXPECT_EQ(dialog.GetFileTitle(), "Kiss cut");
    EXPECT_EQ(dialog.GetFileExt(), "tool");
    EXPECT_EQ(dialog.GetFilterIndex(), 1);
    // Resolving the relative answer must not change the working directory of the process.
    EXPECT_EQ(fs::current_path(), before);

    ASSERT_EQ(host.fileDialogs().size(), 1u);
    const ui::FileDialogRequest& asked = host.fileDialogs()[0].request;
    EXPECT_TRUE(asked.open);
    EXPECT_EQ(asked.title, "Open");
    ASSERT_EQ(asked.filters.size(), 2u);
    EXPECT_EQ(asked.filters[1].description, "All files (*.*)");
    EXPECT_EQ(asked.filterIndex, 2);
    EXPECT_EQ(asked.initialFolder, folder.path().string());
    EXPECT_EQ(asked.fileName, "Knife.tool");
    EXPECT_EQ(asked.flags, OFN_HIDEREADONLY);
}

TEST_F(CFileDialogTest, AFilterIndexOutsideTheListSelectsTheFirst) {
    // Pairs of the index given and the index the host is shown. The list has two filters, so 0, -1
    // and 3 all fall back to 1, and 2 stays.
    const std::pair<int32_t, int32_t> cases[] = {{0, 1}, {-1, 1}, {3, 1}, {2, 2}};
    for (const auto& [given, shown] : cases) {
        CFileDialog dialog(true, "", "", 0, kToolFilter);
        dialog.SetFilterIndex(given);
        host.answerNextFileDialog(inFolder("a"));  // keeps the filter shown
        ASSERT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(host.fileDialogs().back().request.filterIndex, shown) << given;
        EXPECT_EQ(dialog.GetFilterIndex(), shown) << given;
    }
    // Without a filter list there is no first entry to fall back to, so the index is 0 even after
    // a choice.
    CFileDialog unfiltered(true);
    host.answerNextFileDialog(inFolder("a"));
    ASSERT_EQ(unfiltered.DoModal(), IDOK);
    EXPECT_EQ(unfiltered.GetFilterIndex(), 0);
}

TEST_F(CFileDialogTest, ASavedNameWithoutExtensionGetsTheDefaultOne) {
    struct Case {
        bool open;
        const char* extension;
        const char* answer;
        const char* chosen;
    };
    // The default extension is added only when saving, only when there is one, and only to a name
    // that has none: plan.x does not become plan.x.tool.
    const Case cases[] = {
        {false, "tool", "plan", "plan.tool"},
        {false, "tool", "plan.x", "plan.x"},
        {false, "", "plan", "plan"},
        {true, "tool", "plan", "plan"},  // opening takes the name as given
    };
    for (const Case& c : cases) {
        CFileDialog dialog(c.open, c.extension, "", 0, kToolFilter);
        dialog.SetInitialFolder(folder.path().string());
        host.answerNextFileDialog(c.answer);
        ASSERT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(dialog.GetPathName(), inFolder(c.chosen)) << c.answer;
    }
}

TEST_F(CFileDialogTest, ReplacingAFileIsAskedAndNoShowsTheDialogAgain) {
    // The file on disk carries the extension and the answers do not, so the overwrite question
    // must come after the default extension is added. Otherwise plan would be looked up, not
    // found, and replaced without asking.
    folder.write("plan.tool", "old");
    CFileDialog dialog(false, "tool", "", OFN_OVERWRITEPROMPT, kToolFilter);
    dialog.SetInitialFolder(folder.path().string());
    // Answers are used up in order: plan, No, plan again, Yes. All of this happens inside a single
    // DoModal.
    host.answerNextFileDialog("plan");
    host.answerNextMessageBox(IDNO);
    host.answerNextFileDialog("plan");
    host.answerNextMessageBox(IDYES);

    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetPathName(), inFolder("plan.tool"));
    ASSERT_EQ(host.messageBoxes().size(), 2u);
    EXPECT_EQ(host.messageBoxes()[0].text,
              inFolder("plan.tool") + " already exists.\nDo you want to replace it?");
    EXPECT_EQ(host.messageBoxes()[0].type, MB_YESNO | MB_ICONWARNING);
    ASSERT_EQ(host.fileDialogs().size(), 2u);
    // Shown again where the user was, with the name given.
    EXPECT_EQ(host.fileDialogs()[1].request.fileName, "plan.tool");
    EXPECT_EQ(host.fileDialogs()[1].request.initialFolder, folder.path().string());

    // Without the flag the program decides itself.
    CFileDialog quiet(false, "tool", "", 0, kToolFilter);
    quiet.SetInitialFolder(folder.path().string());
    // plan.tool is still there, yet the count of message boxes stays at 2.
    host.answerNextFileDialog("plan");
    EXPECT_EQ(quiet.DoModal(), IDOK);
    EXPECT_EQ(host.messageBoxes().size(), 2u);
}

TEST_F(CFileDialogTest, AMissingFileIsReportedWhenItMustExist) {
    folder.write("there.tool", "x");
    CFileDialog dialog(true, "tool", "", OFN_FILEMUSTEXIST, kToolFilter);
    dialog.SetInitialFolder(folder.path().string());
    // The first answer leads to the report and the dialog comes up again for the second. No reply
    // is queued for the report, as it asks nothing.
    host.answerNextFileDialog("missing.tool");
    host.answerNextFileDialog("there.tool");

    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetPathName(), inFolder("there.tool"));
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text,
              inFolder("missing.tool") + "\nFile not found.\nCheck the file name and try again.");
}

TEST_F(CFileDialogTest, CancelledOrUnansweredOrWithoutHostNothingIsChosen) {
    CFileDialog dialog(false, "tool", "", OFN_OVERWRITEPROMPT, kToolFilter);
    // An empty optional is the user's Cancel and counts as an answer. The second DoModal finds
    // nothing queued and also ends in IDCANCEL, so only the answered flag tells the two apart.
    host.answerNextFileDialog([](const ui::FileDialogRequest&) { return std::nullopt; });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);  // unanswered
    EXPECT_EQ(dialog.GetPathName(), "");
    ASSERT_EQ(host.fileDialogs().size(), 2u);
    EXPECT_TRUE(host.fileDialogs()[0].answered);
    EXPECT_FALSE(host.fileDialogs()[1].answered);
    EXPECT_EQ(host.fileDialogs()[0].request.title, "Save As");

    // With no host there is nobody to ask, and DoModal must still return. The fixture's host is
    // put back afterwards.
    ui::UiHost* previous = ui::SetCurrentHost(nullptr);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    ui::SetCurrentHost(previous);
}

TEST_F(CFileDialogTest, TheListShowsFilesOfTheSelectedFilterInAnyLetterCase) {
    // Two of the names differ only in letter case, so this needs a file system that keeps them
    // apart.
    for (const char* name : {"PLAN.DXF", "plan.dxf", "Logo.Ai", "notes", ".hidden.dxf"}) {
        folder.write(name, "x");
    }
    // A directory whose name matches the pattern must not be listed as a file.
    std::filesystem::create_directory(folder.path() / "drawings.dxf");
    CFileDialog dialog(true, "", "", OFN_FILEMUSTEXIST,
                       "DXF files (*.dxf)|*.dxf|Drawings|*.AI;*.DXF|All files (*.*)|*.*||");
    dialog.SetInitialFolder(folder.path().string());
    std::vector<std::vector<std::string>> shown;
    for (int32_t index : {1, 2, 3}) {
        dialog.SetFilterIndex(index);
        // The handler runs inside DoModal with the request for the current filter. It answers with
        // the first file listed, which has to exist because OFN_FILEMUSTEXIST is set, so a round
        // that lists nothing cannot be answered this way.
        host.answerNextFileDialog([&](const ui::FileDialogRequest& request) {
            shown.push_back(ui::HeadlessHost::FilesShown(request));
            return std::optional<ui::FileDialogAnswer>({shown.back().front(), 0});
        });
        ASSERT_EQ(dialog.DoModal(), IDOK);
    }
    using Names = std::vector<std::string>;
    EXPECT_EQ(shown[0], (Names{"PLAN.DXF", "plan.dxf"}));
    EXPECT_EQ(shown[1], (Names{"Logo.Ai", "PLAN.DXF", "plan.dxf"}));
    // The order is by byte value, capitals before small letters. The name with a leading dot is
    // left out even under *.*.
    EXPECT_EQ(shown[2], (Names{"Logo.Ai", "PLAN.DXF", "notes", "plan.dxf"}));
    EXPECT_EQ(dialog.GetPathName(), inFolder("Logo.Ai"));
}

TEST_F(CFileDialogTest, TheDefaultTitlesAreInTheResourceLanguage) {
    SetResourceLanguage(ui::kLcidGerman);
    CFileDialog open(true);
    CFileDialog save(false);
    // Nothing is queued, so both dialogs end unanswered, but the host records their requests all
    // the same.
    open.DoModal();
    save.DoModal();
    // The title is Latin-1. The literal is split because a hex escape takes in all hex digits that
    // follow, and the two f's would become part of it.
    EXPECT_EQ(host.fileDialogs()[0].request.title,
              "\xD6"
              "ffnen");
    EXPECT_EQ(host.fileDialogs()[1].request.title, "Speichern unter");
}

}  // namespace
