// The page script: paths, painting, colours, layers, saved states and the operator table.
// Expected micrometres: points times 25400 / 72, rounded half away from zero (10 pt = 3528,
// 100 pt = 35278).
#include <clocale>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/editor/import/EpsTestSupport.h"

namespace {

using test::EpsRun;
using test::LayerShape;

// Feeds short page scripts to the importer and compares what reaches the recorded job with results
// worked out by hand. ReadScript supplies the header and trailer around a script, while Read takes
// the whole text, so tests of headers, trailers and early ends build their own. Afterwards the
// layers come back as name, colour and curves in text form, next to the messages shown and the
// curves counted by the target. A fresh EpsRun stands for an empty job; tests about merging or
// failed imports fill the job first, because names and counts then depend on what it already
// holds.
constexpr COLORREF kBlack = RGB(0, 0, 0);

// The script gives three points and no "h", so the fourth point and the closed state come from "f"
// itself. 100 pt is 35277.78 micrometres and rounds to 35278.
TEST(EpsScript, FilledPathIsClosedWithItsFirstPointRepeated) {
    EpsRun run;
    ASSERT_TRUE(run.ReadScript("0 0 m 100 0 l 100 100 l f"));
    EXPECT_EQ(run.Layers(),
              (std::vector<LayerShape>{
                  {"AI", kBlack, {"0,0,2,0 35278,0,2,0 35278,35278,2,0 0,0,2,0 closed"}}}));
    EXPECT_EQ(run.Messages(), std::vector<std::string>{});
}

// Closing does not depend on the path having an area: the same two-point line stays at two points
// under "S" and gets its first point again as a third under "F".
TEST(EpsScript, StrokeLeavesThePathOpenFillClosesIt) {
    EpsRun stroked;
    ASSERT_TRUE(stroked.ReadScript("0 0 m 10 10 l S"));
    EXPECT_EQ(stroked.Layers(),
              (std::vector<LayerShape>{{"AI", kBlack, {"0,0,2,0 3528,3528,2,0 open"}}}));
    EpsRun filled;
    ASSERT_TRUE(filled.ReadScript("0 0 m 10 10 l F"));
    EXPECT_EQ(filled.Layers(),
              (std::vector<LayerShape>{{"AI", kBlack, {"0,0,2,0 3528,3528,2,0 0,0,2,0 closed"}}}));
}

// In the expected text the control points carry a 6 where points on the curve carry a 2. "v" and
// "y" give two points instead of three, so the missing control point has to be a copy of a
// neighbour: with "v" the point 0,0 appears twice at the start, with "y" 7056,7056 twice at the
// end.
TEST(EpsScript, CurveOperatorsGiveBezierControlPoints) {
    struct Case {
        const char* script;
        const char* curve;
    };
    const Case cases[] = {
        {"0 0 m 10 0 20 10 20 20 c S", "0,0,2,0 3528,0,6,0 7056,3528,6,0 7056,7056,2,0 open"},
        // v: the first control point is the current point.
        {"0 0 m 20 10 20 20 v S", "0,0,2,0 0,0,6,0 7056,3528,6,0 7056,7056,2,0 open"},
        // y: the second control point is the end point.
        {"0 0 m 10 0 20 20 y S", "0,0,2,0 3528,0,6,0 7056,7056,6,0 7056,7056,2,0 open"},
        // The upper-case forms, and a line after a curve going on from its end.
        {"0 0 m 10 0 20 10 20 20 C 0 20 L S",
         "0,0,2,0 3528,0,6,0 7056,3528,6,0 7056,7056,2,0 0,7056,2,0 open"},
    };
    for (const Case& c : cases) {
        EpsRun run;
        ASSERT_TRUE(run.ReadScript(c.script)) << c.script;
        EXPECT_EQ(run.Layers(), (std::vector<LayerShape>{{"AI", kBlack, {c.curve}}})) << c.script;
    }
}

// The red set by "Xa" must not show, since colour is applied by a painting operator and none
// follows. The third path, from 50 to 60 pt, is missing from the result because neither "m" nor
// "h" ended it.
TEST(EpsScript, EndedButUnpaintedPathsAreImportedBlackInLayerAi) {
    EpsRun run;
    // The first path ends at "m", the second at "h"; the third is still open at the end.
    ASSERT_TRUE(run.ReadScript("1 0 0 Xa 0 0 m 10 0 l 20 0 m 30 0 l 30 10 l h 50 0 m 60 0 l"));
    EXPECT_EQ(
        run.Layers(),
        (std::vector<LayerShape>{{"AI",
                                  kBlack,
                                  {"0,0,2,0 3528,0,2,0 open",
                                   "7056,0,2,0 10583,0,2,0 10583,3528,2,0 7056,0,2,0 closed"}}}));
}

// "*" drops the path waiting before it and leaves the reader ready for the next one. The surviving
// line ends at 5 pt, which is 1763.89 and rounds to 1764, so it cannot be mistaken for the dropped
// one.
TEST(EpsScript, DiscardedPathsAreNotImported) {
    EpsRun run;
    ASSERT_TRUE(run.ReadScript("0 0 m 10 0 l 10 10 l * 0 0 m 5 0 l S"));
    EXPECT_EQ(run.Layers(), (std::vector<LayerShape>{{"AI", kBlack, {"0,0,2,0 1764,0,2,0 open"}}}));
}

// The two copies differ in colour and therefore need two layers. The filled copy takes the plain
// name "AI" because it is delivered first, and the stroked one gets the counter.
TEST(EpsScript, FillAndStrokeImportsEachPathTwiceFilledFirst) {
    EpsRun run;
    ASSERT_TRUE(run.ReadScript("0.5 g 1 G 0 0 m 10 0 l 10 10 l b"));
    const std::string square = "0,0,2,0 3528,0,2,0 3528,3528,2,0 0,0,2,0 closed";
    EXPECT_EQ(run.Layers(), (std::vector<LayerShape>{{"AI", RGB(128, 128, 128), {square}},
                                                     {"AI 1", RGB(255, 255, 255), {square}}}));

    // "B" leaves the open subpath open: the stroked one is open, the filled copy too.
    EpsRun open;
    ASSERT_TRUE(open.ReadScript("0 g 0 0 1 0 K 0 0 m 10 0 l B"));
    EXPECT_EQ(open.Layers(),
              (std::vector<LayerShape>{{"AI", kBlack, {"0,0,2,0 3528,0,2,0 open"}},
                                       {"AI 1", RGB(255, 255, 0), {"0,0,2,0 3528,0,2,0 open"}}}));
}

TEST(EpsScript, ColoursOfEveryKindAndTheirLayerColours) {
    struct Case {
        const char* setting;
        COLORREF color;
    };
    const Case cases[] = {
        {"0.25 g", RGB(64, 64, 64)},
        {"0 0 0 0 k", RGB(255, 255, 255)},
        {"1 0 0 0 k", RGB(0, 255, 255)},
        {"0.5 0.25 0 0.5 k", RGB(0, 63, 127)},
        {"1 1 1 1 k", RGB(0, 0, 0)},  // each component at least 0
        {"1 0.5 0 Xa", RGB(255, 128, 0)},
        {"0 0 1 0 0 0 0 Xa", RGB(0, 0, 255)},  // of seven operands the first three
        // Values beyond 0..1 are clamped to 0..255; something that is no number is 0.
        {"2 g", RGB(255, 255, 255)},
        {"-1 0.5 7 Xa", RGB(0, 128, 255)},
        {"-nan g", RGB(0, 0, 0)},
        {"(abc) g", RGB(0, 0, 0)},
    };
    for (const Case& c : cases) {
        EpsRun run;
        ASSERT_TRUE(run.ReadScript(std::string(c.setting) + " 0 0 m 1 0 l f")) << c.setting;
        // The colour is read from layer 0 next, so the count must stop the test when no layer was
        // made.
        ASSERT_EQ(run.target.layers.size(), 1u) << c.setting;
        EXPECT_EQ(run.target.layers[0].color, c.color) << c.setting;
    }
}

TEST(EpsScript, RealsAreReadWithADecimalPointWhateverTheLocale) {
    const char* previous = std::setlocale(LC_ALL, nullptr);
    // The text is copied because a later setlocale call may overwrite the string the pointer
    // refers to.
    const std::string saved = previous ? previous : "C";
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) {
        GTEST_SKIP() << "no German locale";
    }
    EpsRun run;
    const bool read = run.ReadScript("0.5 g 0 0 m 10.5 0 l f");
    // The locale belongs to the whole process, so it is put back before the first assertion. A
    // failing ASSERT leaves the function at once and would pass the German locale on to later
    // tests.
    std::setlocale(LC_ALL, saved.c_str());
    ASSERT_TRUE(read);
    EXPECT_EQ(run.Layers(),
              (std::vector<LayerShape>{
                  {"AI", RGB(128, 128, 128), {"0,0,2,0 3704,0,2,0 0,0,2,0 closed"}}}));
}

// Grouping goes by layer and colour, not by neighbourhood: the third path is black again and joins
// the first, although a white one was painted between them. That gives two curves in "Layer 1" and
// a second layer for white.
TEST(EpsScript, PathsGroupByIllustratorLayerAndColour) {
    const std::string script =
        "%AI5_BeginLayer\n"
        "1 1 1 0 0 0 1 255 128 0 Lb\n"
        "(Layer 1) Ln\n"
        "0 g 0 0 m 10 0 l 10 10 l f\n"
        "1 g 0 0 m 20 0 l 20 20 l f\n"
        "0 g 0 0 m 30 0 l 30 30 l f\n"
        "LB\n"
        "%AI5_EndLayer--\n";
    EpsRun run;
    ASSERT_TRUE(run.ReadScript(script));
    const std::vector<LayerShape> first = run.Layers();
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].name, "Layer 1");
    EXPECT_EQ(first[0].color, kBlack);
    EXPECT_EQ(first[0].curves.size(), 2u);
    EXPECT_EQ(first[1].name, "Layer 1 1");
    EXPECT_EQ(first[1].color, RGB(255, 255, 255));

    // A second import into the same job while merging: every name whose layer has curves is
    // skipped, the counter restarting for each group.
    ASSERT_TRUE(run.ReadScript(script));
    std::vector<std::string> names;
    for (const LayerShape& layer : run.Layers()) {
        names.push_back(layer.name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Layer 1", "Layer 1 1", "Layer 1 2", "Layer 1 3"}));
}

// The existing "layer 1" has no curves and is taken over despite its lower-case spelling. "AI"
// already holds a square, so the path painted after "LB" has to go to a new "AI 1".
TEST(EpsScript, LayerNamesAreFoundWithoutRegardToCaseAndEmptyLayersAreReused) {
    EpsRun run;
    int32_t empty = run.target.GetLayer("layer 1", nullptr, nullptr, nullptr);
    run.target.GetLayer("AI", nullptr, nullptr, nullptr);
    // Layers are numbered in the order they were made, so 1 is "AI" and 0 is the empty layer.
    run.target.AddCurve(1, curvetest::Own(curvetest::Square(0, 0, 10)));
    ASSERT_TRUE(run.ReadScript("(Layer 1) Ln 0 0 m 1 0 l S LB 0 0 m 2 0 l S"));
    ASSERT_EQ(run.target.layers.size(), 3u);
    EXPECT_EQ(run.target.layers[static_cast<size_t>(empty)].arrived.size(), 1u);
    EXPECT_EQ(run.target.layers[2].name, "AI 1");
}

// The position of the colour depends on how many operands "Lb" finds, so the shorter and longer
// forms are both tried. In the last case the first number saturates and is cut to 255, the
// negative one becomes 0, and 1.9 loses its fraction and becomes 1.
TEST(EpsScript, LayerColourPaintsWhileNoColourIsSet) {
    struct Case {
        const char* layer;
        COLORREF color;
    };
    const Case cases[] = {
        {"1 1 1 0 0 0 1 255 128 0 Lb", RGB(255, 129, 0)},        // operands 8 to 10 of 10
        {"1 1 1 0 0 0 1 9 255 128 0 0 0 Lb", RGB(255, 129, 0)},  // 9 to 11 of 13
        {"1 1 1 0 0 0 1 9 0 0 255 0 0 0 Lb", RGB(0, 0, 255)},    // 9 to 11 of 14
        // Integers saturate; the colour is still limited to one byte.
        {"1 1 1 0 0 0 1 99999999999 -99999999999 1.9 Lb", RGB(255, 0, 1)},
    };
    for (const Case& c : cases) {
        EpsRun run;
        // A fill colour set before "Lb" is forgotten by it.
        ASSERT_TRUE(run.ReadScript(std::string("0.5 g ") + c.layer + " 0 0 m 1 0 l f")) << c.layer;
        ASSERT_EQ(run.target.layers.size(), 1u) << c.layer;
        EXPECT_EQ(run.target.layers[0].color, c.color) << c.layer;
    }
}

// No painting operator follows the first line, so "LB" itself has to stroke it. "0 G" afterwards
// makes a new colour outside the layer, which is why the last line lands in "AI".
TEST(EpsScript, LayerEndStrokesAnOpenSubpath) {
    EpsRun run;
    ASSERT_TRUE(
        run.ReadScript("(Cut) Ln 0 0 1 0 K 0 0 m 10 0 l LB 0 0 m 20 0 l S 0 G 0 0 m 5 0 l S"));
    // A colour belongs to the layer current when it was made: the stroke colour set in "Cut"
    // still paints into "Cut" after the layer ended.
    EXPECT_EQ(run.Layers(),
              (std::vector<LayerShape>{
                  {"Cut", RGB(255, 255, 0), {"0,0,2,0 3528,0,2,0 open", "0,0,2,0 7056,0,2,0 open"}},
                  {"AI", kBlack, {"0,0,2,0 1764,0,2,0 open"}}}));
}

// The same numbers are read under two creators. 1000 is 1000 pt for the first, 352778 micrometres,
// and 10 pt for the second, 3528.
TEST(EpsScript, CreatorPs2VeltoGivesHundredthsOfAPoint) {
    EpsRun illustrator;
    ASSERT_TRUE(illustrator.ReadScript("0 0 m 1000 0 l 1000 1000 l f"));
    EpsRun converted;
    ASSERT_TRUE(converted.ReadScript("0 0 m 1000 0 l 1000 1000 l f", "Pendrax PS2Velto 1.0"));
    EXPECT_EQ(illustrator.Layers()[0].curves,
              std::vector<std::string>{"0,0,2,0 352778,0,2,0 352778,352778,2,0 0,0,2,0 closed"});
    EXPECT_EQ(converted.Layers()[0].curves,
              std::vector<std::string>{"0,0,2,0 3528,0,2,0 3528,3528,2,0 0,0,2,0 closed"});
}

// Some scripts put braces or junk between "Xb" and "XB", or between "endstream" and "stream".
// Those stretches must be skipped unread, because a brace in the open script is a format error. In
// the last script "N" leaves the path waiting, so "S" can still paint it.
TEST(EpsScript, IgnoredOperatorsKeepOrEmptyTheStackAsTheyShould) {
    // Each script must read: operands left behind by an operator that keeps them would make
    // the "m" that follows fail.
    const char* const scripts[] = {
        "0 [ 0 ] m 10 0 l S",  // brackets ignored, the operands stay for "m"
        "%comment\n0 0 m 10 0 l S",
        "1 2 3 A 4 a 5 Ap 6 Ar 7 D 8 d 9 ddef 1 N 2 n 3 npop 0 0 m 10 0 l S",
        "1 J 1 M 1 i 1 j 1 O 1 Q 1 R 1 W 1 o 1 q 1 r 1 z 0 0 m 10 0 l S",
        "(text) Tx 1 2 Tp (a) TX 3 _x 4 u 5 U 6 e 7 Bb 8 Bg 9 Bh 1 Bm 2 Bc 3 BB 0 0 m 10 0 l S",
        "1 XT 2 Xt 3 XW 4 Xw 5 Xy 6 X! 7 Xd 8 xput 0 0 m 10 0 l S",
        "1 2 3 4 5 6 x 1 2 3 4 5 6 X 1 2 3 4 5 6 Xm 1 XR 0 0 m 10 0 l S",
        "1 Xb anything { at all } XB 0 0 m 10 0 l S",
        "endstream binary { junk stream 0 0 m 10 0 l S",
        "0 *u 0 *U *w *W cf pl m 10 0 l S",
        "2 w 3 whatever 0 0 m 10 0 l S",
        "0 0 m 10 0 l N S",
    };
    for (const char* script : scripts) {
        EpsRun run;
        // Reading without an error is not enough: an ignored operator could also have thrown the
        // path away. One curve must arrive as well.
        EXPECT_TRUE(run.ReadScript(script)) << script;
        ASSERT_EQ(run.target.layers.size(), 1u) << script;
        EXPECT_EQ(run.target.layers[0].arrived.size(), 1u) << script;
    }
}

// The text has no trailer and ends in a brace, and either would be an error in a script still
// being read. Success shows that reading stops at "userdict" and that the path painted before it
// is kept.
TEST(EpsScript, UserdictEndsTheScript) {
    EpsRun run;
    ASSERT_TRUE(run.Read(test::AiHeader() + "0 0 m 10 0 l S userdict /x 0 put {"));
    EXPECT_EQ(run.target.curvesAdded, 1u);
}

// Most scripts paint a good line before the fault, so an importer that delivered curves while
// reading would leave a layer behind. In the range cases 7000000 pt is about 2,469 million
// micrometres, more than a signed 32-bit integer holds. Unlike a colour, where "-nan" counts as 0,
// a point that is no finite number is refused.
TEST(EpsScript, FormatErrorsRefuseTheWholeFile) {
    const char* const scripts[] = {
        "0 0 m 10 0 l S 1 0 0 k",  // three operands
        "0 0 m 10 0 l S {",
        "0 0 m 10 0 l S }",
        "0 0 m 10 0 l S 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1",
        "0 0 m 10 0 l S ~",
        "0 0 m 10 0 l S 1 m",
        "0 0 m 10 0 l S 1 2 S",
        "0 0 m 10 0 l S 1 2 3 4 5 Xa",
        "0 0 m 10 0 l S 1 2 3 Lb",
        "0 0 m 10 0 l S (a) (b) Ln",
        "0 0 m 10 0 l S 1 LB",
        "0 0 m 10 0 l S 1 2 3 `",
        "0 0 m 10 0 l S unknown",
        "0 0 m 10 0 l S E",
        "0 0 m 10 0 l S +1",
        "0 0 m 10 0 l S \x7f",
        "0 0 m 10 0 l S \x01",
        "0 0 m 10 0 l S 1 Xb never closed",
        // Points that are not finite or lie beyond the coordinate range.
        "0 0 m 1e999 0 l S",
        "0 0 m -nan 0 l S",
        "0 0 m 7000000 0 l S",
        "-7000000 0 m 0 0 l S",
    };
    for (const char* script : scripts) {
        EpsRun run;
        EXPECT_FALSE(run.ReadScript(script)) << script;
        EXPECT_EQ(run.target.layers.size(), 0u) << script;
        EXPECT_EQ(run.Messages(), std::vector<std::string>{"Format error in file"}) << script;
        EXPECT_EQ(run.importer.Status().code, EpsCode::kFormatError) << script;
    }
}

// "%%EOF" does not stand in for the trailer, but "%%PageTrailer" does. Read is used because
// ReadScript would add an ending of its own.
TEST(EpsScript, ScriptWithoutTrailerIsAFormatError) {
    for (const char* end : {"", "\n%%EOF\n"}) {
        EpsRun run;
        EXPECT_FALSE(run.Read(test::AiHeader() + "0 0 m 10 0 l S" + end)) << end;
        EXPECT_EQ(run.Messages(), std::vector<std::string>{"Format error in file"});
    }
    EpsRun pageTrailer;
    EXPECT_TRUE(pageTrailer.Read(test::AiHeader() + "0 0 m 10 0 l S\n%%PageTrailer\n"));
}

// The two messages separate two kinds of failure. An unknown creator, or a header that ends before
// any bounding box, is reported as not valid EPS. A wrong first line, a box that is not four
// numbers, or a missing "%%EndSetup" is a format error.
TEST(EpsScript, HeaderFailures) {
    struct Case {
        std::string text;
        const char* message;
    };
    const std::string script = "0 0 m 10 0 l S\n%%Trailer\n";
    const Case cases[] = {
        {"", "Format error in file"},
        {"%!PS-Adobe-1.0\n" + test::AiHeader().substr(24) + script, "Format error in file"},
        {"%!PS\n%%Creator: Adobe Illustrator\n", "Format error in file"},
        {test::AiHeader("CorelDRAW") + script, "File is not valid EPS"},
        {"%!PS-Adobe-3.0\n%%Creator: Adobe Illustrator\n", "File is not valid EPS"},
        {"%!PS-Adobe-3.0\n%%Creator: Adobe Illustrator\n%%BoundingBox: (atend)\n%%EndSetup\n" +
             script,
         "Format error in file"},
        {"%!PS-Adobe-3.0\n%%Creator: Adobe Illustrator\n%%BoundingBox: 1 2 3\n%%EndSetup\n" +
             script,
         "Format error in file"},
        {"%!PS-Adobe-3.0\n%%Creator: Adobe Illustrator\n%%BoundingBox: 1 2 3 4\n" + script,
         "Format error in file"},
    };
    for (const Case& c : cases) {
        EpsRun run;
        EXPECT_FALSE(run.Read(c.text)) << c.text;
        EXPECT_EQ(run.Messages(), std::vector<std::string>{c.message}) << c.text;
    }
}

// Fractions, negative corners, mixed number forms and blanks around the box must all pass.
TEST(EpsScript, BoundingBoxesAndFirstLinesThatAreAccepted) {
    const char* const boxes[] = {"0 0 612 792", "-10 -20 30 40", "0.5 0.5 611.5 791.5", "1 2 3 4.5",
                                 "  7 8 9 10  "};
    for (const char* box : boxes) {
        EpsRun run;
        EXPECT_TRUE(run.Read(std::string("%!PS-Adobe-3.0\n%%Creator: Adobe Illustrator\n") +
                             "%%BoundingBox: " + box +
                             "\n%%EndComments\n%%EndSetup\n0 0 m 1 0 l S\n%%Trailer\n"))
            << box;
    }
    // Versions 2.0 and 3.0 are taken with or without the EPSF part. These texts end their lines
    // with CR LF, so a carriage return must not become part of the version, the creator or the
    // box.
    for (const char* first : {"%!PS-Adobe-2.0", "%!PS-Adobe-3.0 EPSF-3.0",
                              "%!PS-Adobe-2.0 EPSF-1.2", "%!PS-Adobe-3.0"}) {
        EpsRun run;
        EXPECT_TRUE(run.Read(std::string(first) +
                             "\r\n%%Creator: Adobe Illustrator\r\n%%BoundingBox: 0 0 1 1\r\n"
                             "%%EndComments\r\n%%EndSetup\r\n0 0 m 1 0 l S\r\n%%Trailer\r\n"))
            << first;
    }
}

// The name may stand anywhere in the creator line, as in "Some EuroCut Export". One line can
// therefore match two entries, and the order of the tests decides the kind: reordering them would
// turn the 4 of the mixed line into 2.
TEST(EpsScript, EachCreatorOfTheTable) {
    struct Case {
        const char* creator;
        int32_t kind;
    };
    const Case cases[] = {
        {"Adobe Illustrator(TM) 3.2", 2},
        {"ImageMark Software Labs", 3},
        {"Gerber Scientific Products", 5},
        {"Some EuroCut Export", 4},
        // A later test replaces an earlier match.
        {"Adobe Illustrator by EuroCut", 4},
        {"Pendrax PS2Velto", 6},
        {"FreeHand MX", 7},
        {"  Adobe Illustrator", 2},
    };
    for (const Case& c : cases) {
        EpsRun run;
        EXPECT_TRUE(run.ReadScript("0 0 m 1 0 l S", c.creator)) << c.creator;
        EXPECT_EQ(run.importer.CreatorKind(), c.kind) << c.creator;
    }
}

// A state is saved by a placement, not by painting, so a finished path before "~" gives it nothing
// to bring back.
TEST(EpsScript, RestoreWithNothingSavedIsAFormatError) {
    EpsRun run;
    EXPECT_FALSE(run.ReadScript("0 0 m 10 0 l S ~"));
    EXPECT_EQ(run.Messages(), std::vector<std::string>{"Format error in file"});
}

// Two painted paths precede the brace that fails the script, and neither may show up. The one
// curve counted is the square the test added itself.
TEST(EpsScript, AFailedImportLeavesTheJobAsItWas) {
    EpsRun run;
    run.target.GetLayer("Kept", nullptr, nullptr, nullptr);
    run.target.AddCurve(0, curvetest::Own(curvetest::Square(0, 0, 10)));
    EXPECT_FALSE(run.ReadScript("0 0 m 10 0 l S 0 0 m 20 0 l f {"));
    ASSERT_EQ(run.target.layers.size(), 1u);
    EXPECT_EQ(run.target.curvesAdded, 1u);
}

}  // namespace
