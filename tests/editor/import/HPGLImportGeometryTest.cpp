// What the HPGL reader draws: the point streams of pen moves, arcs and circles, and the
// commands it refuses because their geometry cannot be carried out.
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "editor/import/HPGLImport.h"
#include "tests/editor/import/HpglTestSupport.h"

namespace {

using test::ArcMiddle;
using test::Corner;
using test::CurveShape;
using test::HpglRun;
using test::Open;
using Outcome = HPGLImportStatus::Outcome;

// One HPGL text and the curves it must give. The pen position outlives a change of pen or
// parameter: in PU0,0;PD100,0;VS20;PD200,0 the second curve starts at (1000, 0), where the first
// ended. Arcs and circles draw even after a pen-up, and a pen-down move goes on from their end:
// PU10,0;CI5;PD20,0 starts at 100 + 50 = 150, comes round to 150 and runs on to 200 in the same
// curve.
struct DrawCase {
    const char* description;
    std::string input;
    // An arc is delivered in pieces of up to half a turn, each as a middle point and an end
    // corner. 450 degrees make 180 + 180 + 90, so three such pairs follow the start; the middle of
    // the last piece lies at 45 degrees, where 1000 * 0.7071 gives 707. Positive angles run
    // counterclockwise. A circle starts to the right of its centre and takes two pieces.
    std::vector<CurveShape> curves;  // every curve of every layer, in arrival order
    // The refused cases begin with PU0,0;PD10,0, so the curve from (0, 0) to (100, 0) shows that
    // earlier drawing survives. The range holds for the sum of relative moves too: 2000000100 is
    // still drawn, the next step to 3000000100 is not. For an arc its points count and not only
    // its centre: from 10 around 200000000, half a turn would end at 399999990 units.
    Outcome outcome = Outcome::kRead;
};

void PrintTo(const DrawCase& c, std::ostream* out) {
    *out << c.description;
}

class HPGLDraw : public ::testing::TestWithParam<DrawCase> {};

// Each case gets a new HpglRun, so no pen position, mode or layer carries over from one to the
// next.
TEST_P(HPGLDraw, GivesThePointStream) {
    const DrawCase& c = GetParam();
    HpglRun run;
    run.Read(c.input);
    // The curves of all layers are joined here, so a case that changes pens checks the drawing but
    // not which layer it landed in.
    EXPECT_EQ(run.AllShapes(), c.curves);
    EXPECT_EQ(run.status.outcome, c.outcome);
}

// 10 micrometres per plotter unit.
INSTANTIATE_TEST_SUITE_P(Cases, HPGLDraw,
                         ::testing::Values(
                             // The reader's reference examples.
                             DrawCase{
                                 "pen up then pen down list",
                                 "IN;SP1;PU0,0;PD1000,0,1000,1000;PU;",
                                 {Open({Corner(0, 0), Corner(10000, 0), Corner(10000, 10000)})}},
                             DrawCase{"one value is no pair", "PA10 20;", {}},
                             DrawCase{"a circle around the current position",
                                      "CI100;",
                                      {Open({Corner(1000, 0), ArcMiddle(0, 1000), Corner(-1000, 0),
                                             ArcMiddle(0, -1000), Corner(1000, 0)})}},
                             DrawCase{"an arc of one and a quarter turns",
                                      "PU100,0;AA0,0,450;",
                                      {Open({Corner(1000, 0), ArcMiddle(0, 1000), Corner(-1000, 0),
                                             ArcMiddle(0, -1000), Corner(1000, 0),
                                             ArcMiddle(707, 707), Corner(0, 1000)})}},
                             DrawCase{"an escape sequence is skipped",
                                      "\x1b.(;PU0,0;PD10,0;",
                                      {Open({Corner(0, 0), Corner(100, 0)})}},
                             DrawCase{"lower case commands",
                                      "pa0,0;pd;pa10,10;",
                                      {Open({Corner(0, 0), Corner(100, 100)})}},
                             DrawCase{"a label is accepted",
                                      "PU0,0;LBhello\x03;PD10,0;",
                                      {Open({Corner(0, 0), Corner(100, 0)})}},
                             // The first segment after a pen change, or after a pen-up without a
                             // pair, starts at the current position.
                             DrawCase{"a pen change between move and cut",
                                      "PU0,0;SP2;PD100,0;",
                                      {Open({Corner(0, 0), Corner(1000, 0)})}},
                             DrawCase{"a parameter change between two cuts",
                                      "PU0,0;PD100,0;VS20;PD200,0;",
                                      {Open({Corner(0, 0), Corner(1000, 0)}),
                                       Open({Corner(1000, 0), Corner(2000, 0)})}},
                             DrawCase{"a pen up without a pair",
                                      "PU0,0;PD10,10;PU;PD20,20;",
                                      {Open({Corner(0, 0), Corner(100, 100)}),
                                       Open({Corner(100, 100), Corner(200, 200)})}},
                             DrawCase{
                                 "an arc after a pen change",
                                 "PU100,0;SP2;AR-100,0,90;",
                                 {Open({Corner(1000, 0), ArcMiddle(707, 707), Corner(0, 1000)})}},
                             // Modes and pen states.
                             DrawCase{"relative moves add up",
                                      "PR;PU10,10;PD10,0,0,10,-10,0;",
                                      {Open({Corner(100, 100), Corner(200, 100), Corner(200, 200),
                                             Corner(100, 200)})}},
                             DrawCase{"plot absolute follows the pen",
                                      "PU0,0;PD;PA10,0,10,10;PU;PA50,50;PD;PA60,50;",
                                      {Open({Corner(0, 0), Corner(100, 0), Corner(100, 100)}),
                                       Open({Corner(500, 500), Corner(600, 500)})}},
                             DrawCase{"an odd last value is not used",
                                      "PU0,0;PD10,0,20;",
                                      {Open({Corner(0, 0), Corner(100, 0)})}},
                             DrawCase{"move absolute takes its first pair",
                                      "MA10,20,30;PD30,20;",
                                      {Open({Corner(100, 200), Corner(300, 200)})}},
                             DrawCase{
                                 "a pen-down move continues the circle",
                                 "PU10,0;CI5;PD20,0;",
                                 {Open({Corner(150, 0), ArcMiddle(100, 50), Corner(50, 0),
                                        ArcMiddle(100, -50), Corner(150, 0), Corner(200, 0)})}},
                             DrawCase{
                                 "a clockwise arc",
                                 "PU0,100;AA0,0,-90;",
                                 {Open({Corner(0, 1000), ArcMiddle(707, 707), Corner(1000, 0)})}},
                             DrawCase{
                                 "ten turns are the most an arc may sweep", "PU1,0;AA0,0,3600;PU;",
                                 [] {
                                     // Centre (0, 0) and start (1, 0) give a radius of 10
                                     // micrometres. 3600 degrees are still accepted; a refused
                                     // case further down tries 3600.5.
                                     std::vector<GPoint> points{Corner(10, 0)};
                                     for (int turn = 0; turn < 10; ++turn) {
                                         // Two half turns make one turn. The corner that ends a
                                         // turn also starts the next and is not repeated, so ten
                                         // turns give 1 + 10 * 4 = 41 points.
                                         points.insert(points.end(),
                                                       {ArcMiddle(0, 10), Corner(-10, 0),
                                                        ArcMiddle(0, -10), Corner(10, 0)});
                                     }
                                     return std::vector<CurveShape>{Open(points)};
                                 }()},
                             DrawCase{"a long list is drawn whole",
                                      [] {
                                          std::string text = "PU0,0;PD";
                                          // The second value alternates between 1 and 0, so no
                                          // point repeats the one before it and none lies on the
                                          // line between its neighbours: each of the 5000 has to
                                          // show up in the result.
                                          for (int i = 1; i <= 5000; ++i) {
                                              text += std::to_string(i) + "," +
                                                      std::to_string(i % 2) + ",";
                                          }
                                          // The last pair leaves a comma before the semicolon; no
                                          // value follows it, so it adds no point.
                                          return text + ";PU;";
                                      }(),
                                      [] {
                                          // The pen-up position opens the curve, which makes 5001
                                          // points in all.
                                          std::vector<GPoint> points{Corner(0, 0)};
                                          for (int i = 1; i <= 5000; ++i) {
                                              // The pair 3,1 becomes (30, 10).
                                              points.push_back(Corner(10 * i, 10 * (i % 2)));
                                          }
                                          return std::vector<CurveShape>{Open(points)};
                                      }()},
                             // Refused: what was drawn before the command stays.
                             DrawCase{"a coordinate beyond the range",
                                      "PU0,0;PD10,0;PA300000000,0;",
                                      {Open({Corner(0, 0), Corner(100, 0)})},
                                      Outcome::kRefusedCommand},
                             DrawCase{"relative moves that add up beyond the range",
                                      "PU0,0;PD10,0;PR;PD100000000,0,100000000,0,100000000,0;",
                                      {Open({Corner(0, 0), Corner(100, 0), Corner(1000000100, 0),
                                             Corner(2000000100, 0)})},
                                      Outcome::kRefusedCommand},
                             DrawCase{"an arc of more than ten turns",
                                      "PU0,0;PD10,0;AA0,0,3600.5;",
                                      {Open({Corner(0, 0), Corner(100, 0)})},
                                      Outcome::kRefusedCommand},
                             DrawCase{"an arc whose points lie beyond the range",
                                      "PU0,0;PD10,0;AA200000000,0,180;",
                                      {Open({Corner(0, 0), Corner(100, 0)})},
                                      Outcome::kRefusedCommand},
                             DrawCase{"a circle beyond the range",
                                      "PU0,0;PD10,0;CI300000000;",
                                      {Open({Corner(0, 0), Corner(100, 0)})},
                                      Outcome::kRefusedCommand},
                             DrawCase{"a circle without its radius",
                                      "PU0,0;PD10,0;CI;",
                                      {Open({Corner(0, 0), Corner(100, 0)})},
                                      Outcome::kRefusedCommand},
                             DrawCase{"an arc with two values",
                                      "PU0,0;PD10,0;AA1,2;",
                                      {Open({Corner(0, 0), Corner(100, 0)})},
                                      Outcome::kRefusedCommand},
                             DrawCase{"a relative arc with four values",
                                      "PU0,0;PD10,0;AR1,2,3,4;",
                                      {Open({Corner(0, 0), Corner(100, 0)})},
                                      Outcome::kRefusedCommand},
                             DrawCase{"move absolute with two values",
                                      "PU0,0;PD10,0;MA1,2;",
                                      {Open({Corner(0, 0), Corner(100, 0)})},
                                      Outcome::kRefusedCommand},
                             DrawCase{"a huge number of digits",
                                      "PU0,0;PD10,0;PA" + std::string(400, '9') + ",0;",
                                      {Open({Corner(0, 0), Corner(100, 0)})},
                                      Outcome::kRefusedCommand}),
                         [](const ::testing::TestParamInfo<DrawCase>& info) {
                             // GoogleTest takes only letters, digits and underscores in a case
                             // name and needs each name once, so the description goes through
                             // CaseName and must stay unique within the table.
                             return test::CaseName(info.param.description);
                         });

// The refused pair stands between 3000 pairs before it and 3000 behind it. The reported position
// is the end of the whole list, not the place of the pair, and nothing behind the pair is drawn.
TEST(HPGLDrawLongLists, ARefusedPairLateInALongListReportsTheEndOfTheList) {
    HpglRun run;
    std::string text = "PU0,0;PD";
    for (int i = 0; i < 3000; ++i) {
        text += "1,1,";
    }
    // 300000000 units would be 3000000000 micrometres, beyond the range. No comma ends this pair,
    // because the loop below puts one before each of its own.
    text += "300000000,0";
    // These pairs are valid by themselves; if one were drawn, a corner at (20, 20) would show in
    // the curve.
    for (int i = 0; i < 3000; ++i) {
        text += ",2,2";
    }
    // Taken before the semicolon is appended: the size counts the characters of the list, and the
    // added one counts the semicolon that ends it.
    const size_t end = text.size() + 1;
    // A valid command follows, yet the status has to stay with PD, the one that was refused.
    text += ";IN;";
    run.Read(text);
    EXPECT_EQ(run.status.outcome, Outcome::kRefusedCommand);
    EXPECT_EQ(run.status.mnemonic, "PD");
    EXPECT_EQ(run.status.offset, end);
    // The points before the refused pair stay (repeats of a point are one point).
    EXPECT_EQ(run.AllShapes(), (std::vector<CurveShape>{Open({Corner(0, 0), Corner(10, 10)})}));
}

}  // namespace
