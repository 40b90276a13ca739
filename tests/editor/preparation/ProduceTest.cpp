// Production runs from the choices to the started production program: a stand-in "Dravon" in
// a folder whose path holds blanks and quotes records its arguments and takes the spool file,
// which the spool reader then reads back record by record.
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "common/core/GIntHistory.h"
#include "common/core/RegistrySettings.h"
#include "common/core/RunProgram.h"
#include "common/plotter/SpoolReader.h"
#include "editor/preparation/ProdDlg.h"
#include "editor/preparation/placement/ProductionPlacement.h"
#include "resources/editor/EditorIds.h"
#include "tests/editor/preparation/ProductionTestJob.h"
#include "tests/platform/registry/ScopedRegistryDatabase.h"
#include "tests/support/HeadlessUiTest.h"
#include "tests/support/StandInDravon.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using namespace editor_ids;

// These aliases keep the expected record lists below readable. In those lists the second number of
// a pair is the item number within its type, so {C, 16} is item 16 of the control records and {H,
// 0} is item 0 of the header.
constexpr uint16_t H = spool_type::kHeader;
constexpr uint16_t T = spool_type::kTableText;
constexpr uint16_t C = spool_type::kControl;
constexpr uint16_t E = spool_type::kEnd;

// Identifies a record by type and item alone. Comparing lists of keys checks which records were
// written and in what order, without tying the check to their contents; the contents are tested
// separately through Find or by index.
struct Key {
    uint16_t type;
    uint16_t item;
    bool operator==(const Key&) const = default;
};

// GoogleTest finds this function by argument-dependent lookup, so it has to stay in the namespace
// of Key. With it a failed list comparison prints pairs such as 3/16 instead of raw bytes.
void PrintTo(const Key& key, std::ostream* out) {
    *out << key.type << "/" << key.item;
}

class ProduceTest : public test::HeadlessUiTest {
protected:
    ProduceTest() {
        // The value is copied into a string at once, because the setenv below may invalidate the
        // pointer that getenv returned.
        if (const char* tmp = getenv("TMPDIR")) {
            previousTmp_ = tmp;
        }
        // The folder must exist before a run, as the spool file is created in it. Pointing TMPDIR
        // at a folder used for nothing else is what lets SpoolFilesLeft count every entry there as
        // a leftover.
        fs::create_directories(spoolFolder);
        setenv("TMPDIR", (spoolFolder.string() + "/").c_str(), 1);
        programFolder = test::WriteStandInDravon(folder, programFolderName);
        // Every layer made by Cut refers to this tool by its name "Knife". The four command
        // strings differ, so a test can tell from a record's text which of them was written at
        // that place.
        Tool& knife = prodtest::AddTool(*data, "Knife", "BL;", "AL;", "BC;", "AC;");
        knife.UseSP = 1;
        knife.UseZP = 1;
        // The production settings outlive a single fixture, so they are reset both before and
        // after each test; otherwise the steps or scale of one test would carry over into the
        // next.
        ResetProductionSettings();
    }
    // The body runs before the members are destroyed, so the scoped registry database still exists
    // while the settings are reset.
    ~ProduceTest() override {
        setenv("TMPDIR", previousTmp_.c_str(), 1);
        ResetProductionSettings();
    }

    // Adds a knife layer with one rectangle and returns it, so that a test can put further curves
    // on the same layer. Lengths are in thousandths of a millimetre: a width of 100000 is 100 mm.
    Layer& Cut(int32_t left, int32_t bottom, int32_t width, int32_t height) {
        Layer& layer = prodtest::AddLayer(*data, "Cut", "Knife");
        layer.Pen = 3;
        layer.ZUp = 1000;
        layer.ZDown = 200;
        prodtest::AddRectangle(layer, left, bottom, width, height);
        return layer;
    }

    bool Started() const { return fs::exists(programFolder + "args.txt"); }

    std::vector<std::string> Arguments() const {
        std::vector<std::string> lines;
        std::string text = test::readFile(programFolder + "args.txt");
        // Splits the text at each newline and keeps empty lines as empty strings, so an empty
        // argument would still be counted. The text "a\nb\n" gives two entries.
        for (size_t start = 0; start < text.size();) {
            size_t end = text.find('\n', start);
            lines.push_back(text.substr(start, end - start));
            start = end + 1;
        }
        return lines;
    }

    // The job as the stand-in received it, record by record; fails the test when it does
    // not read back whole.
    std::vector<SpoolRecord> Job() const {
        std::vector<SpoolRecord> records;
        SpoolReader reader;
        SpoolReadStatus status = reader.Open(programFolder + "job.spool");
        EXPECT_TRUE(status.ok()) << status.text;
        // Ends either at the end record, which is included in the result, or at the first failed
        // read. A file that stops without an end record therefore fails the test through that read
        // and still returns the records before it.
        while (status.ok()) {
            SpoolRecord record;
            status = reader.ReadRecord(record);
            EXPECT_TRUE(status.ok()) << status.text;
            if (status.ok()) {
                records.push_back(record);
            }
            if (record.type == E) {
                break;
            }
        }
        return records;
    }

    static std::vector<Key> Keys(const std::vector<SpoolRecord>& records) {
        std::vector<Key> keys;
        for (const SpoolRecord& record : records) {
            keys.push_back({record.type, record.item});
        }
        return keys;
    }

    // Returns the first record with this type and item. Where a key occurs more than once, as with
    // the two mark centres, the later ones have to be reached by index. The reference points into
    // the given vector, which must outlive its use.
    static const SpoolRecord& Find(const std::vector<SpoolRecord>& records, uint16_t type,
                                   uint16_t item) {
        for (const SpoolRecord& record : records) {
            if (record.Is(type, item)) {
                return record;
            }
        }
        // A missing record is reported as a failure but still yields a valid, default record, so
        // the caller's remaining checks can run. It is static because the reference is used after
        // the function returns.
        static const SpoolRecord kNone;
        ADD_FAILURE() << "no record " << type << "/" << item;
        return kNone;
    }

    std::vector<fs::path> SpoolFilesLeft() const {
        std::vector<fs::path> files;
        std::error_code ignored;
        // The overload with an error code does not throw when the folder cannot be opened; the
        // loop is then simply empty, which looks the same as a folder with no files.
        for (const auto& entry : fs::directory_iterator(spoolFolder, ignored)) {
            files.push_back(entry.path());
        }
        return files;
    }

    // Declared first and so destroyed last: the registry database outlasts all the other members
    // of the fixture.
    test::ScopedRegistryDatabase database;
    test::TempFolder folder;
    const std::string programFolderName = "Velto \"prod\" folder's copy";
    // Built from folder, so it must stay declared after it; members are initialised in the order
    // of their declaration.
    fs::path spoolFolder = folder.path() / "spool \"temp\" folder's";
    std::string programFolder;
    std::unique_ptr<CorvaneData> data = prodtest::NewJob();

private:
    std::string previousTmp_;
};

TEST_F(ProduceTest, ARunWithoutTheDialogWritesTheJobAndStartsTheProgramOnIt) {
    // The layer uses the camera tool, which makes its circles registration marks instead of curves
    // to cut. Its two centres come back below as the two C/16 records.
    Layer& marks = prodtest::AddLayer(*data, "Marks", CameraToolName());
    marks.AddCircle(20000, 20000, 5000);
    marks.AddCircle(380000, 20000, 5000);
    Layer& cut = Cut(10000, 10000, 100000, 50000);
    prodtest::AddRectangle(cut, 200000, 10000, 100000, 50000);
    data->RegistrationMode = ProdDlg::kRegisterLayer;
    data->BeforeFirstTable = "IN;";
    data->AfterLastTable = "PU;";
    productionPlacement.StepsX = 3;
    productionPlacement.StepsY = 2;
    productionPlacement.StepX = 150000;
    productionPlacement.StepY = 120000;

    ASSERT_TRUE(ProdDlg::Produce(data.get(), true, false, programFolder));

    // One argument, the spool file: in the temporary folder, named as the writer names it,
    // and gone once the program has played it.
    std::vector<std::string> arguments = Arguments();
    // Asserted, not just expected, because the next line reads element 0. The folder names hold
    // blanks and quotes, so a path that was split or quoted wrongly would show up here as a
    // different count or path.
    ASSERT_EQ(arguments.size(), 1u);
    fs::path spool = arguments[0];
    EXPECT_EQ(spool.parent_path(), spoolFolder);
    EXPECT_TRUE(spool.filename().string().starts_with("200"));
    EXPECT_EQ(spool.extension(), ".tmp");
    EXPECT_TRUE(SpoolFilesLeft().empty());
    EXPECT_TRUE(host.messageBoxes().empty());

    std::vector<SpoolRecord> job = Job();
    // Compares the complete sequence, so an extra, missing or moved record fails. The steps appear
    // as H/3 here; a run that steps X before Y carries them in H/2 instead.
    EXPECT_EQ(Keys(job),
              (std::vector<Key>{{H, 0},
                                {H, 1},
                                {H, 3},
                                {H, 4},
                                {H, 5},
                                {H, 6},
                                {H, 7},
                                {H, 9},
                                {H, 10},
                                {H, 11},
                                {H, 12},
                                {H, 13},
                                {H, 14},
                                {H, 15},
                                {T, 0},
                                {T, 1},
                                {C, 0},
                                // The mark layer: rectangle, start text, the two mark centres.
                                {C, 18},
                                {C, 1},
                                {C, 15},
                                {C, 16},
                                {C, 16},
                                {C, 17},
                                // The cutting layer, first and last, two closed curves.
                                {C, 12},
                                {C, 13},
                                {C, 18},
                                {C, 1},
                                {C, 22},
                                {C, 23},
                                {C, 10},
                                {C, 19},
                                {C, 10},
                                {C, 19},
                                {C, 1},
                                {E, 255}}));
    // "Calculate": the copies are the grid.
    EXPECT_EQ(Find(job, H, 0).a, 6);
    EXPECT_EQ(Find(job, H, 1).a, 3);
    EXPECT_EQ(Find(job, H, 1).b, 2);
    EXPECT_EQ(Find(job, H, 3).a, 150000);
    EXPECT_EQ(Find(job, H, 3).b, 120000);
    // At a scale of 100 percent the matrix multiplies by 0.1. The job's lower left corner is at
    // 10000, 10000, and the shift of -1000 is that corner times 0.1, which moves it to the origin.
    const GMatrix& matrix = Find(job, H, 4).matrix;
    EXPECT_DOUBLE_EQ(matrix.m00, 0.1);
    EXPECT_DOUBLE_EQ(matrix.m11, 0.1);
    EXPECT_DOUBLE_EQ(matrix.m20, -1000.0);
    EXPECT_DOUBLE_EQ(matrix.m21, -1000.0);
    EXPECT_DOUBLE_EQ(Find(job, H, 5).number, 20.0);
    EXPECT_TRUE(Find(job, H, 6).positions.empty());
    EXPECT_EQ(Find(job, H, 7).a, ProdDlg::kRegisterLayer);
    // The extent covers the marks as well as the cuts. The right edge is that of the second mark,
    // 380000 plus half its diameter of 5000, giving 382500; the top edge is that of the
    // rectangles, 10000 plus 50000.
    EXPECT_EQ(Find(job, H, 9).rect, GRect(10000, 60000, 382500, 10000));
    EXPECT_DOUBLE_EQ(Find(job, H, 11).number, 1000.0);
    EXPECT_EQ(Find(job, T, 0).text, "IN;");
    EXPECT_EQ(Find(job, C, 16).a, 20000);
    EXPECT_EQ(Find(job, C, 12).text, "BC;");
    // Both C/1 records of the cutting layer share one key, so they are taken by index: 26 is the
    // text before its curves and 33 the one after them. The pen 3 appears as SP 3, and the heights
    // 1000 and 200 are written times ten. A change to the record list above shifts these indices.
    EXPECT_EQ(job[26].text, "BL;SP 3;V-ZP 10000,2000;");
    EXPECT_EQ(job[33].text, "AL;");
    // Index 30 is the first C/19 record, the points of the first rectangle. A closed curve is
    // written with its four corners and without repeating the starting point.
    EXPECT_EQ(job[30].points.size(), 4u);
}

TEST_F(ProduceTest, TheDialogsChoicesAreStoredAndTheHeaderTakesStepSizes) {
    Cut(0, 0, 100000, 50000);
    productionPlacement.StepsX = 3;
    productionPlacement.StepsY = 2;
    productionPlacement.StepX = 10000;
    // With this setting on, StepX and StepY count as gaps between copies and not as distances from
    // one copy's start to the next.
    WriteRegistryInt(1, "StepDistance", "Production");
    // The answer is queued before the call, because the dialog opens inside Produce. Its total
    // shows 6, from 3 by 2, although Copies itself is 0.
    host.answerNextDialog(kDlgProd, [](ui::DialogDriver& d) {
        EXPECT_EQ(d.text(kCtlProdTotalCopies), "6");
        EXPECT_EQ(d.checked(kCtlProdStepDistance), 1);
        d.press(kCtlProdXBeforeY);
        d.press(kCtlProdUpdateOffset);
        d.setText(kCtlProdOffsetX, "5");
        d.press(IDOK);
    });
    ASSERT_TRUE(ProdDlg::Produce(data.get(), true, true, programFolder));

    std::vector<SpoolRecord> job = Job();
    EXPECT_EQ(Find(job, H, 0).a, 6);
    // A distance of 10 mm between copies 100 mm wide: steps of 110 mm; X before Y.
    EXPECT_EQ(Find(job, H, 2).a, 110000);
    // No gap was set in Y, so the step is just the height of the copy, 50000.
    EXPECT_EQ(Find(job, H, 2).b, 50000);
    // The typed 5 is millimetres, stored as 5000, and scaled by 0.1 like the rest of the matrix.
    EXPECT_DOUBLE_EQ(Find(job, H, 4).matrix.m20, 5000.0 * 0.1);
    // The choices as they were made, not as the header needs them.
    EXPECT_EQ(productionPlacement.Copies, 0);
    // Stays the gap of 10000 although the header got 110000. If the converted step were stored,
    // the next run would add the width of the copy again.
    EXPECT_EQ(productionPlacement.StepX, 10000);
    EXPECT_EQ(ReadRegistryInt(0, "XBeforeY", "Production"), 1);
    EXPECT_EQ(ReadRegistryInt(0, "UpdateOffset", "Production"), 2);
    EXPECT_EQ(GIntHistory("OffsetX", "History", 9).GetFirst(), 5000);

    // Cancelled: nothing written, nothing started, nothing stored.
    fs::remove(programFolder + "args.txt");
    host.answerNextDialog(kDlgProd, [](ui::DialogDriver& d) {
        // Changes a choice before cancelling, so that the stored value of 2 checked below shows
        // that Cancel drops the change.
        d.press(kCtlProdUpdateOffset);
        d.press(IDCANCEL);
    });
    EXPECT_FALSE(ProdDlg::Produce(data.get(), true, true, programFolder));
    EXPECT_FALSE(Started());
    EXPECT_EQ(ReadRegistryInt(0, "UpdateOffset", "Production"), 2);
}

TEST_F(ProduceTest, StepsInYOnlyAndTheEdgeModeWithItsMarkLayer) {
    Cut(0, 0, 100000, 50000);
    productionPlacement.StepsX = 1;
    productionPlacement.StepsY = 5;
    // Asks for X before Y on purpose, to show that a single column overrides the stored choice.
    WriteRegistryInt(1, "XBeforeY", "Production");
    data->RegistrationMode = ProdDlg::kEdgeCamera;
    ASSERT_TRUE(ProdDlg::Produce(data.get(), true, false, programFolder));

    std::vector<SpoolRecord> job = Job();
    std::vector<Key> keys = Keys(job);
    // One copy per row: nothing to step first, so Y before X.
    EXPECT_EQ(keys[2], (Key{H, 3}));
    EXPECT_EQ(Find(job, H, 7).a, ProdDlg::kEdgeCamera);
    // The edge layer comes first, with its two marks 100 mm apart.
    size_t body = std::find(keys.begin(), keys.end(), Key{C, 0}) - keys.begin();
    // If C/0 were missing, body would equal the size of the list. The check stops the test before
    // the range below and keys[body + 7] would reach past the end.
    ASSERT_LT(body + 7, keys.size());
    std::vector<Key> start(keys.begin() + body, keys.begin() + body + 7);
    EXPECT_EQ(start,
              (std::vector<Key>{{C, 0}, {C, 18}, {C, 1}, {C, 15}, {C, 16}, {C, 16}, {C, 17}}));
    EXPECT_EQ(job[body + 4].a, 0);
    EXPECT_EQ(job[body + 4].b, 0);
    EXPECT_EQ(job[body + 5].a, 100000);
    EXPECT_EQ(job[body + 5].b, 0);
    EXPECT_EQ(keys[body + 7], (Key{C, 12}));  // then the job's own layer
    // The edge layer was only lent to the run.
    EXPECT_EQ(data->layers.GetSize(), 1);
}

TEST_F(ProduceTest, ALongJobGetsItsFeedsWithOrWithoutTheDialog) {
    Cut(0, 0, 2000000, 100000);
    WriteRegistryInt(20000, "FeedOverlap", "Production");
    ASSERT_TRUE(ProdDlg::Produce(data.get(), true, false, programFolder));
    std::vector<SpoolRecord> job = Job();
    EXPECT_EQ(Find(job, H, 6).overlap, 20000);
    // The table is 800 mm long and 20 mm of it overlap, so each feed advances 780000. The feeds
    // fall at 780000 and 1560000; a third at 2340000 would lie beyond the job's 2000000.
    EXPECT_EQ(Find(job, H, 6).positions, (std::vector<int32_t>{780000, 1560000}));
    EXPECT_TRUE(host.messageBoxes().empty());

    // With the dialog: the operator's overlap is taken and kept.
    fs::remove(programFolder + "job.spool");
    host.answerNextDialog(kDlgProd, [](ui::DialogDriver& d) {
        // Longer than the table: one copy per row.
        EXPECT_FALSE(d.isEnabled(kCtlProdStepsX));
        d.press(IDOK);
    });
    // Two dialogs are queued in the order they open: the production dialog first, then the one for
    // long jobs.
    host.answerNextDialog(kDlgLongJob, [](ui::DialogDriver& d) {
        d.setText(kCtlLongJobOverlap, "100");
        d.press(IDOK);
    });
    ASSERT_TRUE(ProdDlg::Produce(data.get(), true, true, programFolder));
    // The positions of the stored overlap stay where the new one still needs them.
    EXPECT_EQ(Find(Job(), H, 6).positions, (std::vector<int32_t>{700000, 780000, 1480000}));
    EXPECT_EQ(ReadRegistryInt(0, "FeedOverlap", "Production"), 100000);

    // An overlap the table cannot take: refused once, nothing written or started.
    fs::remove(programFolder + "args.txt");
    // An overlap equal to the table length is the smallest one refused, as it would leave an
    // advance of 0 and the feeding would never reach the end.
    WriteRegistryInt(800000, "FeedOverlap", "Production");
    EXPECT_FALSE(ProdDlg::Produce(data.get(), true, false, programFolder));
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text,
              "The overlap must be at least 0 and less than the table length (800.000 mm).");
    EXPECT_FALSE(Started());
    EXPECT_TRUE(SpoolFilesLeft().empty());

    // The long-job dialog cancelled, whatever its overlap.
    host.answerNextDialog(kDlgProd, [](ui::DialogDriver& d) { d.press(IDOK); });
    host.answerNextDialog(kDlgLongJob, [](ui::DialogDriver& d) { d.press(IDCANCEL); });
    EXPECT_FALSE(ProdDlg::Produce(data.get(), true, true, programFolder));
    EXPECT_FALSE(Started());
}

TEST_F(ProduceTest, AJobBeyondTheTablesHeightRunsOnlyWhenTheOperatorSaysSo) {
    // The layer is 1300 mm high. This is only a warning, so the same job is tried twice: once
    // refused by the operator and once accepted.
    Cut(0, 0, 100000, 1300000);
    host.answerNextMessageBox(IDCANCEL);
    EXPECT_FALSE(ProdDlg::Produce(data.get(), true, false, programFolder));
    EXPECT_FALSE(Started());
    EXPECT_TRUE(SpoolFilesLeft().empty());
    host.answerNextMessageBox(IDOK);
    EXPECT_TRUE(ProdDlg::Produce(data.get(), true, false, programFolder));
    EXPECT_TRUE(Started());
    // The host keeps all message boxes of the test, so two means one question for each run.
    ASSERT_EQ(host.messageBoxes().size(), 2u);
    EXPECT_EQ(host.messageBoxes()[0].text,
              "Warning\nData outside plotter area in y direction\nContinue ?");
}

TEST_F(ProduceTest, WhateverFailsNoSpoolFileIsLeftNothingStartsAndTheOperatorIsToldOnce) {
    Cut(0, 0, 100000, 50000);

    // No temporary folder.
    setenv("TMPDIR", (folder.path() / "gone").c_str(), 1);
    EXPECT_FALSE(ProdDlg::Produce(data.get(), true, false, programFolder));
    setenv("TMPDIR", (spoolFolder.string() + "/").c_str(), 1);
    EXPECT_FALSE(Started());

    // No production program.
    std::string missing = folder.path().string() + "/no program/";
    EXPECT_FALSE(ProdDlg::Produce(data.get(), true, false, missing));
    EXPECT_TRUE(SpoolFilesLeft().empty());

    // The production program still runs from an earlier start (long enough to outlast the
    // writing of the spool file on a loaded machine).
    ASSERT_TRUE(RunProgram(std::vector<std::string>{"/bin/sleep", "2"}, false, 1, true));
    EXPECT_FALSE(ProdDlg::Produce(data.get(), true, false, programFolder));
    EXPECT_TRUE(SpoolFilesLeft().empty());
    EXPECT_FALSE(Started());
    // Outlasts the two seconds of the sleep program, so that the next test does not find
    // production busy.
    std::this_thread::sleep_for(std::chrono::milliseconds(2200));

    // Three failures and three boxes: each was reported exactly once, in the order of the cases
    // above.
    ASSERT_EQ(host.messageBoxes().size(), 3u);
    EXPECT_EQ(host.messageBoxes()[0].text, "Unable to find temp directory for spool file");
    EXPECT_EQ(host.messageBoxes()[1].text,
              "The production program could not be started:\n" + missing + "Dravon");
    EXPECT_EQ(host.messageBoxes()[2].text, "Production is busy");
}

TEST_F(ProduceTest, AWriteFailureInALayerLeavesNoJobAndStartsNothing) {
    Layer& layer = Cut(0, 0, 100000, 50000);
    // A layer far larger than the files the process may write.
    auto* curve = new GCurve(GCurve::kTypeTyped, false);
    // A zigzag of 20000 points whose Y switches between 0 and 1000. Its records need far more than
    // the 64 KiB allowed below, so the failure comes while the layer is being written and not at
    // the opening of the file.
    for (int32_t i = 0; i < 20000; ++i) {
        curve->AddPoint(GPoint(i * 10, (i % 2) * 1000, kPointCorner, 0));
    }
    layer.AddCurve(curve);
    ::signal(SIGXFSZ, SIG_IGN);
    rlimit previous{};
    ::getrlimit(RLIMIT_FSIZE, &previous);
    // Only the soft limit is lowered. The hard limit stays as it was, which is what allows an
    // ordinary process to raise the soft one again afterwards.
    rlimit limited = previous;
    limited.rlim_cur = 64 * 1024;
    ::setrlimit(RLIMIT_FSIZE, &limited);
    // The result is kept and checked later, so that the limit is lifted before anything else, such
    // as a test report, writes to a file. SIGXFSZ is ignored because its default action would end
    // the process; ignored, the write returns an error instead.
    bool produced = ProdDlg::Produce(data.get(), true, false, programFolder);
    ::setrlimit(RLIMIT_FSIZE, &previous);

    EXPECT_FALSE(produced);
    EXPECT_FALSE(Started());
    EXPECT_TRUE(SpoolFilesLeft().empty());
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_TRUE(host.messageBoxes()[0].text.starts_with("Error "));
    EXPECT_NE(host.messageBoxes()[0].text.find(spoolFolder.string()), std::string::npos);
}

TEST_F(ProduceTest, WithoutWaitingTheRunReturnsWhileTheProgramPlaysTheJob) {
    Cut(0, 0, 100000, 50000);
    ASSERT_TRUE(ProdDlg::Produce(data.get(), false, false, programFolder));
    // The call returns before the program is through, so the test polls for the file "done" every
    // 50 ms and gives up after about 5 seconds.
    for (int i = 0; i < 100 && !fs::exists(programFolder + "done"); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_TRUE(fs::exists(programFolder + "done"));
    EXPECT_EQ(Arguments().size(), 1u);
    // Let the stand-in end, so that no later start finds it busy.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
}

TEST_F(ProduceTest, AFeedJobHoldsOnlyTheFeedAndWaitsForTheProgram) {
    ASSERT_TRUE(ProduceFeedJob(250000, programFolder));
    std::vector<SpoolRecord> job = Job();
    // A feed job has header, table texts and end, but no layer records between C/0 and E/255. It
    // has no H/6 either and carries a T/3 that the ordinary job lacks.
    EXPECT_EQ(Keys(job), (std::vector<Key>{{H, 0},
                                           {H, 1},
                                           {H, 3},
                                           {H, 4},
                                           {H, 5},
                                           {H, 7},
                                           {H, 9},
                                           {H, 10},
                                           {H, 11},
                                           {H, 12},
                                           {H, 13},
                                           {H, 14},
                                           {H, 15},
                                           {T, 0},
                                           {T, 1},
                                           {T, 3},
                                           {C, 0},
                                           {E, 255}}));
    // The feed length is passed on as the step in X.
    EXPECT_EQ(Find(job, H, 3).a, 250000);
    EXPECT_EQ(Find(job, H, 10).byte, 1);
    EXPECT_DOUBLE_EQ(Find(job, H, 5).number, 100.0);
    EXPECT_EQ(Find(job, H, 7).a, 4);

    EXPECT_FALSE(ProduceFeedJob(250000, folder.path().string() + "/no program/"));
    EXPECT_TRUE(SpoolFilesLeft().empty());
    // The single box belongs to the second call; the successful feed showed none.
    EXPECT_EQ(host.messageBoxes().size(), 1u);
}

}  // namespace

namespace {

// Copies or a grid beyond what the table (800 mm by 1270 mm) and the 10,000 sheets of a job
// hold, and a scale or offset that takes the job beyond the 100 m a job may reach or makes it
// no number at all, are refused with their message, with or without the dialog: nothing is
// written and nothing started.
TEST_F(ProduceTest, CopiesOrAPlacementNoTableCanTakeAreRefused) {
    Cut(0, 0, 100000, 50000);
    data->PlotterWidth = 800000;
    data->PlotterHeight = 1270000;
    const std::string copiesMessage = " are more than the table and 10000 sheets can hold.";
    // Each row changes one thing from an acceptable placement. With Copies at 0 the number is the
    // grid itself, so 801 by 1 is reported as 801 copies.
    const struct {
        const char* what;
        int32_t copies, stepsX, stepsY;
        double scale;
        std::string message;
    } cases[] = {
        {"two thousand million copies", 2147483647, 1, 1, 100.0,
         "2147483647 copies in 1 columns and 1 rows" + copiesMessage},
        {"a sheet too many", 40001, 2, 2, 100.0,
         "40001 copies in 2 columns and 2 rows" + copiesMessage},
        {"more columns than millimetres", 0, 801, 1, 100.0,
         "801 copies in 801 columns and 1 rows" + copiesMessage},
        {"scale 1e300", 1, 1, 1, 1e300, "The job cannot be produced"},
        {"scale not a number", 1, 1, 1, std::numeric_limits<double>::quiet_NaN(),
         "The job cannot be produced"},
        {"a 1 km grid", 0, 1, 1000, 100.0, "The job cannot be produced"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        productionPlacement.Copies = c.copies;
        productionPlacement.StepsX = c.stepsX;
        productionPlacement.StepsY = c.stepsY;
        productionPlacement.StepX = 0;
        productionPlacement.StepY = c.stepsY > 1 ? 1000000 : 0;
        productionPlacement.ScalePercent = c.scale;
        // The boxes add up over the cases, so the count before the call is noted and exactly one
        // more is expected after it.
        const size_t shown = host.messageBoxes().size();
        EXPECT_FALSE(ProdDlg::Produce(data.get(), true, false, programFolder));
        EXPECT_FALSE(Started());
        EXPECT_TRUE(SpoolFilesLeft().empty());
        ASSERT_EQ(host.messageBoxes().size(), shown + 1);
        // Only the beginning is compared, so the message may go on after the part given in the
        // table.
        EXPECT_EQ(host.messageBoxes().back().text.substr(0, c.message.size()), c.message);
    }

    // Typed into the dialog.
    ResetProductionSettings();
    productionPlacement.Copies = 5;
    host.answerNextDialog(kDlgProd, [](ui::DialogDriver& d) {
        // The placement starts from an acceptable 5 copies, so the refusal can only come from the
        // number typed here, the largest a signed 32-bit integer holds.
        d.setText(kCtlProdTotalCopies, "2147483647");
        d.press(IDOK);
    });
    EXPECT_FALSE(ProdDlg::Produce(data.get(), true, true, programFolder));
    EXPECT_FALSE(Started());
    EXPECT_EQ(host.messageBoxes().back().text,
              "2147483647 copies in 1 columns and 1 rows" + copiesMessage);
}

}  // namespace
