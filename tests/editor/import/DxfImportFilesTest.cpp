// Whole files: the fixtures in tests/data/import/dxf, files that cannot be read, and the
// messages the reader shows. Expected streams of the fixtures were worked out by hand from the
// fixtures' entities; the spline's is our own recorded output, checked against a separate
// evaluation of the same interval splitting.
#include <sys/stat.h>

#include <fstream>
#include <new>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "editor/import/ImportInput.h"
#include "tests/editor/import/DxfTestSupport.h"
#include "tests/support/TempFolder.h"

namespace {

using test::CurveShape;
using test::DxfRun;
using test::EntitiesFile;
using test::Pair;
using Outcome = DxfImportStatus::Outcome;

// Short names keep the point tables readable. In them an arc runs from corner to corner through a
// point lying on it, and a Bezier segment has two control points between its corners.
constexpr int32_t C = kPointCorner;
constexpr int32_t A = kPointArc;
constexpr int32_t B = kPointBezier;

std::filesystem::path fixture(const std::string& name) {
    return test::dataFile("import/dxf/" + name);
}

// A layer that does not exist gives the same empty list as a layer without curves, so the tests
// check LayerNames separately where the difference matters.
std::vector<CurveShape> shapesOn(const DxfRun& run, const std::string& layer) {
    const test::RecordedLayer* found = run.target.Layer(layer);
    return found ? test::ShapesOf(*found) : std::vector<CurveShape>{};
}

TEST(DxfFixtures, R12DrawingWithLayerTablePolylineLineArcAndCircle) {
    DxfRun run;
    EXPECT_TRUE(run.importer.Import(fixture("r12.dxf")));
    EXPECT_EQ(run.Messages(), std::vector<std::string>{});
    EXPECT_EQ(run.LayerNames(), (std::vector<std::string>{"0", "CUT", "CREASE"}));
    // The closing segment runs from (0, 50000) to the origin. As a half circle it has its centre
    // at (0, 25000) and a radius of 25000, which puts its middle at x = -25000. The circle is
    // written as two half circles from its rightmost point, (90000, 25000), and ends where it
    // began.
    EXPECT_EQ(shapesOn(run, "CUT"),
              (std::vector<CurveShape>{
                  // The bulge on the last vertex makes the closing segment a half circle.
                  {{{0, 0, C},
                    {100000, 0, C},
                    {100000, 50000, C},
                    {0, 50000, C},
                    {-25000, 25000, A},
                    {0, 0, C}},
                   true},
                  {{{90000, 25000, C},
                    {80000, 35000, A},
                    {70000, 25000, C},
                    {80000, 15000, A},
                    {90000, 25000, C}},
                   true},
              }));
    // The arc has its centre at (10000, 25000) and a radius of 5000. At 330 degrees x is 10000 +
    // 5000 * 0.866 = 14330 and y is 25000 - 2500 = 22500. Its middle point lies at 0 degrees, so
    // the sweep is 60 degrees and not the 300 the other way round.
    EXPECT_EQ(shapesOn(run, "CREASE"),
              (std::vector<CurveShape>{
                  {{{50000, 0, C}, {50000, 50000, C}}, false},
                  // From 330 to 30 degrees through 0.
                  {{{14330, 22500, C}, {15000, 25000, A}, {14330, 27500, C}}, false},
              }));
    // The circle lies inside the slot: one top-level curve, the circle nested below it.
    const GCurveTree* head = run.target.Layer("CUT")->tree.get();
    // The tree's levels are rings with a head node that carries no curve of interest here. A ring
    // whose head points to itself is empty, so these two checks together mean exactly one
    // top-level curve.
    ASSERT_NE(head->next, head);
    EXPECT_EQ(head->next->next, head);
    ASSERT_NE(head->next->children, nullptr);
    // The children form a ring of the same kind, so the first nested curve is the one after its
    // head. The circle reached the layer second, hence arrived[1].
    EXPECT_EQ(head->next->children->next->curve, run.target.Layer("CUT")->arrived[1]);
}

// The first curve's rounded corner has its centre at (80000, 10000) and a radius of 10000, so its
// middle is 80000 + 7071 and 10000 - 7071. The second curve is the flattened spline: 65 vertices
// at the parameters i / 64, with y = 90000 * t * (1 - t). For i = 1 that is 1384 and for i = 32 it
// is 22500. A change in how intervals are split moves or removes vertices here.
const std::vector<CurveShape> kR2000CutContour = {
    {{{0, 0, C},
      {80000, 0, C},
      {87071, 2929, A},
      {90000, 10000, C},
      {0, 10000, C},
      {5000, 5000, A},
      {0, 0, C}},
     true},
    {{{100000, 0, C},     {100022, 1384, C},  {100086, 2725, C},  {100192, 4021, C},
      {100337, 5273, C},  {100521, 6482, C},  {100742, 7646, C},  {100998, 8767, C},
      {101289, 9844, C},  {101613, 10876, C}, {101968, 11865, C}, {102354, 12810, C},
      {102769, 13711, C}, {103211, 14568, C}, {103679, 15381, C}, {104171, 16150, C},
      {104688, 16875, C}, {105226, 17556, C}, {105784, 18193, C}, {106362, 18787, C},
      {106958, 19336, C}, {107570, 19841, C}, {108198, 20303, C}, {108839, 20720, C},
      {109492, 21094, C}, {110157, 21423, C}, {110831, 21709, C}, {111513, 21951, C},
      {112202, 22148, C}, {112897, 22302, C}, {113596, 22412, C}, {114297, 22478, C},
      {115000, 22500, C}, {115703, 22478, C}, {116404, 22412, C}, {117103, 22302, C},
      {117798, 22148, C}, {118487, 21951, C}, {119169, 21709, C}, {119843, 21423, C},
      {120508, 21094, C}, {121161, 20720, C}, {121802, 20303, C}, {122430, 19841, C},
      {123042, 19336, C}, {123638, 18787, C}, {124216, 18193, C}, {124774, 17556, C},
      {125313, 16875, C}, {125829, 16150, C}, {126321, 15381, C}, {126789, 14568, C},
      {127231, 13711, C}, {127646, 12810, C}, {128032, 11865, C}, {128387, 10876, C},
      {128711, 9844, C},  {129002, 8767, C},  {129258, 7646, C},  {129479, 6482, C},
      {129663, 5273, C},  {129808, 4021, C},  {129914, 2725, C},  {129978, 1384, C},
      {130000, 0, C}},
     false},
};

// The full ellipse has half axes of 20000 and 10000 about (150000, 50000) and is made of four
// Bezier quarters. The open arc about the same centre has half axes of 15000 across and 30000 up,
// and takes a quarter turn in ten steps of 9 degrees. Its second point is therefore 150000 - 15000
// * sin 9 = 147653 and 50000 + 30000 * cos 9 = 79631.
const std::vector<CurveShape> kR2000Score = {
    {{{130000, 50000, C},
      {130000, 55523, B},
      {138955, 60000, B},
      {150000, 60000, C},
      {161045, 60000, B},
      {170000, 55523, B},
      {170000, 50000, C},
      {170000, 44477, B},
      {161045, 40000, B},
      {150000, 40000, C},
      {138955, 40000, B},
      {130000, 44477, B},
      {130000, 50000, C}},
     true},
    {{{150000, 80000, C},
      {147653, 79631, A},
      {145365, 78532, A},
      {143190, 76730, A},
      {141183, 74271, A},
      {139393, 71213, A},
      {137865, 67634, A},
      {136635, 63620, A},
      {135734, 59271, A},
      {135185, 54693, A},
      {135000, 50000, C}},
     false},
};

TEST(DxfFixtures, R2000DrawingWithSubclassMarkersEllipsesSplineAndThumbnail) {
    DxfRun run;
    EXPECT_TRUE(run.importer.Import(fixture("r2000.dxf")));
    EXPECT_EQ(run.Messages(), std::vector<std::string>{});
    EXPECT_EQ(run.importer.Status().outcome, Outcome::kRead);
    // "Print" carries code 347 and so is no layer: its line goes to "Unnamed". The line behind
    // the thumbnail image is never read, nor the circle of the block definition.
    EXPECT_EQ(run.LayerNames(), (std::vector<std::string>{"0", "Cut Contour", "Score", "Unnamed"}));
    EXPECT_EQ(shapesOn(run, "Cut Contour"), kR2000CutContour);
    EXPECT_EQ(shapesOn(run, "Score"), kR2000Score);
    EXPECT_EQ(shapesOn(run, "Unnamed"),
              (std::vector<CurveShape>{{{{0, 50000, C}, {40000, 50000, C}}, false}}));
    // Two curves on "Cut Contour", two on "Score" and one on "Unnamed" make five, so layer "0"
    // received none.
    EXPECT_EQ(run.target.curvesAdded, 5u);
}

TEST(DxfFixtures, CarriageReturnLineEndsReadExactlyAsLineFeeds) {
    DxfRun lf;
    DxfRun crlf;
    EXPECT_TRUE(lf.importer.Import(fixture("r12.dxf")));
    EXPECT_TRUE(crlf.importer.Import(fixture("r12-crlf.dxf")));
    EXPECT_EQ(crlf.LayerNames(), lf.LayerNames());
    EXPECT_EQ(crlf.AllShapes(), lf.AllShapes());
    // Two empty results would be equal as well. The count proves that both files delivered the two
    // curves of CUT and the two of CREASE.
    EXPECT_EQ(crlf.AllShapes().size(), 4u);
    EXPECT_EQ(crlf.Messages(), std::vector<std::string>{});
}

TEST(DxfFixtures, FileStreamAndBytesReadAlike) {
    std::string bytes = test::readFile(fixture("r2000.dxf"));
    DxfRun fromBytes;
    DxfRun fromStream;
    EXPECT_TRUE(fromBytes.Read(bytes));
    std::istringstream stream(bytes);
    EXPECT_TRUE(fromStream.importer.ImportStream(stream, "r2000.dxf"));
    EXPECT_EQ(fromBytes.AllShapes(), fromStream.AllShapes());
    // Comparing with the recorded curves rules out that both ways of reading agree only because
    // both went wrong alike.
    EXPECT_EQ(shapesOn(fromBytes, "Score"), kR2000Score);
}

TEST(DxfFixtures, CutFileKeepsWhatWasReadAndSaysTheFileEnded) {
    DxfRun run;
    std::filesystem::path path = fixture("r2000-cut.dxf");
    // Import still returns true for a file that breaks off, because finished curves had already
    // reached the target. The same outcome before the first curve is a refusal, as
    // AFaultBeforeTheFirstCurveRefusesTheFileAndTakesBackItsLayers checks.
    EXPECT_TRUE(run.importer.Import(path));
    EXPECT_EQ(run.importer.Status().outcome, Outcome::kTruncated);
    EXPECT_EQ(run.Messages(), std::vector<std::string>{"Error reading \"" + path.string() +
                                                       "\"\nThe end of file was reached"});
    EXPECT_EQ(run.host.messageBoxes()[0].type, static_cast<uint32_t>(MB_OK));
    // The polyline and both ellipses; the spline lost its last knots and is dropped.
    EXPECT_EQ(shapesOn(run, "Cut Contour"), std::vector<CurveShape>{kR2000CutContour[0]});
    EXPECT_EQ(shapesOn(run, "Score"), kR2000Score);
}

// One input that must be refused, with the outcome and the second line of the message it leads to.
// Both refusal tests below share it.
struct RefusedCase {
    const char* name;
    std::string bytes;
    Outcome outcome;
    const char* cause;
};

TEST(DxfRefusal, FilesThatAreNoAsciiDxfAreRefusedWithTheirCause) {
    // The random bytes are given with a length because a string made from the literal alone would
    // stop at its leading zero byte. Eleven counts the ten bytes written and the terminating zero.
    // A file that ends before its first section has a name is of unknown format, whereas one that
    // ends inside a named section counts as truncated.
    const RefusedCase cases[] = {
        {"binary", test::readFile(fixture("binary.dxf")), Outcome::kBinary,
         "Binary DXF files are not supported"},
        {"empty", test::readFile(fixture("empty.dxf")), Outcome::kUnknownFormat,
         "Unknown file format"},
        {"other text", "Dear customer,\nplease find the drawing attached.\n",
         Outcome::kUnknownFormat, "Unknown file format"},
        {"random bytes", std::string("\x00\xff\x13\n\x80\n0\n\xfe\x01", 11),
         Outcome::kUnknownFormat, "Unknown file format"},
        {"section cut off at once", "0\nSECTION\n", Outcome::kUnknownFormat, "Unknown file format"},
    };
    for (const RefusedCase& c : cases) {
        DxfRun run;
        // The name passed to Read is only what the message shows. The bytes come from memory.
        EXPECT_FALSE(run.Read(c.bytes, "plan.dxf")) << c.name;
        EXPECT_EQ(run.importer.Status().outcome, c.outcome) << c.name;
        EXPECT_EQ(run.Messages(),
                  std::vector<std::string>{std::string("Error reading \"plan.dxf\"\n") + c.cause})
            << c.name;
        EXPECT_TRUE(run.target.layers.empty()) << c.name;
    }
}

TEST(DxfRefusal, WhatCannotBeOpenedIsRefusedWithTheFileErrorAndNeverWaitedFor) {
    test::TempFolder folder;
    std::filesystem::path pipe = folder.path() / "pipe.dxf";
    // Opening a pipe for reading normally blocks until somebody opens it for writing. Nobody does
    // here, so an import that simply opened the path would hang the test instead of failing it.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    struct Case {
        std::filesystem::path path;
        const char* cause;
    };
    const Case cases[] = {
        {folder.path() / "missing.dxf", "The file could not be located"},
        {folder.path(), "The file could not be accessed"},
        {pipe, "The file could not be accessed"},
        {"/dev/zero", "The file could not be accessed"},
    };
    for (const Case& c : cases) {
        DxfRun run;
        EXPECT_FALSE(run.importer.Import(c.path)) << c.path;
        EXPECT_EQ(run.importer.Status().outcome, Outcome::kNotOpened);
        EXPECT_EQ(run.Messages(), std::vector<std::string>{"Error reading \"" + c.path.string() +
                                                           "\"\n" + c.cause});
    }
}

TEST(DxfCoordinates, APointOutOfRangeEndsTheImportAtItsEntity) {
    // Gives a line from the origin to (x, 0), so that the value under test is the only coordinate
    // that can be out of range.
    auto lineTo = [](const char* x) {
        return std::vector<Pair>{{0, "LINE"}, {8, "0"}, {10, "0"}, {20, "0"}, {11, x}, {21, "0"}};
    };
    struct Case {
        const char* name;
        std::vector<Pair> bad;
    };
    // A millimetre is 1000 units, so 2147483.648 becomes 2147483648, one more than an int32 holds.
    // In the bulge case both vertices are in range, and only the arc's middle point computed from
    // them is not.
    const Case cases[] = {
        {"just beyond int32", lineTo("2147483.648")},
        {"huge", lineTo("1e300")},
        {"infinite", lineTo("1e999")},
        {"not a number", lineTo("nan")},
        {"arc radius", {{0, "ARC"}, {8, "0"}, {40, "1e12"}, {50, "0"}, {51, "90"}}},
        {"ellipse parameter",
         {{0, "ELLIPSE"}, {8, "0"}, {11, "1"}, {40, "1"}, {41, "nan"}, {42, "1"}}},
        {"bulge middle point",
         {{0, "LWPOLYLINE"}, {8, "0"}, {10, "0"}, {20, "0"}, {42, "1e300"}, {10, "1"}, {20, "0"}}},
        {"spline control point",
         {{0, "SPLINE"},
          {8, "0"},
          {71, "1"},
          {72, "4"},
          {73, "2"},
          {40, "0"},
          {40, "0"},
          {40, "1"},
          {40, "1"},
          {10, "0"},
          {20, "0"},
          {10, "1e300"},
          {20, "0"}}},
    };
    // Each file holds a good line, the bad entity and another good line. Only the first line may
    // arrive: the bad entity leaves nothing behind, and the line after it shows that reading
    // really stopped there.
    for (const Case& c : cases) {
        std::vector<Pair> entities = lineTo("2147483.647");  // the largest that fits
        entities.insert(entities.end(), c.bad.begin(), c.bad.end());
        std::vector<Pair> after = lineTo("5");
        entities.insert(entities.end(), after.begin(), after.end());
        DxfRun run;
        EXPECT_TRUE(run.Read(EntitiesFile(entities), "big.dxf")) << c.name;
        EXPECT_EQ(run.importer.Status().outcome, Outcome::kCoordinateOutOfRange) << c.name;
        EXPECT_EQ(run.Messages(),
                  std::vector<std::string>{"Error reading \"big.dxf\"\nCoordinate out of range"})
            << c.name;
        EXPECT_EQ(run.AllShapes(),
                  (std::vector<CurveShape>{{{{0, 0, C}, {INT32_MAX, 0, C}}, false}}))
            << c.name;
    }
}

TEST(DxfRefusal, AFaultBeforeTheFirstCurveRefusesTheFileAndTakesBackItsLayers) {
    // Defines the layer "Site" ahead of the entities, so that a layer already exists when the
    // fault comes and has to be taken back.
    const std::string layerTable =
        "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n0\nLAYER\n2\nSite\n70\n0\n0\nENDTAB\n"
        "0\nENDSEC\n";
    // 41000000 millimetres are 41000000000 units, far beyond the 2147483647 an int32 holds. In the
    // next case the data ends in the middle of the polyline's second vertex, before the polyline
    // has become a curve.
    const RefusedCase cases[] = {
        {"georeferenced",
         layerTable + EntitiesFile({{0, "LINE"},
                                    {8, "Site"},
                                    {10, "41000000"},
                                    {20, "53000000"},
                                    {11, "41000010"},
                                    {21, "53000000"}}),
         Outcome::kCoordinateOutOfRange, "Coordinate out of range"},
        {"cut in the first entity",
         layerTable + "0\nSECTION\n2\nENTITIES\n0\nLWPOLYLINE\n8\nSite\n10\n1\n20\n1\n10\n9\n",
         Outcome::kTruncated, "The end of file was reached"},
        {"cut in the header", "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n",
         Outcome::kTruncated, "The end of file was reached"},
    };
    for (const RefusedCase& c : cases) {
        DxfRun run;
        EXPECT_FALSE(run.Read(c.bytes, "site.dxf")) << c.name;
        EXPECT_TRUE(run.importer.Status().Refused()) << c.name;
        EXPECT_EQ(run.importer.Status().outcome, c.outcome) << c.name;
        EXPECT_EQ(run.Messages(),
                  std::vector<std::string>{std::string("Error reading \"site.dxf\"\n") + c.cause})
            << c.name;
        // The layer that the table defined must be gone again, otherwise a refused file would
        // leave an empty layer in the drawing.
        EXPECT_EQ(run.LayerNames(), std::vector<std::string>{}) << c.name;
        EXPECT_EQ(run.target.curvesAdded, 0u) << c.name;
        // A curve begun for the unfinished entity must not stay behind as the importer's pending
        // curve.
        EXPECT_EQ(run.importer.PendingCurve(), nullptr) << c.name;
    }
}

TEST(DxfMessages, CausesAreShownInTheUsersLanguage) {
    struct Case {
        uint32_t lcid;
        const char* range;
        const char* binary;
        const char* unknown;
    };
    // The accented letters are single bytes, not UTF-8. Two literals are split right after such a
    // byte because a hexadecimal escape takes in every hexadecimal digit that follows, and the "e"
    // of "erhalb" would become part of \xDF.
    const Case cases[] = {
        {ui::kLcidEnglish, "Error reading \"a.dxf\"\nCoordinate out of range",
         "Error reading \"a.dxf\"\nBinary DXF files are not supported",
         "Error reading \"a.dxf\"\nUnknown file format"},
        {ui::kLcidGerman,
         "Fehler beim Lesen von \"a.dxf\"\nKoordinate au\xDF"
         "erhalb des zul\xE4ssigen Bereichs",
         "Fehler beim Lesen von \"a.dxf\"\nBin\xE4re DXF-Dateien werden nicht unterst\xFCtzt",
         "Fehler beim Lesen von \"a.dxf\"\nUnbekanntes Dateiformat"},
        {ui::kLcidSpanish, "Error al leer \"a.dxf\"\nCoordenada fuera de rango",
         "Error al leer \"a.dxf\"\nLos archivos DXF binarios no son compatibles",
         "Error al leer \"a.dxf\"\nFormato de archivo desconocido"},
        {ui::kLcidFrench,
         "Erreur de lecture de \"a.dxf\"\nCoordonn\xE9"
         "e hors limites",
         "Erreur de lecture de \"a.dxf\"\nLes fichiers DXF binaires ne sont pas pris en charge",
         "Erreur de lecture de \"a.dxf\"\nFormat de fichier inconnu"},
    };
    for (const Case& c : cases) {
        DxfRun run;
        SetResourceLanguage(c.lcid);
        // The start's x alone is enough to raise the range error, so the line needs no other
        // coordinates.
        run.Read(EntitiesFile({{0, "LINE"}, {8, "0"}, {10, "1e300"}}), "a.dxf");
        run.Read(test::readFile(fixture("binary.dxf")), "a.dxf");
        run.Read("nothing", "a.dxf");
        // One run reads three inputs in turn and collects one message from each, so the order here
        // is the order of the reads.
        EXPECT_EQ(run.Messages(), (std::vector<std::string>{c.range, c.binary, c.unknown}));
    }
    // The language is not tied to the run and outlives it, so it is set back for the tests that
    // follow.
    SetResourceLanguage(ui::kLcidEnglish);
}

// A stream whose device fails after some bytes.
class FailingBuffer : public std::streambuf {
public:
    FailingBuffer(std::string bytes, size_t failAt) : bytes_(std::move(bytes)), failAt_(failAt) {}

protected:
    // Hands out up to 16 bytes at a time and never goes past failAt_. With failAt_ = 40 the
    // portions are 16, 16 and 8, and the call after them throws. An istream catches an exception
    // from its buffer and, by default, sets its bad bit, so the reader sees a failed stream and
    // not an exception.
    int_type underflow() override {
        if (given_ >= failAt_) {
            throw std::ios_base::failure("device error");
        }
        size_t count = std::min<size_t>(16, failAt_ - given_);
        // The get area points straight into bytes_ and nothing is copied, so the buffer must
        // outlive the stream that reads from it.
        setg(bytes_.data() + given_, bytes_.data() + given_, bytes_.data() + given_ + count);
        given_ += count;
        // to_int_type keeps a byte of 0xFF distinct from the end-of-file value, which a plain
        // conversion of a signed char would not.
        return traits_type::to_int_type(*gptr());
    }

private:
    std::string bytes_;
    // The number of bytes delivered before the failure. It must not exceed the size of bytes_,
    // because underflow checks against this limit alone.
    size_t failAt_;
    // Bytes handed out so far. It never passes failAt_, so the unsigned subtraction in underflow
    // cannot wrap.
    size_t given_ = 0;
};

TEST(DxfReadErrors, AReadErrorKeepsWhatWasReadAndSaysWhy) {
    // Far more lines than one block of the reader holds; the device fails in the second block.
    std::vector<Pair> lines;
    for (int i = 0; i < 6000; ++i) {
        std::string x = std::to_string(i);
        lines.insert(lines.end(), {{0, "LINE"}, {8, "0"}, {10, x}, {20, "0"}, {11, x}, {21, "1"}});
    }
    std::string bytes = EntitiesFile(lines);
    // Guards the setup: with a larger default block the data might fit into the first one, and the
    // failure would not fall between curves that were read and curves that were not.
    ASSERT_GT(bytes.size(), 2 * ImportInput::kDefaultBlockSize);
    FailingBuffer buffer(bytes, ImportInput::kDefaultBlockSize + 1000);
    std::istream stream(&buffer);
    DxfRun run;
    EXPECT_TRUE(run.importer.ImportStream(stream, "lines.dxf"));
    EXPECT_EQ(run.importer.Status().outcome, Outcome::kReadError);
    EXPECT_EQ(run.Messages(),
              std::vector<std::string>{"Error reading \"lines.dxf\"\nThere was a hardware error"});
    // What the first block held stays.
    size_t read = run.AllShapes().size();
    // The two bounds together show that the import kept a part: more than nothing, and less than
    // the whole file.
    EXPECT_GT(read, 1000u);
    EXPECT_LT(read, 6000u);
    // Line i stands at x = i millimetres, so entry 1000 at x = 1000000 shows that nothing before
    // it was lost, doubled or moved.
    EXPECT_EQ(run.AllShapes()[1000], (CurveShape{{{1000000, 0, C}, {1000000, 1000, C}}, false}));
}

// A target whose memory runs out on its second curve.
class StarvedTarget : public test::RecordingImportTarget {
public:
    // Throws before the base class counts or stores anything, so curvesAdded stays at 1. The curve
    // belongs to the parameter and is freed as the exception unwinds.
    void AddCurve(int32_t layer, std::unique_ptr<GCurve> curve) override {
        if (curvesAdded == 1) {
            throw std::bad_alloc();
        }
        RecordingImportTarget::AddCurve(layer, std::move(curve));
    }
};

TEST(DxfReadErrors, AnUnexpectedFailureStopsWithUnknownError) {
    // DxfRun brings its own recording target, so this test sets up the message host, the language,
    // the resources and the importer by hand to put StarvedTarget in their place.
    ui::HeadlessHost host;
    SetResourceLanguage(ui::kLcidEnglish);
    resources::InstallEditorResources();
    StarvedTarget target;
    DxfImport importer(target);
    importer.SetUnitFactor(1000.0);
    // The first curve had arrived before memory ran out, so the import counts as partly done and
    // returns true.
    EXPECT_TRUE(importer.Import(fixture("r12.dxf")));
    EXPECT_EQ(importer.Status().outcome, Outcome::kUnknownError);
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text,
              "Error reading \"" + fixture("r12.dxf").string() + "\"\nUnknown error: 9999");
    EXPECT_EQ(target.curvesAdded, 1u);
    // The failure comes while a curve is being handed over, and the importer must not hold on to
    // it afterwards.
    EXPECT_EQ(importer.PendingCurve(), nullptr);
}

}  // namespace
