// PostScript conversion: the preview size, the three runs as argument lists, outputs deleted
// before each run, failures, and a real conversion by Ghostscript read back by EpsImport.
#include "editor/import/PostScriptConversion.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "common/core/RunProgram.h"
#include "editor/import/ConversionFolder.h"
#include "tests/editor/import/ConversionTestSupport.h"
#include "tests/editor/import/EpsTestSupport.h"

namespace fs = std::filesystem;

namespace {

using test::LinesOf;

// PreviewSize takes the third and fourth numbers of the box as width and height. They are the
// upper right corner, not a difference: 10 20 300 400 gives 300x400, not 290x380. Whatever it
// can't use gives 1000x1000.
TEST(PreviewSize, FromTheFirstLineOfTheBoxFile) {
    struct Case {
        std::string text;
        const char* size;
    };
    // The cases pin the limits: 14400 is still accepted and 14401 is not, and zero, negative,
    // overlong or half-numeric values give the default. Letter case, trailing blanks and a missing
    // space after the colon do no harm. A box on the second line doesn't count, as the error text
    // before it shows.
    const Case cases[] = {
        {"%%BoundingBox: 0 0 612 792\n%%HiResBoundingBox: 0 0 612.0 792.0\n", "612x792"},
        {"%%boundingbox: 10 20 300 400\n", "300x400"},
        {"%%BoundingBox: 10 20 300 400   \r\n", "300x400"},
        {"%%BoundingBox:10 20 300 400", "300x400"},
        {"%%BoundingBox: 0 0 612\n", "1000x1000"},
        {"%%BoundingBox: 1 2 3 4\n", "3x4"},
        {"%%BoundingBox:1 2 3\n", "1000x1000"},  // 15 characters: too short
        {"%%BoundingBox: 0 0 0 0\n", "1000x1000"},
        {"%%BoundingBox: 0 0 14400 14400\n", "14400x14400"},
        {"%%BoundingBox: 0 0 14401 100\n", "1000x1000"},
        {"%%BoundingBox: 0 0 100 -5\n", "1000x1000"},
        {"%%BoundingBox: 0 0 99999999999999999999 100\n", "1000x1000"},
        {"%%BoundingBox: 0 0 12a 100\n", "1000x1000"},
        {"Error: /undefined in foo\n%%BoundingBox: 0 0 612 792\n", "1000x1000"},
        {"", "1000x1000"},
    };
    test::TempFolder folder;
    for (const Case& c : cases) {
        EXPECT_EQ(PreviewSize(folder.write("box.bbox", c.text)), c.size) << c.text;
    }
    // Neither a missing file nor a folder in place of the file is an error; both give the default
    // size.
    EXPECT_EQ(PreviewSize(folder.path() / "missing.bbox"), "1000x1000");
    EXPECT_EQ(PreviewSize(folder.path()), "1000x1000");
}

// A stand-in for Ghostscript that logs every run's arguments and makes the outputs asked for;
// FAKE_GS_FAIL names the run that fails ("bbox", "convert" or "preview"), FAKE_GS_EMPTY one
// that ends well but writes nothing.
const char* const kFakeGhostscript = R"(#!/bin/sh
printf '%s\n' "--- run" "$@" >> "$FAKE_GS_LOG"
run=preview
for argument in "$@"; do
  case "$argument" in
    -sDEVICE=bbox) run=bbox ;;
    -sjoutput=*) run=convert; output="${argument#-sjoutput=}" ;;
    -sOutputFile=*) output="${argument#-sOutputFile=}" ;;
  esac
done
[ "$FAKE_GS_FAIL" = "$run" ] && exit 1
[ "$FAKE_GS_EMPTY" = "$run" ] && exit 0
case "$run" in
  bbox) echo "$FAKE_GS_BOX" >&2 ;;
  convert) printf '%s' "$FAKE_GS_DRAWING" > "$output" ;;
  preview) printf 'BM' > "$output" ;;
esac
exit 0
)";

// One conversion setting: a program folder with the shipped batch file, a stand-in converter
// program, the output folder, and the stand-in Ghostscript in front of PATH.
class FakeConversion : public ::testing::Test {
protected:
    FakeConversion()
        : program(root.path() / "program folder"),
          output(root.path() / "output"),
          tools(root.path() / "tools"),
          log(root.path() / "gs.log"),
          path(tools) {
        fs::create_directories(program);
        fs::create_directories(output);
        fs::create_directories(tools);
        test::CopyShipped(program, kConverterBatchFile);
        root.write("program folder/ps2Velto.ps", "% the converter\n");
        // Without the execute permission the shell would not start this script when it looks for
        // gs along PATH.
        test::MakeExecutable(root.write("tools/gs", kFakeGhostscript));
        ::setenv("FAKE_GS_LOG", log.c_str(), 1);
        ::setenv("FAKE_GS_BOX", "%%BoundingBox: 0 0 612 792", 1);
        ::setenv("FAKE_GS_DRAWING", "first drawing", 1);
        ::unsetenv("FAKE_GS_FAIL");
        ::unsetenv("FAKE_GS_EMPTY");
    }

    bool Convert(const fs::path& input, fs::path& converted) {
        // The script appends to its log, so the log is deleted first; Runs() then shows the latest
        // conversion alone.
        fs::remove(log);
        return ConvertPostScript(input, converted, program, output);
    }

    // Each run's arguments, the program first.
    std::vector<std::vector<std::string>> Runs() const {
        std::vector<std::vector<std::string>> runs;
        for (const std::string& line : LinesOf(log)) {
            if (line == "--- run") {
                // The script logs "$@", which leaves out the program's own path, so the path is
                // put in here. The first logged argument is therefore at index 1.
                runs.emplace_back(1, (tools / "gs").string());
            } else if (!runs.empty()) {
                // Lines before the first run marker belong to no run and are dropped.
                runs.back().push_back(line);
            }
        }
        return runs;
    }

    // The root folder comes first because the other paths are built from it. The PATH change comes
    // last, so it is undone before the folder it points to is deleted.
    test::TempFolder root;
    fs::path program;
    fs::path output;
    fs::path tools;
    fs::path log;
    test::PathInFront path;
};

TEST_F(FakeConversion, ThreeRunsAsArgumentLists) {
    // A space, a leading dash and quotes would each split or alter the argument if the name were
    // pasted into a command line unquoted. The expected lists hold it unchanged as one argument.
    const fs::path input = root.write("my drawings/-odd \"name\".ps", "%!PS\n");
    fs::path converted;
    ASSERT_TRUE(Convert(input, converted));
    EXPECT_EQ(converted, output / "ps2Velto.ai");
    EXPECT_EQ(test::readFile(converted), "first drawing");
    const std::string gs = (tools / "gs").string();
    // The runs depend on each other in this order: the first measures the box, the second
    // converts, and the third draws the preview at the size measured by the first. At -r72 one
    // PostScript point is one pixel, so a box of 612 by 792 points needs -g612x792.
    const std::vector<std::vector<std::string>> expected = {
        {gs, "-q", "-dSAFER", "-dNOPAUSE", "-dBATCH", "-sDEVICE=bbox", input.string(), "-c",
         "showpage"},
        {gs, "-q", "-dSAFER", "-dNOPAUSE", "-dBATCH", "-dNODISPLAY",
         "--permit-file-write=" + output.string() + "/",
         "-sjoutput=" + (output / "ps2Velto.ai").string(), (program / "ps2Velto.ps").string(),
         input.string(), "-c", "showpage"},
        {gs, "-q", "-dSAFER", "-dNOPAUSE", "-dBATCH", "-sDEVICE=bmp16m", "-g612x792", "-r72",
         "-sOutputFile=" + (output / "ps2Velto.bmp").string(), input.string(), "-c", "showpage"},
    };
    EXPECT_EQ(Runs(), expected);
    // The batch file put the box, which Ghostscript writes on its standard error, in the box
    // file.
    EXPECT_EQ(test::readFile(output / "ps2Velto.bbox"), "%%BoundingBox: 0 0 612 792\n");
    EXPECT_TRUE(fs::exists(output / "ps2Velto.bmp"));
}

// A relative name that starts with a dash would reach Ghostscript looking like an option; an
// absolute path starts with a slash.
TEST_F(FakeConversion, RelativeInputBecomesAbsolute) {
    root.write("-rel.ps", "%!PS\n");
    const fs::path previous = fs::current_path();
    fs::current_path(root.path());
    fs::path converted;
    const bool converted_ok = Convert("-rel.ps", converted);
    // The working folder belongs to the whole process, so it is put back before the ASSERT, which
    // would leave the test at once on failure.
    fs::current_path(previous);
    ASSERT_TRUE(converted_ok);
    for (const std::vector<std::string>& run : Runs()) {
        // Both checks are needed: the absolute path must be among the arguments of the run, and
        // the bare name must not be there as well.
        EXPECT_NE(std::find(run.begin(), run.end(), (root.path() / "-rel.ps").string()), run.end());
        EXPECT_EQ(std::find(run.begin(), run.end(), "-rel.ps"), run.end());
    }
}

TEST_F(FakeConversion, DamagedOrMissingBoxGivesTheDefaultPreview) {
    const fs::path input = root.write("a.ps", "%!PS\n");
    fs::path converted;
    // The first box is well formed but beyond the 14400 limit; the second is no box at all.
    // Neither stops the conversion.
    for (const char* box : {"%%BoundingBox: 0 0 99999 99999", "garbage"}) {
        ::setenv("FAKE_GS_BOX", box, 1);
        ASSERT_TRUE(Convert(input, converted)) << box;
        // This has to hold before Runs()[2] is read, or a missing preview run would be an access
        // past the end.
        ASSERT_EQ(Runs().size(), 3u);
        // Index 6 is the size option: the program is 0, the four common options are 1 to 4 and the
        // device is 5.
        EXPECT_EQ(Runs()[2][6], "-g1000x1000") << box;
    }
    ::setenv("FAKE_GS_EMPTY", "bbox", 1);
    // Here the first run succeeds but writes no box, so the box file has no line to read.
    ASSERT_TRUE(Convert(input, converted));
    EXPECT_EQ(Runs()[2][6], "-g1000x1000");
}

// Each case makes a good conversion first, so that a drawing is there to be mistaken for the new
// one, and then lets one run fail. The drawing must be gone afterwards.
TEST_F(FakeConversion, AFailedConversionNeverLeavesTheEarlierDrawing) {
    const fs::path input = root.write("a.ps", "%!PS\n");
    fs::path converted;
    ASSERT_TRUE(Convert(input, converted));
    ASSERT_TRUE(fs::exists(converted));

    struct Case {
        const char* variable;
        const char* run;
        // How many times Ghostscript is started before the conversion gives up: a failed first run
        // ends it after 1, a failed or empty second run after 2, so no preview is made.
        size_t runs;
    };
    const Case cases[] = {
        {"FAKE_GS_FAIL", "bbox", 1},
        {"FAKE_GS_FAIL", "convert", 2},
        {"FAKE_GS_EMPTY", "convert", 2},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(Convert(input, converted));  // a good one first
        ::setenv(c.variable, c.run, 1);
        // With FAKE_GS_EMPTY the second run exits with 0 but writes no file, so success can't be
        // judged by the exit code alone.
        EXPECT_FALSE(Convert(input, converted)) << c.variable << " " << c.run;
        EXPECT_FALSE(fs::exists(output / "ps2Velto.ai")) << c.variable << " " << c.run;
        EXPECT_EQ(Runs().size(), c.runs) << c.variable << " " << c.run;
        ::unsetenv(c.variable);

        // And the import of what is left says so, instead of reading the old drawing.
        test::EpsRun run;
        // The path is filled in even when the conversion fails, so the reader gets a name whose
        // file is gone.
        EXPECT_FALSE(run.ReadFile(converted));
        EXPECT_EQ(run.Messages(), std::vector<std::string>{"File not found"});
    }

    // A preview that fails is nobody's loss.
    ::setenv("FAKE_GS_FAIL", "preview", 1);
    // Only the preview fails, so the drawing is kept and the result is still true. The picture of
    // the earlier good run is gone, because it is deleted before the new run starts.
    EXPECT_TRUE(Convert(input, converted));
    EXPECT_TRUE(fs::exists(converted));
    EXPECT_FALSE(fs::exists(output / "ps2Velto.bmp"));
}

TEST_F(FakeConversion, NoGhostscriptOrNoBatchFileFails) {
    const fs::path input = root.write("a.ps", "%!PS\n");
    fs::path converted;
    fs::remove(program / kConverterBatchFile);
    EXPECT_FALSE(Convert(input, converted));
    // The output path is set although nothing was run.
    EXPECT_EQ(converted, output / "ps2Velto.ai");
    // Convert() deleted the log beforehand, so an empty list means that Ghostscript was not
    // started at all.
    EXPECT_TRUE(Runs().empty());

    // The batch file goes back in place, so that the missing Ghostscript is the only reason left
    // for the second failure.
    test::CopyShipped(program, kConverterBatchFile);
    fs::remove(tools / "gs");
    ::setenv("PATH", tools.c_str(), 1);  // restored by the fixture
    // PATH now names only the emptied tools folder, so a Ghostscript installed on the machine
    // can't step in.
    EXPECT_FALSE(Convert(input, converted));
}

TEST_F(FakeConversion, ABusyChildStopsTheConversion) {
    // The host records the message box that the refused conversion shows, and the installed
    // resources supply its text.
    ui::HeadlessHost host;
    resources::InstallEditorResources();
    const fs::path input = root.write("a.ps", "%!PS\n");
    // Starts a child that is kept running for 0.3 seconds, during which a conversion must be
    // refused.
    ASSERT_TRUE(RunProgram(std::vector<std::string>{"/bin/sleep", "0.3"}, false, 1, true));
    fs::path converted;
    EXPECT_FALSE(Convert(input, converted));
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text, "Production is busy");
    // The refusal comes before the first Ghostscript run, not between two of them.
    EXPECT_TRUE(Runs().empty());
    // The kept child ends, and the next conversion goes through.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    // The wait of 400 ms outlasts the child's 300 ms.
    EXPECT_TRUE(Convert(input, converted));
}

// Ghostscript itself with the shipped converter: a filled square, a stroked Bezier curve and
// one word of text, read back by the Illustrator reader. Expected curves: the fixture's points
// times 25400 / 72 micrometres.
TEST(RealConversion, GhostscriptConvertsSquareCurveAndText) {
    // Both shipped files are needed here: the batch file starts Ghostscript, which then runs the
    // converter program.
    test::ShippedFolders folders({kConverterBatchFile, kConverterProgramFile});
    const fs::path& program = folders.program;
    const fs::path& output = folders.output;

    fs::path converted;
    ASSERT_TRUE(ConvertPostScript(test::dataFile("import/postscript/square-curve-word.ps"),
                                  converted, program, output));
    // The square starts at 72 points and the curve ends at 288, so the box lies one point outside
    // them at 71 and 289.
    EXPECT_EQ(LinesOf(output / "ps2Velto.bbox").at(0), "%%BoundingBox: 71 71 289 207");
    EXPECT_TRUE(fs::exists(output / "ps2Velto.bmp"));

    test::EpsRun run;
    ASSERT_TRUE(run.ReadFile(converted));
    EXPECT_EQ(run.importer.CreatorKind(), EpsImport::kCreatorHundredths);
    const std::vector<test::LayerShape> layers = run.Layers();
    ASSERT_EQ(layers.size(), 3u);
    // The square's corners at 72 and 144 points become 25400 and 50800. A closed curve repeats its
    // first point at the end, hence five points for four corners.
    EXPECT_EQ(layers[0], (test::LayerShape{"AI",
                                           RGB(128, 128, 128),
                                           {"25400,25400,2,0 50800,25400,2,0 50800,50800,2,0 "
                                            "25400,50800,2,0 25400,25400,2,0 closed"}}));
    // The two control points of the Bezier curve carry type 6, its end points type 2. Coordinates
    // are rounded: 200 points are 70555.6 micrometres and are stored as 70556.
    EXPECT_EQ(layers[1], (test::LayerShape{"AI 1",
                                           RGB(255, 0, 0),
                                           {"63500,25400,2,0 70556,50800,6,0 91722,50800,6,0 "
                                            "101600,25400,2,0 open"}}));
    // "Velto": the outlines of V, e (two), l, t and o (two), in black.
    EXPECT_EQ(layers[2].name, "AI 2");
    EXPECT_EQ(layers[2].color, RGB(0, 0, 0));
    EXPECT_EQ(layers[2].curves.size(), 7u);
}

TEST(RealConversion, DrawingThatFailsInGhostscriptIsRefused) {
    test::ShippedFolders folders({kConverterBatchFile, kConverterProgramFile});
    const fs::path& program = folders.program;
    const fs::path& output = folders.output;
    // The moveto is valid, so Ghostscript is already executing the drawing when it meets the
    // unknown name and fails.
    const fs::path input = folders.root.write("broken.ps", "%!PS\n0 0 moveto undefinedoperator\n");
    fs::path converted;
    EXPECT_FALSE(ConvertPostScript(input, converted, program, output));
    EXPECT_FALSE(fs::exists(converted));
}

TEST(ConversionFolder, PrivateToThisProcessAndGoneWithItsFiles) {
    std::error_code error;
    const fs::path folder = ConversionFolder(error);
    ASSERT_FALSE(folder.empty()) << error.message();
    // Repeated calls return the same folder for as long as it exists.
    EXPECT_EQ(ConversionFolder(error), folder);
    // The folder must be open to its owner and to nobody else, so exactly the three owner bits are
    // set.
    EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_TRUE(folder.filename().string().starts_with("VeltoImport-"));
    // Each stream is a temporary and closes at the end of its statement, so both files are
    // complete before the folder is removed. They make sure that removal works on a folder that
    // isn't empty.
    std::ofstream(folder / kConverterDrawingFile) << "drawing";
    std::ofstream(folder / kTracedDrawingFile) << "traced";
    RemoveConversionFolder();
    EXPECT_FALSE(fs::exists(folder));
    // After a removal the next call makes a folder under a new name instead of using the old one
    // again.
    const fs::path next = ConversionFolder(error);
    EXPECT_NE(next, folder);
    // Removes the second folder too, so the test leaves nothing behind.
    RemoveConversionFolder();
}

}  // namespace
