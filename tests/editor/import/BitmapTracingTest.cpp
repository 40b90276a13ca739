// Bitmap tracing: how the tracer is run, stale results, and the built tracer on a small BMP of
// a black ring.
#include "editor/import/BitmapTracing.h"

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "editor/import/ConversionFolder.h"
#include "tests/editor/import/ConversionTestSupport.h"
#include "tests/editor/import/EpsTestSupport.h"

namespace fs = std::filesystem;
using namespace std::string_literals;

namespace {

// A stand-in tracer: logs its arguments, and writes a drawing naming its image unless the
// image's name says it fails.
const char* const kFakeTracer = R"(#!/bin/sh
printf '%s\n' "$@" > "$2/arguments.log"
case "$1" in
  *fail*) echo "Contour: cannot read $1" >&2; exit 2 ;;
  *silent*) exit 0 ;;
esac
printf 'traced %s' "$1" > "$2/ContourFile.AI"
)";

class FakeTracing : public ::testing::Test {
protected:
    FakeTracing() : program(root.path() / "program"), output(root.path() / "output") {
        fs::create_directories(output);
        test::MakeExecutable(root.write("program/Contour", kFakeTracer));
    }

    test::TempFolder root;
    fs::path program;
    fs::path output;
};

TEST_F(FakeTracing, ImagePathWithBlanksIsOneArgument) {
    const fs::path image = root.write("my images/a ring.bmp", "BM");
    fs::path traced;
    ASSERT_TRUE(TraceBitmap(image, traced, program, output));
    EXPECT_EQ(traced, output / "ContourFile.AI");
    EXPECT_EQ(test::LinesOf(output / "arguments.log"),
              (std::vector<std::string>{image.string(), output.string()}));
}

TEST_F(FakeTracing, SecondImageReplacesTheFirstAndAFailureLeavesNothing) {
    fs::path traced;
    ASSERT_TRUE(TraceBitmap(root.write("first.bmp", "BM"), traced, program, output));
    ASSERT_TRUE(TraceBitmap(root.write("second.bmp", "BM"), traced, program, output));
    EXPECT_EQ(test::readFile(traced), "traced " + (root.path() / "second.bmp").string());

    for (const char* name : {"fail.bmp", "silent.bmp"}) {
        EXPECT_FALSE(TraceBitmap(root.write(name, "BM"), traced, program, output)) << name;
        EXPECT_FALSE(fs::exists(traced)) << name;
    }
    fs::remove(program / "Contour");
    EXPECT_FALSE(TraceBitmap(root.write("third.bmp", "BM"), traced, program, output));
}

// The built tracer, copied into a program folder, on a 64 x 64 BMP at 200 dots per inch of a
// black ring (outer radius 25 pixels, inner 15) centred in the picture: two nested closed
// curves, 50 and 30 pixels across, that is 6350 and 3810 micrometres.
TEST(RealTracing, RingBecomesTwoNestedClosedCurves) {
    test::ShippedFolders folders({kTracingProgramFile});
    const fs::path& program = folders.program;
    const fs::path& output = folders.output;

    fs::path traced;
    ASSERT_TRUE(TraceBitmap(test::dataFile("import/bitmap/ring.bmp"), traced, program, output));
    EXPECT_EQ(std::vector<fs::path>(fs::directory_iterator(output), fs::directory_iterator()),
              std::vector<fs::path>{traced});  // no scratch files left

    test::EpsRun run;
    ASSERT_TRUE(run.ReadFile(traced));
    ASSERT_EQ(run.target.layers.size(), 1u);
    const test::RecordedLayer& layer = run.target.layers[0];
    ASSERT_EQ(layer.arrived.size(), 2u);
    const double pixel = 25400.0 / 200.0;
    const double diameters[2] = {50 * pixel, 30 * pixel};
    for (size_t i = 0; i < 2; ++i) {
        const GCurve& curve = *layer.arrived[i];
        EXPECT_TRUE(curve.IsClosed());
        const GRect box = curve.GetOutlineRect();
        EXPECT_NEAR(box.right - box.left, diameters[i], pixel) << i;
        EXPECT_NEAR(box.top - box.bottom, diameters[i], pixel) << i;
        EXPECT_NEAR((box.right + box.left) / 2.0, 32 * pixel, pixel / 2) << i;
        EXPECT_NEAR((box.top + box.bottom) / 2.0, 32 * pixel, pixel / 2) << i;
    }
    // The hole lies inside the outline: one top-level curve with the hole below it.
    const GCurveTree* head = layer.tree.get();
    ASSERT_NE(head->next, head);
    EXPECT_EQ(head->next->next, head);
    ASSERT_NE(head->next->children, nullptr);
}

TEST(RealTracing, ImageThatIsNoneFails) {
    test::ShippedFolders folders({kTracingProgramFile});
    const fs::path& program = folders.program;
    const fs::path& output = folders.output;
    fs::path traced;
    EXPECT_FALSE(
        TraceBitmap(folders.root.write("text.bmp", "not an image"), traced, program, output));
    EXPECT_FALSE(
        TraceBitmap(folders.root.write("cut.bmp", "BM\x10\x00"s), traced, program, output));
    EXPECT_FALSE(fs::exists(traced));
}

}  // namespace
