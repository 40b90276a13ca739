// The recording printer's page as a PDF file: a sound file structure (cross-reference offsets
// that lead to their objects), a page of the device's size, the drawing calls as path and
// text operators in device dots under the mapping of their moment, and a file that is either
// written whole or not at all.
#include "platform/ui/headless/PdfPage.h"

#include <cerrno>
#include <filesystem>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/CDC.h"
#include "platform/ui/headless/RecordingDC.h"
#include "tests/support/PdfStructure.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// An A4 page of the headless printer: 600 dots per inch.
void MakeA4Printer(ui::RecordingDC& dc) {
    // A dot is 72 / 600 = 0.12 points, so this area gives a page of 4960 * 0.12 = 595.2 by 7016 *
    // 0.12 = 841.92 points. The tests below rely on both numbers.
    dc.setPrinting(true);
    dc.setResolution(600);
    dc.setDeviceArea(CRect(0, 0, 4960, 7016));
}

std::string PdfOf(const ui::RecordingDC& dc) {
    std::ostringstream out;
    // EXPECT_TRUE rather than ASSERT_TRUE, since the latter can only return from a void function.
    // After a failure the caller still gets whatever was written.
    EXPECT_TRUE(ui::WritePdfPage(dc, out));
    return out.str();
}

// Checks a page without any drawing and one with lines and text, then feeds the checker a damaged
// copy, so that its empty list of problems is known to mean something.
TEST(PdfPageTest, PageIsASoundPdfOfTheDeviceSize) {
    ui::RecordingDC empty;
    MakeA4Printer(empty);
    const std::string blank = PdfOf(empty);
    EXPECT_EQ(test::PdfStructureProblems(blank), std::vector<std::string>{});

    ui::RecordingDC dc;
    MakeA4Printer(dc);
    dc.MoveTo(10, 10);
    dc.LineTo(200, 300);
    dc.TextOut(50, 50, "Job (1)");
    const std::string pdf = PdfOf(dc);
    EXPECT_EQ(test::PdfStructureProblems(pdf), std::vector<std::string>{});
    EXPECT_NE(pdf.find("/MediaBox [0 0 595.2 841.92]"), std::string::npos);
    EXPECT_NE(pdf.find("/BaseFont /Helvetica"), std::string::npos);
    EXPECT_NE(pdf.find("/Count 1"), std::string::npos);
    // Device dots become points with y turned up from the page's bottom edge.
    const std::string content = test::PdfFirstStream(pdf);
    // rfind with position 0 tests for a prefix, so this matrix must come before any drawing. It
    // maps dot (0, 0) to the point (0, 841.92), the page's top left corner, and dot row 7016 to 0,
    // the bottom edge.
    EXPECT_EQ(content.rfind("q\n0.12 0 0 -0.12 0 841.92 cm\n", 0), 0u) << content;

    // The checker itself notices a table entry that points beside its object.
    std::string broken = pdf;
    // In the cross-reference table this text follows the ten-digit offset of an object in use, so
    // the character before the match is the last digit of that offset.
    const size_t entry = broken.find(" 00000 n \n");
    ASSERT_NE(entry, std::string::npos);
    // A 9 goes down to 8 and any other digit goes up by one. The entry keeps its length and stays
    // a number, and the offset alone is wrong, by one byte.
    broken[entry - 1] = broken[entry - 1] == '9' ? '8' : static_cast<char>(broken[entry - 1] + 1);
    EXPECT_FALSE(test::PdfStructureProblems(broken).empty());
}

TEST(PdfPageTest, DrawingCallsBecomePathAndTextOperators) {
    struct Case {
        const char* what;
        std::function<void(CDC&)> draw;
        std::vector<std::string> expected;  // in the content stream, in this order
        // Pieces that may not occur anywhere in the content stream, whatever their position.
        std::vector<std::string> absent;
    };
    const std::vector<Case> cases = {
        {"a dotted line in the layer colour, one screen pixel = 6.25 dots",
         [](CDC& dc) {
             // Width 0 means the thinnest line, one device dot whatever the mapping, hence "1 w".
             // The dots of the pattern do scale: 600 / 96 = 6.25.
             CPen pen(PS_DOT, 0, RGB(255, 0, 0));
             dc.SelectObject(&pen);
             dc.MoveTo(0, 0);
             dc.LineTo(96, 48);
             // The pen dies at the end of this lambda while the device context lives on, so a
             // stock pen has to take its place first.
             dc.SelectStockObject(BLACK_PEN);
         },
         {"1 0 0 RG\n", "1 w\n", "[6.25 6.25] 0 d\n", "0 0 m\n600 300 l\nS\n"},
         {}},
        {"connected lines of one pen make one path",
         [](CDC& dc) {
             // Each line starts where the one before ended, so a single "m" and a single "S" are
             // expected. The default pen is solid, which is why no dash pattern may appear.
             dc.MoveTo(0, 0);
             dc.LineTo(96, 0);
             dc.LineTo(96, 96);
             dc.LineTo(0, 96);
         },
         {"0 0 m\n600 0 l\n600 600 l\n0 600 l\nS\n"},
         {"[6.25"}},
        {"a polyline and a wide pen scaled by the mapping",
         [](CDC& dc) {
             // Unlike width 0, a width of 2 is in logical units: 2 * 6.25 = 12.5 dots.
             CPen pen(PS_SOLID, 2, RGB(0, 0, 255));
             dc.SelectObject(&pen);
             const CPoint points[] = {{0, 0}, {48, 0}, {48, 48}};
             dc.Polyline(points, 3);
             dc.SelectStockObject(BLACK_PEN);
         },
         {"0 0 1 RG\n", "12.5 w\n", "0 0 m\n300 0 l\n300 300 l\nS\n"},
         {}},
        {"a rectangle with a hollow brush is only outlined",
         [](CDC& dc) {
             dc.SelectStockObject(HOLLOW_BRUSH);
             // "re" takes a corner and a size: 96 * 6.25 = 600 for left, top and width, and (144 -
             // 96) * 6.25 = 300 for the height. With the hollow brush the path ends in "S", and no
             // fill colour is set.
             dc.Rectangle(CRect(96, 96, 192, 144));
         },
         {"600 600 600 300 re\nS\n"},
         {" rg\n"}},
        {"a solid fill",
         [](CDC& dc) { dc.FillSolidRect(CRect(0, 0, 96, 96), RGB(0, 255, 0)); },
         {"0 1 0 rg\n0 0 600 600 re\nf\n"},
         {" RG\n"}},
        {"an ellipse, filled white and outlined",
         [](CDC& dc) { dc.Ellipse(CRect(0, 0, 96, 96)); },
         {"1 1 1 rg\n", "600 300 m\n", " c\n", "h\nB\n"},
         {}},
        {"the empty pen strokes nothing",
         [](CDC& dc) {
             // Both the path and its stroke must be missing; a path left open without "S" would
             // fail the " m\n" check.
             dc.SelectStockObject(NULL_PEN);
             dc.MoveTo(0, 0);
             dc.LineTo(96, 96);
         },
         {},
         {" m\n", "S\n"}},
        {"text with brackets, backslash and a Latin-1 letter",
         [](CDC& dc) {
             dc.SetBkMode(TRANSPARENT);
             dc.SetTextColor(RGB(0, 0, 255));
             // Brackets and the backslash have a meaning inside a PDF string and are escaped. The
             // byte E9 is 233, written as octal 351.
             dc.TextOut(0, 0, "(a)\\\xE9");
         },
         {"0 0 1 rg\n", "BT\n/F1 100 Tf\n", "(\\(a\\)\\\\\\351) Tj\nET\n"},
         {" re\n"}},
        {"opaque text is set on its background colour",
         [](CDC& dc) {
             // The background mode stays at its opaque default. The yellow area has to be filled
             // before the black text, or it would cover the letters, and the ordered search checks
             // just that.
             dc.SetBkColor(RGB(255, 255, 0));
             dc.TextOut(0, 0, "X");
         },
         {"1 1 0 rg\n", "h f\n", "0 0 0 rg\nBT\n"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui::RecordingDC dc;
        MakeA4Printer(dc);
        // As the drawing view prints: one screen pixel (96 per inch) is 600 / 96 dots.
        dc.SetMapMode(MM_ANISOTROPIC);
        // Viewport over window extent gives the factor 6.25 on both axes, so 48 units become 300
        // dots.
        dc.SetViewportExt(600, 600);
        dc.SetWindowExt(96, 96);
        // The mapping is set before this call because a drawing call is converted with the state
        // it was recorded under.
        c.draw(dc);
        const std::string pdf = PdfOf(dc);
        EXPECT_EQ(test::PdfStructureProblems(pdf), std::vector<std::string>{});
        const std::string content = test::PdfFirstStream(pdf);
        size_t from = 0;
        for (const std::string& piece : c.expected) {
            const size_t at = content.find(piece, from);
            EXPECT_NE(at, std::string::npos) << "missing " << piece << " in\n" << content;
            // The next piece is searched for behind this one, which checks the order. After a miss
            // the position stays, so the remaining pieces are still looked for and reported.
            from = at == std::string::npos ? from : at + piece.size();
        }
        for (const std::string& piece : c.absent) {
            EXPECT_EQ(content.find(piece), std::string::npos) << piece << " in\n" << content;
        }
    }
}

TEST(PdfPageTest, TextStandsWhereItsAlignmentAndEscapementPutIt) {
    struct Case {
        uint32_t align;
        // In tenths of a degree, counter-clockwise: 900 is a quarter turn.
        int32_t escapement;
        // The last two numbers are where the baseline starts. Right-aligned text starts at 100 -
        // 26.68 = 73.32, centred text at 100 - 13.34 = 86.66, and top-aligned text has its
        // baseline at 200 + 0.77 * 20 = 215.4. The -1 turns the letters upright again, because the
        // page matrix has flipped y.
        const char* matrix;
    };
    // "AV" in 20-dot Helvetica is 667 + 667 thousandths wide: 26.68 dots; the cell's top lies
    // 0.77 of the height above the baseline.
    const std::vector<Case> cases = {
        {TA_LEFT | TA_BASELINE, 0, "1 0 0 -1 100 200 Tm"},
        {TA_LEFT | TA_TOP, 0, "1 0 0 -1 100 215.4 Tm"},
        {TA_RIGHT | TA_BASELINE, 0, "1 0 0 -1 73.32 200 Tm"},
        {TA_CENTER | TA_BASELINE, 0, "1 0 0 -1 86.66 200 Tm"},
        // Turned a quarter counter-clockwise: the text runs up the page.
        {TA_LEFT | TA_BASELINE, 900, "0 -1 -1 0 100 200 Tm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.matrix);
        ui::RecordingDC dc;
        MakeA4Printer(dc);
        LogFont face;
        // A negative height asks for the character height without the leading above it, which is
        // the font size given to "Tf". No mapping is set here, so one unit is one dot.
        face.height = -20;
        face.escapement = c.escapement;
        CFont font;
        ASSERT_TRUE(font.CreateFontIndirect(face));
        dc.SelectObject(&font);
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextAlign(c.align);
        dc.TextOut(100, 200, "AV");
        // The font is destroyed before the device context, as it was declared later. The recorded
        // text keeps the font of its moment, so the page still shows size 20.
        dc.SelectStockObject(SYSTEM_FONT);
        const std::string content = test::PdfFirstStream(PdfOf(dc));
        EXPECT_NE(content.find("/F1 20 Tf\n"), std::string::npos) << content;
        EXPECT_NE(content.find(c.matrix), std::string::npos) << content;
    }
}

TEST(PdfPageTest, FileIsWrittenWholeOrNotAtAll) {
    test::TempFolder folder;
    ui::RecordingDC dc;
    MakeA4Printer(dc);
    dc.Rectangle(CRect(10, 10, 100, 100));

    const fs::path target = folder.path() / "page.pdf";
    // An older file under the same name must be replaced, not appended to or taken as an obstacle.
    folder.write("page.pdf", "older");
    std::error_code error;
    ASSERT_TRUE(ui::SavePdfPage(dc, target, error)) << error.message();
    EXPECT_FALSE(error);
    EXPECT_EQ(test::PdfStructureProblems(test::readFile(target)), std::vector<std::string>{});
    // One entry in the folder means that no temporary or second file was left beside the page.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);

    const fs::path nowhere = folder.path() / "missing" / "page.pdf";
    // The parent folder does not exist. Saving reports that and creates neither the folder nor a
    // file.
    EXPECT_FALSE(ui::SavePdfPage(dc, nowhere, error));
    EXPECT_EQ(error.value(), ENOENT);
    EXPECT_FALSE(fs::exists(nowhere));
    EXPECT_FALSE(fs::exists(nowhere.parent_path()));
}

}  // namespace
