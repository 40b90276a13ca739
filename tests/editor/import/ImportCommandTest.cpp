// The import command on a real job document under the headless host: the file dialog and its
// filter index, files given by name, the kind decided from the file, the converters of kinds 3
// and 5, the save question, merging, the clean-up and the work area, and a refused file that
// leaves the job as it was.
#include "editor/document/ViewHints.h"
#include "editor/import/ImportCommand.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/core/CommandScripts.h"
#include "common/core/ProgramDirectory.h"
#include "common/core/RegistrySettings.h"
#include "common/core/Units.h"
#include "editor/document/CCorvaneDoc.h"
#include "editor/document/ImportProcedure.h"
#include "editor/document/Undo.h"
#include "editor/document/UndoScratch.h"
#include "editor/import/FileImport.h"
#include "editor/import/HpglImportDlg.h"
#include "editor/import/PostScriptConversion.h"
#include "editor/preparation/placement/ProductionPlacement.h"
#include "platform/ui/CFileDialog.h"
#include "platform/ui/CView.h"
#include "platform/ui/Language.h"
#include "resources/editor/EditorIds.h"
#include "tests/editor/document/DocumentTestSupport.h"
#include "tests/editor/document/JobTestJobs.h"
#include "tests/editor/import/ConversionTestSupport.h"
#include "tests/support/CurveTestKit.h"
#include "tests/support/HeadlessUiTest.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;
namespace kinds = import_kinds;

namespace {

// A closed rectangle (left, bottom, width, height in drawing units) on a layer.
struct DxfRectangle {
    std::string layer;
    double left;
    double bottom;
    double width;
    double height;
};

std::string Number(double value) {
    return std::to_string(value);
}

// A DXF drawing of closed rectangles (LWPOLYLINE, counter-clockwise) and of open lines on the
// layer "Lines", with a LAYER table of the layers in the order they first appear.
std::string Dxf(const std::vector<DxfRectangle>& rectangles,
                const std::vector<std::vector<double>>& lines = {}) {
    std::vector<std::string> layers;
    for (const DxfRectangle& r : rectangles) {
        if (std::find(layers.begin(), layers.end(), r.layer) == layers.end()) {
            layers.push_back(r.layer);
        }
    }
    if (!lines.empty()) {
        layers.push_back("Lines");
    }
    std::string text = "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n";
    for (const std::string& layer : layers) {
        text += "0\nLAYER\n2\n" + layer + "\n70\n0\n";
    }
    text += "0\nENDTAB\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n";
    for (const DxfRectangle& r : rectangles) {
        text += "0\nLWPOLYLINE\n8\n" + r.layer + "\n90\n4\n70\n1\n";
        const double xs[] = {r.left, r.left + r.width, r.left + r.width, r.left};
        const double ys[] = {r.bottom, r.bottom, r.bottom + r.height, r.bottom + r.height};
        for (int i = 0; i < 4; ++i) {
            text += "10\n" + Number(xs[i]) + "\n20\n" + Number(ys[i]) + "\n";
        }
    }
    for (const std::vector<double>& line : lines) {
        text += "0\nLINE\n8\nLines\n10\n" + Number(line[0]) + "\n20\n" + Number(line[1]) +
                "\n11\n" + Number(line[2]) + "\n21\n" + Number(line[3]) + "\n";
    }
    return text + "0\nENDSEC\n0\nEOF\n";
}

// An Illustrator drawing of one filled rectangle, as the PostScript converter writes them: what
// the readers of kinds 2, 3 and 5 read.
const char* const kIllustrator =
    "%!PS-Adobe-3.0 EPSF-3.0\n%%Creator: Pendrax PS2Velto\n%%Title: (fixture)\n"
    "%%BoundingBox: 0 0 612 792\n%%EndComments\n%%BeginProlog\n/fixture 2 dict def\n"
    "fixture begin /x { pop } def end\n%%EndProlog\n%%BeginSetup\nfixture begin\n"
    "%%EndSetup\n0 0 0 1 k\n1000 1000 m\n11000 1000 l\n11000 6000 l\n1000 6000 l\nh\nF\n"
    "%%Trailer\n";

class HintView : public CView {
public:
    void OnUpdate(CView*, intptr_t hint, void*) override { hints.push_back(hint); }
    std::vector<intptr_t> hints;
};

class NoteRecord : public Undo {
public:
    NoteRecord() : Undo(nullptr, editor_ids::kCmdMirror) {}
    void Perform() override {}
};

// The converters of kinds 3 and 5, recorded: each writes the Illustrator drawing (or fails).
struct RecordedConverters {
    std::vector<fs::path> converted;
    std::vector<fs::path> traced;
    bool succeed = true;
    fs::path output;

    ImportConverters Install() {
        auto run = [this](std::vector<fs::path>& calls) {
            return [this, &calls](const fs::path& input, fs::path& result) {
                calls.push_back(input);
                result = output;
                return succeed;
            };
        };
        return {run(converted), run(traced)};
    }
};

// A file beside the test program (the program folder), removed again.
class ProgramFolderFile {
public:
    ProgramFolderFile(const std::string& name, const std::string& bytes)
        : path_(GetProgramDirectory() + name) {
        test::TempFolder staging;
        fs::copy_file(staging.write("f", bytes), path_, fs::copy_options::overwrite_existing);
    }
    ~ProgramFolderFile() {
        std::error_code ignored;
        fs::remove(path_, ignored);
    }
    ProgramFolderFile(const ProgramFolderFile&) = delete;
    ProgramFolderFile& operator=(const ProgramFolderFile&) = delete;

private:
    fs::path path_;
};

class ImportCommandTest : public test::HeadlessUiTest {
protected:
    ImportCommandTest() : document(doctest::PlotterFile()) {
        WriteRegistryString(scratch.path().string(), "ScratchDisk", "Options");
        WriteRegistryString(importFolder.path().string(), "Import", "Directory");
        WriteRegistryString(defaultFolder.path().string(), "ImportDefault", "Directory");
        InstallImportCommand();
        converters.output = drawings.write("converted.ai", kIllustrator);
        SetImportConverters(converters.Install());
        document.AddView(&view);
        document.OnNewDocument();
        data().importUnit = 1000.0;  // drawings in millimetres
        startFolder = fs::current_path();
    }
    ~ImportCommandTest() override {
        SetImportProcedure({});
        SetImportConverters({});
        ClearUndo();
        ResetScratchDisk();
        UseInches = false;
    }

    CorvaneData& data() { return document.data; }

    // A job the user works on: its own file, unsaved changes, an undo step, the remembered
    // placement, and a layer "Old" holding a 10 mm square at the origin.
    void MakeOpenJob() {
        Layer& old = jobtest::AddLayer(data(), "Old", 0x0000FF);
        old.Pressure = 321;
        old.AddCurve(curvetest::Square(0, 0, 10000));
        data().SetWorkArea(GRect(0, 50000, 50000, 0));
        document.SetPathName(drawings.path() / "open.Vtj", false);
        document.SetModifiedFlag(true);
        AddUndo(std::make_unique<NoteRecord>());
        productionPlacement.Copies = 12;
        view.hints.clear();
    }

    void ExpectOpenJobUnchanged(const std::string& what) {
        ASSERT_EQ(data().layers.GetSize(), 1) << what;
        const Layer& old = *data().layers.GetAt(0);
        EXPECT_EQ(old.Name, "Old") << what;
        EXPECT_EQ(old.Pressure, 321) << what;
        EXPECT_EQ(doctest::TreeText(old), "0,0") << what;
        EXPECT_EQ(data().workArea, GRect(0, 50000, 50000, 0)) << what;
        EXPECT_EQ(document.GetTitle(), "open.Vtj") << what;
        EXPECT_EQ(document.GetPathName(), drawings.path() / "open.Vtj") << what;
        EXPECT_TRUE(document.IsModified()) << what;
        EXPECT_EQ(UndoCount(), 1u) << what;
        EXPECT_EQ(productionPlacement.Copies, 12) << what;
        EXPECT_TRUE(view.hints.empty()) << what;
        EXPECT_EQ(fs::current_path(), startFolder) << what;
    }

    // The layers as "name: curves" in list order.
    std::string LayersText() {
        std::string text;
        for (int32_t i = 0; i < data().layers.GetSize(); ++i) {
            const Layer& layer = *data().layers.GetAt(i);
            text += (text.empty() ? "" : " | ") + layer.Name + ": " + doctest::TreeText(layer);
        }
        return text;
    }

    std::vector<std::string> Messages() {
        std::vector<std::string> texts;
        for (const ui::MessageBoxRecord& box : host.messageBoxes()) {
            texts.push_back(box.text);
        }
        return texts;
    }

    // Imports into a job without unsaved changes, so that no question comes.
    void ImportUnasked(int32_t kind, const fs::path& path) {
        document.SetModifiedFlag(false);
        data().Import(kind, path);
    }

    void CancelNextFileDialog() {
        host.answerNextFileDialog([](const ui::FileDialogRequest&) { return std::nullopt; });
    }

    test::TempFolder importFolder;
    test::TempFolder defaultFolder;
    test::TempFolder drawings;
    test::TempFolder scratch;
    RecordedConverters converters;
    CCorvaneDoc document;
    HintView view;
    fs::path startFolder;
};

TEST_F(ImportCommandTest, TheDialogOffersTheFormatsInKindOrder) {
    EXPECT_EQ(ImportFilter(),
              "DXF files (*.dxf)|*.dxf|"
              "Adobe Illustrator files (*.ai)|*.ai;*.eps|"
              "Postscript files (*.eps; *.ps)|*.eps;*.ps;*.prn|"
              "GDC files|*|"
              "Bitmap files|*.bmp;*.jpg;*.jpeg;*.tif;*.pcx;*.mac|"
              "PhotShop files (*.psd, *.pdd)|*.psd;*.pdd|"
              "HPGL files (*.hpg, *.hpgl, *.plt)|*.hpg;*.hpgl;*.plt|"
              "All supported formats|*.dxf;*.ai;*.eps;*.ps;*.prn;*.psd;*.pdd;*.hpg;*.hpgl;*.plt||");
    {
        // The names in the program's language, the patterns the same.
        SetResourceLanguage(ui::kLcidGerman);
        const std::string german = ImportFilter();
        SetResourceLanguage(ui::kLcidEnglish);
        EXPECT_EQ(german.rfind("DXF-Dateien (*.dxf)|*.dxf|Adobe-Illustrator-Dateien (*.ai)|", 0),
                  0u)
            << german;
        EXPECT_NE(german.find("|Alle unterst"), std::string::npos) << german;
    }
    MakeOpenJob();
    CancelNextFileDialog();
    data().Import(kinds::kAsk, "ignored.dxf");

    ASSERT_EQ(host.fileDialogs().size(), 1u);
    const ui::FileDialogRequest& asked = host.fileDialogs()[0].request;
    EXPECT_TRUE(asked.open);
    ASSERT_EQ(asked.filters.size(), 8u);
    EXPECT_EQ(asked.filters[5].description, "PhotShop files (*.psd, *.pdd)");
    EXPECT_EQ(asked.filters[7].patterns.size(), 10u);
    EXPECT_EQ(asked.flags, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY | OFN_ENABLESIZING);
    EXPECT_EQ(asked.initialFolder, importFolder.path().string());
    EXPECT_EQ(asked.fileName, "");
    // Cancel ends the command: no question, nothing changed.
    EXPECT_TRUE(host.messageBoxes().empty());
    ExpectOpenJobUnchanged("cancelled");
}

TEST_F(ImportCommandTest, TheDialogOpensOnTheStoredFilterAndRemembersTheChosenOne) {
    const std::pair<int32_t, int32_t> cases[] = {{0, 1}, {9, 1}, {100, 1}, {-2, 1},
                                                 {1, 1}, {7, 7}, {8, 8}};
    for (const auto& [stored, shown] : cases) {
        WriteRegistryInt(stored, "FilterIndex", "Options");
        CancelNextFileDialog();
        data().Import(kinds::kAsk, {});
        EXPECT_EQ(host.fileDialogs().back().request.filterIndex, shown) << stored;
        EXPECT_EQ(ReadRegistryInt(-1, "FilterIndex", "Options"), stored) << "cancel keeps it";
    }

    // The filter on return is the kind, and the next dialog opens on it.
    const fs::path drawing = importFolder.write("plan.dxf", Dxf({{"Cut", 0, 0, 10, 10}}));
    host.answerNextFileDialog(drawing.string(), kinds::kDxf);
    ImportUnasked(kinds::kAsk, {});
    EXPECT_EQ(ReadRegistryInt(-1, "FilterIndex", "Options"), kinds::kDxf);
    EXPECT_EQ(LayersText(), "Cut: 0,0");
}

TEST_F(ImportCommandTest, ADrawingChosenInTheDialogIsImportedUnderItsName) {
    importFolder.write("PLAN.DXF", Dxf({{"Cut", 5, 5, 7, 4}}));
    importFolder.write("notes.txt", "not shown");
    WriteRegistryInt(kinds::kDxf, "FilterIndex", "Options");
    std::vector<std::string> shown;
    host.answerNextFileDialog([&](const ui::FileDialogRequest& request) {
        shown = ui::HeadlessHost::FilesShown(request);
        return std::optional<ui::FileDialogAnswer>({"PLAN.DXF", 0});
    });
    data().Import(kinds::kAsk, {});

    EXPECT_EQ(shown, std::vector<std::string>{"PLAN.DXF"});  // "*.dxf" in any letter case
    EXPECT_EQ(LayersText(), "Cut: 5000,5000");
    EXPECT_EQ(document.GetTitle(), "PLAN");
    EXPECT_TRUE(host.messageBoxes().empty());
}

TEST_F(ImportCommandTest, TheFolderOfTheChosenFileBecomesTheNextImportFolder) {
    const fs::path drawing = drawings.write("elsewhere/part.dxf", Dxf({{"Cut", 0, 0, 1, 1}}));
    host.answerNextFileDialog(drawing.string(), 0);
    data().Import(kinds::kAsk, {});

    EXPECT_EQ(LayersText(), "Cut: 0,0");
    EXPECT_EQ(ReadRegistryString("", "Import", "Directory"), drawing.parent_path().string());
    EXPECT_EQ(fs::current_path(), startFolder);

    CancelNextFileDialog();
    data().Import(kinds::kAsk, {});
    EXPECT_EQ(host.fileDialogs().back().request.initialFolder, drawing.parent_path().string());
}

TEST_F(ImportCommandTest, ABareFileNameIsLookedForInTheImportDefaultAndProgramFolders) {
    // Each file holds a square of its own size, so the work area tells where it came from.
    importFolder.write("here.dxf", Dxf({{"Cut", 0, 0, 11, 11}}));
    importFolder.write("both.dxf", Dxf({{"Cut", 0, 0, 12, 12}}));
    importFolder.write("sub/nested.dxf", Dxf({{"Cut", 0, 0, 13, 13}}));
    defaultFolder.write("both.dxf", Dxf({{"Cut", 0, 0, 21, 21}}));
    defaultFolder.write("default.dxf", Dxf({{"Cut", 0, 0, 22, 22}}));
    const std::string programName = "import-test-" + std::to_string(getpid()) + ".dxf";
    ProgramFolderFile inProgramFolder(programName, Dxf({{"Cut", 0, 0, 31, 31}}));

    struct Case {
        std::string given;
        int32_t right;  // the work area's right edge: which file was read
        std::string title;
    };
    const Case cases[] = {
        {"here.dxf", 12000, "here"},        // the import folder is current
        {"both.dxf", 13000, "both"},        // found there first
        {"default.dxf", 23000, "default"},  // then the default import folder
        {programName, 32000, programName.substr(0, programName.size() - 4)},
        {"sub/nested.dxf", 14000, "nested"},  // a folder part: used as given
    };
    for (const Case& c : cases) {
        ImportUnasked(kinds::kDxf, c.given);
        EXPECT_EQ(data().workArea.right, c.right) << c.given;
        EXPECT_EQ(document.GetTitle(), c.title) << c.given;
    }
    EXPECT_TRUE(host.messageBoxes().empty());

    // Found nowhere: used as given, and the reader tells.
    ImportUnasked(kinds::kDxf, "nowhere.dxf");
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text.rfind("Error reading \"nowhere.dxf\"\n", 0), 0u);
}

TEST_F(ImportCommandTest, AllSupportedFormatsDecidesTheKindFromTheFile) {
    struct Case {
        std::string name;
        std::string bytes;
        std::string layers;  // after the import
        std::vector<std::string> messages;
    };
    const std::string dxf = Dxf({{"Cut", 1, 1, 2, 2}});
    const Case cases[] = {
        {"a.DXF", dxf, "Cut: 1000,1000", {}},
        {"b.Dxf", dxf, "Cut: 1000,1000", {}},
        // PostScript by its content, whatever its name, read as Illustrator without
        // conversion.
        {"c.ps", kIllustrator, "?", {}},
        {"c.dxf", kIllustrator, "?", {}},
        {"d.PSD", "8BPS", "", {"Photoshop import\nNot implemented yet"}},
        {"e.pdd", "8BPS", "", {"Photoshop import\nNot implemented yet"}},
        {"f.bmp", "BM", "", {"Unknown file format"}},
        {"index", "GDC", "", {"Unknown file format"}},
    };
    for (const Case& c : cases) {
        data().layers.RemoveAll(false);
        const size_t before = host.messageBoxes().size();
        ImportUnasked(kinds::kAllFormats, drawings.write(c.name, c.bytes));
        const std::vector<std::string> all = Messages();
        EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<ptrdiff_t>(before), all.end()),
                  c.messages)
            << c.name;
        if (c.layers == "?") {
            EXPECT_GT(data().layers.GetSize(), 0) << c.name;
        } else {
            EXPECT_EQ(LayersText(), c.layers) << c.name;
        }
    }
    EXPECT_TRUE(converters.converted.empty());
    EXPECT_TRUE(converters.traced.empty());

    // An HPGL extension brings the HPGL reader, which asks for its pens first.
    host.answerNextDialog(HpglImportDlg::IDD, [](ui::DialogDriver& d) { d.press(IDCANCEL); });
    ImportUnasked(kinds::kAllFormats, drawings.write("g.Plt", "IN;PU0,0;PD100,0;"));
    EXPECT_EQ(host.dialogs().back().templateId, HpglImportDlg::IDD);
}

TEST_F(ImportCommandTest, OnlyThePostScriptKindConvertsAndOnlyTheBitmapKindTraces) {
    const fs::path postscript = drawings.write("drawing.ps", kIllustrator);
    // Kinds 2 and 8 read PostScript directly: no converter, no child program.
    ImportUnasked(kinds::kIllustrator, postscript);
    ImportUnasked(kinds::kAllFormats, postscript);
    EXPECT_TRUE(converters.converted.empty());
    EXPECT_TRUE(converters.traced.empty());

    // Kind 3 converts, kind 5 traces; the converter's drawing is read, the title stays the
    // chosen file's.
    ImportUnasked(kinds::kPostScript, postscript);
    EXPECT_EQ(converters.converted, std::vector<fs::path>{postscript});
    EXPECT_EQ(document.GetTitle(), "drawing");
    EXPECT_GT(data().layers.GetSize(), 0);
    const fs::path bitmap = drawings.write("photo.bmp", "BM");
    ImportUnasked(kinds::kBitmap, bitmap);
    EXPECT_EQ(converters.traced, std::vector<fs::path>{bitmap});
    EXPECT_EQ(document.GetTitle(), "photo");
    EXPECT_TRUE(host.messageBoxes().empty());
}

TEST_F(ImportCommandTest, OnlyThePostScriptKindStartsTheConverterPrograms) {
    // Stand-ins for the shipped batch file (beside the program) and for Ghostscript (in PATH)
    // that note every run; the real converters are in place.
    SetImportConverters({});
    const fs::path log = drawings.path() / "runs.log";
    const std::string recorder = "#!/bin/sh\necho \"$0\" >> '" + log.string() + "'\n";
    ProgramFolderFile batch(kConverterBatchFile, recorder);
    test::MakeExecutable(GetProgramDirectory() + kConverterBatchFile);
    test::MakeExecutable(drawings.write("tools/gs", recorder));
    test::PathInFront path(drawings.path() / "tools");

    const fs::path postscript = drawings.write("drawing.ps", kIllustrator);
    ImportUnasked(kinds::kIllustrator, postscript);
    ImportUnasked(kinds::kAllFormats, postscript);
    EXPECT_FALSE(fs::exists(log)) << "kinds 2 and 8 start no program";
    EXPECT_TRUE(host.messageBoxes().empty());
    EXPECT_GT(data().layers.GetSize(), 0);

    ImportUnasked(kinds::kPostScript, postscript);
    ASSERT_TRUE(fs::exists(log));
    EXPECT_EQ(test::LinesOf(log).front(), GetProgramDirectory() + kConverterBatchFile);
    // The stand-in Ghostscript writes no drawing: the conversion fails and says so.
    EXPECT_EQ(Messages(),
              std::vector<std::string>{"Error reading \"" + postscript.string() + "\""});
}

TEST_F(ImportCommandTest, AFailedConversionIsToldAndChangesNothing) {
    MakeOpenJob();
    converters.succeed = false;
    const fs::path postscript = drawings.write("drawing.ps", "%!PS\n");
    const fs::path bitmap = drawings.write("photo.jpg", "JFIF");
    EXPECT_FALSE(data().Import(kinds::kPostScript, postscript));
    EXPECT_FALSE(data().Import(kinds::kBitmap, bitmap));

    // Told before the save question would come.
    EXPECT_EQ(Messages(), (std::vector<std::string>{
                              "Error reading \"" + postscript.string() + "\"",
                              "Error reading \"" + bitmap.string() + "\"",
                          }));
    EXPECT_EQ(host.messageBoxes()[0].type, static_cast<uint32_t>(MB_OK));
    ExpectOpenJobUnchanged("failed conversion");
}

TEST_F(ImportCommandTest, KindsWithoutAReaderAreTold) {
    MakeOpenJob();
    const fs::path file = drawings.write("image.psd", "8BPS");
    for (int32_t kind : {kinds::kPhotoshop, 9, -1}) {
        EXPECT_FALSE(data().Import(kind, file)) << kind;
    }
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Photoshop import\nNot implemented yet",
                                                    "Unknown file format", "Unknown file format"}));
    for (const ui::MessageBoxRecord& box : host.messageBoxes()) {
        EXPECT_EQ(box.type, static_cast<uint32_t>(MB_OK));  // no icon
    }
    ExpectOpenJobUnchanged("no reader");
}

TEST_F(ImportCommandTest, AnAcceptedDrawingReplacesTheCurvesClearsUndoAndRetitlesTheJob) {
    MakeOpenJob();
    host.answerNextMessageBox(IDNO);  // save the changes first? No
    EXPECT_TRUE(
        data().Import(kinds::kDxf, drawings.write("Logo 2.dxf", Dxf({{"Cut", 5, 5, 7, 4}}))));

    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].type & MB_YESNOCANCEL, static_cast<uint32_t>(MB_YESNOCANCEL));
    // The layers and their settings stay; their curves are replaced.
    EXPECT_EQ(LayersText(), "Old: - | Cut: 5000,5000");
    EXPECT_EQ(data().layers.GetAt(0)->Pressure, 321);
    EXPECT_EQ(data().workArea, GRect(0, 9100, 13000, 0));
    EXPECT_EQ(UndoCount(), 0u);
    EXPECT_EQ(document.GetTitle(), "Logo 2");
    EXPECT_TRUE(document.GetPathName().empty());  // Save asks for a name
    EXPECT_TRUE(document.IsModified());
    EXPECT_EQ(productionPlacement.Copies, 0);
    // Fitted at the next paint, to the size the view has then.
    EXPECT_EQ(view.hints, std::vector<intptr_t>{view_hints::kRefitLater});
    EXPECT_EQ(host.WaitCursorCount(), 1);
    EXPECT_FALSE(host.WaitCursorShown());
    EXPECT_EQ(fs::current_path(), startFolder);
}

TEST_F(ImportCommandTest, ACancelledSaveQuestionChangesNothing) {
    MakeOpenJob();
    host.answerNextMessageBox(IDCANCEL);
    EXPECT_FALSE(
        data().Import(kinds::kDxf, drawings.write("plan.dxf", Dxf({{"Cut", 0, 0, 1, 1}}))));
    EXPECT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.WaitCursorCount(), 0);
    ExpectOpenJobUnchanged("cancelled question");
}

TEST_F(ImportCommandTest, WhileAScriptRunsNoQuestionIsAsked) {
    MakeOpenJob();
    {
        CommandScriptRun script;
        data().Import(kinds::kDxf, drawings.write("plan.dxf", Dxf({{"Cut", 0, 0, 1, 1}})));
    }
    EXPECT_TRUE(host.messageBoxes().empty());
    EXPECT_EQ(LayersText(), "Old: - | Cut: 0,0");
}

TEST_F(ImportCommandTest, ARefusedFileLeavesTheJobAsItWas) {
    MakeOpenJob();
    const fs::path missing = drawings.path() / "missing.dxf";
    struct Case {
        int32_t kind;
        fs::path path;
        std::string message;    // how the message begins
        int32_t penDialog = 0;  // HPGL: the button pressed in the pen dialog
    };
    const Case cases[] = {
        {kinds::kDxf, missing, "Error reading \"" + missing.string() + "\"\n"},
        {kinds::kDxf, drawings.path(), "Error reading \"" + drawings.path().string() + "\"\n"},
        {kinds::kDxf, drawings.write("empty.dxf", ""), "Error reading \""},
        {kinds::kDxf, test::dataFile("import/dxf/binary.dxf"), "Error reading \""},
        {kinds::kDxf, drawings.write("text.dxf", "just some text\n"), "Error reading \""},
        {kinds::kIllustrator, drawings.write("bad.ai", "%!PS-Adobe\n"), ""},
        // A DXF drawing that fails before its first curve: nothing of it is taken.
        {kinds::kDxf, drawings.write("georeferenced.dxf", Dxf({{"Site", 4.1e7, 5.3e7, 10, 10}})),
         "Error reading \"" + (drawings.path() / "georeferenced.dxf").string() +
             "\"\nCoordinate out of range"},
        {kinds::kDxf,
         drawings.write("cut-entity.dxf",
                        "0\nSECTION\n2\nENTITIES\n0\nLWPOLYLINE\n8\nCut\n90\n3\n10\n1\n20\n1\n"
                        "10\n9\n20\n1\n10\n"),
         "Error reading \"" + (drawings.path() / "cut-entity.dxf").string() +
             "\"\nThe end of file was reached"},
        {kinds::kDxf,
         drawings.write("cut-header.dxf", "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n"),
         "Error reading \""},
        {kinds::kHpgl, drawings.write("cancelled.plt", "IN;SP1;PD100,100;"), "", IDCANCEL},
        // Stopped before it drew anything: the layer it made goes again.
        {kinds::kHpgl, drawings.write("unknown.plt", "IN;SP1;PU100,100;XY1,2;"),
         "Unknown command \"XY\"", IDOK},
    };
    for (const Case& c : cases) {
        host.answerNextMessageBox(IDNO);  // the save question
        if (c.penDialog != 0) {
            host.answerNextDialog(HpglImportDlg::IDD,
                                  [&](ui::DialogDriver& d) { d.press(c.penDialog); });
        }
        const size_t before = host.messageBoxes().size();
        EXPECT_FALSE(data().Import(c.kind, c.path)) << c.path;
        if (!c.message.empty()) {
            ASSERT_EQ(host.messageBoxes().size(), before + 2)
                << c.path << ": " << Messages().back();
            EXPECT_EQ(host.messageBoxes().back().text.rfind(c.message, 0), 0u)
                << c.path << ": " << host.messageBoxes().back().text;
        }
        ExpectOpenJobUnchanged(c.path.string());
    }
}

TEST_F(ImportCommandTest, ADrawingWithoutCurvesLeavesTheJobAsItWasAndSaysSo) {
    MakeOpenJob();
    // Its one outline is in a block, and blocks are not read; the layer table makes a layer.
    const fs::path blocksOnly = drawings.write(
        "blocks-only.dxf",
        "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n0\nLAYER\n2\nParts\n70\n0\n0\nENDTAB\n"
        "0\nENDSEC\n0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n8\nParts\n2\nB1\n0\nLWPOLYLINE\n8\nParts\n"
        "90\n2\n10\n0\n20\n0\n10\n5\n20\n5\n0\nENDBLK\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n"
        "0\nINSERT\n8\nParts\n2\nB1\n10\n0\n20\n0\n0\nENDSEC\n0\nEOF\n");
    for (const bool merging : {false, true}) {
        data().merging = merging ? 1 : 0;
        host.answerNextMessageBox(IDNO);  // the save question
        EXPECT_FALSE(data().Import(kinds::kDxf, blocksOnly));
        EXPECT_EQ(Messages().back(), "No curves found in \"" + blocksOnly.string() + "\"");
        ExpectOpenJobUnchanged(merging ? "merging" : "replacing");
    }
    data().merging = 0;
}

// Sets the import's memory budget for one test (none for the file's own bytes) and puts the
// shipped one back.
class MemoryBudgetScope {
public:
    explicit MemoryBudgetScope(uint64_t bytes) { FileImport::SetMemoryBudget(bytes, 0); }
    ~MemoryBudgetScope() {
        FileImport::SetMemoryBudget(FileImport::kMemoryFloor, FileImport::kMemoryPerFileByte);
    }
    MemoryBudgetScope(const MemoryBudgetScope&) = delete;
    MemoryBudgetScope& operator=(const MemoryBudgetScope&) = delete;
};

// Drawings beyond the budget: many small curves, and one curve longer than the whole budget
// (counted as it grows, not when it ends) in the DXF, HPGL and Illustrator readers. Each is
// stopped with a message that names the file and says it is too large (once "Unknown error:
// 9999"), and the job stays as it was; within the budget the first imports.
TEST_F(ImportCommandTest, AnImportBeyondTheMemoryBudgetIsStoppedAndTakesNothing) {
    MakeOpenJob();
    std::vector<DxfRectangle> rectangles;
    for (int k = 0; k < 100; ++k) {
        rectangles.push_back({"Many", 20.0 * k, 0, 10, 10});
    }
    std::string dxfLine = "0\nSECTION\n2\nENTITIES\n0\nLWPOLYLINE\n8\nLong\n90\n3000\n70\n0\n";
    std::string hpglLine = "IN;SP1;PU0,0;PD";
    std::string illustratorPath = "0 0 0 1 k\n0 0 m\n";
    for (int k = 1; k <= 3000; ++k) {
        dxfLine += "10\n" + std::to_string(k) + "\n20\n" + std::to_string(k % 2) + "\n";
        hpglLine += (k > 1 ? "," : "") + std::to_string(k * 40) + "," + std::to_string(k % 2);
        illustratorPath += std::to_string(k) + " " + std::to_string(k % 2) + " l\n";
    }
    hpglLine += ";";
    const std::string illustratorHead(kIllustrator, std::string(kIllustrator).find("0 0 0 1 k"));
    struct Case {
        int32_t kind;
        fs::path drawing;
    };
    const Case cases[] = {
        {kinds::kDxf, drawings.write("many.dxf", Dxf(rectangles))},
        {kinds::kDxf, drawings.write("long.dxf", dxfLine + "0\nENDSEC\n0\nEOF\n")},
        {kinds::kHpgl, drawings.write("long.plt", hpglLine)},
        {kinds::kIllustrator,
         drawings.write("long.ai", illustratorHead + illustratorPath + "S\n%%Trailer\n")},
    };
    {
        // Room for ten of the hundred rectangles (a closed one of four corners holds five
        // points), for a third of the long curves.
        const MemoryBudgetScope budget(10 *
                                       (FileImport::kCurveBytes + 5 * FileImport::kPointBytes));
        for (const Case& c : cases) {
            host.answerNextMessageBox(IDNO);  // the save question
            if (c.kind == kinds::kHpgl) {
                host.answerNextDialog(HpglImportDlg::IDD,
                                      [](ui::DialogDriver& d) { d.press(IDOK); });
            }
            data().Import(c.kind, c.drawing);
            EXPECT_EQ(Messages().back(), "Error reading \"" + c.drawing.string() +
                                             "\"\nThe drawing is too large to import");
            ExpectOpenJobUnchanged(c.drawing.filename().string());
        }
    }

    // Within the budget the same file imports.
    host.answerNextMessageBox(IDNO);
    data().Import(kinds::kDxf, cases[0].drawing);
    ASSERT_EQ(data().layers.GetSize(), 2);
    EXPECT_EQ(data().layers.GetAt(1)->Name, "Many");
}

TEST_F(ImportCommandTest, ARefusedFileGivesBackTheLayerSettingsItChanged) {
    MakeOpenJob();
    Layer& pen = jobtest::AddLayer(data(), "HPGL_1", 0x00FF00);
    pen.Velocity = 123;
    host.answerNextMessageBox(IDNO);
    host.answerNextDialog(HpglImportDlg::IDD, [](ui::DialogDriver& d) { d.press(IDOK); });
    // The speed command sets the reused layer's speed; then the file is refused.
    data().Import(kinds::kHpgl, drawings.write("speed.plt", "IN;SP1;VS20;XY1,2;"));

    EXPECT_EQ(Messages().back().rfind("Unknown command \"XY\"", 0), 0u);
    EXPECT_EQ(LayersText(), "Old: 0,0 | HPGL_1: -");
    EXPECT_EQ(data().layers.GetAt(1)->Velocity, 123);
    EXPECT_EQ(data().layers.GetAt(1)->Color, 0x00FF00u);
    EXPECT_EQ(UndoCount(), 1u);
}

TEST_F(ImportCommandTest, ARefusedFileTakesBackTheLayersItMadeWhileMerging) {
    MakeOpenJob();
    data().merging = 1;
    host.answerNextMessageBox(IDNO);
    data().Import(kinds::kDxf, drawings.write("empty.dxf", ""));
    EXPECT_EQ(LayersText(), "Old: 0,0");
    EXPECT_EQ(UndoCount(), 1u);
}

TEST_F(ImportCommandTest, MergingKeepsTheCurvesAndTheWorkAreaCoversBoth) {
    MakeOpenJob();
    data().merging = 1;
    host.answerNextMessageBox(IDNO);
    data().Import(kinds::kDxf, drawings.write("more.dxf", Dxf({{"Old", 20, 20, 10, 10}})));
    EXPECT_EQ(LayersText(), "Old: 0,0 20000,20000");
    EXPECT_EQ(data().workArea, GRect(0, 31000, 31000, 0));
}

TEST_F(ImportCommandTest, TheWorkAreaHoldsTheDrawingAndTheOriginInRoundLengths) {
    struct Case {
        bool inches;
        std::vector<DxfRectangle> drawing;
        GRect area;
    };
    const Case cases[] = {
        {false, {{"Cut", 5, 5, 7, 4}}, GRect(0, 9100, 13000, 0)},
        {true, {{"Cut", 5, 5, 7, 4}}, GRect(0, 9144, 12192, 0)},
        // Wholly below and left of the origin: the far sides are the origin's.
        {false, {{"Cut", -5, -20, 3, 10}}, GRect(-5100, 0, 0, -21000)},
    };
    for (const Case& c : cases) {
        UseInches = c.inches;
        ImportUnasked(kinds::kDxf, drawings.write("area.dxf", Dxf(c.drawing)));
        EXPECT_EQ(data().workArea, c.area) << c.area.right;
    }
}

TEST_F(ImportCommandTest, TheCurvesAreJoinedThinnedAndOrientedAsTheSettingsSay) {
    const std::string drawing =
        Dxf({{"Cut", 0, 0, 50, 50}, {"Cut", 100, 0, 1, 1}},
            {{0, 100, 10, 100}, {10.05, 100, 20, 100}});  // ends 50 micrometres apart
    data().ConnectThreshold = 100;
    data().RejectThreshold = 2000;
    data().SetCurveDirection = 1;
    data().CurveDirectionClockwise = 1;
    ImportUnasked(kinds::kDxf, drawings.write("clean.dxf", drawing));

    EXPECT_EQ(LayersText(), "Cut: 0,0 | Lines: 0,100000");  // the 1 mm square is gone
    const GCurve& square = *data().layers.GetAt(0)->CurveTree->next->curve;
    EXPECT_EQ(square.GetDirection(), GCurve::kClockwise);  // drawn counter-clockwise

    data().ConnectThreshold = 0;
    data().RejectThreshold = 0;
    data().SetCurveDirection = 0;
    ImportUnasked(kinds::kDxf, drawings.write("clean.dxf", drawing));
    EXPECT_EQ(LayersText(), "Cut: 0,0 100000,0 | Lines: 0,100000 10050,100000");
    EXPECT_EQ(data().layers.GetAt(0)->CurveTree->next->curve->GetDirection(),
              GCurve::kCounterClockwise);
}

TEST_F(ImportCommandTest, TheDrawingUnitIsTheJobsAndHpglHasItsOwn) {
    const std::string drawing = Dxf({{"Cut", 1, 1, 1, 1}});
    data().importUnit = 25400.0;
    ImportUnasked(kinds::kDxf, drawings.write("inch.dxf", drawing));
    EXPECT_EQ(LayersText(), "Cut: 25400,25400");

    host.answerNextDialog(HpglImportDlg::IDD, [](ui::DialogDriver& d) { d.press(IDOK); });
    ImportUnasked(kinds::kHpgl, drawings.write("cut.plt", "IN;SP1;PU100,100;PD200,100,200,200;"));
    // Plotter units of 10 micrometres whatever the job's unit.
    // The last curve, which the reader ends only when it is deleted, counts as well.
    EXPECT_EQ(LayersText(), "Cut: - | HPGL_1: 1000,1000");
    EXPECT_EQ(data().workArea, GRect(0, 2100, 2100, 0));
}

TEST_F(ImportCommandTest, OpeningADrawingAsADocumentImportsIt) {
    const fs::path drawing = drawings.write("opened.DXF", Dxf({{"Cut", 0, 0, 1, 1}}));
    EXPECT_TRUE(document.OnOpenDocument(drawing));
    EXPECT_EQ(LayersText(), "Cut: 0,0");
    EXPECT_EQ(document.GetTitle(), "opened");

    // Without the command installed an import does nothing.
    SetImportProcedure({});
    data().Import(kinds::kDxf, drawing);
    data().Import(kinds::kAsk, {});
    EXPECT_TRUE(host.fileDialogs().empty());
}

}  // namespace
