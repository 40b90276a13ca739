// The barcode scan file: its writer's exact layout, the reader on what the writer makes and on
// damaged files.
#include "common/barcode/BarcodeScan.h"

#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/TempFolder.h"

namespace {

// The first two numbers of imaging have to agree with the images below: 2 images of 3 values each.
// The reader takes them as the counts that bound its reading, so a value added to one image alone
// would break the round trip. The second path holds a blank, which makes the quotes around it
// matter.
BarcodeScanData SmallScan() {
    BarcodeScanData scan;
    scan.mark1 = {3170, -9510, 3200, -9480};
    scan.mark2 = {6340, -3170, 6370, -3150};
    scan.origin = {0, 2500, 40, 2530};
    scan.imaging = {2, 3, 12, 15180};
    scan.images = {{"/opt/velto/Barcode00.TIF", {0, 128, 255}},
                   {"/opt/my folder/Barcode01.TIF", {255, 3, 7}}};
    return scan;
}

// Writes into memory, so the tests see the exact bytes. The head goes first because it carries the
// counts, then the images follow in order, each opened by an empty line and its quoted path.
std::string Written(const BarcodeScanData& scan) {
    std::ostringstream out;
    BarcodeScan writer(out);
    writer.WriteHead(scan);
    for (const BarcodeScanImage& image : scan.images) {
        writer.WriteImage(image.path, image.values);
    }
    return out.str();
}

// The layout the editor relies on: 4 + images x (2 + values) lines, each ended by CR LF.
TEST(BarcodeScan, WritesEveryLineWithCrLfInTheAgreedLayout) {
    const std::string expected =
        "3170 -9510 3200 -9480\r\n"
        "6340 -3170 6370 -3150\r\n"
        "0 2500 40 2530\r\n"
        "2 3 12 15180\r\n"
        "\r\n"
        "\"/opt/velto/Barcode00.TIF\"\r\n"
        "0\r\n128\r\n255\r\n"
        "\r\n"
        "\"/opt/my folder/Barcode01.TIF\"\r\n"
        "255\r\n3\r\n7\r\n";
    const std::string bytes = Written(SmallScan());
    EXPECT_EQ(bytes, expected);
    size_t lines = 0;
    // The search goes on two bytes past each hit, so a CR LF pair counts once.
    for (size_t at = bytes.find("\r\n"); at != std::string::npos; at = bytes.find("\r\n", at + 2)) {
        ++lines;
    }
    // 4 + 2 x (2 + 3) = 14 lines. A lone LF anywhere would leave the count short.
    EXPECT_EQ(lines, 4u + 2u * (2u + 3u));
}

TEST(BarcodeScan, ReadsBackWhatItWroteWithCrLfOrLfAlone) {
    const BarcodeScanData scan = SmallScan();
    std::string crLf = Written(scan);
    std::string lf;
    // Dropping every CR turns the same scan into the LF form; no path in it holds a CR that would
    // be lost.
    for (char c : crLf) {
        if (c != '\r') {
            lf.push_back(c);
        }
    }
    for (const std::string& bytes : {crLf, lf}) {
        BarcodeScanData read;
        const BarcodeScanStatus status = ReadBarcodeScan(bytes, read);
        // Stops here on failure, as the lines below index into the images that were read.
        ASSERT_TRUE(status.Ok()) << status.text << " at line " << status.line;
        EXPECT_EQ(read.mark1, scan.mark1);
        EXPECT_EQ(read.mark2, scan.mark2);
        EXPECT_EQ(read.origin, scan.origin);
        EXPECT_EQ(read.imaging, scan.imaging);
        ASSERT_EQ(read.images.size(), 2u);
        EXPECT_EQ(read.images[1].path, "/opt/my folder/Barcode01.TIF");  // the blank kept
        EXPECT_EQ(read.images[1].values, scan.images[1].values);
        // The origin is taken from the third and fourth numbers of its line, 0 2500 40 2530, not
        // from the first two. UnitPixels and Spacing are likewise the last two of 2 3 12 15180.
        EXPECT_EQ(read.OriginX(), 40);
        EXPECT_EQ(read.OriginY(), 2530);
        EXPECT_EQ(read.UnitPixels(), 12);
        EXPECT_EQ(read.Spacing(), 15180);
    }
}

TEST(BarcodeScan, ReadsTheFileAndTellsAMissingOne) {
    test::TempFolder folder;
    const auto path = folder.write("Barcode.TXT", Written(SmallScan()));
    BarcodeScanData read;
    EXPECT_TRUE(ReadBarcodeScanFile(path, read).Ok());
    EXPECT_EQ(read.images.size(), 2u);
    // A missing file has its own code, apart from the codes for bad contents.
    EXPECT_EQ(ReadBarcodeScanFile(folder.path() / "none.TXT", read).code,
              BarcodeScanReadCode::ioError);
}

TEST(BarcodeScan, RefusesDamagedFiles) {
    // Three good lines; a case adds the fourth, with the counts. The cases that put a bad line in
    // front still have four lines in all, so they fail for that line and not for a short head.
    const std::string head = "1 2 3 4\r\n5 6 7 8\r\n9 10 11 12\r\n";
    using Code = BarcodeScanReadCode;
    struct Case {
        const char* name;
        std::string bytes;
        Code code;
    };
    // The count cases sit just outside the limits of 1 to 64 images and 1 to 65536 values. The
    // code names what the reader was looking for when it failed: with 2 images announced and one
    // present, the end of the data is a badPath, while an image with 2 of its 3 values ends in
    // badValue.
    const std::vector<Case> cases = {
        {"empty", "", Code::badHead},
        {"head cut short", "1 2 3 4\r\n5 6 7 8\r\n", Code::badHead},
        {"three integers", "1 2 3\r\n" + head, Code::badHead},
        {"five integers", "1 2 3 4 5\r\n" + head, Code::badHead},
        {"not a number", "1 2 x 4\r\n" + head, Code::badHead},
        {"beyond int32", "1 2 3 99999999999\r\n" + head, Code::badHead},
        {"no images", head + "0 3 12 100\r\n", Code::badCounts},
        {"65 images", head + "65 3 12 100\r\n", Code::badCounts},
        {"no values", head + "1 0 12 100\r\n", Code::badCounts},
        {"65537 values", head + "1 65537 12 100\r\n", Code::badCounts},
        {"negative count", head + "-1 3 12 100\r\n", Code::badCounts},
        {"no path", head + "1 3 12 100\r\n", Code::badPath},
        {"path not quoted", head + "1 3 12 100\r\n\r\nBarcode00.TIF\r\n1\r\n2\r\n3\r\n",
         Code::badPath},
        {"path without its closing quote",
         head + "1 3 12 100\r\n\r\n\"/tmp/Barcode00.TIF\r\n1\r\n2\r\n3\r\n", Code::badPath},
        {"fewer values", head + "1 3 12 100\r\n\r\n\"a\"\r\n1\r\n2\r\n", Code::badValue},
        {"a second image missing", head + "2 1 12 100\r\n\r\n\"a\"\r\n1\r\n", Code::badPath},
        {"value above 255", head + "1 1 12 100\r\n\r\n\"a\"\r\n256\r\n", Code::badValue},
        {"negative value", head + "1 1 12 100\r\n\r\n\"a\"\r\n-1\r\n", Code::badValue},
        {"value with letters", head + "1 1 12 100\r\n\r\n\"a\"\r\n12a\r\n", Code::badValue},
    };
    for (const Case& c : cases) {
        // A new result for each case, so nothing read from one file can reach the next.
        BarcodeScanData read;
        EXPECT_EQ(ReadBarcodeScan(c.bytes, read).code, c.code) << c.name;
    }
}

// The counts bound the reading; they reserve nothing. A file announcing the largest scan but
// holding one value ends with what it held.
TEST(BarcodeScan, AnnouncedCountsAllocateNothingTheFileDoesNotHold) {
    const std::string bytes =
        "1 2 3 4\r\n5 6 7 8\r\n9 10 11 12\r\n64 65536 12 100\r\n\r\n\"a\"\r\n9\r\n";
    BarcodeScanData read;
    const BarcodeScanStatus status = ReadBarcodeScan(bytes, read);
    EXPECT_EQ(status.code, BarcodeScanReadCode::badValue);
    EXPECT_EQ(status.line, 8);
    ASSERT_EQ(read.images.size(), 1u);
    // Reserving the announced 65536 values up front would show here as a large capacity.
    EXPECT_LT(read.images[0].values.capacity(), 64u);
}

}  // namespace
