// The undo stack: records named after their commands, the Edit menu's Undo item naming the top
// record, performing in order with the drawing view's display kept, the undo switch, clearing.
#include "editor/document/Undo.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/core/RegistrySettings.h"
#include "editor/document/UndoScratch.h"
#include "editor/document/UndoSwitch.h"
#include "platform/ui/AppGlobals.h"
#include "platform/ui/CFrameWnd.h"
#include "platform/ui/CMenu.h"
#include "resources/editor/EditorIds.h"
#include "tests/support/HeadlessUiTest.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace editor_ids;

constexpr uint32_t kNoSuchCommand = 4711;  // neither a menu item nor a string

// A record that notes what happens to it.
class NoteRecord : public Undo {
public:
    // The log is held by reference and written to even by the destructor, so the vector passed in
    // has to outlive the record, wherever the undo stack keeps it.
    NoteRecord(uint32_t commandId, std::vector<std::string>& log, std::string tag)
        : Undo(nullptr, commandId), log_(log), tag_(std::move(tag)) {}
    ~NoteRecord() override { log_.push_back("delete " + tag_); }
    void Perform() override {
        log_.push_back("perform " + tag_);
        // Runs after the "perform" entry is written, so whatever the callback performs in turn
        // shows up later in the log. Left empty, the record only notes that it ran.
        if (onPerform) {
            onPerform();
        }
    }
    std::function<void()> onPerform;

private:
    std::vector<std::string>& log_;
    std::string tag_;
};

// Stands in for the drawing view. The setters really change zoom and matrix, so a step can disturb
// them and a test can see them restored; RecalcScale changes neither and only lists the scales it
// was asked for, in order.
class FakeView : public UndoViewKeeper {
public:
    double GetZoomFactor() const override { return zoom; }
    GMatrix GetDisplayMatrix() const override { return matrix; }
    void SetZoomFactor(double value) override { zoom = value; }
    void SetDisplayMatrix(const GMatrix& value) override { matrix = value; }
    void RecalcScale(double value) override { recalculated.push_back(value); }

    double zoom = 2.0;
    GMatrix matrix;
    std::vector<double> recalculated;
};

class UndoTest : public test::HeadlessUiTest {
protected:
    UndoTest() {
        frame.Create("Velto", kMenuMain);
        ui::SetMainWindow(&frame);
        WriteRegistryString(scratch.path().string(), "ScratchDisk", "Options");
    }
    ~UndoTest() override {
        // Records still on the stack write to log when they are deleted, so they have to go here,
        // while the members still exist. The view keeper is reset because a test registers a local
        // view that is already gone by now.
        ClearUndo();
        DisableUndo = false;
        SetUndoViewKeeper(nullptr);
        ui::SetMainWindow(nullptr);
        ResetScratchDisk();
    }

    // Reads the text from the frame's own menu, found by command id within the Edit submenu, so it
    // includes the tab and the shortcut after it.
    std::string undoItem() {
        std::string text;
        frame.GetMenu()
            ->GetSubMenu(kMenuMainEditPosition)
            ->GetMenuString(kCmdEditUndo, text, MF_BYCOMMAND);
        return text;
    }
    std::unique_ptr<NoteRecord> record(uint32_t commandId, const std::string& tag) {
        return std::make_unique<NoteRecord>(commandId, log, tag);
    }

    test::TempFolder scratch;
    CFrameWnd frame;
    std::vector<std::string> log;
};

TEST_F(UndoTest, RecordsAreNamedAfterTheirCommands) {
    struct Case {
        uint32_t commandId;
        const char* name;
    };
    const Case cases[] = {
        {kCmdRemoveCurves, "Remove Curves"},  // menu "&Remove Curves\tDelete"
        {kCmdEditPoints, "Edit Points"},
        {kStrUndoCurveSelection, "Curve Selection"},  // no menu item: its string
        {kCmdSelectAllCurves, "Select all curves on active layers"},
        {kNoSuchCommand, ""},
    };
    for (const Case& c : cases) {
        // The temporary record dies at the end of this statement and logs "delete x", which this
        // test doesn't look at.
        EXPECT_EQ(record(c.commandId, "x")->GetName(), c.name) << c.commandId;
    }
    auto named = record(kCmdAddLayer, "x");
    // Both ampersands of "&&" are dropped rather than folded into one, which leaves two blanks in
    // "Kiss  cut", and everything from the tab on is cut off.
    named->SetName("&Add Layer \"Kiss && cut\"\tmore");
    EXPECT_EQ(named->GetName(), "Add Layer \"Kiss  cut\"");
}

TEST_F(UndoTest, TheUndoItemNamesTheTopRecord) {
    ClearUndo();
    EXPECT_EQ(undoItem(), "<Nothing to undo>");
    AddUndo(record(kCmdRemoveCurves, "a"));
    EXPECT_EQ(undoItem(), "Undo: Remove Curves\tCtrl+Z");
    AddUndo(record(kCmdMirror, "b"));
    EXPECT_EQ(undoItem(), "Undo: Mirror\tCtrl+Z");
    EXPECT_EQ(UndoCount(), 2u);

    PerformUndo(true);
    EXPECT_EQ(undoItem(), "Undo: Remove Curves\tCtrl+Z");
    PerformUndo(true);
    EXPECT_EQ(undoItem(), "<Nothing to undo>");
    PerformUndo(true);  // nothing left: nothing happens
    // Each record is deleted as soon as its own step is done, before the next one starts. The
    // third call, on the empty stack, adds no entry.
    EXPECT_EQ(log, (std::vector<std::string>{"perform b", "delete b", "perform a", "delete a"}));
    EXPECT_EQ(TopUndo(), nullptr);

    // German writes the key as its other items do (the record keeps the name it was given).
    useLanguage(ui::kLcidGerman);
    AddUndo(record(kCmdMirror, "c"));
    // The literal is split because a hex escape takes in every hex digit that follows: joined,
    // "\xFC" and the "c" of "ckg" would be read as one character.
    EXPECT_EQ(undoItem(),
              "R\xFC"
              "ckg\xE4ngig: Mirror\tStrg+Z");
    useLanguage(ui::kLcidEnglish);
    ClearUndo();
}

TEST_F(UndoTest, PerformingKeepsTheViewAndFollowsAChain) {
    FakeView view;
    SetUndoViewKeeper(&view);
    GMatrix display;
    display.SetTranslation(10.0, 20.0);
    view.matrix = display;

    AddUndo(record(kCmdRemoveCurves, "below"));
    auto chained = record(kCmdRemoveCurves, "chained");
    // The nested call reaches "below" and not this record again, so a record must be off the stack
    // before its Perform runs, yet stay alive until Perform returns. The log below shows both:
    // "delete chained" comes last.
    chained->onPerform = [&] {
        view.zoom = 1.0;  // the step itself changes the view
        view.matrix = GMatrix();
        PerformUndo(true);  // and takes the next record with it
    };
    AddUndo(std::move(chained));

    PerformUndo(true);
    EXPECT_EQ(view.zoom, 2.0);
    EXPECT_EQ(view.matrix.m20, 10.0);
    EXPECT_EQ(view.matrix.m21, 20.0);
    // The nested call finds zoom 1.0 and puts that back, giving the first entry; the outer call
    // then restores the 2.0 it read before its record ran, giving the second. The matrix goes the
    // same way, from the identity back to the translation by 10, 20.
    EXPECT_EQ(view.recalculated, (std::vector<double>{1.0, 2.0}));
    EXPECT_EQ(UndoCount(), 0u);
    EXPECT_EQ(log, (std::vector<std::string>{"perform chained", "perform below", "delete below",
                                             "delete chained"}));

    // Taking back one's own record keeps nothing of the view.
    AddUndo(record(kCmdEditJob, "own"));
    view.zoom = 3.0;
    PerformUndo(false);
    // With false there is no further RecalcScale call, so the count stays at the two entries from
    // the chain above.
    EXPECT_EQ(view.recalculated.size(), 2u);
}

TEST_F(UndoTest, SwitchedOffRecordsAreDroppedAndClearingTakesAll) {
    DisableUndo = true;
    AddUndo(record(kCmdRemoveCurves, "off"));
    EXPECT_EQ(UndoCount(), 0u);
    // AddUndo takes ownership even when it refuses a record: it is already deleted when the call
    // returns, without having been performed.
    EXPECT_EQ(log, (std::vector<std::string>{"delete off"}));
    EXPECT_EQ(undoItem(), "<Nothing to undo>");
    DisableUndo = false;

    AddUndo(record(kCmdRemoveCurves, "first"));
    AddUndo(record(kCmdMirror, "second"));
    ClearUndoStack();  // as the settings do when DisableUndo becomes set
    EXPECT_EQ(UndoCount(), 0u);
    // Clearing deletes from the oldest record to the newest, the reverse of the order in which
    // undo would take them, and performs none of them.
    EXPECT_EQ(log, (std::vector<std::string>{"delete off", "delete first", "delete second"}));
    EXPECT_EQ(undoItem(), "<Nothing to undo>");
}

}  // namespace
