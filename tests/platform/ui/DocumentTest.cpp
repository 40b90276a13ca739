// Documents: New, Open, Save and Save As through the framework, the question before a modified
// document is replaced, the views' updates and the caption. A read or write that fails leaves
// the document and its file exactly as they were and tells the user why.
#include "platform/ui/CDocument.h"

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/AppGlobals.h"
#include "platform/ui/CDocManager.h"
#include "platform/ui/Language.h"
#include "platform/ui/headless/HeadlessHost.h"
#include "tests/platform/ui/TestFrame.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

using namespace test;

// Builds the bytes a document file should hold by writing through CArchive itself; the tests pass
// a tag such as Text and then the content. The result is taken while the archive still exists, so
// it relies on the archive having passed its bytes on by then.
std::string archived(const std::vector<std::string>& strings) {
    std::ostringstream out;
    CArchive archive(out);
    for (const std::string& s : strings) {
        archive << s;
    }
    return out.str();
}

class DocumentTest : public ::testing::Test {
protected:
    // Menus are installed before the frame is created with one of them. The new document comes
    // last, when the manager, view and frame are already connected.
    DocumentTest() : manager(0) {
        SetResourceLanguage(ui::kLcidEnglish);
        ui::InstallProgramMenus({testMenu()});
        manager.SetDocument(&document);
        document.AddView(&view);
        ui::SetRecentFileHook([this](const fs::path& path) { recent.push_back(path); });
        frame.Create("Velto", kTestMenu);
        frame.SetActiveDocument(&document);
        document.OnNewDocument();
    }
    ~DocumentTest() override {
        // The hook holds a pointer to this fixture, so it has to go before the fixture does.
        ui::SetRecentFileHook(nullptr);
        ui::RemoveProgramResources();
        SetResourceLanguage(ui::kLcidEnglish);
    }

    // A document with unsaved content bound to a saved file.
    fs::path boundToFile(const std::string& name, const std::string& content) {
        // Goes through a real open, so afterwards the document is unmodified and recent has one
        // entry. Tests that need unsaved content set the text and the flag themselves. The check
        // is an EXPECT because ASSERT cannot be used in a function that returns a value.
        const fs::path path = folder.write(name, archived({"Text", content}));
        EXPECT_NE(manager.OpenDocumentFile(path), nullptr);
        return path;
    }

    std::string lastMessage() const {
        // Gives an empty text when no box was shown, since back() on an empty list is undefined.
        return host.messageBoxes().empty() ? std::string() : host.messageBoxes().back().text;
    }

    ui::HeadlessHost host;
    test::TempFolder folder;
    // Declared before the view, manager and frame, which refer to it, so it is destroyed after
    // them.
    TextDocument document;
    RecordingView view;
    CDocManager manager;
    TestFrame frame;
    std::vector<fs::path> recent;
};

TEST_F(DocumentTest, OpenBindsTheDocumentToItsFile) {
    const fs::path path = folder.write("plan.job", archived({"Text", "circle"}));
    document.text = "before";
    // With the flag off, no question comes before the open. Clearing the noted updates leaves only
    // those that the open itself causes.
    document.SetModifiedFlag(false);
    view.updates.clear();

    ASSERT_EQ(manager.OpenDocumentFile(path), &document);
    EXPECT_EQ(document.text, "circle");
    EXPECT_EQ(document.GetPathName(), path);
    EXPECT_EQ(document.GetTitle(), "plan.job");
    EXPECT_FALSE(document.IsModified());
    EXPECT_EQ(frame.GetWindowText(), "Velto - plan.job");
    ASSERT_EQ(recent.size(), 1u);
    EXPECT_EQ(recent[0], path);
    ASSERT_EQ(view.updates.size(), 1u);  // the initial update: hint 0
    EXPECT_EQ(view.updates[0].hint, 0);
    EXPECT_TRUE(host.messageBoxes().empty());
}

TEST_F(DocumentTest, AnOpenThatFailsLeavesTheDocumentAsItWas) {
    const fs::path plain = folder.write("plain", "x");
    struct Case {
        fs::path path;
        std::string message;
    };
    // A valid file to cut from: without its last two bytes, the content string ends before its
    // full length.
    const std::string full = archived({"Text", "circle"});
    const Case cases[] = {
        {folder.write("cut.job", full.substr(0, full.size() - 2)), "Unexpected file format."},
        {folder.write("empty.job", ""), "Unexpected file format."},
        {folder.write("other.job", archived({"Other", "x"})), "Unexpected file format."},
        {folder.write("huge.job", std::string("\x04Text\xFF\xFF\xFF\xFF\xFF\xFF\x7F", 12)),
         "Unexpected file format."},
        {folder.path() / "missing.job",
         (folder.path() / "missing.job").string() + " was not found."},
        {plain / "job.job", (plain / "job.job").string() + " is not a valid path."},
        {folder.path(), "Access to " + folder.path().string() + " was denied."},
    };
    const fs::path bound = boundToFile("bound.job", "kept");
    document.text = "changed";
    document.SetModifiedFlag(true);
    for (const Case& c : cases) {
        // The document stays modified through all rounds, so the question comes each time and
        // needs its own answer. The error is shown after it, which is why lastMessage() finds the
        // error.
        host.answerNextMessageBox(IDNO);  // "Save changes?": no
        EXPECT_EQ(manager.OpenDocumentFile(c.path), nullptr) << c.path;
        EXPECT_EQ(lastMessage(), c.message) << c.path;
        EXPECT_EQ(document.text, "changed");
        EXPECT_EQ(document.GetPathName(), bound);
        EXPECT_EQ(document.GetTitle(), "bound.job");
        EXPECT_TRUE(document.IsModified());
    }
    // The one entry is bound.job; a failed open adds nothing to the recent files.
    EXPECT_EQ(recent.size(), 1u);
}

TEST_F(DocumentTest, TheQuestionBeforeReplacingAModifiedDocument) {
    const fs::path other = folder.write("other.job", archived({"Text", "other"}));
    const fs::path path = boundToFile("plan.job", "saved");
    document.text = "edited";
    document.SetModifiedFlag(true);

    // Cancel stops the open before the other file replaces anything.
    host.answerNextMessageBox(IDCANCEL);
    EXPECT_EQ(manager.OpenDocumentFile(other), nullptr);
    EXPECT_EQ(lastMessage(), "Save changes to plan.job?");
    EXPECT_EQ(host.messageBoxes().back().type, MB_YESNOCANCEL | MB_ICONEXCLAMATION);
    EXPECT_EQ(document.text, "edited");

    host.answerNextMessageBox(IDYES);  // saved to its file first, then replaced
    EXPECT_EQ(manager.OpenDocumentFile(other), &document);
    EXPECT_EQ(document.text, "other");
    // The edited text is in plan.job, so the save went to the old path before the document took
    // over the new one.
    EXPECT_EQ(test::readFile(path), archived({"Text", "edited"}));

    // The document is now bound to other.job. Answering No must leave that file alone, which the
    // last check reads back from disk.
    document.SetModifiedFlag(true);
    host.answerNextMessageBox(IDNO);  // File New without saving
    EXPECT_TRUE(frame.DispatchCommand(kCmdFileNew));
    EXPECT_EQ(document.text, "");
    EXPECT_EQ(document.GetTitle(), "Untitled");
    EXPECT_TRUE(document.GetPathName().empty());
    EXPECT_EQ(frame.GetWindowText(), "Velto - Untitled");
    EXPECT_EQ(test::readFile(other), archived({"Text", "other"}));
}

TEST_F(DocumentTest, SaveWritesTheOwnFileAndSaveAsAsksForANewOne) {
    const fs::path path = boundToFile("plan.job", "saved");
    document.text = "edited";
    document.SetModifiedFlag(true);
    // The document has a path, so Save writes there without showing a file dialog.
    EXPECT_TRUE(frame.DispatchCommand(kCmdFileSave));
    EXPECT_EQ(test::readFile(path), archived({"Text", "edited"}));
    EXPECT_FALSE(document.IsModified());
    EXPECT_TRUE(host.fileDialogs().empty());

    host.answerNextFileDialog((folder.path() / "copy.job").string());
    EXPECT_TRUE(frame.DispatchCommand(kCmdFileSaveAs));
    ASSERT_EQ(host.fileDialogs().size(), 1u);
    EXPECT_EQ(host.fileDialogs()[0].request.title, "Save As");
    EXPECT_FALSE(host.fileDialogs()[0].request.open);
    // Save As also rebinds the document: a later Save would go to copy.job.
    EXPECT_EQ(document.GetPathName(), folder.path() / "copy.job");
    EXPECT_EQ(test::readFile(folder.path() / "copy.job"), archived({"Text", "edited"}));

    // A new document has no file: Save asks for one; cancelling saves nothing.
    document.OnNewDocument();
    document.text = "new";
    document.SetModifiedFlag(true);
    // No answer is queued, so the file dialog counts as cancelled. The result is still true,
    // because it says that the command was handled and not that something was saved.
    EXPECT_TRUE(frame.DispatchCommand(kCmdFileSave));
    EXPECT_EQ(host.fileDialogs().size(), 2u);
    // Without a file, the title is offered as the name.
    EXPECT_EQ(host.fileDialogs()[1].request.fileName, "Untitled");
    EXPECT_TRUE(document.IsModified());
    EXPECT_TRUE(document.GetPathName().empty());
}

TEST_F(DocumentTest, ASaveThatFailsKeepsTheOldFileAndTheModifiedFlag) {
    const fs::path path = boundToFile("plan.job", "saved");
    // Taken before the failures, so that the file can be compared byte for byte after all three.
    const std::string before = test::readFile(path);
    const fs::path plain = folder.write("plain", "x");

    // The content itself fails halfway.
    document.text = "fail";
    document.SetModifiedFlag(true);
    EXPECT_FALSE(document.DoFileSave());
    EXPECT_EQ(lastMessage(), "The document could not be saved.");

    // The disk fills up (a file size limit stands in for it).
    document.text = std::string(256 * 1024, 'x');
    bool savedDespiteLimit = false;
    {
        test::FileSizeLimit limit(64 * 1024);
        // The content is four times the limit, so the write breaks off partway. The result is only
        // checked once the limit has ended, so that nothing the checks write falls under it.
        savedDespiteLimit = document.DoFileSave();
    }
    EXPECT_FALSE(savedDespiteLimit);
    EXPECT_EQ(lastMessage(), "The disk is full: " + path.string() + " could not be written.");

    // A name that cannot be written to.
    EXPECT_FALSE(document.DoSave(plain / "job.job"));
    EXPECT_EQ(lastMessage(), (plain / "job.job").string() + " is not a valid path.");

    EXPECT_TRUE(document.IsModified());
    EXPECT_EQ(document.GetPathName(), path);
    EXPECT_EQ(test::readFile(path), before);
    size_t entries = 0;
    // Counting the folder's entries catches files left behind under whatever name.
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder.path())) {
        ++entries;
    }
    EXPECT_EQ(entries, 2u);  // plan.job and plain: no temporary file left
}

TEST_F(DocumentTest, ViewsHearOfChangesWithHintAndObject) {
    RecordingView second;
    document.AddView(&second);
    view.updates.clear();
    int changed = 0;
    // The sender is passed on to the other views, and the object arrives as the same pointer, not
    // as a copy.
    document.UpdateAllViews(&view, 202, &changed);
    EXPECT_TRUE(view.updates.empty());  // the sender is not told
    ASSERT_EQ(second.updates.size(), 1u);
    EXPECT_EQ(second.updates[0].sender, &view);
    EXPECT_EQ(second.updates[0].hint, 202);
    EXPECT_EQ(second.updates[0].object, &changed);
    {
        RecordingView gone;
        document.AddView(&gone);
    }  // a view that goes detaches itself
    // Left are the fixture's view and second; the one that ended in the inner block has removed
    // itself.
    EXPECT_EQ(document.GetViews().size(), 2u);
}

TEST_F(DocumentTest, UntitledInTheResourceLanguage) {
    SetResourceLanguage(ui::kLcidGerman);
    // The title is chosen when the document is made new, so the language has to be switched first.
    // The fixture's destructor puts English back.
    document.OnNewDocument();
    EXPECT_EQ(document.GetTitle(), "Unbenannt");
    document.SetModifiedFlag(true);
    host.answerNextMessageBox(IDCANCEL);
    // Cancel makes SaveModified return false, which tells the caller not to go on. The question
    // also uses the resource language, with the title set into the middle of the sentence.
    EXPECT_FALSE(document.SaveModified());
    EXPECT_EQ(lastMessage(), "\xC4nderungen in Unbenannt speichern?");  // Latin-1
}

}  // namespace
