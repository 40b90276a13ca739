// The built tracer as the editor runs it: one image in each format, made from one ring picture
// by netpbm's own writers, and the failures with their one line on standard error.
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/process/ChildProcess.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// The environment variable wins when set. Otherwise the path is worked out from the running test's
// own executable through /proc, which needs Linux: a test at build/tests/name looks for
// build/bin/Contour.
fs::path ContourProgram() {
    if (const char* folder = std::getenv("VELTO_TEST_BIN")) {
        return fs::path(folder) / "Contour";
    }
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "bin" / "Contour";
}

// A ring of black on white, 64 x 64, as plain PGM.
std::string RingPicture() {
    std::string text = "P2\n64 64\n255\n";
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            // Measures from the middle of each pixel to the picture's centre, which keeps the ring
            // symmetric. Pixel (52, 32) is about 20.5 away and black; pixel (32, 32) is about 0.7
            // away and white.
            double d = std::hypot(x + 0.5 - 32, y + 0.5 - 32);
            text += (d >= 15 && d <= 25) ? "0 " : "255 ";
        }
        text += "\n";
    }
    return text;
}

// The exit code stays at -1 if the program could not be started, so a check for 0, 1 or 2 fails in
// that case too.
struct Finished {
    int32_t exitCode = -1;
    std::string errors;
};

// Runs one program to its end; the first argument is the program itself. Standard output goes to a
// file because the netpbm tools write their picture there, so stdoutFile becomes the image. The
// error text is read after the wait, when the child has finished writing it.
Finished RunAndWait(const std::vector<std::string>& arguments, const fs::path& stdoutFile,
                    const fs::path& stderrFile) {
    ChildProcess child;
    child.SetOutputFile(stdoutFile);
    child.SetErrorFile(stderrFile);
    std::error_code error;
    Finished run;
    if (child.start(arguments, error)) {
        run.exitCode = child.wait();
    }
    run.errors = test::readFile(stderrFile);
    return run;
}

// Counts the moveto operators that end a line, since each subpath starts with one.
int SubpathsOf(const std::string& script) {
    int count = 0;
    for (size_t at = script.find(" m\n"); at != std::string::npos;
         at = script.find(" m\n", at + 1)) {
        ++count;
    }
    return count;
}

TEST(ContourProgram, TracesEveryFormat) {
    test::TempFolder folder;
    const fs::path ring = folder.write("ring.pgm", RingPicture());
    struct Case {
        const char* file;
        std::vector<std::string> writer;  // netpbm's writer of the format, reading ring.pgm
    };
    const Case cases[] = {
        {"ring.bmp", {"ppmtobmp"}},  {"ring.jpg", {"pnmtojpeg", "-quality=95"}},
        {"ring.tif", {"pnmtotiff"}}, {"ring.pcx", {"ppmtopcx"}},
        {"ring.mac", {"pbmtomacp"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> writer = c.writer;
        fs::path input = ring;
        if (std::string(c.file).ends_with(".mac") || std::string(c.file).ends_with(".pcx")) {
            // These writers take bitmaps or colour pictures only.
            const char* convert = std::string(c.file).ends_with(".mac") ? "pgmtopbm" : "pgmtoppm";
            input = folder.path() / (std::string(c.file) + ".pnm");
            std::vector<std::string> first = {convert};
            if (std::string(convert) == "pgmtoppm") {
                // The colour comes before the file name. White maps the greys onto themselves, so
                // the ring stays black on white.
                first.push_back("white");
            }
            first.push_back(ring.string());
            ASSERT_EQ(RunAndWait(first, input, folder.path() / "w.err").exitCode, 0) << c.file;
        }
        writer.push_back(input.string());
        const fs::path image = folder.path() / c.file;
        Finished written = RunAndWait(writer, image, folder.path() / "w.err");
        ASSERT_EQ(written.exitCode, 0) << c.file << ": " << written.errors;

        // The blank in the folder's name also checks that a path with a space reaches the program
        // as one argument.
        const fs::path output = folder.path() / (std::string(c.file) + " out");
        fs::create_directories(output);
        Finished run = RunAndWait({ContourProgram().string(), image.string(), output.string()},
                                  folder.path() / "c.out", folder.path() / "c.err");
        EXPECT_EQ(run.exitCode, 0) << c.file << ": " << run.errors;
        EXPECT_EQ(run.errors, "") << c.file;
        const std::string script = test::readFile(output / "ContourFile.AI");
        // A ring has two edges, the outer and the inner, and each is traced as one subpath. A lost
        // hole would give 1, stray specks more.
        EXPECT_EQ(SubpathsOf(script), 2) << c.file;
        // Nothing else is left in the output folder.
        EXPECT_EQ(std::distance(fs::directory_iterator(output), fs::directory_iterator()), 1)
            << c.file;
    }
}

// Exit code 1 stands for missing arguments or a missing output folder, 2 for an input that cannot
// be opened or read as a picture. The third case has a bad picture as well as a missing folder and
// expects 1, so the folder's failure takes precedence.
TEST(ContourProgram, FailuresSayWhyInOneLine) {
    test::TempFolder folder;
    const fs::path output = folder.path() / "out";
    fs::create_directories(output);
    const fs::path text = folder.write("notes.bmp", "plain text");
    // The explicit length keeps the zero bytes; as a plain C string the text would end after three
    // characters.
    const fs::path cut = folder.write("cut.bmp", std::string("BM\x46\x00\x00\x00", 6));
    struct Case {
        std::vector<std::string> arguments;
        int32_t exitCode;
    };
    const std::string program = ContourProgram().string();
    const Case cases[] = {
        {{program}, 1},
        {{program, text.string()}, 1},
        {{program, text.string(), (folder.path() / "missing folder").string()}, 1},
        {{program, (folder.path() / "missing.bmp").string(), output.string()}, 2},
        {{program, folder.path().string(), output.string()}, 2},
        {{program, text.string(), output.string()}, 2},
        {{program, cut.string(), output.string()}, 2},
    };
    for (const Case& c : cases) {
        Finished run = RunAndWait(c.arguments, folder.path() / "c.out", folder.path() / "c.err");
        EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments.size() << " " << run.errors;
        // Has to stop the test here, because size() - 1 below would wrap around on an empty text.
        ASSERT_FALSE(run.errors.empty());
        EXPECT_TRUE(run.errors.starts_with("Contour: ")) << run.errors;
        // The first line break being the last character means exactly one complete line.
        EXPECT_EQ(run.errors.find('\n'), run.errors.size() - 1) << run.errors;
        EXPECT_FALSE(fs::exists(output / "ContourFile.AI"));
    }
    // Failed runs leave nothing behind, not even a partly written or temporary file.
    EXPECT_TRUE(fs::is_empty(output));
}

}  // namespace
