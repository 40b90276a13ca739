// The barcode search dialog: its fields and enabling, the search loop's positions with the
// capture and the job loading stubbed, and reading a capture's scan file into a found job.
#include "editor/barcode/BarcodeSearch.h"

#include <deque>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/barcode/BarcodeScan.h"
#include "common/core/RegistrySettings.h"
#include "common/core/SharedSettingAccess.h"
#include "common/core/SharedSettings.h"
#include "common/geometry/GRect.h"
#include "editor/barcode/Code39.h"
#include "editor/import/ImportCommand.h"
#include "platform/files/AtomicFile.h"
#include "platform/ui/ErrorReport.h"
#include "resources/editor/EditorIds.h"
#include "tests/editor/barcode/BarcodeProfiles.h"
#include "tests/editor/document/EditingTestFixture.h"
#include "tests/support/NamedPipe.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

using namespace editor_ids;

// One scripted answer of the stubbed reader: found or not, and what the read code gave.
struct ScriptedCode {
    bool found = false;
    int32_t x0 = 0;
    int32_t y0 = 0;
    int32_t spacing = 0;
    JobBoundingBox box;
    int32_t rotation = 0;
    bool compact = false;
};

struct SearchCall {
    int32_t x;
    int32_t y;
    bool first;
    bool operator==(const SearchCall&) const = default;
};

// The dialog with the capture, the job loading and the feed recorded instead of run.
class ScriptedSearch : public BarcodeSearch {
public:
    ScriptedSearch(CorvaneData* data, std::deque<ScriptedCode> script)
        : BarcodeSearch(data), script_(std::move(script)) {}

    bool ReadBarcode(int32_t x, int32_t y, bool first) override {
        calls.push_back({x, y, first});
        if (script_.empty()) {
            return false;
        }
        const ScriptedCode code = script_.front();
        script_.pop_front();
        if (code.found) {
            m_x0 = code.x0;
            m_y0 = code.y0;
            m_spacing = code.spacing;
            m_box = code.box;
            m_rotation = code.rotation;
            m_compact = code.compact;
        }
        return code.found;
    }
    void LoadFoundJob() override { loads.push_back({m_x0, m_y0, false}); }

    std::vector<SearchCall> calls;
    std::vector<SearchCall> loads;
    std::vector<int32_t> feeds;

protected:
    bool FeedMaterial(int32_t length) override {
        feeds.push_back(length);
        return true;
    }

private:
    std::deque<ScriptedCode> script_;
};

class BarcodeSearchTest : public edittest::EditingTest {
protected:
    // Opens the dialog, fills it (lengths in millimetres) and presses OK; Cancel when the
    // search leaves it open. The dialog's result.
    int32_t RunSearch(BarcodeSearch& dialog, int32_t action, const std::string& stepY = "0",
                      const std::string& feed = "0") {
        host.answerNextDialog(kDlgBarcodeSearch, [=](ui::DialogDriver& d) {
            d.setText(kCtlBarcodeAIPath, "/shop/jobs");
            d.setText(kCtlBarcodeX, "20");
            d.setText(kCtlBarcodeY, "30");
            d.press(kRadios[static_cast<size_t>(action)]);
            d.setText(kCtlBarcodeStepX, "5");
            d.setText(kCtlBarcodeStepY, stepY);
            d.setText(kCtlBarcodeFeedLength, feed);
            d.press(IDOK);
            if (d.isOpen()) {
                d.press(IDCANCEL);
            }
        });
        return dialog.DoModal();
    }

    static constexpr std::array<int32_t, 4> kRadios{
        kCtlBarcodeLoadJob, kCtlBarcodeProduceJob, kCtlBarcodeAutoSearch, kCtlBarcodeFeedAndSearch};
    // A 100 mm x 50 mm job at the code origin (100 mm, 200 mm), spacing unit 15.2 mm.
    static ScriptedCode Job(int32_t y0 = 200000) {
        return {true, 100000, y0, 15200, {0, 0, 100000, 50000}, 0, false};
    }
};

TEST_F(BarcodeSearchTest, FieldsComeFromTheSettingsAndEnableByAction) {
    WriteRegistryString("/shop/jobs", "AIPath", "BarcodeSearch");
    WriteRegistryInt(1, "TemplateLoad", "BarcodeSearch");  // without a name: cleared
    WriteRegistryInt(2, "Produce", "BarcodeSearch");
    WriteSetting(shared_settings::kBarcodeX, 12500);
    BarcodeSearch dialog(&data);
    EXPECT_FALSE(dialog.m_templateLoad);
    EXPECT_EQ(dialog.m_action, 2);
    host.answerNextDialog(kDlgBarcodeSearch, [](ui::DialogDriver& d) {
        EXPECT_EQ(d.caption(), "Barcode Search");
        EXPECT_EQ(d.text(kCtlBarcodeAIPath), "/shop/jobs");
        EXPECT_EQ(d.text(kCtlBarcodeX), " 12.500 mm");
        EXPECT_EQ(d.checked(kCtlBarcodeAutoSearch), 1);
        EXPECT_TRUE(d.isEnabled(kCtlBarcodeStepX));
        EXPECT_TRUE(d.isEnabled(kCtlBarcodeStepY));
        EXPECT_FALSE(d.isEnabled(kCtlBarcodeFeedLength));
        EXPECT_FALSE(d.isEnabled(kCtlBarcodeTemplateName));
        d.press(kCtlBarcodeFeedAndSearch);
        EXPECT_FALSE(d.isEnabled(kCtlBarcodeStepX));
        EXPECT_FALSE(d.isEnabled(kCtlBarcodeStepY));
        EXPECT_TRUE(d.isEnabled(kCtlBarcodeFeedLength));
        d.press(kCtlBarcodeTemplateLoad);
        EXPECT_TRUE(d.isEnabled(kCtlBarcodeTemplateName));
        d.press(kCtlBarcodeLoadJob);
        EXPECT_FALSE(d.isEnabled(kCtlBarcodeFeedLength));
        d.press(IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

// The template's browse button: a chosen file becomes the template and turns its loading on;
// the job folder's browse button changes nothing yet.
TEST_F(BarcodeSearchTest, BrowsingForTheJobFolderAndATemplateChoosesAndChecksIt) {
    test::TempFolder folder;
    const std::string chosen = folder.write("templates/Card sheet.prm", "template").string();
    const std::string jobs = (folder.path() / "templates").string();
    BarcodeSearch dialog(&data);
    host.answerNextFileDialog(chosen);
    // The first browse is cancelled and keeps the typed folder; the second chooses one.
    host.AnswerNextFolderBrowser([](ui::FolderBrowserDriver&) { return std::nullopt; });
    host.AnswerNextFolderBrowser(jobs);
    host.answerNextDialog(kDlgBarcodeSearch, [&](ui::DialogDriver& d) {
        d.setText(kCtlBarcodeAIPath, "/shop/jobs");
        d.press(kCtlBarcodeBrowseAIPath);
        EXPECT_EQ(d.text(kCtlBarcodeAIPath), "/shop/jobs");
        d.press(kCtlBarcodeBrowseAIPath);
        EXPECT_EQ(d.text(kCtlBarcodeAIPath), jobs);
        d.press(kCtlBarcodeBrowseTemplate);
        EXPECT_EQ(d.text(kCtlBarcodeTemplateName), chosen);
        EXPECT_EQ(d.checked(kCtlBarcodeTemplateLoad), 1);
        EXPECT_TRUE(d.isEnabled(kCtlBarcodeTemplateName));
        d.press(IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    ASSERT_EQ(host.fileDialogs().size(), 1u);
    EXPECT_EQ(host.fileDialogs()[0].request.filters.size(), 2u);
    ASSERT_EQ(host.FolderBrowsers().size(), 2u);
    EXPECT_EQ(host.FolderBrowsers()[0].title, "Look for AI files in:");
}

TEST_F(BarcodeSearchTest, AnEmptyJobFolderIsAskedForAndTheDialogStays) {
    ScriptedSearch dialog(&data, {});
    host.answerNextDialog(kDlgBarcodeSearch, [](ui::DialogDriver& d) {
        d.setText(kCtlBarcodeAIPath, "");
        d.press(IDOK);
        EXPECT_TRUE(d.isOpen());
        d.press(IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Please define AI Path first"});
    EXPECT_TRUE(dialog.calls.empty());
}

TEST_F(BarcodeSearchTest, WithoutAFirstCodeTheDialogStaysAndNothingIsStored) {
    ScriptedSearch dialog(&data, {ScriptedCode{}});
    EXPECT_EQ(RunSearch(dialog, BarcodeSearch::kLoadJob), IDCANCEL);
    EXPECT_EQ(dialog.calls, (std::vector<SearchCall>{{20000, 30000, true}}));
    EXPECT_EQ(ReadRegistryString("", "AIPath", "BarcodeSearch"), "");
}

TEST_F(BarcodeSearchTest, LoadOrProduceOneJobAndStoreTheEnteredPosition) {
    for (int32_t action : {BarcodeSearch::kLoadJob, BarcodeSearch::kProduceJob}) {
        ScriptedSearch dialog(&data, {Job()});
        EXPECT_EQ(RunSearch(dialog, action), IDOK);
        EXPECT_EQ(dialog.calls.size(), 1u);
        EXPECT_EQ(dialog.loads.size(), 1u);
        EXPECT_TRUE(dialog.feeds.empty());
        EXPECT_EQ(ReadRegistryInt(-1, "Produce", "BarcodeSearch"), action);
        EXPECT_EQ(ReadRegistryString("", "AIPath", "BarcodeSearch"), "/shop/jobs");
        // The position as entered, not the found one (the capture stub did not store it).
        EXPECT_EQ(ReadSetting(shared_settings::kBarcodeX), 20000);
        EXPECT_EQ(ReadSetting(shared_settings::kBarcodeY), 30000);
    }
}

// Action 2: a 100 mm x 50 mm job, step y 10 mm and L = 15.2 mm put the next search 90.4 mm
// above the code; an empty search ends the column, the material is fed past it and the search
// starts again at x = 0 and the first code's height.
TEST_F(BarcodeSearchTest, AutoSearchWalksUpTheColumnThenFeeds) {
    ScriptedSearch dialog(&data, {Job(), Job(290400), ScriptedCode{}, ScriptedCode{}});
    EXPECT_EQ(RunSearch(dialog, BarcodeSearch::kProduceAndSearchColumn, "10"), IDOK);
    const std::vector<SearchCall> expected = {{20000, 30000, true},
                                              {100000, 200000 + 90400, false},
                                              {100000, 290400 + 90400, false},
                                              {0, 200000, false}};
    EXPECT_EQ(dialog.calls, expected);
    EXPECT_EQ(dialog.loads.size(), 2u);
    // R = x0 + step x + width + 2 L.
    EXPECT_EQ(dialog.feeds, std::vector<int32_t>{100000 + 5000 + 100000 + 30400});
    EXPECT_EQ(ReadSetting(shared_settings::kStepDistY), 10000);
}

TEST_F(BarcodeSearchTest, TurnedAndCompactCodesChangeTheStep) {
    ScriptedCode turned = Job();
    turned.rotation = 90;  // extents swapped: 50 mm wide, 100 mm high
    ScriptedCode compact = Job();
    compact.compact = true;  // 0 in x, L in y
    struct Case {
        ScriptedCode code;
        int32_t nextY;
        int32_t feed;
    };
    for (const Case& c :
         {Case{turned, 200000 + 10000 + 100000 + 30400, 100000 + 5000 + 50000 + 30400},
          Case{compact, 200000 + 10000 + 50000 + 15200, 100000 + 5000 + 100000}}) {
        ScriptedSearch dialog(&data, {c.code});
        EXPECT_EQ(RunSearch(dialog, BarcodeSearch::kProduceAndSearchColumn, "10"), IDOK);
        ASSERT_GE(dialog.calls.size(), 2u);
        EXPECT_EQ(dialog.calls[1], (SearchCall{100000, c.nextY, false}));
        EXPECT_EQ(dialog.feeds, std::vector<int32_t>{c.feed});
    }
}

// Action 3 produces at the first position, feeds by the feed length and looks there again,
// until a search after a feed finds nothing. A feed of 0 would find the same code for ever: the
// run ends after the first job.
TEST_F(BarcodeSearchTest, FeedAndSearchAgainLooksAtTheFirstPosition) {
    ScriptedSearch dialog(&data, {Job(), Job(), ScriptedCode{}});
    EXPECT_EQ(RunSearch(dialog, BarcodeSearch::kProduceFeedAndSearch, "0", "300"), IDOK);
    const std::vector<SearchCall> expected = {
        {20000, 30000, true}, {100000, 200000, false}, {100000, 200000, false}};
    EXPECT_EQ(dialog.calls, expected);
    EXPECT_EQ(dialog.loads.size(), 2u);
    EXPECT_EQ(dialog.feeds, (std::vector<int32_t>{300000, 300000}));

    ScriptedSearch still(&data, {Job(), Job()});
    EXPECT_EQ(RunSearch(still, BarcodeSearch::kProduceFeedAndSearch, "0", "0"), IDOK);
    EXPECT_EQ(still.calls.size(), 1u);
    EXPECT_EQ(still.loads.size(), 1u);
    EXPECT_TRUE(still.feeds.empty());
}

// The real reading of a capture: the production program is stubbed by writing the scan file it
// would leave in the program folder.
class CaptureStub : public BarcodeSearch {
public:
    CaptureStub(CorvaneData* data, const fs::path& programFolder, std::string scanFile,
                bool namedPipe = false)
        : BarcodeSearch(data, nullptr, programFolder.string() + "/"),
          scanFile_(std::move(scanFile)),
          namedPipe_(namedPipe) {}

    void LoadFoundJob() override { ++loads; }

    std::vector<bool> asks;
    int32_t loads = 0;
    // What the capture left in place of the scan file when it was to be a named pipe.
    std::unique_ptr<test::NamedPipe> pipe;

protected:
    bool RunCapture(bool ask) override {
        asks.push_back(ask);
        std::error_code error;
        fs::remove(fs::path(programFolder_ + kBarcodeScanFileName), error);
        if (namedPipe_) {
            pipe = std::make_unique<test::NamedPipe>(programFolder_ + kBarcodeScanFileName);
        } else if (!scanFile_.empty()) {
            WriteFileAtomically(programFolder_ + kBarcodeScanFileName, scanFile_, error);
        }
        return true;
    }
    bool FeedMaterial(int32_t) override { return true; }

private:
    std::string scanFile_;
    bool namedPipe_;
};

std::string ScanFileOf(const std::string& text) {
    BarcodeScanData head;
    head.mark1 = {103170, 190490, 103170, 190490};
    head.mark2 = {106340, 196830, 106340, 196830};
    head.origin = {100000, 200000, 100500, 200700};
    head.imaging = {12, 640, 12, 15180};
    std::ostringstream out;
    BarcodeScan writer(out);
    writer.WriteHead(head);
    int32_t index = 0;
    for (const auto& row : barcodetest::RenderProfiles(text)) {
        writer.WriteImage("/opt/velto/Barcode" + std::to_string(index++) + ".TIF", row);
    }
    return out.str();
}

class BarcodeReadTest : public BarcodeSearchTest {
protected:
    BarcodeReadTest() {
        jobFile = folder.write("jobs/JOB001/JOB001CARD front.AI",
                               "%!PS-Adobe-3.0\n%%HiResBoundingBox: 0 0 283.4646 141.7323\n");
        folder.write("program/.keep", "");
    }
    int32_t Search(CaptureStub& dialog) {
        host.answerNextDialog(kDlgBarcodeSearch, [this](ui::DialogDriver& d) {
            d.setText(kCtlBarcodeAIPath, (folder.path() / "jobs").string());
            d.press(kCtlBarcodeLoadJob);
            d.press(IDOK);
            if (d.isOpen()) {
                d.press(IDCANCEL);
            }
        });
        return dialog.DoModal();
    }

    test::TempFolder folder;
    fs::path jobFile;
};

TEST_F(BarcodeReadTest, ACapturedCodeFindsItsJob) {
    CaptureStub dialog(&data, folder.path() / "program", ScanFileOf("JOB001CARDR728"));
    ASSERT_EQ(BarcodeChecksum("JOB001CARDR"), "728");
    EXPECT_EQ(Search(dialog), IDOK);
    EXPECT_EQ(dialog.asks, std::vector<bool>{true});
    EXPECT_EQ(dialog.loads, 1);
    EXPECT_EQ(dialog.m_jobFile, jobFile);
    EXPECT_EQ(dialog.m_rotation, 90);
    EXPECT_EQ(dialog.m_x0, 100500);
    EXPECT_EQ(dialog.m_y0, 200700);
    EXPECT_EQ(dialog.m_spacing, 15180);
    EXPECT_EQ(dialog.m_box.urx, 100000);  // 283.4646 pt
    EXPECT_EQ(dialog.m_box.ury, 50000);
    EXPECT_TRUE(host.messageBoxes().empty());
}

TEST_F(BarcodeReadTest, FirstFailuresAreToldAndTheDialogStays) {
    struct Case {
        const char* name;
        std::string scanFile;
        std::string message;
        bool namedPipe = false;
    };
    const std::string missing = "JOB009CARDB" + BarcodeChecksum("JOB009CARDB");
    // The folder JOB002 is a link to a folder outside the job folder that holds the job.
    const std::string outside = "JOB002CARDB" + BarcodeChecksum("JOB002CARDB");
    folder.write("elsewhere/JOB002CARD front.AI", "%!PS-Adobe-3.0\n");
    fs::create_directory_symlink(folder.path() / "elsewhere", folder.path() / "jobs" / "JOB002");
    const auto NoJobFile = [this](const std::string& code) {
        return "Barcode \"" + code + "\" was read, but no job file \"" + code.substr(0, 10) +
               " *.AI\" was found in \"" +
               ui::DisplayPath(folder.path() / "jobs" / code.substr(0, 6)) +
               "\" (a link there counts only when it leads to a place inside the AI path).";
    };
    const std::string reading = "Error reading barcode\n\"" +
                                ui::DisplayPath(folder.path() / "program" / "Barcode.TXT") + "\": ";
    const std::vector<Case> cases = {
        {"no file", "", reading + "the file could not be opened: No such file or directory"},
        {"damaged file", "1 2 3 4\r\n", reading + "line 2: the line is not four integers"},
        // A pipe would have held the editor in its open until someone wrote to it.
        {"a named pipe", "", reading + "it is not a regular file", true},
        {"no code in the profiles", ScanFileOf(""), "Error interpreting barcode"},
        // A code that was read names the job and the folder it was looked for in.
        {"no such job", ScanFileOf(missing), NoJobFile(missing)},
        {"a folder entry leading out of the tree", ScanFileOf(outside), NoJobFile(outside)},
    };
    for (const Case& c : cases) {
        CaptureStub dialog(&data, folder.path() / "program", c.scanFile, c.namedPipe);
        EXPECT_EQ(Search(dialog), IDCANCEL) << c.name;
        EXPECT_EQ(dialog.loads, 0) << c.name;
        ASSERT_FALSE(host.messageBoxes().empty());
        EXPECT_EQ(host.messageBoxes().back().text, c.message) << c.name;
        EXPECT_TRUE(dialog.pipe == nullptr || !dialog.pipe->ReaderWaited()) << c.name;
    }
}

// Later searches end quietly on a missing file; DebugDialog makes every capture interactive.
TEST_F(BarcodeReadTest, LaterSearchesAskOnlyWithDebugDialog) {
    for (int32_t debug : {0, 1}) {
        WriteRegistryInt(debug, "DebugDialog", "BarcodeSearch");
        CaptureStub dialog(&data, folder.path() / "program", "");
        dialog.m_aiPath = (folder.path() / "jobs").string();
        EXPECT_FALSE(dialog.ReadBarcode(0, 0, false));
        EXPECT_EQ(dialog.asks, std::vector<bool>{debug != 0});
    }
    EXPECT_TRUE(host.messageBoxes().empty());
}

}  // namespace

// Loading the found job for real: imported, turned about its lower left corner, the work area
// fitted, the undo history cleared and the rotate command's defaults stored.
class LoadFoundJobTest : public BarcodeSearchTest {
protected:
    LoadFoundJobTest() { InstallImportCommand(); }

    GRect LoadTurned(int32_t rotation) {
        BarcodeSearch dialog(&data);
        dialog.m_jobFile = test::dataFile("barcode/jobs/JOB001/JOB001CARD front.AI");
        EXPECT_TRUE(dialog.ReadHiResBoundingBox());
        dialog.m_rotation = rotation;
        dialog.m_action = BarcodeSearch::kLoadJob;
        dialog.LoadFoundJob();
        GRect r;
        data.layers.GetOutsideRect(&r, false, false, &data);
        return r;
    }
};

TEST_F(LoadFoundJobTest, TheJobIsTurnedAboutItsLowerLeftCorner) {
    const GRect upright = LoadTurned(0);
    EXPECT_EQ(upright.right - upright.left, 100000);
    EXPECT_EQ(upright.top - upright.bottom, 50000);
    EXPECT_EQ(ReadRegistryInt(-1, "RotateAngle", "Edit"), 0);
    document.SetModifiedFlag(false);  // the import would ask to save the first job
    const GRect turned = LoadTurned(90);
    EXPECT_TRUE(host.messageBoxes().empty());
    EXPECT_EQ(turned.left, upright.left);
    EXPECT_EQ(turned.bottom, upright.bottom);
    EXPECT_EQ(turned.right - turned.left, 50000);
    EXPECT_EQ(turned.top - turned.bottom, 100000);
    EXPECT_EQ(ReadRegistryInt(-1, "RotateAngle", "Edit"), 90000);
    EXPECT_EQ(ReadRegistryInt(-1, "RotateCenter", "Edit"), 1);
    EXPECT_TRUE(data.GetSelectedCurveIds().empty());
    GRect area;
    data.GetWorkArea(&area);
    EXPECT_EQ(area.right - area.left, 50000);
    EXPECT_EQ(area.top - area.bottom, 100000);
}
