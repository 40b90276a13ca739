// The undo records: each puts back what its command changed. The file-backed ones bring a whole
// job or one curve back exactly, stop their command when their scratch file cannot be written,
// and change nothing when it cannot be read back.
#include "editor/document/UndoRecords.h"

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "common/core/RegistrySettings.h"
#include "editor/document/CCorvaneDoc.h"
#include "editor/document/UndoArchive.h"
#include "editor/document/UndoScratch.h"
#include "editor/document/UndoSwitch.h"
#include "editor/preparation/placement/ProductionPlacement.h"
#include "platform/ui/AppGlobals.h"
#include "platform/ui/CFrameWnd.h"
#include "platform/ui/CView.h"
#include "resources/editor/EditorIds.h"
#include "tests/editor/document/DocumentTestSupport.h"
#include "tests/editor/document/JobTestJobs.h"
#include "tests/support/HeadlessUiTest.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

using namespace editor_ids;

// Keeps the hints of its updates in the order they arrive, so a test can compare which
// notifications a command sent.
class HintView : public CView {
public:
    void OnUpdate(CView*, intptr_t hint, void*) override { hints.push_back(hint); }
    std::vector<intptr_t> hints;
};

// Works on a filled job in a real document, with the undo files going to a temporary folder. The
// tests follow the order of the commands: make the record while the old state is still there, add
// it to the stack, change the job, then undo.
class UndoRecordsTest : public test::HeadlessUiTest {
protected:
    UndoRecordsTest() : document(doctest::PlotterFile()) {
        WriteRegistryString(scratch.path().string(), "ScratchDisk", "Options");
        document.AddView(&view);
        jobtest::FillRealJob(data);
        frame.Create("Velto", kMenuMain);
        ui::SetMainWindow(&frame);  // records are named from its menu
    }
    // Undo stack, main window and DisableUndo are global. The records go while the document they
    // point to still exists, and the switch is set back because one test turns undo off and would
    // otherwise affect the tests after it.
    ~UndoRecordsTest() override {
        ui::SetMainWindow(nullptr);
        ClearUndo();
        DisableUndo = false;
        ResetScratchDisk();
    }

    Layer& LayerAt(int32_t index) { return *data.layers.GetAt(index); }
    // Gives an empty text when no message was shown, since back() on an empty list is undefined.
    std::string LastMessage() {
        return host.messageBoxes().empty() ? std::string() : host.messageBoxes().back().text;
    }

    test::TempFolder scratch;
    CFrameWnd frame;
    CCorvaneDoc document;
    CorvaneData& data = document.data;
    HintView view;
};

TEST_F(UndoRecordsTest, UndoAllBringsTheWholeJobBack) {
    std::vector<GCurveTree*> nodes = doctest::NodesOf(LayerAt(0));
    data.SelectCurve(nodes[1], true, false);
    data.SelectCurve(nodes[4], true, false);
    // The numbers are copied now because the node pointers do not survive the removal and the
    // restoring of the job.
    std::vector<uint32_t> numbers;
    for (GCurveTree* node : nodes) {
        numbers.push_back(node->id);
    }
    const std::string before = jobtest::JobText(data);
    const std::vector<uint32_t> selection = data.GetSelectedCurveIds();

    // The constructor already writes the file, so the record has to be made before the job
    // changes. The file is there before AddUndo is called.
    auto record = std::make_unique<UndoAll>(&data, kCmdRemoveCurves);
    EXPECT_EQ(record->GetName(), "Remove Curves");
    const fs::path file = record->filePath;
    EXPECT_TRUE(fs::exists(file));
    AddUndo(std::move(record));
    // Target -1 is no layer: the selected curves are deleted.
    data.layers.MoveSelectedToLayer(-1, &data);  // Remove Curves
    data.workArea = GRect{0, 1, 1, 0};
    jobtest::AddLayer(data, "Added later", 9);
    productionPlacement.StepsX = 4;
    // Cleared so that the list compared below holds just what PerformUndo sends.
    view.hints.clear();

    PerformUndo(true);
    EXPECT_EQ(jobtest::JobText(data), before);
    EXPECT_EQ(data.GetSelectedCurveIds(), selection);
    std::vector<uint32_t> restored;
    // The nodes are fetched again from the restored layer; the pointers in the older list must not
    // be used any more.
    for (GCurveTree* node : doctest::NodesOf(LayerAt(0))) {
        restored.push_back(node->id);
    }
    EXPECT_EQ(restored, numbers);              // the curves keep their numbers
    EXPECT_EQ(productionPlacement.StepsX, 1);  // the remembered placement is reset, as by Open
    EXPECT_EQ(view.hints, (std::vector<intptr_t>{202, 0}));
    EXPECT_FALSE(fs::exists(file));
    EXPECT_TRUE(host.messageBoxes().empty());
}

TEST_F(UndoRecordsTest, PointEditsOfOneCurveAndAChainedRemovalComeBack) {
    GCurveTree* node = doctest::NodesOf(LayerAt(0)).front();
    const uint32_t number = node->id;
    const std::string curve = curvetest::CurveText(*node->curve);
    // UndoCurve saves the one curve as it is now and refers to it by number, so it can still find
    // the curve after the whole job has been rebuilt in between.
    AddUndo(std::make_unique<UndoCurve>(&data, kCmdEditPoints, number));
    EXPECT_EQ(TopUndo()->GetName(), "Edit Points");
    node->curve->DeletePoint(0);
    node->curve->SetClosed(false);

    // Fewer than two points left: the curve goes, one step brings it back whole.
    auto removal = std::make_unique<UndoAll>(&data, kCmdEditPoints);
    // The chain value ties this record to the one below it. One PerformUndo first brings back the
    // job with the curve already short of a point and open, then the lower record puts the
    // complete curve in its place.
    removal->chain = 1;
    AddUndo(std::move(removal));
    data.SelectCurve(node, true, false);
    data.layers.MoveSelectedToLayer(-1, &data);
    ASSERT_EQ(data.layers.FindCurveById(number), nullptr);

    PerformUndo(true);
    EXPECT_EQ(UndoCount(), 0u);
    GCurveTree* back = data.layers.FindCurveById(number);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(curvetest::CurveText(*back->curve), curve);

    // A curve that no longer exists is left alone.
    AddUndo(std::make_unique<UndoCurve>(&data, kCmdEditPoints, number));
    data.SelectCurve(back, true, false);
    data.layers.MoveSelectedToLayer(-1, &data);
    PerformUndo(true);
    EXPECT_EQ(data.layers.FindCurveById(number), nullptr);
    EXPECT_TRUE(host.messageBoxes().empty());
}

TEST_F(UndoRecordsTest, AScratchFileThatCannotBeWrittenStopsTheCommand) {
    // Drops the scratch folder in use, so that the changed setting takes effect. The folder "gone"
    // is not created, which makes writing the file fail.
    ResetScratchDisk();
    WriteRegistryString((scratch.path() / "gone").string(), "ScratchDisk", "Options");
    bool stopped = false;
    // The exception is thrown as a pointer, which the catcher has to free with Delete. It comes
    // from the record's constructor, so AddUndo is not reached and the stack stays empty.
    try {
        AddUndo(std::make_unique<UndoAll>(&data, kCmdRemoveCurves));
    } catch (CUserException* e) {
        e->Delete();
        stopped = true;
    }
    EXPECT_TRUE(stopped);
    EXPECT_EQ(UndoCount(), 0u);
    EXPECT_EQ(LastMessage(), "The undo file \"" +
                                 (scratch.path() / "gone" / "File_0.undo").string() +
                                 "\" could not be written:\nThe file could not be located\n\n"
                                 "The command was not carried out. Undo can be switched off in "
                                 "the system options (Options, System).");
}

TEST_F(UndoRecordsTest, ADamagedScratchFileChangesNothing) {
    // Runs once with the whole job's record and once with the record of a single curve; the
    // deletion from the first round stays, since its undo fails.
    for (bool wholeJob : {true, false}) {
        GCurveTree* node = doctest::NodesOf(LayerAt(0)).front();
        std::unique_ptr<UndoArchive> record;
        if (wholeJob) {
            record = std::make_unique<UndoAll>(&data, kCmdRemoveCurves);
        } else {
            record = std::make_unique<UndoCurve>(&data, kCmdEditPoints, node->id);
        }
        const fs::path file = record->filePath;
        AddUndo(std::move(record));
        node->curve->DeletePoint(0);
        const std::string changed = jobtest::JobText(data);
        // Half of the file is left, so reading starts normally and meets the end too early. The
        // job may therefore be touched only after the whole file has been read.
        fs::resize_file(file, fs::file_size(file) / 2);

        PerformUndo(true);
        EXPECT_EQ(jobtest::JobText(data), changed);
        EXPECT_EQ(LastMessage(), "The undo file \"" + file.string() +
                                     "\" could not be read:\nThe end of file was reached\n\n"
                                     "Nothing was undone.");
        // A record that cannot be read is used up all the same: it leaves the stack and its file
        // is deleted, so a second undo does not meet it again.
        EXPECT_EQ(UndoCount(), 0u);
        EXPECT_FALSE(fs::exists(file));
    }
}

TEST_F(UndoRecordsTest, ADamagedChainedScratchFileLeavesTheRecordBelowAlone) {
    GCurveTree* node = doctest::NodesOf(LayerAt(0)).front();
    AddUndo(std::make_unique<UndoCurve>(&data, kCmdEditPoints, node->id));
    node->curve->DeletePoint(0);
    // This record is taken after the first point was deleted, and another point goes after it.
    // Undoing the lower record alone would restore the curve to a state from before both edits,
    // although the step above it failed.
    auto removal = std::make_unique<UndoAll>(&data, kCmdEditPoints);
    removal->chain = 1;
    const fs::path file = removal->filePath;
    AddUndo(std::move(removal));
    node->curve->DeletePoint(0);
    const std::string changed = jobtest::JobText(data);
    fs::resize_file(file, fs::file_size(file) / 2);

    // "Nothing was undone": the point edit below is not undone on its own either, and stays
    // on the stack.
    PerformUndo(true);
    EXPECT_EQ(jobtest::JobText(data), changed);
    // The remaining record is the lower one. The chain stops at the failure, which is also why
    // there is a single message.
    EXPECT_EQ(UndoCount(), 1u);
    EXPECT_EQ(host.messageBoxes().size(), 1u);
}

TEST_F(UndoRecordsTest, SwitchedOffUndoWritesNoFile) {
    DisableUndo = true;
    auto record = std::make_unique<UndoAll>(&data, kCmdRemoveCurves);
    // With undo switched off the record gets no file name, and AddUndo then discards it instead of
    // stacking it.
    EXPECT_TRUE(record->fileName.empty());
    AddUndo(std::move(record));
    EXPECT_EQ(UndoCount(), 0u);
    // The folder may not have been chosen, may be empty or may hold other files; in each case the
    // first undo file must be missing.
    EXPECT_TRUE(GetUndoFolder().empty() || fs::is_empty(GetUndoFolder()) ||
                !fs::exists(GetUndoFolder() / "File_0.undo"));
}

TEST_F(UndoRecordsTest, CurvesDraggedToALayerGoBackAndNestedOnesStay) {
    data.layers.RemoveAll(false);
    Layer& source = jobtest::AddLayer(data, "Source", 1);
    Layer& target = jobtest::AddLayer(data, "Target", 2);
    GCurveTree* outer = source.AddCurve(curvetest::Square(0, 0, 100));
    GCurveTree* inner = target.AddCurve(curvetest::Square(10, 10, 20));
    // Numbers are kept because the nodes may be different objects after the undo.
    const uint32_t outerNumber = outer->id;
    const uint32_t innerNumber = inner->id;

    // The drag of the unselected outer curve onto the target layer.
    auto record = std::make_unique<UndoMoveToLayer>(&data, kStrUndoMoveCurvesToLayer);
    // The stack takes ownership of the record, so a plain pointer is kept for the Record call that
    // follows.
    UndoMoveToLayer* move = record.get();
    AddUndo(std::move(record));
    data.SelectCurve(outer, true, false);
    // Called after the curve is selected and before it moves, with the index of the target layer:
    // the record needs both the curves concerned and the target as it was.
    move->Record(1);
    data.layers.MoveSelectedToLayer(1, &data);
    ASSERT_FALSE(source.HasCurves());
    // The outer square spans 0 to 100 and the inner one 10 to 30, so the target's tree nests the
    // inner one. The undo has to lift it back to the top level when the outer one leaves.
    ASSERT_EQ(curvetest::Shape(target.CurveTree.get()), "0(0)");  // the inner one nested in it

    PerformUndo(true);
    ASSERT_TRUE(source.HasCurves());
    EXPECT_EQ(doctest::NodesOf(source).front()->id, outerNumber);
    ASSERT_TRUE(target.HasCurves());
    EXPECT_EQ(doctest::NodesOf(target).front()->id, innerNumber);
    // The record was made before the curve was selected for the drag, so the empty selection of
    // that moment comes back.
    EXPECT_TRUE(data.GetSelectedCurveIds().empty());

    // A target that held nothing before is left without a tree.
    Layer& empty = jobtest::AddLayer(data, "Empty", 3);
    auto again = std::make_unique<UndoMoveToLayer>(&data, kStrUndoMoveCurvesToLayer);
    UndoMoveToLayer* second = again.get();
    AddUndo(std::move(again));
    data.SelectCurve(data.layers.FindCurveById(innerNumber), true, false);
    second->Record(2);
    data.layers.MoveSelectedToLayer(2, &data);
    ASSERT_TRUE(empty.HasCurves());
    PerformUndo(true);
    EXPECT_FALSE(empty.HasCurves());
    EXPECT_EQ(doctest::NodesOf(target).front()->id, innerNumber);
}

TEST_F(UndoRecordsTest, RecordsKeptInMemoryPutTheirStateBack) {
    const std::string before = jobtest::JobText(data);
    const GRect area = data.workArea;

    AddUndo(std::make_unique<UndoLayerSequence>(&data, kStrUndoMoveLayer, 0, 2));
    // Detach takes the layer out first, so index 2 counts in the shortened list: the first of
    // three layers becomes the last.
    data.layers.InsertAt(2, data.layers.Detach(0));
    PerformUndo(true);
    EXPECT_EQ(jobtest::JobText(data), before);

    // Two records are stacked, and the undo runs in reverse order: the work area comes back first,
    // then the colour.
    AddUndo(std::make_unique<UndoLayerColor>(&data, kCmdEditLayer, 1, LayerAt(1).Color));
    LayerAt(1).Color = 0x123456;
    AddUndo(std::make_unique<UndoWorkArea>(&data, kCmdFitToData));
    data.workArea = GRect{1, 2, 3, 0};
    PerformUndo(true);
    PerformUndo(true);
    EXPECT_EQ(jobtest::JobText(data), before);

    // A mirror of the selected curves and the work area it grew.
    for (GCurveTree* node : doctest::NodesOf(LayerAt(0))) {
        data.SelectCurve(node, true, false);
    }
    GMatrix mirror;
    // A scale of -1 in x mirrors about x 0, so curves at positive x land at negative x and the
    // work area has to grow to the left. The undo must take back both.
    mirror.SetScale(-1.0, 1.0);
    AddUndo(std::make_unique<UndoTransform>(&data, kCmdMirror, mirror));
    data.TransformSelection(&mirror, true);
    PerformUndo(true);
    EXPECT_EQ(jobtest::JobText(data), before);
    EXPECT_EQ(data.workArea.left, area.left);

    AddUndo(std::make_unique<UndoCurveDirection>(&data, kCmdInvertCurveDirection));
    data.layers.InvertCurveDirection(true, true, &data);
    PerformUndo(true);
    EXPECT_EQ(jobtest::JobText(data), before);

    const std::vector<uint32_t> selection = data.GetSelectedCurveIds();
    // This record holds the mode together with the selection, as the command changes both: the
    // curves deselected below are selected again by the last undo of this group.
    AddUndo(std::make_unique<UndoEditMode>(&data, kCmdEditPoints));
    data.editMode = 1;
    data.DeselectAllCurves();
    // Made while nothing is selected, so undoing it gives an empty selection, not the one from
    // before the edit mode.
    AddUndo(std::make_unique<UndoCurveSelection>(&data, kStrUndoCurveSelection));
    data.SelectCurve(doctest::NodesOf(LayerAt(1)).front(), true, false);
    PerformUndo(true);
    EXPECT_TRUE(data.GetSelectedCurveIds().empty());
    PerformUndo(true);
    EXPECT_EQ(data.editMode, 0);
    EXPECT_EQ(data.GetSelectedCurveIds(), selection);

    AddUndo(std::make_unique<UndoLayerSelection>(&data, kStrUndoLayerSelection));
    LayerAt(0).Selected = 0;
    LayerAt(2).Selected = 1;
    PerformUndo(true);
    EXPECT_EQ(LayerAt(0).Selected, 1);
    EXPECT_EQ(LayerAt(2).Selected, 0);

    const int32_t added = data.layers.Add(std::make_unique<Layer>("New", 0u, 0, 0));
    // Unlike the other records, this one is made after the change, because it needs the index of
    // the layer that was added and takes the layer's name for its own.
    AddUndo(std::make_unique<UndoAddLayer>(&data, kCmdAddLayer, added));
    EXPECT_EQ(TopUndo()->GetName(), "Add Layer \"New\"");
    PerformUndo(true);
    EXPECT_EQ(jobtest::JobText(data), before);
}

}  // namespace
