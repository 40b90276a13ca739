// The job document: Open of a job, a template, a script or a drawing; every kind of damaged or
// unreadable file told clearly while the open job, its file, title, modified flag and undo
// steps stay as they were; New; Save of a template.
#include "editor/document/CCorvaneDoc.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/core/RegistrySettings.h"
#include "editor/document/ImportProcedure.h"
#include "editor/document/Undo.h"
#include "editor/document/UndoScratch.h"
#include "editor/document/ViewHints.h"
#include "editor/preparation/placement/ProductionPlacement.h"
#include "platform/text/Utf8ToLatin1.h"
#include "platform/ui/CDocManager.h"
#include "platform/ui/CView.h"
#include "platform/ui/ErrorReport.h"
#include "resources/editor/EditorIds.h"
#include "tests/editor/document/DocumentTestSupport.h"
#include "tests/editor/document/JobTestJobs.h"
#include "tests/support/HeadlessUiTest.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// Drives a CCorvaneDoc, mostly through its document manager, over recorded job files and checks
// what each open, merge, new and save leaves behind. The marks compared are the layers, file name,
// title, modified flag, undo count, view hints and message boxes. A test queues its answers to
// questions and file dialogs before the call that raises them. Undo steps, open handlers, the
// import procedure and the registry settings live outside the document, so the test class sets
// them up and clears them around each test.
fs::path Fixture(const std::string& name) {
    return fs::path(VELTO_TEST_DATA) / "document" / "jobs" / name;
}

// Keeps the hint of each update in order of arrival, so a test can check which refresh the
// document asked for.
class HintView : public CView {
public:
    void OnUpdate(CView*, intptr_t hint, void*) override { hints.push_back(hint); }
    std::vector<intptr_t> hints;
};

// Only records the calls and deselects nothing itself. A layer that turns out unselected after an
// open was therefore cleared by the document, not by this list.
class LayerList : public LayerListView {
public:
    void SelectAllLayers(bool select) override { calls.push_back(select); }
    std::vector<bool> calls;
};

// An undo step without any effect. The tests only count it, to see whether an open kept or emptied
// the undo list.
class NoteRecord : public Undo {
public:
    NoteRecord() : Undo(nullptr, editor_ids::kCmdMirror) {}
    void Perform() override {}
};

// Holds a document with one view, a layer list and a manager, starting from a new job. Members are
// destroyed in reverse order, so the document goes before the two temporary folders it may have
// used.
class CCorvaneDocTest : public test::HeadlessUiTest {
protected:
    CCorvaneDocTest() : document(doctest::PlotterFile()) {
        // Points the scratch disk at a folder of this test's own, before any test adds an undo
        // step.
        WriteRegistryString(scratch.path().string(), "ScratchDisk", "Options");
        document.AddView(&view);
        document.layerView = &layerList;
        manager.SetDocument(&document);
        document.OnNewDocument();
    }
    ~CCorvaneDocTest() override {
        // The handlers and the import procedure outlive the document. Some are lambdas that hold
        // references to a test's local variables, so leaving them installed would let the next
        // test call into a finished one.
        SetOpenHandlers({});
        SetImportProcedure({});
        // Empties the undo list while the scratch folder still exists; the folder goes only after
        // this body has ended.
        ClearUndo();
        ResetScratchDisk();
    }

    // An open job with a file, unsaved changes and an undo step: what a failed open must keep.
    fs::path OpenJobWithChanges() {
        // Works on a copy, so the recorded file stays untouched whatever a test does with the open
        // job.
        const fs::path path = folder.path() / "open.Vtj";
        fs::copy_file(Fixture("good.Vtj"), path);
        // EXPECT and not ASSERT, because ASSERT returns without a value and this method has to
        // return the path.
        EXPECT_NE(manager.OpenDocumentFile(path), nullptr);
        document.data.layers.GetAt(0)->Name = "Changed";
        // The layer name is changed directly in the data, so the flag is set by hand. Flag and
        // undo step must come after the open, since a successful open clears both.
        document.SetModifiedFlag(true);
        AddUndo(std::make_unique<NoteRecord>());
        return path;
    }

    // Checks the marks that OpenJobWithChanges left. The text in what names the failing case,
    // because the callers run this in a loop.
    void ExpectUnchanged(const fs::path& path, const std::string& what) {
        EXPECT_EQ(document.data.layers.GetAt(0)->Name, "Changed") << what;
        EXPECT_EQ(document.GetPathName(), path) << what;
        EXPECT_EQ(document.GetTitle(), "open.Vtj") << what;
        EXPECT_TRUE(document.IsModified()) << what;
        EXPECT_EQ(UndoCount(), 1u) << what;
    }

    // Gives an empty text when no box was shown, so a missing message fails as a plain mismatch
    // instead of reading the back of an empty list.
    std::string LastMessage() {
        return host.messageBoxes().empty() ? std::string() : host.messageBoxes().back().text;
    }

    test::TempFolder folder;
    test::TempFolder scratch;
    CCorvaneDoc document;
    HintView view;
    LayerList layerList;
    CDocManager manager{editor_ids::kStrDocStrings};
};

TEST_F(CCorvaneDocTest, OpeningAJobReplacesItWithNothingSelected) {
    // Leaves something behind in the placement, the layers and the undo list, so that the checks
    // after the open prove a reset and not just a fresh start.
    productionPlacement.Copies = 12;
    jobtest::AddLayer(document.data, "Before", 0);
    AddUndo(std::make_unique<NoteRecord>());
    // Drops the hints from before the open, so front() below is the first one the open itself
    // sent.
    view.hints.clear();

    ASSERT_NE(manager.OpenDocumentFile(Fixture("good.Vtj")), nullptr);
    ASSERT_EQ(document.data.layers.GetSize(), 2);
    EXPECT_EQ(document.data.layers.GetAt(0)->Name, "Cut");
    EXPECT_EQ(document.data.layers.GetAt(0)->Selected, 0);  // stored as selected
    // Exactly one call, and it deselects.
    EXPECT_EQ(layerList.calls, (std::vector<bool>{false}));
    EXPECT_TRUE(document.data.GetSelectedCurveIds().empty());
    EXPECT_EQ(document.data.workArea.right, 300000);
    EXPECT_EQ(document.GetPathName(), Fixture("good.Vtj"));
    EXPECT_EQ(document.GetTitle(), "good.Vtj");
    EXPECT_FALSE(document.IsModified());
    EXPECT_EQ(UndoCount(), 0u);
    EXPECT_EQ(productionPlacement.Copies, 0);  // the remembered placement is reset
    EXPECT_EQ(view.hints.front(), 202);
    EXPECT_TRUE(host.messageBoxes().empty());
}

// Reads the recorded job and writes it again; the bytes must be identical. If the written form
// changes, this fails first and shows that the recorded files no longer match the writer.
TEST_F(CCorvaneDocTest, TheFixtureIsWhatTheWriterWrites) {
    const std::string bytes = test::readFile(Fixture("good.Vtj"));
    auto job = doctest::NewJob();
    ASSERT_EQ(ReadJobFromBytes(bytes, *job, JobForm::Normal).outcome, JobReadOutcome::Complete);
    EXPECT_EQ(jobtest::JobBytes(*job), bytes);  // recorded with tests/data/document/jobs
}

TEST_F(CCorvaneDocTest, AFileThatCannotBeReadChangesNothing) {
    const fs::path open = OpenJobWithChanges();
    // A regular file that serves as a parent folder below, which makes the path under it invalid
    // for every user.
    const fs::path plain = folder.write("plain.txt", "x");
    const std::string unexpected = "Unexpected file format.";
    struct Case {
        fs::path path;
        std::string message;
    };
    const Case cases[] = {
        {Fixture("zero-bytes.Vtj"), unexpected},  // no kind: not even a job
        {Fixture("other-kind.Vtj"), unexpected},
        {folder.path(),
         "Error reading \"" + folder.path().string() + "\"\nThe file could not be accessed"},
        {plain / "job.Vtj",  // a path under a regular file: unreadable even for the superuser
         "Error reading \"" + (plain / "job.Vtj").string() +
             "\"\nAll or part of the path is invalid"},
    };
    for (const Case& c : cases) {
        // The open job is modified, so the manager asks about saving before it opens the next
        // file. Refusing lets the open go ahead without writing. As a failed open keeps the
        // modified flag, the question comes again for each case and needs its own answer.
        host.answerNextMessageBox(IDNO);  // keep the changes unsaved
        EXPECT_EQ(manager.OpenDocumentFile(c.path), nullptr) << c.path;
        EXPECT_EQ(LastMessage(), c.message) << c.path;
        ExpectUnchanged(open, c.path.string());
    }
}

TEST_F(CCorvaneDocTest, AFormatErrorKeepsWhatWasReadAsANewJob) {
    // Damaged entries, and files that end inside the layer block (cut short, or with a length
    // running past the end): what was read before the damage is the job, the message names the
    // file, and the views fit the kept job in.
    for (const char* name : {"three-number-point.Vtj", "empty-block-name.Vtj", "cut.Vtj",
                             "huge-length.Vtj", "length-64.Vtj"}) {
        SCOPED_TRACE(name);
        // Each round needs a modified job with an undo step again, because the damaged file of the
        // round before replaced it.
        const fs::path open = OpenJobWithChanges();
        view.hints.clear();
        host.answerNextMessageBox(IDNO);
        ASSERT_NE(manager.OpenDocumentFile(Fixture(name)), nullptr);
        EXPECT_EQ(LastMessage(), "Format error in file \"" + ui::DisplayPath(Fixture(name)) + "\"");
        // The files break off at different places, so only the first layer is certain to have been
        // read.
        ASSERT_GE(document.data.layers.GetSize(), 1);
        EXPECT_EQ(document.data.layers.GetAt(0)->Name, "Cut");
        EXPECT_TRUE(document.GetPathName().empty());  // a plain Save cannot write over the file
        EXPECT_EQ(document.GetTitle(), "Untitled");
        EXPECT_TRUE(document.IsModified());
        EXPECT_EQ(UndoCount(), 0u);
        // The file that was open before still equals the recorded job although its layer was
        // renamed in memory, so refusing the save really wrote nothing.
        EXPECT_EQ(test::readFile(open), test::readFile(Fixture("good.Vtj")));
        // Other hints may come before or after this one, so it is searched for rather than
        // expected at a fixed place.
        EXPECT_NE(std::find(view.hints.begin(), view.hints.end(), view_hints::kRefitLater),
                  view.hints.end());
        // The next round copies to the same name, and copy_file throws when its target already
        // exists.
        fs::remove(open);
        document.SetModifiedFlag(false);  // the next round opens without the save question
    }
}

TEST_F(CCorvaneDocTest, ScriptsAndDrawingsGoToTheirHandlersAndBindNothing) {
    struct Handed {
        std::string what;
        int32_t kind;
        fs::path path;
    };
    // Both handlers append to this one list, so it shows the order of the calls as well as which
    // handler got which file.
    std::vector<Handed> handed;
    CWnd owner;
    document.mainWindow = &owner;
    // Only the script handler is set. It must receive the document's main window, which is why one
    // was assigned just before.
    SetOpenHandlers({[&](CWnd* window, const fs::path& path) {
        EXPECT_EQ(window, &owner);
        handed.push_back({"script", 0, path});
    }});
    // Returning true reports the import as done, so the manager's open counts as successful for
    // the three drawings.
    SetImportProcedure([&](CorvaneData& data, int32_t kind, const fs::path& path) {
        EXPECT_EQ(&data, &document.data);
        handed.push_back({"import", kind, path});
        return true;
    });
    // The first two files carry a header and an extension that may disagree: picture.Vtj is named
    // like a job but holds EPS data. The other two are told apart by their extensions.
    const fs::path script =
        folder.write("plan.Prm", test::readFile(test::dataFile("filekinds/script.txt")));
    const fs::path eps =
        folder.write("picture.Vtj", test::readFile(test::dataFile("filekinds/dos.eps")));
    const fs::path dxf = folder.write("drawing.DXF", "0\nSECTION\n");
    const fs::path plt = folder.write("drawing.plt", "IN;");
    for (const fs::path& path : {script, eps, dxf, plt}) {
        EXPECT_NE(manager.OpenDocumentFile(path), nullptr) << path;
    }
    // Stops here if a call is missing, since the checks below index the list.
    ASSERT_EQ(handed.size(), 4u);
    EXPECT_EQ(handed[0].what, "script");  // the script header wins over the extension
    EXPECT_EQ(handed[0].path, script);
    EXPECT_EQ(handed[1].kind, 2);  // the DOS EPS header makes it PostScript
    EXPECT_EQ(handed[2].kind, 1);
    EXPECT_EQ(handed[3].kind, 7);
    EXPECT_TRUE(document.GetPathName().empty());
    EXPECT_TRUE(host.messageBoxes().empty());
}

TEST_F(CCorvaneDocTest, ABareNameIsLookedForInTheDefaultJobFolder) {
    const fs::path jobs = folder.path() / "jobs";
    fs::create_directory(jobs);
    fs::copy_file(Fixture("good.Vtj"), jobs / "stored job.Vtj");
    // Sets the folder in which bare names are looked up.
    WriteRegistryString(jobs.string(), "JobDefault", "Directory");
    EXPECT_EQ(CCorvaneDoc::WithDefaultFolder("stored job.Vtj"), jobs / "stored job.Vtj");
    // A name that is not found in the default folder comes back unchanged, so the error that
    // follows names what the user typed.
    EXPECT_EQ(CCorvaneDoc::WithDefaultFolder("missing.Vtj"), fs::path("missing.Vtj"));
    EXPECT_EQ(CCorvaneDoc::WithDefaultFolder(jobs / "x.Vtj"), jobs / "x.Vtj");  // has a folder
    ASSERT_NE(manager.OpenDocumentFile("stored job.Vtj"), nullptr);
    // The document keeps the full path and not the bare name, so a later save goes to the file
    // that was read.
    EXPECT_EQ(document.GetPathName(), jobs / "stored job.Vtj");
}

TEST_F(CCorvaneDocTest, MergingJoinsTheJobAndKeepsItsFile) {
    const fs::path open = OpenJobWithChanges();
    // Set by hand here, and it has to be taken back after the open, because any later open would
    // otherwise merge as well.
    document.data.merging = 1;
    host.answerNextMessageBox(IDNO);
    ASSERT_NE(manager.OpenDocumentFile(Fixture("good.Vtj")), nullptr);
    document.data.merging = 0;
    // Two layers of the open job and two of the merged file.
    EXPECT_EQ(document.data.layers.GetSize(), 4);
    EXPECT_EQ(document.GetPathName(), open);
    EXPECT_TRUE(document.IsModified());
}

TEST_F(CCorvaneDocTest, MergeWithRunsTheOpenMergingThenFitsTheWorkAreaToAllCurves) {
    const fs::path open = OpenJobWithChanges();
    // A tiny work area, far from what the curves need, so that fitting it to them is visible.
    document.data.workArea = GRect(0, 1, 1, 0);
    uint8_t flagDuringOpen = 0;
    // The flag is copied inside the callback, because MergeWith sets it before the call and has
    // cleared it again by the time it returns.
    document.MergeWith([&] {
        flagDuringOpen = document.data.merging;
        // Calls the document directly and not through the manager, so no question about saving
        // comes up and no answer is queued.
        EXPECT_TRUE(document.OnOpenDocument(Fixture("good.Vtj")));
    });
    EXPECT_EQ(flagDuringOpen, 1);
    EXPECT_EQ(document.data.merging, 0);
    EXPECT_EQ(document.data.layers.GetSize(), 4);
    EXPECT_EQ(document.data.workArea,
              document.data.layers.GetOutsideRect(nullptr, false, false, nullptr));
    EXPECT_EQ(document.GetPathName(), open);
    EXPECT_TRUE(document.IsModified());

    // An open that ends by an exception leaves no merge flag behind for the next Open.
    EXPECT_THROW(document.MergeWith([] { throw std::runtime_error("cut off"); }),
                 std::runtime_error);
    EXPECT_EQ(document.data.merging, 0);
    EXPECT_TRUE(host.messageBoxes().empty());
}

TEST_F(CCorvaneDocTest, NewKeepsTheWorkAreaAndSaveOfATemplateWithCurvesAsks) {
    ASSERT_NE(manager.OpenDocumentFile(Fixture("good.Vtj")), nullptr);
    // A copy, since New works on the document's own rectangle.
    const GRect area = document.data.workArea;
    EXPECT_TRUE(document.OnNewDocument());
    EXPECT_TRUE(document.data.layers.IsEmpty());
    EXPECT_EQ(document.data.workArea.right, area.right);

    // A template without curves is saved where it belongs.
    const fs::path plan = folder.path() / "plan.prm";
    // A layer without a curve: the template then holds nothing that saving would lose, and no
    // dialog may appear.
    jobtest::AddLayer(document.data, "Only parameters", 5);
    document.data.isTemplate = 1;
    // Gives the document its file name, so the following OnFileSave has a place to write to.
    ASSERT_TRUE(document.DoSave(plan));
    // Marks the job as changed again, so that the cleared flag below proves the save took place.
    document.SetModifiedFlag(true);
    document.OnFileSave();
    EXPECT_TRUE(host.fileDialogs().empty());
    EXPECT_FALSE(document.IsModified());

    // With curves the user chooses a name first.
    document.data.layers.GetAt(0)->AddCurve(curvetest::Square(0, 0, 100));
    host.answerNextFileDialog((folder.path() / "with curves.prm").string());
    document.OnFileSave();
    // Exactly one dialog for both saves together, so it belongs to the template with a curve.
    ASSERT_EQ(host.fileDialogs().size(), 1u);
    EXPECT_EQ(document.GetPathName(), folder.path() / "with curves.prm");
    EXPECT_EQ(test::readFile(folder.path() / "with curves.prm").find("CurveTree"),
              std::string::npos);  // a template keeps no curves
}

}  // namespace
