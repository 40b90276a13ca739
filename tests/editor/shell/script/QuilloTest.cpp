// The command-script interpreter over small scripts: the file and its header, line numbers in
// the messages, command words, curves entered with MoveTo and LineTo, Quit, scripts that open
// scripts, merging jobs, the production program's script log, a production run, and the
// commands that set production values, units and transforms.
#include "editor/shell/script/Quillo.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/core/CommandScripts.h"
#include "common/core/RegistrySettings.h"
#include "common/core/Units.h"
#include "common/geometry/GCurve.h"
#include "common/geometry/GCurveTree.h"
#include "common/plotter/ProductionLimits.h"
#include "common/plotter/SpoolReader.h"
#include "editor/document/CCorvaneDoc.h"
#include "editor/document/ImportProcedure.h"
#include "editor/document/TextProcedure.h"
#include "editor/document/Undo.h"
#include "editor/document/UndoScratch.h"
#include "editor/document/mySpecialDocManager.h"
#include "editor/import/ImportCommand.h"
#include "editor/preparation/ProdDlg.h"
#include "editor/preparation/placement/ProductionPlacement.h"
#include "editor/shell/CMainFrame.h"
#include "editor/text/FontHolder.h"
#include "editor/text/TextCommand.h"
#include "platform/fonts/LogFont.h"
#include "tests/editor/document/DocumentTestSupport.h"
#include "tests/editor/document/JobTestJobs.h"
#include "tests/editor/preparation/ProductionTestJob.h"
#include "tests/platform/registry/ScopedRegistryDatabase.h"
#include "tests/support/HeadlessUiTest.h"
#include "tests/support/PrivateFonts.h"
#include "tests/support/StandInDravon.h"
#include "tests/support/TempFolder.h"

namespace {

const std::string kHeader = "Qax velto script\n";

class QuilloTest : public test::HeadlessUiTest {
protected:
    QuilloTest() : document(doctest::PlotterFile()) {
        UseInches = false;
        WriteRegistryString(scratch.path().string(), "ScratchDisk", "Options");
        manager.SetDocument(&document);
        document.OnNewDocument();
        EXPECT_TRUE(frame.LoadFrame(document));
        ResetProductionSettings();
    }
    ~QuilloTest() override {
        SetOpenHandlers({});
        SetImportProcedure({});
        SetTextProcedure(nullptr);
        ClearUndo();
        ResetScratchDisk();
        UseInches = false;
    }

    // A table of 800 x 1200 mm with the tool "Knife"; returns the layer "Cut" it cuts.
    Layer& AddKnifeTable() {
        data.PlotterWidth = 800000;
        data.PlotterHeight = 1200000;
        prodtest::AddTool(data, "Knife", "BL;", "AL;", "BC;", "AC;");
        return prodtest::AddLayer(data, "Cut", "Knife");
    }
    // Runs the script text (written to a file of the folder) and returns Run's result.
    bool RunScript(const std::string& text, const std::string& name = "job.txt") {
        scriptPath = folder.write(name, text);
        Quillo script(&frame, scriptPath);
        return script.Run();
    }
    // The messages shown since the last ForgetMessages, a line's error without its reason.
    std::vector<std::string> Messages() const {
        std::vector<std::string> texts;
        for (const std::string& text : ShownMessages()) {
            const size_t reason = text.find("\": ");
            texts.push_back(text.starts_with("Error at line ") && reason != std::string::npos
                                ? text.substr(0, reason + 1)
                                : text);
        }
        return texts;
    }
    // The messages shown since the last ForgetMessages as they are.
    std::vector<std::string> ShownMessages() const {
        std::vector<std::string> texts;
        for (size_t i = seen; i < host.messageBoxes().size(); ++i) {
            texts.push_back(host.messageBoxes()[i].text);
        }
        return texts;
    }
    void ForgetMessages() { seen = host.messageBoxes().size(); }
    std::string LineError(int32_t line) const {
        return "Error at line " + std::to_string(line) + " in scriptfile \"" + scriptPath.string() +
               "\"";
    }
    std::string ReadError() const { return "Error reading scriptfile " + scriptPath.string(); }
    // Each curve of the layer as its points "x,y:type", in tree order.
    std::vector<std::vector<std::string>> CurvesOf(const std::string& layerName) const {
        std::vector<std::vector<std::string>> curves;
        const int32_t index = data.layers.FindLayer(layerName);
        if (index < 0) {
            return curves;
        }
        for (GCurveTree* node : doctest::NodesOf(*data.layers.GetAt(index))) {
            std::vector<std::string> points;
            for (uint32_t i = 0; i < node->curve->GetCount(); ++i) {
                const GPoint p = node->curve->GetPoint(static_cast<int32_t>(i));
                points.push_back(std::to_string(p.x) + "," + std::to_string(p.y) + ":" +
                                 std::to_string(p.type));
            }
            curves.push_back(points);
        }
        return curves;
    }

    // Each test starts from the default settings and leaves none behind for the next.
    test::ScopedRegistryDatabase settings;
    test::TempFolder scratch;
    test::TempFolder folder;
    mySpecialDocManager manager;
    CCorvaneDoc document;
    CorvaneData& data = document.data;
    CMainFrame frame;
    std::filesystem::path scriptPath;
    size_t seen = 0;
};

TEST_F(QuilloTest, TheFileAndItsHeaderDecideWhetherTheScriptRuns) {
    const struct {
        const char* name;
        std::string text;
        bool result;
        bool readError;  // else a line-0 error, or no message
        bool lineZero;
    } cases[] = {
        {"empty", "", false, true, false},
        {"header only", kHeader, true, false, false},
        {"capitals, no line end", "QAX VELTO SCRIPT", true, false, false},
        {"CR LF", "Qax velto script\r\nSystemUnits mm\r\n", true, false, false},
        {"blank after header", "Qax velto script \nClear\n", false, false, true},
        {"other text", "Hello\n", false, false, true},
        {"binary", std::string("Qax velto script\n\0\x01\xff\n", 20), true, false, false},
    };
    for (const auto& c : cases) {
        ForgetMessages();
        EXPECT_EQ(RunScript(c.text), c.result) << c.name;
        std::vector<std::string> expected;
        if (c.readError) {
            expected.push_back(ReadError());
        } else if (c.lineZero) {
            expected.push_back(LineError(1));
        } else if (c.text.find('\x01') != std::string::npos) {
            expected.push_back(LineError(2));  // an unknown word
        }
        EXPECT_EQ(Messages(), expected) << c.name;
    }
    // Lines of every kind of ending and length: the numbering and the run go on.
    ForgetMessages();
    const std::string longWord(1 << 20, 'x');
    EXPECT_TRUE(
        RunScript("Qax velto script\r\n"
                  "Step 2, 2\n"  // 1: a bare LF after a CR LF header
                  "\r\n"         // 2
                  "Step 4" +
                  std::string(1, '\0') + ", 4\r\n" +  // 3: a NUL ends the numbers
                  longWord + "\n" +                   // 4: a line of a mebibyte
                  "Step 3,   5   " + std::string(100000, ' ') +
                  "\r\n"         // 5
                  "Scale 80"));  // 6, without a line end
    EXPECT_EQ(Messages(), (std::vector<std::string>{LineError(4), LineError(5)}));
    EXPECT_EQ(productionPlacement.StepsX, 3);
    EXPECT_EQ(productionPlacement.StepsY, 5);
    EXPECT_EQ(productionPlacement.ScalePercent, 80.0);

    ForgetMessages();
    scriptPath = folder.path() / "missing.txt";
    Quillo missing(&frame, scriptPath);
    EXPECT_FALSE(missing.Run());
    scriptPath = folder.path();
    Quillo isFolder(&frame, scriptPath);
    EXPECT_FALSE(isFolder.Run());
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Error reading scriptfile " +
                                                        (folder.path() / "missing.txt").string(),
                                                    ReadError()}));
}

TEST_F(QuilloTest, LinesAreCountedWithCommentsAndBlanksAndWordsMatchWhole) {
    const std::string script = kHeader +
                               "  // a comment\n"           // 1
                               "\n"                         // 2
                               "Cleared\n"                  // 3: only a prefix of a command
                               "clear\n"                    // 4
                               "CLEAR curves\n"             // 5
                               "Move\n"                     // 6: no numbers
                               "\tSystemUnits   inch   \n"  // 7
                               "Step 3, 2";                 // 8, without a line end
    EXPECT_TRUE(RunScript(script));
    EXPECT_EQ(Messages(), (std::vector<std::string>{LineError(4), LineError(7)}));
    EXPECT_TRUE(UseInches);
    EXPECT_EQ(productionPlacement.StepsX, 3);
    EXPECT_EQ(productionPlacement.StepsY, 2);
    EXPECT_EQ(productionPlacement.Copies, 0);
}

TEST_F(QuilloTest, CurvesAreCompleteWhenTheNextCommandBegins) {
    const std::string script = kHeader +
                               "MoveTo 0, 0, Closed, Cut\n"
                               "LineTo 10, 0\n"
                               "// a comment keeps the curve open\n"
                               "NoSuchWord\n"  // 4: reported, but the curve stays open
                               "LineTo 10, 10, Arc\n"
                               "LineTo 5, 5 Bezier\n"
                               "LineTo 5, 5, Bow\n"
                               "LineTo 5, 5, Tangent\n"
                               "LineTo 5, 5, TrueType\n"
                               "MoveTo 1, 1 Open Cut Two\n"  // 10: a new curve
                               "LineTo 2, 2\n"
                               "Scale 50\n"      // 12: ends the curve
                               "LineTo 3, 3\n"   // 13: no open curve
                               "LineTo 10 20\n"  // 14: the comma is required
                               "MoveTo 7, 7, Open, Cut\n"
                               "LineTo 8, 8\n";  // the script ends inside the curve
    EXPECT_TRUE(RunScript(script));
    EXPECT_EQ(Messages(), (std::vector<std::string>{LineError(5), LineError(14), LineError(15)}));
    const auto cut = CurvesOf("Cut");
    ASSERT_EQ(cut.size(), 2u);
    std::vector<std::vector<std::string>> expected = {
        {"0,0:2", "10000,0:2", "10000,10000:7", "5000,5000:6", "5000,5000:1", "5000,5000:8",
         "5000,5000:4"},
        {"7000,7000:2", "8000,8000:2"},
    };
    const std::vector<std::vector<std::string>> swapped = {expected[1], expected[0]};
    EXPECT_TRUE(cut == expected || cut == swapped);
    EXPECT_EQ(CurvesOf("Cut Two"),
              (std::vector<std::vector<std::string>>{{"1000,1000:2", "2000,2000:2"}}));
    EXPECT_EQ(productionPlacement.ScalePercent, 50.0);
    EXPECT_TRUE(document.IsModified());
}

TEST_F(QuilloTest, ACommandAfterTheLastLineToMeasuresTheWholeCurve) {
    const std::string script = kHeader +
                               "MoveTo 0, 0, Closed, Cut\n"
                               "LineTo 40, 0\n"
                               "LineTo 40, 20\n"
                               "Width 20\n";  // the contour counts at once
    EXPECT_TRUE(RunScript(script));
    EXPECT_TRUE(Messages().empty());
    EXPECT_DOUBLE_EQ(productionPlacement.ScalePercent, 50.0);
}

TEST_F(QuilloTest, TheProductionProgramsScriptLogLoadsAsOpenCurvesInTheLogLayer) {
    UseInches = true;
    data.importUnit = 25400.0;
    scriptPath = std::string(VELTO_TEST_DATA) + "/script/dravon-log.txt";
    {
        Quillo script(&frame, scriptPath);
        EXPECT_TRUE(script.Run());
    }  // the last curve is finished as the interpreter goes
    EXPECT_TRUE(Messages().empty());
    EXPECT_FALSE(UseInches);
    EXPECT_EQ(data.importUnit, 1000.0);
    // The arc's "%2f" numbers read like the others; its middle point keeps the arc type.
    auto log = CurvesOf("Log");
    std::sort(log.begin(), log.end());
    EXPECT_EQ(
        log,
        (std::vector<std::vector<std::string>>{
            {"10000,10000:2", "20000,10000:2", "20000,20000:2", "10000,20000:2", "10000,10000:2"},
            {"60000,20000:2", "50000,30000:7", "40000,20000:2"},
        }));
    ASSERT_GE(data.layers.FindLayer("Log"), 0);
    for (GCurveTree* node : doctest::NodesOf(*data.layers.GetAt(data.layers.FindLayer("Log")))) {
        EXPECT_FALSE(node->curve->IsClosed());
    }
}

TEST_F(QuilloTest, RunRightAfterTheLastLineToProducesEveryContour) {
    // A stand-in production program keeps the spool file it was given.
    const std::string programFolder = test::WriteStandInDravon(folder, "program");
    AddKnifeTable();
    // Left by an earlier choice in the production manager: step sizes would count the
    // extent twice.
    WriteRegistryInt(1, "StepDistance", "Production");
    scriptPath = folder.write("produce.txt", kHeader +
                                                 "MoveTo 0, 0, Closed, Cut\n"
                                                 "LineTo 40, 0\n"
                                                 "LineTo 40, 20\n"
                                                 "MoveTo 50, 0, Closed, Cut\n"
                                                 "LineTo 60, 0\n"
                                                 "LineTo 60, 20\n"
                                                 "StepDist 5, 5\n"
                                                 "Step 2, 1\n"
                                                 "MoveTo 100, 0, Closed, Cut\n"
                                                 "LineTo 110, 0\n"
                                                 "LineTo 110, 10\n"
                                                 "Run\n");
    Quillo script(&frame, scriptPath);
    int32_t runs = 0;
    script.operations.produce = [&] {
        ++runs;
        EXPECT_TRUE(ProdDlg::Produce(&data, true, false, programFolder));
        return true;
    };
    EXPECT_TRUE(script.Run());
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(Messages().empty());

    std::vector<SpoolRecord> records;
    SpoolReader reader;
    SpoolReadStatus status = reader.Open(programFolder + "job.spool");
    ASSERT_TRUE(status.ok()) << status.text;
    SpoolRecord record;
    while ((status = reader.ReadRecord(record)).ok() && record.type != spool_type::kEnd) {
        records.push_back(record);
    }
    ASSERT_TRUE(status.ok()) << status.text;
    const auto curves = std::count_if(records.begin(), records.end(), [](const SpoolRecord& r) {
        return r.Is(spool_type::kControl, 10);
    });
    EXPECT_EQ(curves, 3);  // the last contour as well
    // StepDist measured the two contours made before it: 60 mm by 20 mm, plus the gaps. The
    // contour after it made the job 110 mm wide: copies side by side step by that at least.
    const auto steps = std::find_if(records.begin(), records.end(), [](const SpoolRecord& r) {
        return r.Is(spool_type::kHeader, 3);
    });
    ASSERT_NE(steps, records.end());
    EXPECT_EQ(steps->a, 110000);
    EXPECT_EQ(steps->b, 25000);
}

TEST_F(QuilloTest, MergeOffsetPlacesTheMergedJobAloneAtTheOffset) {
    // The job to merge: one layer with a 30 mm by 10 mm rectangle far from the origin.
    auto other = doctest::NewJob();
    jobtest::AddLayer(*other, "Merged", 0x00FF00)
        .AddCurve(curvetest::Rectangle(100000, 200000, 30000, 10000));
    other->workArea = GRect(0, 300000, 300000, 0);
    const std::filesystem::path job = folder.write("other.Vtj", jobtest::JobBytes(*other));
    Layer& cut = *data.layers.GetAt(
        data.layers.Add(std::make_unique<Layer>("Cut", 0u, int32_t{0}, int32_t{0})));
    cut.AddCurve(curvetest::Square(50000, 50000, 10000));
    const auto boundsOf = [&](int32_t layer) {
        return data.layers.GetAt(layer)->CurveTree->GetBoundRect();
    };

    EXPECT_TRUE(RunScript(kHeader + "MergeOffset 10, 20, 0, 0, " + job.string() + "\n"));
    EXPECT_TRUE(Messages().empty());
    ASSERT_EQ(data.layers.GetSize(), 2);
    EXPECT_EQ(boundsOf(0), GRect(50000, 60000, 60000, 50000));  // unmoved
    EXPECT_EQ(boundsOf(1), GRect(10000, 30000, 40000, 20000));
    EXPECT_TRUE(data.GetSelectedCurveIds().empty());
    GRect area;
    data.GetWorkArea(&area);
    EXPECT_EQ(area, GRect(10000, 60000, 60000, 20000));
    EXPECT_TRUE(document.IsModified());

    // Rotated a quarter turn clockwise and doubled, its lower-left corner in inches.
    UseInches = true;
    EXPECT_TRUE(RunScript(kHeader + "MergeOffset 1, 0.5, 90, 200, " + job.string() + "\n"));
    ASSERT_EQ(data.layers.GetSize(), 3);
    EXPECT_EQ(boundsOf(0), GRect(50000, 60000, 60000, 50000));
    EXPECT_EQ(boundsOf(1), GRect(10000, 30000, 40000, 20000));
    EXPECT_EQ(boundsOf(2), GRect(25400, 12700 + 60000, 25400 + 20000, 12700));
    UseInches = false;

    // Merge adds the job where it lies; the work area takes in every curve.
    EXPECT_TRUE(RunScript(kHeader + "Merge " + job.string() + "\n"));
    ASSERT_EQ(data.layers.GetSize(), 4);
    EXPECT_EQ(boundsOf(3), GRect(100000, 210000, 130000, 200000));
    data.GetWorkArea(&area);
    EXPECT_EQ(area, GRect(10000, 210000, 130000, 12700));
    EXPECT_TRUE(Messages().empty());
}

TEST_F(QuilloTest, AMissingFileGivesTheOpensOwnMessageAndTheRunGoesOn) {
    const std::filesystem::path missing = folder.path() / "missing.Vtj";
    document.OnOpenDocument(missing);
    const std::vector<std::string> openMessage = Messages();
    ASSERT_EQ(openMessage.size(), 1u);
    ForgetMessages();
    data.layers.Add(std::make_unique<Layer>("Cut", 0u, int32_t{0}, int32_t{0}));
    data.layers.GetAt(0)->AddCurve(curvetest::Square(0, 0, 10000));

    EXPECT_TRUE(RunScript(kHeader + "Merge " + missing.string() +
                          "\n"
                          "MergeOffset 10, 20, 0, 0, " +
                          missing.string() +
                          "\n"
                          "MergeOffset 10, 20, 0, 0 " +
                          missing.string() +  // 3: the path needs a fourth comma
                          "\n"
                          "MergeOffset 10, 20, 0\n"  // 4: four numbers are needed
                          "Step 6, 1\n"));
    EXPECT_EQ(Messages(), (std::vector<std::string>{openMessage[0], openMessage[0], LineError(4),
                                                    LineError(5)}));
    EXPECT_EQ(productionPlacement.StepsX, 6);
    EXPECT_EQ(data.layers.GetSize(), 1);
    EXPECT_EQ(data.layers.GetAt(0)->CurveTree->GetBoundRect(), GRect(0, 10000, 10000, 0));
}

TEST_F(QuilloTest, CommandsReachFilesImportsAndTheTableThroughTheirOperations) {
    std::vector<std::string> calls;
    data.layers.Add(std::make_unique<Layer>("Cut", 0u, int32_t{0}, int32_t{0}));
    data.layers.GetAt(0)->AddCurve(curvetest::Square(0, 0, 10000));
    scriptPath = folder.write("calls.txt", kHeader +
                                               "Open /jobs/a job.Vtj\n"
                                               "Merge /jobs/b.prm\n"
                                               "ImportDxf /drawings/c d.dxf\n"
                                               "ImportAI /drawings/e.eps\n"
                                               "Feed 12.5\n"
                                               "Feed\n"  // 6: no length
                                               "Run now\n");
    Quillo script(&frame, scriptPath);
    script.operations.open = [&](const std::filesystem::path& p) {
        calls.push_back("open " + p.string());
    };
    script.operations.merge = [&](const std::filesystem::path& p) {
        calls.push_back("merge " + p.string());
    };
    script.operations.import = [&](int32_t kind, const std::filesystem::path& p) {
        calls.push_back("import " + std::to_string(kind) + " " + p.string());
    };
    script.operations.produce = [&] {
        calls.push_back("produce");
        return true;
    };
    script.operations.feed = [&](int32_t length) {
        calls.push_back("feed " + std::to_string(length));
        return true;
    };
    EXPECT_TRUE(script.Run());
    EXPECT_EQ(calls,
              (std::vector<std::string>{
                  "open /jobs/a job.Vtj", "merge /jobs/b.prm",
                  "import " + std::to_string(import_kinds::kDxf) + " /drawings/c d.dxf",
                  "import " + std::to_string(import_kinds::kIllustrator) + " /drawings/e.eps",
                  "feed 12500", "produce"}));
    EXPECT_EQ(Messages(), (std::vector<std::string>{LineError(7)}));

    // The real import of a file that is not there says so itself; the line is not reported.
    ForgetMessages();
    InstallImportCommand();
    EXPECT_TRUE(RunScript(kHeader + "ImportDxf " + (folder.path() / "none.dxf").string() +
                          "\nStep 7, 1\n"));
    const std::vector<std::string> shown = Messages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("none.dxf"), std::string::npos) << shown[0];
    EXPECT_EQ(productionPlacement.StepsX, 7);
}

TEST_F(QuilloTest, QuitRemoveDeletesTheScriptAndPlainQuitEndsTheRun) {
    EXPECT_FALSE(RunScript(kHeader + "qUIT rEMOVE\nStep 4, 4\n"));
    EXPECT_FALSE(std::filesystem::exists(scriptPath));
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(productionPlacement.StepsX, 1);

    scriptPath = folder.write("quit.txt", kHeader + "Step 2, 2\nQuit\nStep 5, 5\n");
    Quillo script(&frame, scriptPath);
    EXPECT_TRUE(script.Run());
    EXPECT_TRUE(script.CloseRequested());
    EXPECT_EQ(productionPlacement.StepsX, 2);  // no line after Quit is read
    EXPECT_TRUE(std::filesystem::exists(scriptPath));
}

TEST_F(QuilloTest, AScriptThatOpensItselfIsRefusedNotRecursed) {
    int32_t runs = 0;
    SetOpenHandlers({[&](CWnd*, const std::filesystem::path& path) {
        ++runs;
        Quillo nested(&frame, path);
        nested.Run();
    }});
    const std::filesystem::path path = folder.path() / "self.txt";
    EXPECT_TRUE(RunScript(kHeader + "Open " + path.string() + "\nStep 6, 1\n", "self.txt"));
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(Messages(), (std::vector<std::string>{ReadError()}));
    EXPECT_EQ(productionPlacement.StepsX, 6);
    EXPECT_EQ(RunningCommandScripts(), 0);
}

// Sets the command limit of script runs for one test and puts the shipped one back.
class CommandLimitScope {
public:
    explicit CommandLimitScope(int64_t commands) { Quillo::SetCommandLimit(commands); }
    ~CommandLimitScope() { Quillo::SetCommandLimit(Quillo::kMaxCommands); }
    CommandLimitScope(const CommandLimitScope&) = delete;
    CommandLimitScope& operator=(const CommandLimitScope&) = delete;
};

// Scripts that open scripts ten times a line, four deep (11,110 commands, each level a few
// bytes; eight levels of such lines once ran about 10^9 commands): within the limit the run
// ends whole; beyond it every script of the run stops at the line that reached the limit,
// which is reported once, and the outermost run reports failure.
TEST_F(QuilloTest, AFanOutOfScriptsStopsAtTheCommandLimit) {
    int32_t leaves = 0;
    SetOpenHandlers({[&](CWnd*, const std::filesystem::path& path) {
        if (path.filename() == "leaf") {
            ++leaves;
            return;
        }
        Quillo nested(&frame, path);
        nested.Run();
    }});
    // The leaf is a script too (only scripts reach the handler); it is counted, not run.
    folder.write("leaf", kHeader);
    for (int level = 0; level < 4; ++level) {
        const std::string next =
            (folder.path() / (level == 3 ? "leaf" : "level" + std::to_string(level + 1))).string();
        std::string text = kHeader;
        for (int k = 0; k < 10; ++k) {
            text += "Open " + next + "\n";
        }
        folder.write("level" + std::to_string(level), text);
    }
    const std::filesystem::path top = folder.path() / "level0";
    {
        const CommandLimitScope limit(20000);
        Quillo script(&frame, top);
        EXPECT_TRUE(script.Run());
        EXPECT_EQ(leaves, 10000);
        EXPECT_TRUE(Messages().empty());
    }
    {
        leaves = 0;
        const CommandLimitScope limit(5000);
        Quillo script(&frame, top);
        EXPECT_FALSE(script.Run());
        EXPECT_LT(leaves, 5000);
        EXPECT_GT(leaves, 4000);
        const std::vector<std::string> shown = Messages();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].rfind("Error at line ", 0), 0u) << shown[0];
    }
    EXPECT_EQ(RunningCommandScripts(), 0);
    // The next run counts afresh.
    leaves = 0;
    Quillo again(&frame, top);
    EXPECT_TRUE(again.Run());
    EXPECT_EQ(leaves, 10000);
}

TEST_F(QuilloTest, ProductionValuesFromSizesDistancesAndExtents) {
    Layer& layer = *data.layers.GetAt(
        data.layers.Add(std::make_unique<Layer>("Cut", 0u, int32_t{0}, int32_t{0})));
    layer.AddCurve(curvetest::Square(0, 0, 20000));
    WriteRegistryInt(1, "StepDistance", "Production");  // left by the production manager
    EXPECT_TRUE(RunScript(kHeader + "Scale 50\n"
                                    "StepDist 5, 6\n"  // gap + extent at 50 %
                                    "Step 3, 2, 4\n"
                                    "Offset 1.5, -2\n"
                                    "Height 1e10\n"  // 3: beyond int32 as micrometres
                                    "Width 0.5, 9\n"));
    EXPECT_EQ(Messages(), (std::vector<std::string>{LineError(6)}));
    EXPECT_EQ(productionPlacement.StepX, 15000);
    EXPECT_EQ(productionPlacement.StepY, 16000);
    EXPECT_EQ(ReadRegistryInt(1, "StepDistance", "Production"), 0);
    EXPECT_EQ(productionPlacement.Copies, 4);
    EXPECT_TRUE(productionPlacement.OffsetGiven);
    EXPECT_EQ(productionPlacement.OffsetX, 1500);
    EXPECT_EQ(productionPlacement.OffsetY, -2000);
    EXPECT_DOUBLE_EQ(productionPlacement.ScalePercent, 2.5);

    ForgetMessages();
    data.layers.RemoveAll(false);
    EXPECT_TRUE(RunScript(kHeader + "Width 10\nHeight 10\n"));  // no extent: no scale
    EXPECT_EQ(Messages(), (std::vector<std::string>{LineError(2), LineError(3)}));
}

// Scales no job can be produced at: zero, negative, or so large that the job reaches beyond
// 100 m or a corner leaves the coordinate range (1e300 once fed thousands of sheets and cut
// nothing), steps, offsets and feeds beyond that reach, grids without a row or column, with
// fewer than no copies, or beyond what the table and the sheets of a job hold. Each line is refused
// with the script's message and the values stay; a curve drawn after a valid scale that takes the
// scaled job out of range stops the Run line, and nothing is produced.
TEST_F(QuilloTest, AScaleOrGridNoJobCanBeProducedWithIsRefused) {
    data.PlotterWidth = 800000;
    data.PlotterHeight = 1270000;
    Layer& layer = *data.layers.GetAt(
        data.layers.Add(std::make_unique<Layer>("Cut", 0u, int32_t{0}, int32_t{0})));
    layer.AddCurve(curvetest::Square(0, 0, 20000));
    for (const char* line : {"Scale 0", "Scale -50", "Scale 1e308", "Scale 1e300",
                             "Scale 2e7",  // 20 mm at 200,000 times: beyond the range
                             "Width -10", "Width 0", "Height -0.001", "Step 0, 2", "Step 2, -1",
                             "Step -2147483648, 1", "Step 1, 1, -5",
                             // Beyond the table (800 mm wide) or the 10,000 sheets of a job.
                             "Step 1, 1, 2147483647", "Step 801, 1", "Step 2, 2, 40001",
                             // Beyond the 100 m a job may reach.
                             "Scale 600000", "StepSize 200000, 0", "StepDist 0, 100001",
                             "Offset 0, -200000", "Feed 2000000"}) {
        ForgetMessages();
        productionPlacement.ScalePercent = 50.0;
        productionPlacement.StepsX = 3;
        productionPlacement.StepsY = 2;
        productionPlacement.Copies = 4;
        EXPECT_TRUE(RunScript(kHeader + line + "\n"));
        EXPECT_EQ(Messages(), (std::vector<std::string>{LineError(2)})) << line;
        EXPECT_EQ(productionPlacement.ScalePercent, 50.0) << line;
        EXPECT_EQ(productionPlacement.StepsX, 3) << line;
        EXPECT_EQ(productionPlacement.StepsY, 2) << line;
        EXPECT_EQ(productionPlacement.Copies, 4) << line;
    }

    ForgetMessages();
    scriptPath = folder.write("run.txt", kHeader +
                                             "Scale 1000\n"
                                             "MoveTo 1000000, 0, Open, Far\n"  // 1 km out
                                             "LineTo 1000001, 0\n"
                                             "Run\n");
    Quillo script(&frame, scriptPath);
    int32_t produced = 0;
    script.operations.produce = [&] {
        ++produced;
        return true;
    };
    EXPECT_TRUE(script.Run());
    EXPECT_EQ(produced, 0);
    EXPECT_EQ(Messages(), (std::vector<std::string>{LineError(5)}));
    productionPlacement.ScalePercent = 100.0;
}

TEST_F(QuilloTest, TransformsActOnAllCurvesAndLeaveNoSelection) {
    Layer& layer = *data.layers.GetAt(
        data.layers.Add(std::make_unique<Layer>("Cut", 0u, int32_t{0}, int32_t{0})));
    layer.AddCurve(curvetest::Square(10000, 0, 10000));
    EXPECT_TRUE(RunScript(kHeader + "Rotate 90\n"));  // clockwise about the origin
    GRect bounds = data.layers.GetOutsideRect(nullptr, false, false, nullptr);
    EXPECT_EQ(bounds, GRect(0, -10000, 10000, -20000));
    EXPECT_TRUE(data.GetSelectedCurveIds().empty());

    // Up/down about the origin; a length too small for a double moves by 0 and fails nothing.
    EXPECT_TRUE(RunScript(kHeader + "Mirror X\nMove 1, 2\nMove 1e-400, 1e-400\n"));
    bounds = data.layers.GetOutsideRect(nullptr, false, false, nullptr);
    EXPECT_EQ(bounds, GRect(1000, 22000, 11000, 12000));
    EXPECT_EQ(ReadRegistryInt(-1, "MirrorDirection", "Edit"), 0);
    EXPECT_EQ(ReadRegistryInt(-1, "MirrorCenter", "Edit"), 3);

    EXPECT_TRUE(RunScript(kHeader + "Mirror Horizontal C\nRotate 90, Center\n"));
    bounds = data.layers.GetOutsideRect(nullptr, false, false, nullptr);
    EXPECT_EQ(bounds, GRect(1000, 22000, 11000, 12000));  // a square about its centre
    EXPECT_EQ(ReadRegistryInt(-1, "MirrorDirection", "Edit"), 1);
    EXPECT_EQ(ReadRegistryInt(-1, "RotateCenter", "Edit"), 1);
    EXPECT_EQ(ReadRegistryInt(-1, "RotateAngle", "Edit"), 90000);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(QuilloTest, RotateAndMirrorChooseTheirCentreByTheirWords) {
    // A right triangle, so that a turn or a flip about its own centre shows in its corners.
    const struct {
        const char* line;
        std::vector<std::string> corners;  // in any order
    } cases[] = {
        {"Rotate 90", {"0,0:2", "0,-40000:2", "20000,0:2"}},  // clockwise about the origin
        {"Rotate 90, Center", {"10000,-10000:2", "10000,30000:2", "30000,30000:2"}},
        {"Rotate 90 Center", {"0,0:2", "0,-40000:2", "20000,0:2"}},  // the comma is needed
        {"Mirror X", {"0,-20000:2", "0,0:2", "40000,0:2"}},          // up/down about the origin
        {"Mirror Vertical", {"0,-20000:2", "0,0:2", "40000,0:2"}},
        {"Mirror Horizontal C", {"0,0:2", "40000,0:2", "40000,20000:2"}},
        {"Mirror Horizontal", {"-40000,0:2", "0,0:2", "0,20000:2"}},
    };
    for (const auto& c : cases) {
        data.layers.RemoveAll(false);
        data.layers.Add(std::make_unique<Layer>("Cut", 0u, int32_t{0}, int32_t{0}));
        data.layers.GetAt(0)->AddCurve(curvetest::Polygon({{0, 0}, {40000, 0}, {0, 20000}}, true));
        EXPECT_TRUE(RunScript(kHeader + c.line + "\n")) << c.line;
        const auto curves = CurvesOf("Cut");
        ASSERT_EQ(curves.size(), 1u) << c.line;
        std::vector<std::string> corners = curves[0];
        std::vector<std::string> expected = c.corners;
        std::sort(corners.begin(), corners.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(corners, expected) << c.line;
    }
    EXPECT_TRUE(Messages().empty());
}

TEST_F(QuilloTest, TextStyleNeedsTwoCharactersAfterTheCommaForItalic) {
    const test::PrivateFonts fonts;  // the starting face matched among DejaVu only
    const struct {
        const char* line;
        int32_t weight;
        uint8_t italic;
    } cases[] = {
        {"TextStyle Bold,I", 700, 0},        {"TextStyle Bold, I", 700, 1},
        {"TextStyle light, italic", 300, 1}, {"TextStyle", 400, 0},
        {"TextStyle Xtra", 400, 0},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(RunScript(kHeader + c.line + "\n")) << c.line;
        FontHolder stored;
        stored.LoadLogFont(TextFontKeyPath());
        LogFont font;
        ASSERT_NE(stored.GetLogFont(&font), nullptr) << c.line;
        EXPECT_EQ(font.weight, c.weight) << c.line;
        EXPECT_EQ(font.italic, c.italic) << c.line;
    }
    EXPECT_TRUE(RunScript(kHeader + "TextPos 1, 2 Lettering Layer\nTextPos 1\n"));
    EXPECT_EQ(ReadRegistryInt(0, "PosX", "TextFont"), 1000);
    EXPECT_EQ(ReadRegistryInt(0, "PosY", "TextFont"), 2000);
    EXPECT_EQ(Messages(), (std::vector<std::string>{LineError(3)}));
}

TEST_F(QuilloTest, TextIsWrittenWithTheStoredFontIntoTheLayerOfTextPos) {
    const test::PrivateFonts fonts;
    InstallTextCommand();
    EXPECT_TRUE(RunScript(kHeader + "TextFont 10, DejaVu Sans\n"
                                    "TextPos 20, 30, Lettering Layer\n"
                                    "Text H\n"));
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(ReadRegistryInt(0, "TextHeight", "TextFont"), 10000);
    EXPECT_EQ(ReadRegistryString("", "Text", "TextFont"), "H");
    const int32_t index = data.layers.FindLayer("Lettering Layer");
    ASSERT_GE(index, 0);
    ASSERT_NE(data.layers.GetAt(index)->CurveTree, nullptr);
    const GRect box = data.layers.GetAt(index)->CurveTree->GetBoundRect();
    EXPECT_EQ(box.bottom, 30000);
    EXPECT_EQ(box.top, 40000);
    EXPECT_GE(box.left, 20000);
    EXPECT_LT(box.left, 22000);
    EXPECT_LT(data.layers.FindLayer("Text"), 0);
}

TEST_F(QuilloTest, MarksAndLayerSelectionGoThroughTheLayerList) {
    // Without a layer list the commands that need it report their line.
    SetScriptLayerList({});
    EXPECT_TRUE(RunScript(kHeader + "SelectLayer Cut\nRegMark 1, 2, Marks\n"));
    EXPECT_EQ(Messages(), (std::vector<std::string>{LineError(2), LineError(3)}));
    ForgetMessages();

    std::vector<std::string> calls;
    SetScriptLayerList({
        [&](bool selected) { calls.push_back(selected ? "all on" : "all off"); },
        [&](const std::string& name, bool selected) {
            calls.push_back("select " + name);
            return selected;
        },
        [&](const std::string& name) {
            calls.push_back("mark layer " + name);
            const int32_t index = data.layers.FindLayer(name);
            return data.layers.GetAt(index >= 0 ? index
                                                : data.layers.Add(std::make_unique<Layer>(
                                                      name, 0u, int32_t{0}, int32_t{0})));
        },
    });
    const std::string longName(256, 'n');
    EXPECT_TRUE(RunScript(kHeader +
                          "SelectLayer Cut Outline\n"
                          "RegMark 10, 20, Marks and words\n"
                          "RegMark 30, 20,Marks\n"
                          "RegMark 1, 1, " +
                          longName +
                          "\n"              // 4: too long
                          "RegMark 1, 1\n"  // 5: no name
                          "CreateRegmarkLayer Camera\n"));
    SetScriptLayerList({});
    EXPECT_EQ(calls, (std::vector<std::string>{"all off", "select Cut Outline", "mark layer Marks",
                                               "mark layer Marks", "mark layer Camera"}));
    EXPECT_EQ(Messages(), (std::vector<std::string>{LineError(5), LineError(6)}));
    ASSERT_GE(data.layers.FindLayer("Marks"), 0);
    const auto marks = CurvesOf("Marks");
    ASSERT_EQ(marks.size(), 2u);
    std::vector<std::string> firstPoints = {marks[0][0], marks[1][0]};
    std::sort(firstPoints.begin(), firstPoints.end());
    // The circle's first point lies a radius (3175) right of its centre.
    EXPECT_EQ(firstPoints, (std::vector<std::string>{"13175,20000:2", "33175,20000:2"}));
}

// A long run of marks and curves grows the work area by each new one; the result is the one
// rule for the whole job: the work area before, united with the rectangle of every curve. The
// script is made here: marks on a spiral going outward, squares round some of them (small ones
// nested inside large ones), and a curve outside the work area that arrives with an opened
// file between marks, which the next mark takes in too.
TEST_F(QuilloTest, ManyMarksAndCurvesGrowTheWorkAreaToHoldEveryCurve) {
    SetScriptLayerList({
        [](bool) {},
        [](const std::string&, bool selected) { return selected; },
        [&](const std::string& name) {
            const int32_t index = data.layers.FindLayer(name);
            return data.layers.GetAt(index >= 0 ? index
                                                : data.layers.Add(std::make_unique<Layer>(
                                                      name, 0u, int32_t{0}, int32_t{0})));
        },
    });
    const GRect before(0, 1000, 1000, 0);
    data.SetWorkArea(before);
    std::string script = kHeader;
    int32_t curves = 0;
    for (int32_t i = 0; i < 2000; ++i) {
        const double angle = 0.1 * i;
        const double radius = 5.0 + 0.5 * i;
        const auto x = static_cast<int32_t>(std::lround(radius * std::cos(angle)));
        const auto y = static_cast<int32_t>(std::lround(radius * std::sin(angle)));
        script += "RegMark " + std::to_string(x) + ", " + std::to_string(y) + ", Marks\n";
        if (i % 10 == 0) {
            // A square round the mark, and every other time a small one inside it.
            for (int32_t half :
                 i % 20 == 0 ? std::vector<int32_t>{8, 2} : std::vector<int32_t>{8}) {
                script += "MoveTo " + std::to_string(x - half) + ", " + std::to_string(y - half) +
                          ", Closed, Cut\n";
                script += "LineTo " + std::to_string(x + half) + ", " + std::to_string(y - half) +
                          "\nLineTo " + std::to_string(x + half) + ", " + std::to_string(y + half) +
                          "\nLineTo " + std::to_string(x - half) + ", " + std::to_string(y + half) +
                          "\n";
                ++curves;
            }
        }
        if (i == 1000) {
            script += "Open far.Vtj\n";
        }
    }
    scriptPath = folder.write("marks.txt", script);
    Quillo run(&frame, scriptPath);
    // The opened "file" leaves a curve far outside the work area, as a job whose stored work
    // area does not hold its curves does.
    run.operations.open = [&](const std::filesystem::path&) {
        auto* far = new GCurve(GCurve::kTypeTyped, false);
        far->AddPoint(GPoint(-3000000, -50000, kPointCorner, 0));
        far->AddPoint(GPoint(-2900000, -40000, kPointCorner, 0));
        data.layers.GetAt(data.layers.GetLayer("Far", nullptr, nullptr, nullptr))->AddCurve(far);
    };
    EXPECT_TRUE(run.Run());
    SetScriptLayerList({});
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(CurvesOf("Marks").size(), 2000u);
    EXPECT_EQ(CurvesOf("Cut").size(), static_cast<size_t>(curves));
    ASSERT_EQ(CurvesOf("Far").size(), 1u);
    GRect expected;
    expected.Union(data.layers.GetOutsideRect(nullptr, false, false, nullptr), before);
    GRect grown;
    data.GetWorkArea(&grown);
    EXPECT_EQ(grown, expected);
    EXPECT_LE(grown.left, -3000000);
}

TEST_F(QuilloTest, ShapeStoresItsValuesAndBuildsIntoTheNamedLayer) {
    EXPECT_TRUE(RunScript(kHeader + "Shape 1, 2, 10, 20, 1, Frame Layer\n"
                                    "Shape 1, 2, 10, 20\n"          // 2: no kind, no layer
                                    "Shape 1 2 10 20 1 Frame\n"));  // 3: commas are needed
    EXPECT_EQ(Messages(), (std::vector<std::string>{LineError(3), LineError(4)}));
    EXPECT_EQ(CurvesOf("Frame Layer"),
              (std::vector<std::vector<std::string>>{
                  {"1000,2000:2", "1000,22000:2", "11000,22000:2", "11000,2000:2"}}));
    EXPECT_EQ(ReadRegistryInt(0, "Width", "Shape"), 10000);
    EXPECT_EQ(ReadRegistryInt(0, "Shape", "Shape"), 1);
    EXPECT_EQ(UndoCount(), 0u);
}

}  // namespace

namespace {

// A line's message names the line as an editor numbers it (the header is line 1) and says
// what was wrong; a run with such a line goes on and counts as failed.
TEST_F(QuilloTest, ALineErrorNamesTheEditorsLineAndWhatWasWrong) {
    const struct {
        const char* line;
        const char* reason;
    } cases[] = {
        {"MoveTo 1, 2", "MoveTo needs x, y, closure, layer"},
        {"Frobnicate 1", "\"Frobnicate\" is not a command"},
        {"Rotate 0x10", "\"0x10\" is not a number in range"},
        {"Step 1,1,nan", "\"nan\" is not a number in range"},
        {"Scale 80abc", "\"80abc\" is not a number in range"},
        {"LineTo 1, 1", "LineTo needs a curve begun with MoveTo"},
        {"Step 0, 1", "Step needs columns, rows and optionally copies"},
        {"Width 10", "the job has no width or height to scale to"},
        {"Feed 200000", "a job may reach no further than 100000.000 mm"},
    };
    for (const auto& c : cases) {
        ForgetMessages();
        scriptPath = folder.write("reasons.txt", kHeader + "// a comment\n" + c.line + "\n");
        Quillo script(&frame, scriptPath);
        EXPECT_TRUE(script.Run()) << c.line;
        EXPECT_TRUE(script.LinesFailed()) << c.line;
        EXPECT_EQ(ShownMessages(), (std::vector<std::string>{LineError(3) + ": " + c.reason}))
            << c.line;
    }
    // A script whose lines all work has not failed; a wrong header is line 1.
    scriptPath = folder.write("fine.txt", kHeader + "Step 2, 2\n");
    Quillo fine(&frame, scriptPath);
    EXPECT_TRUE(fine.Run());
    EXPECT_FALSE(fine.LinesFailed());
    ForgetMessages();
    EXPECT_FALSE(RunScript("Qax velto scrip\nStep 2, 2\n"));
    EXPECT_EQ(
        ShownMessages(),
        (std::vector<std::string>{LineError(1) + ": the first line must be \"Qax velto script\""}));
}

// Copies are laid side by side: a step left unset on a fresh settings store, or one smaller than
// the job, becomes the job's size along each direction with more than one copy, as the
// production manager makes it.
TEST_F(QuilloTest, StepsWithoutASizeLayTheCopiesSideBySide) {
    const std::string programFolder = test::WriteStandInDravon(folder, "program");
    AddKnifeTable().AddCurve(curvetest::Rectangle(0, 0, 20000, 10000));
    const struct {
        const char* lines;
        int32_t stepX;
        int32_t stepY;
    } cases[] = {
        {"Step 2, 1\nRun\n", 20000, 0},  // one row: its step stays
        {"Step 30, 50\nRun\n", 20000, 10000},
        {"StepSize 5, 5\nStep 2, 2\nRun\n", 20000, 10000},
        {"StepSize 30, 15\nStep 2, 2\nRun\n", 30000, 15000},
        {"Scale 50\nStep 3, 1\nRun\n", 10000, 0},
        {"Step 1, 1\nRun\n", 0, 0},  // one copy: nothing lies side by side
    };
    for (const auto& c : cases) {
        ResetProductionSettings();
        std::filesystem::remove(programFolder + "job.spool");
        scriptPath = folder.write("steps.txt", kHeader + c.lines);
        Quillo script(&frame, scriptPath);
        script.operations.produce = [&] {
            return ProdDlg::Produce(&data, true, false, programFolder);
        };
        EXPECT_TRUE(script.Run()) << c.lines;
        EXPECT_FALSE(script.LinesFailed()) << c.lines;
        SpoolReader reader;
        SpoolReadStatus status = reader.Open(programFolder + "job.spool");
        ASSERT_TRUE(status.ok()) << status.text;
        SpoolRecord record;
        bool found = false;
        while ((status = reader.ReadRecord(record)).ok() && record.type != spool_type::kEnd) {
            if (record.Is(spool_type::kHeader, 3)) {
                found = true;
                EXPECT_EQ(record.a, c.stepX) << c.lines;
                EXPECT_EQ(record.b, c.stepY) << c.lines;
            }
        }
        EXPECT_TRUE(found) << c.lines;
    }
    EXPECT_TRUE(Messages().empty());
}

// A scale at which the job is smaller than the table can cut is refused like a scale of 0, and
// a Run that produces nothing is a failed line, never a silent success.
TEST_F(QuilloTest, ARunThatProducesNothingFailsItsLine) {
    prodtest::AddTool(data, "Knife", "BL;", "AL;", "BC;", "AC;");
    Layer& cut = prodtest::AddLayer(data, "Cut", "Knife");
    for (const char* line : {"Scale 1e-300", "Scale 0.04", "Width 0.000001"}) {
        ForgetMessages();
        cut.DeleteCurves();
        cut.AddCurve(curvetest::Rectangle(0, 0, 20000, 10000));
        productionPlacement.ScalePercent = 100.0;
        scriptPath = folder.write("tiny.txt", kHeader + line + "\n");
        Quillo script(&frame, scriptPath);
        EXPECT_TRUE(script.Run()) << line;
        EXPECT_TRUE(script.LinesFailed()) << line;
        EXPECT_EQ(productionPlacement.ScalePercent, 100.0) << line;
        EXPECT_EQ(ShownMessages(),
                  (std::vector<std::string>{
                      LineError(2) + ": at this scale the job is smaller than the table can cut or "
                                     "larger than a job may be"}))
            << line;
    }
    // 0.05 % of 20 mm is 10 micrometres, one step of the table.
    EXPECT_TRUE(RunScript(kHeader + "Scale 0.05\n"));
    EXPECT_EQ(productionPlacement.ScalePercent, 0.05);

    // The production refused (its own message told why), and a job with nothing to cut.
    const struct {
        bool produced;
        bool withCurves;
        const char* reason;
    } runs[] = {
        {true, true, nullptr},
        {false, true, "nothing was produced"},
        {true, false, "the layers to produce hold no curves"},
    };
    for (const auto& r : runs) {
        ForgetMessages();
        cut.DeleteCurves();
        if (r.withCurves) {
            cut.AddCurve(curvetest::Rectangle(0, 0, 20000, 10000));
        }
        ResetProductionSettings();
        scriptPath = folder.write("run.txt", kHeader + "Run\n");
        Quillo script(&frame, scriptPath);
        int32_t calls = 0;
        script.operations.produce = [&] {
            ++calls;
            return r.produced;
        };
        EXPECT_TRUE(script.Run());
        EXPECT_EQ(script.LinesFailed(), r.reason != nullptr);
        EXPECT_EQ(calls, r.withCurves ? 1 : 0);
        EXPECT_EQ(ShownMessages(), r.reason == nullptr
                                       ? std::vector<std::string>{}
                                       : std::vector<std::string>{LineError(2) + ": " + r.reason});
    }
}

// A script's Offset is the job's: the production manager's offset histories, which every later
// run starts from, keep what they held, and a job read or imported after it starts from them.
TEST_F(QuilloTest, AScriptsOffsetDoesNotOutliveItsJob) {
    const std::string programFolder = test::WriteStandInDravon(folder, "program");
    AddKnifeTable().AddCurve(curvetest::Rectangle(0, 0, 20000, 10000));
    const auto run = [&](const std::string& lines) {
        std::filesystem::remove(programFolder + "job.spool");
        scriptPath = folder.write("offset.txt", kHeader + lines);
        Quillo script(&frame, scriptPath);
        script.operations.produce = [&] {
            return ProdDlg::Produce(&data, true, false, programFolder);
        };
        EXPECT_TRUE(script.Run()) << lines;
        return !script.LinesFailed() && std::filesystem::exists(programFolder + "job.spool");
    };
    // A job placed beyond what a job may reach is refused, and the line with it.
    EXPECT_FALSE(run("Offset 99999, 0\nRun\n"));
    EXPECT_EQ(Messages().back(), LineError(3));
    EXPECT_EQ(ReadRegistryInt(0, "OffsetX_Count", "History"), 0);
    // Reading or importing a job resets the production values, the offset with them.
    ResetProductionSettings();
    ForgetMessages();
    EXPECT_TRUE(run("Run\n"));
    EXPECT_TRUE(Messages().empty());
    // An offset that works is used for the script's runs only.
    EXPECT_TRUE(run("Offset 10, 20\nRun\n"));
    EXPECT_EQ(ReadRegistryInt(0, "OffsetX_0", "History"), 0);
    ResetProductionSettings();
    EXPECT_FALSE(productionPlacement.OffsetGiven);
}

// A move, rotation, mirror or merge that would put curves beyond the coordinate range is a
// failed line, and the job stays as it was; so do the transforms of the editor's dialogs.
TEST_F(QuilloTest, TransformsBeyondTheCoordinateRangeLeaveTheJobAsItWas) {
    auto other = doctest::NewJob();
    jobtest::AddLayer(*other, "Merged", 0x00FF00)
        .AddCurve(curvetest::Rectangle(100000, 200000, 30000, 10000));
    other->workArea = GRect(0, 300000, 300000, 0);
    const std::filesystem::path job = folder.write("other.Vtj", jobtest::JobBytes(*other));
    const GRect card(0, 80000, 120000, 0);
    for (const std::string& line :
         std::vector<std::string>{"Move 2147483.647, 0", "Move 0, 2147483", "Move 1e300, 0",
                                  "MergeOffset 0, 0, 0, 1e300, " + job.string(),
                                  "MergeOffset 2147483, 0, 0, 100, " + job.string(),
                                  "MergeOffset 0, 0, 45, 1e7, " + job.string()}) {
        data.layers.RemoveAll(false);
        data.layers.Add(std::make_unique<Layer>("Cut", 0u, int32_t{0}, int32_t{0}));
        data.layers.GetAt(0)->AddCurve(curvetest::Rectangle(0, 0, 120000, 80000));
        data.SetWorkArea(card);
        ForgetMessages();
        EXPECT_TRUE(RunScript(kHeader + line + "\n")) << line;
        EXPECT_EQ(ShownMessages(),
                  (std::vector<std::string>{LineError(2) +
                                            ": the curves would lie beyond the coordinate range"}))
            << line;
        ASSERT_EQ(data.layers.GetSize(), 1) << line;
        EXPECT_EQ(data.layers.GetOutsideRect(nullptr, false, false, nullptr), card) << line;
        GRect area;
        data.GetWorkArea(&area);
        EXPECT_EQ(area, card) << line;
        EXPECT_TRUE(data.GetSelectedCurveIds().empty()) << line;
    }
    // The editor's Move with a stored move beyond the range changes nothing either.
    WriteRegistryInt(2147483000, "MoveX", "Edit");
    data.SelectAllCurves(true, false);
    EXPECT_FALSE(data.Move(false));
    data.DeselectAllCurves();
    EXPECT_EQ(data.layers.GetOutsideRect(nullptr, false, false, nullptr), card);
}

// Every command that takes a number, given numbers no job can be made with: not a number,
// infinities, the largest doubles and one too small for a double. Each line is refused or
// leaves the job as something that can be produced; the Run after it writes a job whose
// every value is a finite number within the reach of a job, or none at all. The production
// program refuses a job with a value that is not a number, so a job that reads back whole
// holds none.
TEST_F(QuilloTest, HostileNumbersInAnyCommandNeverReachAJob) {
    const std::string programFolder = test::WriteStandInDravon(folder, "program");
    const std::filesystem::path spool = programFolder + "job.spool";
    data.PlotterWidth = 800000;
    data.PlotterHeight = 1200000;
    prodtest::AddTool(data, "Knife", "BL;", "AL;", "BC;", "AC;");
    const char* const commands[] = {
        "MergeOffset 0, 0, 0, @, missing.Vtj",
        "MergeOffset @, 0, @, 100, missing.Vtj",
        "RegMark @, @ Marks",
        "TextFont @, Arial",
        "TextPos @, @, Cut",
        "Shape 0, 0, @, @, 0, Cut",
        "Shape @, 0, 10, 10, 0, Cut",
        "MoveTo @, 0, Closed, Cut",
        "MoveTo 0, 0, Closed, Cut\nLineTo @, @\nLineTo 10, 10",
        "Move @, @",
        "Rotate @",
        "Rotate @, Center",
        "Step @, 1",
        "Step 1, 1, @",
        "StepSize @, @",
        "StepDist @, 10",
        "Scale @",
        "Width @",
        "Height @",
        "Offset @, @",
        "Glue @",
        "Feed @",
    };
    const char* const hostile[] = {"nan",    "inf",        "-inf",        "1e308", "-1e308",
                                   "1e-400", "2147483647", "-2147483648", "1e300", "99999999"};
    int32_t feeds = 0;
    int32_t jobs = 0;
    for (const char* command : commands) {
        for (const char* number : hostile) {
            std::string line = command;
            for (size_t at = line.find('@'); at != std::string::npos; at = line.find('@')) {
                line.replace(at, 1, number);
            }
            SCOPED_TRACE(line);
            ResetProductionSettings();
            WriteRegistryInt(0, "StepDistance", "Production");
            WriteRegistryInt(0, "UseWorkarea", "Production");
            data.layers.RemoveAll(false);
            prodtest::AddLayer(data, "Cut", "Knife").AddCurve(curvetest::Square(0, 0, 20000));
            std::filesystem::remove(spool);
            ForgetMessages();
            // The line, then, unless it was refused, a production run of what it left.
            const auto run = [&](const std::string& lines) {
                scriptPath = folder.write("hostile.txt", kHeader + lines);
                Quillo script(&frame, scriptPath);
                script.operations.produce = [&] {
                    return ProdDlg::Produce(&data, true, false, programFolder);
                };
                script.operations.feed = [&](int32_t length) {
                    ++feeds;
                    EXPECT_LE(std::abs(int64_t{length}), 100000000);
                    return true;
                };
                script.Run();
            };
            run(line + "\n");
            const std::vector<std::string> shown = Messages();
            if (std::find(shown.begin(), shown.end(), LineError(2)) != shown.end()) {
                continue;
            }
            run("Run\n");
            if (!std::filesystem::exists(spool)) {
                continue;
            }
            ++jobs;
            SpoolReader reader;
            SpoolReadStatus status = reader.Open(spool);
            ASSERT_TRUE(status.ok()) << status.text;
            SpoolRecord record;
            std::vector<SpoolRecord> header;
            while ((status = reader.ReadRecord(record)).ok() && record.type != spool_type::kEnd) {
                if (record.type == spool_type::kHeader) {
                    header.push_back(record);
                }
            }
            ASSERT_TRUE(status.ok()) << status.text;
            int32_t copies = 0;
            int32_t columns = 1;
            int32_t rows = 1;
            GMatrix matrix;
            for (const SpoolRecord& r : header) {
                if (r.item == spool_header::kCopies) {
                    copies = r.a;
                } else if (r.item == spool_header::kGrid) {
                    columns = r.a;
                    rows = r.b;
                } else if (r.item == spool_header::kMatrix) {
                    matrix = r.matrix;
                }
            }
            EXPECT_TRUE(production_limits::CopiesFitTable(copies, columns, rows, data.PlotterWidth,
                                                          data.PlotterHeight));
            // The job's 20 mm square, in hundredths of a millimetre on the table.
            const GRect placed = GRect(0, 20000, 20000, 0).Transform(matrix);
            EXPECT_LE(std::max({std::abs(int64_t{placed.left}), std::abs(int64_t{placed.right}),
                                std::abs(int64_t{placed.top}), std::abs(int64_t{placed.bottom})}),
                      int64_t{10000000});
        }
    }
    // The numbers too small for a double, and the merges of nothing, left jobs to produce and
    // feeds to make.
    EXPECT_GT(jobs, 0);
    EXPECT_GT(feeds, 0);
    ResetProductionSettings();
}

}  // namespace
