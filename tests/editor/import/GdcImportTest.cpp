// The GDC reader on job trees: tests/data/import/gdc holds a small job whose folders and files
// are named in lower case (entry AB: elements of kinds 1, 8, 256 and 512; entry MK:
// registration marks and a kind 2 element, its vector file ending in a short block); the other
// jobs are written by the tests. The expected curves were worked out by hand from the words.
#include "editor/import/GdcImport.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/core/AppUtilities.h"
#include "common/plotter/Tool.h"
#include "editor/import/GdcVectorFile.h"
#include "platform/ui/Exceptions.h"
#include "platform/ui/Language.h"
#include "platform/ui/headless/HeadlessHost.h"
#include "resources/editor/EditorResources.h"
#include "tests/editor/import/DxfTestSupport.h"
#include "tests/editor/import/GdcTestSupport.h"
#include "tests/editor/import/RecordingImportTarget.h"

namespace {

using test::CurveShape;
using test::GdcWords;
using Names = std::vector<std::string>;

// Shorthand for the expected curves, in target units: a whole step of the vector file is 256 of
// them, so {1, 0} in a file arrives as Corner(256, 0).
GPoint Corner(int32_t x, int32_t y) {
    return GPoint(x, y, kPointCorner, 0);
}

class GdcImportTest : public ::testing::Test {
protected:
    GdcImportTest() {
        SetResourceLanguage(ui::kLcidEnglish);
        resources::InstallEditorResources();
    }

    // The importer lives only for this call, so its status is copied into the fixture; the layers
    // and curves stay in the target, which outlives it.
    bool Read(const std::filesystem::path& index) {
        GdcImport importer(target);
        result = importer.Import(index);
        status = importer.Status();
        return result;
    }

    Names LayerNames() const { return test::LayerNames(target); }
    Names Messages() const { return test::Messages(host); }

    ui::HeadlessHost host;
    test::RecordingImportTarget target;
    test::TempFolder folder;
    GdcImportStatus status;
    bool result = false;
};

TEST_F(GdcImportTest, AJobTreeNamedInLowerCaseGivesALayerPerEntryAndACameraLayerForTheMarks) {
    EXPECT_TRUE(Read(test::dataFile("import/gdc/joby/sub/index")));
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(status.entries, 2u);
    // Two entries give three layers: the marks of MK go to a layer of their own, which stands
    // before the layer with the entry's other curves.
    ASSERT_EQ(LayerNames(), (Names{"AB", "REG_MK", "MK"}));

    const test::RecordedLayer& ab = target.layers[0];
    EXPECT_EQ(ab.color, COLORREF{0x0000AA}) << "pen 5";
    // Coordinates need not be whole steps: 12816 is 50 x 256 + 16 and 2592 is 10 x 256 + 32, so
    // the fraction of a step must survive the conversion.
    EXPECT_EQ(test::ShapesOf(ab),
              (std::vector<CurveShape>{
                  {{Corner(0, 0), Corner(25600, 0), Corner(25600, 25600), Corner(0, 25600)}, true},
                  {{Corner(2560, 2560), Corner(12816, 2592)}, false},
                  {{Corner(0, 51200), GPoint(25600, 51200, kPointBow, 0),
                    GPoint(12800, 64000, kPointTangent, 0)},
                   true},
                  {{Corner(51200, 0), GPoint(76800, 0, kPointTangent, 0)}, false},
              }));

    const test::RecordedLayer& marks = target.layers[1];
    EXPECT_EQ(marks.settings.Tool, CameraToolName());
    EXPECT_EQ(marks.color, COLORREF{0x000000}) << "pen 1 counts as pen 2";
    ASSERT_EQ(marks.arrived.size(), 3u);
    // A mark becomes a closed curve around its centre, here (390 x 256, 10 x 256) = (99840, 2560).
    // Its four points lie 12700 away in the order +x, +y, -x, -y, with arc points between the
    // corners.
    EXPECT_EQ(test::ShapeOf(*marks.arrived[1]),
              (CurveShape{{Corner(99840 + 12700, 2560), GPoint(99840, 2560 + 12700, kPointArc, 0),
                           Corner(99840 - 12700, 2560), GPoint(99840, 2560 - 12700, kPointArc, 0)},
                          true}));

    const test::RecordedLayer& mk = target.layers[2];
    EXPECT_EQ(mk.color, COLORREF{0x000000});
    EXPECT_EQ(test::ShapesOf(mk),
              (std::vector<CurveShape>{{{Corner(0, 0), Corner(2560, 2560)}, false}}));
}

TEST_F(GdcImportTest, AnUpperCaseIndexFindsItsFilesInLowerCase) {
    const std::string vector =
        GdcWords().Start(1).Point({0, 0}).Point({1, 0}).Point({1, 1}).End().EndOfData().Blocks();
    folder.write("JOBY/SUB/INDEX", "AB,3\n");
    // The header has to exist, but these 80 bytes describe nothing, so the layer's name and colour
    // must come from the index line "AB,3".
    folder.write("jobi/sub/index.ab", std::string(80, 'h'));
    folder.write("jobw/sub/index.ab", vector);
    EXPECT_TRUE(Read(folder.path() / "JOBY/SUB/INDEX"));
    EXPECT_EQ(LayerNames(), Names{"AB"});
    EXPECT_EQ(target.layers[0].color, COLORREF{0x555555});
    EXPECT_EQ(target.layers[0].arrived.size(), 1u);
}

TEST_F(GdcImportTest, LayersAreNamedAndColouredByTheEntry) {
    const std::string vector = GdcWords()
                                   .Start(1)
                                   .Point({0, 0})
                                   .Point({1, 0})
                                   .End()
                                   .Start(1)
                                   .Point({5, 5})
                                   .Point({6, 5})
                                   .End()
                                   .EndOfData()
                                   .Blocks();
    // Three forms of index line: a name without a pen, which counts as pen 0; a pen without a
    // name, which gives the layer "GDC" and a file with an empty extension; and a pen number that
    // has no colour.
    const std::filesystem::path index = test::WriteGdcJob(
        folder, "AB\n,7\nPQ,20\n", {{"AB", vector}, {"", vector}, {"PQ", vector}});
    EXPECT_TRUE(Read(index));
    ASSERT_EQ(LayerNames(), (Names{"AB", "GDC", "PQ"}));
    EXPECT_EQ(target.layers[0].color, COLORREF{0xFFFFFF}) << "pen 0";
    // COLORREF keeps red in its lowest byte, so this is red 255, green 170, blue 0.
    EXPECT_EQ(target.layers[1].color, COLORREF{0x00AAFF}) << "pen 7";
    // A pen without a colour: the entry's layer is still its own.
    EXPECT_FALSE(target.layers[2].color.has_value());
    // Both elements of the vector file must arrive on each layer, also on the one without a
    // colour.
    for (const test::RecordedLayer& layer : target.layers) {
        EXPECT_EQ(layer.arrived.size(), 2u) << layer.name;
    }
}

TEST_F(GdcImportTest, AJobThatYieldsNoEntryIsRefusedWithItsPath) {
    const std::string vector = GdcWords().Start(1).Point({0, 0}).Point({1, 0}).End().Blocks();
    struct Case {
        const char* description;
        std::filesystem::path index;
        std::string shown;  // the path in the message, and its cause
    };
    // Begins with the quote that closes the path, so that it can be appended straight to it. Cases
    // without a missing file end at that quote and show no cause.
    const std::string notFound =
        "\"\n" + FileExceptionText(CFileException(CFileException::fileNotFound));
    // The index exists, but its job folder does not end in Y, so the sibling folders cannot be
    // derived from it.
    const std::filesystem::path noY = folder.write("jobx/sub/index", "AB\n");
    // Neither a "*" line nor an "@" line names an entry, so the index can be read and still yields
    // nothing.
    const std::filesystem::path empty =
        test::WriteGdcJob(folder, "* nothing\n@BEGIN ORG\n", {}, "empty");
    // The last argument gives each job its own folder stem, which keeps the trees apart within one
    // temporary folder. Here the vector file is written and the header left out; the next job does
    // the reverse.
    const std::filesystem::path noHeader =
        test::WriteGdcJob(folder, "AB\n", {{"ab", vector, false}}, "nohead");
    const std::filesystem::path noVector =
        test::WriteGdcJob(folder, "AB\n", {{"ab", "", true}}, "novec");
    const Case cases[] = {
        {"missing", folder.path() / "joby/sub/none",
         (folder.path() / "joby/sub/none").string() + notFound},
        {"no Y folder", noY, noY.string() + "\""},
        {"no entry", empty, empty.string() + "\""},
        {"no header", noHeader, (folder.path() / "noheadI/sub/index.AB").string() + notFound},
        {"no vector file", noVector, (folder.path() / "novecW/sub/index.AB").string() + notFound},
    };
    for (const Case& c : cases) {
        host.takeProblems();
        // A new target for each case, so that the check for no layers speaks of this case alone.
        test::RecordingImportTarget fresh;
        GdcImport importer(fresh);
        EXPECT_FALSE(importer.Import(c.index)) << c.description;
        EXPECT_EQ(importer.Status().outcome, GdcImportStatus::Outcome::kNoEntry) << c.description;
        EXPECT_TRUE(fresh.layers.empty()) << c.description;
        // Guards the back() below, which is undefined on an empty list. The last box is the one to
        // read because all cases share the host.
        ASSERT_FALSE(host.messageBoxes().empty());
        EXPECT_EQ(host.messageBoxes().back().text, "Error reading \"" + c.shown) << c.description;
    }
}

TEST_F(GdcImportTest, AnEntryWhoseFilesAreMissingEndsTheJobQuietlyKeepingWhatWasRead) {
    const std::string vector = GdcWords().Start(1).Point({0, 0}).Point({1, 0}).End().Blocks();
    // CD has its header but no vector file. EF is complete, yet it must not be read, since the job
    // ends at the first entry that fails.
    const std::filesystem::path index = test::WriteGdcJob(
        folder, "AB\nCD\nEF\n", {{"ab", vector}, {"cd", "", true}, {"ef", vector}});
    EXPECT_TRUE(Read(index));
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(LayerNames(), Names{"AB"});
    // No message is shown once an entry has been read; the status is where the path that stopped
    // the job can be found.
    EXPECT_EQ(status.failedPath, folder.path() / "jobW/sub/index.CD");
}

TEST_F(GdcImportTest, DamagedVectorFilesEndTheirEntryAndNothingHangs) {
    // A start without an end, codes inside points, a short last block, bytes that are no
    // blocks at all.
    std::string damaged = GdcWords()
                              .Start(8)
                              .Point({1, 1, 0})
                              .Word(0x7FFF)
                              .Point({2, 1, 0})
                              .Start(16)
                              .Point({3, 3})
                              .Start(99)
                              .Point({1, 2, 3})
                              .Start(256, 5)
                              .Point({4, 4, 2})
                              .Point({6, 4, 2})
                              .Point({5, 5})
                              .Blocks(true);
    // The three bytes of CD are far less than one 512-byte block. The entry still counts as read,
    // which makes three entries, but it produces no layer.
    const std::filesystem::path index = test::WriteGdcJob(
        folder, "AB\nCD\nEF\n", {{"ab", damaged}, {"cd", "\x01\x02\x03"}, {"ef", damaged}});
    EXPECT_TRUE(Read(index));
    EXPECT_EQ(status.entries, 3u);
    EXPECT_EQ(LayerNames(), (Names{"AB", "REG_AB", "EF", "REG_EF"}));
    // The stray code between the first two points is passed over and they form one open curve.
    // From the last element, {4, 4} and {6, 4} become (1024, 1024) and (1536, 1024).
    EXPECT_EQ(test::ShapesOf(target.layers[0]),
              (std::vector<CurveShape>{{{Corner(256, 256), Corner(512, 256)}, false},
                                       {{Corner(1024, 1024), Corner(1536, 1024)}, true}}))
        << "the last element ends at the end of the data; its half point is dropped";
}

// An index naming one entry thousands of times reads the entry's files each time: what the
// repeats may make the reader read is bounded by the files' own size. A few repeats import;
// five thousand are refused with the index named. The vector file is 64 blocks, all but the
// first filler, so that the reading stays quick either way.
TEST_F(GdcImportTest, RepeatedEntriesReadNoMoreThanTheFilesOwnSizeAllows) {
    GdcWords words;
    words.Start(1).Point({0, 0}).Point({100, 0}).Point({100, 100}).End();
    // 63 x 252 words fill 63 blocks; the element and the end of the data push the file into a
    // 64th. The size is asserted below because the cost of each repeat depends on it.
    for (int filler = 0; filler < 63 * 252; ++filler) {
        words.Word(GdcVectorFile::kCodeFiller);
    }
    const std::string vector = words.EndOfData().Blocks();
    ASSERT_EQ(vector.size(), 64u * 512u);
    // At 64 x 512 = 32768 bytes a time, 20 repeats read 655360 bytes of vector data and 5000 would
    // read 163840000. The small count must run first: the host keeps its messages over both
    // rounds, and the second expects exactly one.
    for (const int repeats : {20, 5000}) {
        std::string indexText;
        for (int i = 0; i < repeats; ++i) {
            indexText += "AB\n";
        }
        test::TempFolder tree;
        const std::filesystem::path index = test::WriteGdcJob(tree, indexText, {{"AB", vector}});
        GdcImport importer(target);
        // The target is shared by both rounds, so its count starts again here, while the new
        // importer starts with an unused budget.
        target.curvesAdded = 0;
        importer.Import(index);
        if (repeats == 20) {
            EXPECT_FALSE(importer.BudgetExceeded());
            EXPECT_TRUE(Messages().empty());
            // Each repeat is really read and delivers its one curve; repeated names are not
            // skipped.
            EXPECT_EQ(target.curvesAdded, 20u);
        } else {
            EXPECT_TRUE(importer.BudgetExceeded());
            EXPECT_EQ(Messages(), (Names{"Error reading \"" + index.string() +
                                         "\"\nThe drawing is too large to import"}));
        }
    }
}

}  // namespace
