// The job file's "%%HiResBoundingBox:" comment.
#include "editor/barcode/HiResBoundingBox.h"

#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/TempFolder.h"

namespace {

// Runs ReadHiResBoundingBox on texts in a stream and then on files on disk, checking both its
// result and the box it fills. The comment's four numbers are points and the box holds
// micrometres, so 72 points come back as 25400. A comment without four finite numbers is passed
// over in favour of a later one, and the search ends after ten lines. A read that finds nothing
// must still overwrite the caller's box with the default one.
TEST(HiResBoundingBox, ReadsTheBoxInMicrometres) {
    struct Case {
        const char* name;
        std::string text;
        bool found;
        JobBoundingBox box;
    };
    // Puts the wanted comment on the third line and ends its lines with CR LF, so those cases also
    // cover that line end.
    const std::string header = "%!PS-Adobe-3.0\r\n%%Creator: x\r\n";
    const std::vector<Case> cases = {
        {"points to micrometres",
         header + "%%HiResBoundingBox: 0 0 72 36\r\n",
         true,
         {0, 0, 25400, 12700}},
        {"any case, blanks around",
         "%%hiresboundingbox:   -1.5 0.5 10 20.25   \n",
         true,
         {-529, 176, 3528, 7144}},  // 352.7777... per point, halves away from zero
        {"first line with four reals",
         header + "%%HiResBoundingBox: 1 2 3\n%%HiResBoundingBox: 1 2 3 4\n",
         true,
         {353, 706, 1058, 1411}},
        {"tenth line",
         std::string(9, '\n') + "%%HiResBoundingBox: 0 0 72 72\n",
         true,
         {0, 0, 25400, 25400}},
        {"eleventh line", "\n\n\n\n\n\n\n\n\n\n%%HiResBoundingBox: 0 0 72 72\n", false, {}},
        {"twenty characters only", "%%HiResBoundingBox:7\n", false, {}},
        {"not a number", "%%HiResBoundingBox: a b c d\n", false, {}},
        {"not finite", "%%HiResBoundingBox: nan 0 1 1\n", false, {}},
        {"beyond the int32 axis", "%%HiResBoundingBox: 0 0 1e9 1\n", false, {}},
        {"plain bounding box", "%%BoundingBox: 0 0 72 36\n", false, {}},
        {"empty", "", false, {}},
        {"binary", std::string("\0\1\2\3", 4) + "%%HiResBoundingBox: 0 0 1 1\n", false, {}},
        // A long line counts as several: the comment behind a megabyte is out of reach.
        {"long first line",
         std::string(1 << 20, 'x') + "\n%%HiResBoundingBox: 0 0 72 36\n",
         false,
         {}},
    };
    for (const Case& c : cases) {
        std::istringstream in(c.text);
        // Starts with ones, so that a failed read which left the box untouched would show up
        // against the default box.
        JobBoundingBox box{1, 1, 1, 1};
        EXPECT_EQ(ReadHiResBoundingBox(in, box), c.found) << c.name;
        EXPECT_EQ(box.llx, c.box.llx) << c.name;
        EXPECT_EQ(box.lly, c.box.lly) << c.name;
        EXPECT_EQ(box.urx, c.box.urx) << c.name;
        EXPECT_EQ(box.ury, c.box.ury) << c.name;
    }
}

TEST(HiResBoundingBox, ReadsAFileAndNotAMissingOne) {
    test::TempFolder folder;
    const auto path = folder.write("JOB001CARD front.AI", "%!PS\n%%HiResBoundingBox: 0 0 72 36\n");
    JobBoundingBox box;
    EXPECT_TRUE(ReadHiResBoundingBox(path, box));
    EXPECT_EQ(box.ury, 12700);
    EXPECT_FALSE(ReadHiResBoundingBox(folder.path() / "none.AI", box));
    // A folder can be opened like a file on some platforms and fails only when it is read, so it
    // has its own check.
    EXPECT_FALSE(ReadHiResBoundingBox(folder.path(), box));
}

}  // namespace
