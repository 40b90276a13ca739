// The production program's table view on a real X server: where it shows, and the marks it
// paints (read back from the screen).
#include "production/core/marks/RegmarkView.h"

#include <gtest/gtest.h>

#include "production/core/marks/RegMarkArray.h"
#include "tests/desktop/QtHostOnX.h"

namespace {

constexpr uint32_t kRed = 0xff0000;
constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kWhite = 0xffffff;

class RegmarkViewOnX : public test::QtHostOnX {
protected:
    void SetUp() override {
        QtHostOnX::SetUp();
        if (!IsSkipped() && !HasFatalFailure()) {
            UseProgram(test::Program::Production);
        }
    }
    void TearDown() override {
        RegmarkView::Close();
        QtHostOnX::TearDown();
    }
};

// Three marks in an L (the middle one not found), the last one current: the window lies at
// (20, 20)-(400, 400), white inside its frame, one red mark, two black ones, one crossed out.
TEST_F(RegmarkViewOnX, ShowsAtItsPlaceAndPaintsTheMarks) {
    RegMarkArray marks;
    marks.Add(RegMark(GIntPoint(0, 0)));
    marks.Add(RegMark(GIntPoint(100000, 0)));
    marks.Add(RegMark(GIntPoint(100000, 100000)));
    marks[1].valid = 0;
    ASSERT_TRUE(RegmarkView::Show(marks));
    RegmarkView::SetCurrent(2);
    WhileRunning([&] {
        const std::optional<test::XWindowId> view = x->WaitForWindow("RegmarkView");
        ASSERT_TRUE(view);
        const std::optional<test::ScreenRect> rect = x->Rect(*view);
        ASSERT_TRUE(rect);
        EXPECT_EQ(rect->x, 20);
        EXPECT_EQ(rect->y, 20);
        EXPECT_EQ(rect->width, 380);
        EXPECT_EQ(rect->height, 380);
        // Client 374 x 374, c = 4: the marks lie in the client's corners (y up), the current
        // one top right in four red rings.
        const auto painted = [](const test::ScreenPicture& p) {
            return p.CountIn(kRed, 300, 3, 377, 80) > 50 &&
                   p.CountIn(kBlack, 3, 300, 80, 377) > 10 &&
                   p.CountIn(kBlack, 300, 300, 377, 377) > 10;
        };
        ASSERT_TRUE(x->WaitForPicture(*view, painted));
        const test::ScreenPicture picture = *x->GrabWindow(*view);
        EXPECT_EQ(picture.at(190, 190), kWhite);
        EXPECT_EQ(picture.Count(kRed), picture.CountIn(kRed, 300, 3, 377, 80));
        // The crossed-out mark has the two diagonals through its centre; the other black one
        // is a ring with an empty centre.
        const int cross = 377 - 4;
        EXPECT_EQ(picture.at(cross, cross), kBlack);
        EXPECT_EQ(picture.at(3 + 4, 377 - 4), kWhite);
        x->SaveScreenshot("table-view");
    });
}

}  // namespace
