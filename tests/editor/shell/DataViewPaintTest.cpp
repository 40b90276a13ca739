// What the drawing view paints, as the recording device context saw it: which layers, which
// pens, which point markers, and the rulers' ticks and labels in millimetres and inches; and
// the print commands, whose page the headless printer writes as a PDF file.
#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "platform/process/ProgramSearch.h"
#include "platform/ui/headless/RecordingDC.h"
#include "resources/editor/EditorIds.h"
#include "tests/editor/shell/PaneTestSupport.h"
#include "tests/support/PdfStructure.h"

namespace {

namespace fs = std::filesystem;
using panetest::PaneTest;

// The tests tell the layers apart by pen colour alone, so the two must differ. Red also has to
// stay pure: the PDF test looks for it as "1 0 0 RG".
constexpr COLORREF kRedLayer = RGB(255, 0, 0);
constexpr COLORREF kBlueLayer = RGB(0, 0, 255);

// Each test builds layers, paints into a recording device context and then searches the records
// instead of comparing pixels. The static helpers narrow such a list down to lines of one colour
// or to texts, and a test compares their count or position with values worked out by hand.
class DataViewPaintTest : public PaneTest {
protected:
    // Every call paints into a fresh device context, so the records belong to this one pass and
    // show the document and view settings as they are now.
    std::vector<ui::DcRecord> Paint() {
        ui::RecordingDC dc;
        DrawingView().PaintView(dc);
        return dc.records();
    }
    // Each record carries the pen that was selected when it was drawn, so the colour names the
    // layer. Only LineTo counts, not the move to the first point: a closed square gives 4 lines.
    static std::vector<ui::DcRecord> Lines(const std::vector<ui::DcRecord>& records,
                                           COLORREF color) {
        std::vector<ui::DcRecord> lines;
        for (const ui::DcRecord& r : records) {
            if (r.op == ui::DcOp::LineTo && r.state.pen.color == color) {
                lines.push_back(r);
            }
        }
        return lines;
    }
    static std::vector<std::string> Texts(const std::vector<ui::DcRecord>& records) {
        std::vector<std::string> texts;
        for (const ui::DcRecord& r : records) {
            if (r.op == ui::DcOp::TextOut) {
                texts.push_back(r.text);
            }
        }
        return texts;
    }
    static bool Has(const std::vector<std::string>& texts, const std::string& text) {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    // The search goes on one character after each hit, so overlapping hits count too: "aa" is
    // found twice in "aaa". The PDF operators looked for below cannot overlap themselves.
    static size_t Count(const std::string& text, const std::string& piece) {
        size_t count = 0;
        for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) {
            ++count;
        }
        return count;
    }
    // The PDF readers of this machine, where installed, find nothing wrong with the file.
    static void ExpectReadersAccept(const fs::path& pdf) {
        bool checked = false;
        for (const char* reader : {"qpdf --check", "pdfinfo"}) {
            // The program name ends at the first space: "qpdf --check" gives "qpdf". Without a
            // space find returns npos and substr keeps the whole word, as for "pdfinfo".
            const std::string program =
                std::string(reader).substr(0, std::string(reader).find(' '));
            if (FindProgramInPath(program).empty()) {
                continue;
            }
            checked = true;
            // The quotes keep a file name with a space, such as "Square job.pdf", one argument.
            // The error output is joined to the normal output so that a failure message shows
            // both.
            const std::string command = std::string(reader) + " '" + pdf.string() + "' 2>&1";
            FILE* pipe = popen(command.c_str(), "r");
            ASSERT_NE(pipe, nullptr);
            std::string output;
            std::array<char, 256> buffer{};
            // The output is read to its end before pclose, otherwise a reader with much to say
            // could block or be cut off. Lines longer than the buffer arrive in pieces and are
            // joined again.
            while (fgets(buffer.data(), buffer.size(), pipe) != nullptr) {
                output += buffer.data();
            }
            // The value is the program's wait status: 0 means that it ended normally with exit
            // code 0.
            EXPECT_EQ(pclose(pipe), 0) << reader << ":\n" << output;
        }
        if (!checked) {
            std::cout << "[ NOTE     ] neither qpdf nor pdfinfo is installed: the PDF was checked "
                         "by its structure only\n";
        }
    }

    // A new folder for each test, since the tests take an empty folder as proof that nothing was
    // printed.
    test::TempFolder printouts;
};

TEST_F(DataViewPaintTest, OnlySelectedLayersAreDrawnWhenAnyIsSelected) {
    Layer& red = AddLayer("Red", kRedLayer);
    Layer& blue = AddLayer("Blue", kBlueLayer);
    AddSquare(red, 10, 10, 50);
    AddSquare(blue, 100, 10, 50);
    std::vector<ui::DcRecord> all = Paint();
    EXPECT_EQ(Lines(all, kRedLayer).size(), 4u);
    EXPECT_EQ(Lines(all, kBlueLayer).size(), 4u);

    // Selecting one layer is enough to take all unselected layers out of the picture; with none
    // selected, as above, both were drawn.
    blue.Selected = 1;
    std::vector<ui::DcRecord> one = Paint();
    EXPECT_TRUE(Lines(one, kRedLayer).empty());
    EXPECT_EQ(Lines(one, kBlueLayer).size(), 4u);
}

TEST_F(DataViewPaintTest, SelectedCurveDottedAndItsMarkersOnlyInPointEditMode) {
    Layer& red = AddLayer("Red", kRedLayer);
    const uint32_t chosen = AddSquare(red, 10, 10, 50);
    AddSquare(red, 100, 10, 50);
    Data().SetSelectedCurveIds({chosen});
    std::vector<ui::DcRecord> records = Paint();
    std::vector<ui::DcRecord> lines = Lines(records, kRedLayer);
    // Both squares are drawn, 4 lines each; the selection changes the pen style, not which curves
    // appear.
    ASSERT_EQ(lines.size(), 8u);
    const auto dotted = std::count_if(lines.begin(), lines.end(), [](const ui::DcRecord& r) {
        return r.state.pen.style == PS_DOT;
    });
    EXPECT_EQ(dotted, 4);
    // The selected square's left edge lies at x 25 (10 mm at 400 um per pixel).
    for (const ui::DcRecord& r : lines) {
        if (r.state.pen.style == PS_DOT) {
            // The selected square ends at 60 mm, which is pixel 150, and the other starts at 100
            // mm, pixel 250. The limit therefore proves that the dotted lines belong to the
            // selected one.
            EXPECT_LE(r.points.back().x, 150);
        }
    }

    // Paints anew on each call, so the same lambda shows the effect of every mode change below. A
    // marker is recognised by its size of 5 x 5 pixels.
    auto markers = [&] {
        std::vector<ui::DcRecord> fills;
        for (const ui::DcRecord& r : Paint()) {
            if (r.op == ui::DcOp::FillSolidRect && r.rect.Width() == 5 && r.rect.Height() == 5) {
                fills.push_back(r);
            }
        }
        return fills;
    };
    EXPECT_TRUE(markers().empty());
    Data().editMode = 1;
    // With the general point display off, the markers can come from point-edit mode alone.
    Data().showPoints = 0;
    const std::vector<ui::DcRecord> edit = markers();
    ASSERT_EQ(edit.size(), 4u);  // the selected square's four corners only
    // The corner at (10, 10) mm lies 25 pixels from the left and 25 from the bottom of a view 600
    // pixels high: (25, 575). The marker reaches 2 pixels to each side; right and bottom are
    // exclusive, hence the + 3.
    EXPECT_EQ(edit[0].rect, CRect(25 - 2, 575 - 2, 25 + 3, 575 + 3));
    Data().editMode = 0;
    Data().showPoints = 1;
    // Outside point-edit mode the point display ignores the selection: 2 squares with 4 corners
    // each.
    EXPECT_EQ(markers().size(), 8u);
}

TEST_F(DataViewPaintTest, EmptyLayersAndFarCurvesPaintWithoutOverflow) {
    AddLayer("Empty");
    Layer& far = AddLayer("Far");
    // Each coordinate fits into 32 bits, but the width of 4294966000 does not, so a difference
    // taken in 32-bit integers would overflow.
    far.AddCurve(curvetest::Polygon({{-2147483000, -2147483000}, {2147483000, 2147483000}}, false));
    // A curve of a single point has no segment to draw and must still pass through painting.
    far.AddCurve(curvetest::Polygon({{1000, 1000}}, false));
    DrawingView().RecalcScale(32.0, nullptr);
    std::vector<ui::DcRecord> records = Paint();
    EXPECT_FALSE(Lines(records, far.Color).empty());
}

TEST_F(DataViewPaintTest, RulerInMillimetresWithANegativeLeftEdge) {
    Data().workArea = GRect(-60000, 200000, 340000, 0);
    Data().ShowRuler = 1;
    // The scale is taken after the work area and the ruler are set: 400 mm share the 980 pixels
    // beside the 20-pixel band, which gives 2.45 pixels per mm. The height would allow 580 / 200 =
    // 2.9, so the width decides.
    DrawingView().RecalcScale(1.0, nullptr);
    std::vector<ui::DcRecord> records = Paint();
    // The two grey bands first, 20 pixels wide.
    std::vector<ui::DcRecord> fills;
    for (const ui::DcRecord& r : records) {
        if (r.op == ui::DcOp::FillSolidRect) {
            fills.push_back(r);
        }
    }
    ASSERT_GE(fills.size(), 2u);
    EXPECT_EQ(fills[0].rect, CRect(0, 0, 20, 600));
    EXPECT_EQ(fills[1].rect, CRect(0, 580, 1000, 600));
    const std::vector<std::string> texts = Texts(records);
    // A sample label of 10 characters is 80 pixels, about 33 mm: major steps of 50 mm, whole
    // numbers, starting one step left of the edge.
    EXPECT_TRUE(Has(texts, "-100"));
    EXPECT_TRUE(Has(texts, "-50"));
    EXPECT_TRUE(Has(texts, "0"));
    EXPECT_TRUE(Has(texts, "300"));
    EXPECT_FALSE(Has(texts, "-150"));
    EXPECT_TRUE(Has(texts, "    X"));
    EXPECT_TRUE(Has(texts, "    Y"));
    // The label of 0 mm stands 2 pixels right of its tick, on the band's bottom edge.
    const auto zero = std::find_if(records.begin(), records.end(), [](const ui::DcRecord& r) {
        return r.op == ui::DcOp::TextOut && r.text == "0" && r.state.font.escapement == 0;
    });
    ASSERT_NE(zero, records.end());
    // 0 mm lies at x 20 + 60 mm at 2.45 pixels per mm.
    EXPECT_EQ(zero->points.at(0), CPoint(167 + 2, 600));
    EXPECT_EQ(zero->state.font.FaceName(), "Ariel");
    // The vertical labels are written upward.
    const auto upward = std::count_if(records.begin(), records.end(), [](const ui::DcRecord& r) {
        // Escapement counts tenths of a degree, so 900 is a quarter turn.
        return r.op == ui::DcOp::TextOut && r.state.font.escapement == 900;
    });
    EXPECT_GT(upward, 1);
}

TEST_F(DataViewPaintTest, RulerInInchesShowsTwoDecimalsForSmallSteps) {
    UseInches = true;
    Data().workArea = GRect(0, 50800, 101600, 0);  // 4 x 2 inches
    Data().ShowRuler = 1;
    // 4 inches on 980 pixels make 245 pixels per inch, so labels half an inch apart stand about
    // 122 pixels apart.
    DrawingView().RecalcScale(1.0, nullptr);
    const std::vector<std::string> texts = Texts(Paint());
    EXPECT_TRUE(Has(texts, "0.00"));
    EXPECT_TRUE(Has(texts, "0.50"));
    EXPECT_TRUE(Has(texts, "1.00"));
}

TEST_F(DataViewPaintTest, RulerAtTheLargestZoomEnds) {
    // One micrometre: at the largest zoom a label's width is less than a micrometre, which
    // would make the step 0; the smallest step shown (0.001 mm) is used instead.
    Data().workArea = GRect(0, 1, 1, 0);
    Data().ShowRuler = 1;
    DrawingView().RecalcScale(1e9, nullptr);
    const std::vector<ui::DcRecord> records = Paint();
    const auto ticks = std::count_if(records.begin(), records.end(), [](const ui::DcRecord& r) {
        return r.op == ui::DcOp::LineTo;
    });
    // Some ticks must be there, yet not a flood of them. A step of 0 would never move on along the
    // ruler, and a far too small one would break the upper limit.
    EXPECT_GT(ticks, 0);
    EXPECT_LT(ticks, 100000);
}

TEST_F(DataViewPaintTest, PrintingScalesByTheResolutionsAndLeavesTheRulersOut) {
    Layer& red = AddLayer("Red", kRedLayer);
    AddSquare(red, 10, 10, 50);
    Data().ShowRuler = 1;
    ui::RecordingDC printer;
    printer.setPrinting(true);
    printer.setResolution(600);
    DrawingView().PaintView(printer);
    EXPECT_EQ(printer.State().mapMode, MM_ANISOTROPIC);
    // 96 logical units cover 600 device units, so what takes an inch on a 96 dpi screen takes an
    // inch on paper.
    EXPECT_EQ(printer.State().viewportExt, CSize(600, 600));
    EXPECT_EQ(printer.State().windowExt, CSize(96, 96));
    // The rulers are on and this drawing has no other text, so a page without text shows that they
    // were left out.
    EXPECT_TRUE(printer.recordsOf(ui::DcOp::TextOut).empty());
    EXPECT_EQ(Lines(printer.records(), kRedLayer).size(), 4u);
}

TEST_F(DataViewPaintTest, PrintCommandsPrintTheDrawingOnOnePage) {
    Layer& red = AddLayer("Red", kRedLayer);
    AddSquare(red, 10, 10, 50);
    // Printing belongs to the drawing: off while the layer list has the focus.
    EXPECT_FALSE(frame.IsCommandEnabled(editor_ids::kCmdFilePrint));
    EXPECT_FALSE(frame.IsCommandEnabled(editor_ids::kCmdFilePrintPreview));
    // Pane (0, 1) is the drawing. From here on the print commands are enabled, which
    // RunEnabledCommand needs.
    ASSERT_TRUE(frame.GetSplitter()->SetActivePane(0, 1));

    EXPECT_TRUE(frame.RunEnabledCommand(editor_ids::kCmdFilePrintPreview));
    ASSERT_NE(host.LastPrint(), nullptr);
    EXPECT_EQ(host.LastPrintMode(), ui::PrintMode::Preview);
    EXPECT_EQ(host.LastPrint()->State().viewportExt, CSize(600, 600));
    EXPECT_EQ(Lines(host.LastPrint()->records(), kRedLayer).size(), 4u);

    // The printer dialog cancelled: nothing is printed.
    EXPECT_TRUE(frame.RunEnabledCommand(editor_ids::kCmdFilePrint));
    // The mode is still that of the preview before, so the cancelled command started no print of
    // its own.
    EXPECT_EQ(host.LastPrintMode(), ui::PrintMode::Preview);
    EXPECT_TRUE(fs::is_empty(printouts.path()));

    const fs::path pdf = printouts.path() / "Square job.pdf";
    // The answer has to be queued before the command, because the dialog opens and closes while
    // the command runs.
    host.AnswerNextPrintDialog(pdf.string());
    EXPECT_TRUE(frame.RunEnabledCommand(editor_ids::kCmdFilePrint));
    EXPECT_EQ(host.LastPrintMode(), ui::PrintMode::Dialog);
    EXPECT_TRUE(host.messageBoxes().empty());
    const std::string bytes = test::readFile(pdf);
    EXPECT_EQ(test::PdfStructureProblems(bytes), std::vector<std::string>{});
    // The square's outline as one red path of four lines, at the printer's 600 dots per inch.
    const std::string content = test::PdfFirstStream(bytes);
    EXPECT_NE(content.find("1 0 0 RG\n"), std::string::npos) << content;
    // In PDF, m starts a path, l adds a line and S strokes it. One m and one S with 4 l mean that
    // the outline is a single path whose last line runs back to the start, not four separate
    // strokes.
    EXPECT_EQ(Count(content, " m\n"), 1u) << content;
    EXPECT_EQ(Count(content, " l\n"), 4u) << content;
    EXPECT_EQ(Count(content, "\nS\n"), 1u) << content;
    ExpectReadersAccept(pdf);
}

TEST_F(DataViewPaintTest, PrintIntoAMissingFolderReportsAndLeavesNoFile) {
    Layer& red = AddLayer("Red", kRedLayer);
    AddSquare(red, 10, 10, 50);
    ASSERT_TRUE(frame.GetSplitter()->SetActivePane(0, 1));
    // The folder "gone" is never created, so the file cannot be opened for writing.
    const fs::path pdf = printouts.path() / "gone" / "page.pdf";
    host.AnswerNextPrintDialog(pdf.string());
    // The command still counts as run; the failure reaches the user through the message box
    // checked below.
    EXPECT_TRUE(frame.RunEnabledCommand(editor_ids::kCmdFilePrint));
    // Printing must not create the folder on its own either.
    EXPECT_FALSE(fs::exists(pdf.parent_path()));
    EXPECT_TRUE(fs::is_empty(printouts.path()));
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_NE(host.messageBoxes()[0].text.find("page.pdf was not found."), std::string::npos)
        << host.messageBoxes()[0].text;
}

}  // namespace
