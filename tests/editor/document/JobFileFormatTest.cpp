// The entries of the job document stream: numbers read leniently and kept within 32 bits, the
// four numbers of a point, block markers, unknown keys and blocks skipped, and curve blocks
// written and read back.
#include "editor/document/JobFileFormat.h"

#include <cstdint>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/geometry/GCurve.h"
#include "common/geometry/GCurveTree.h"
#include "editor/document/CurveBlock.h"
#include "editor/document/CurveSerializeCallback.h"
#include "platform/ui/CArchive.h"
#include "tests/editor/document/JobTestJobs.h"

namespace {

using namespace job_file;

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

TEST(JobFileNumbers, AreReadLenientlyAndKeptWithin32Bits) {
    struct Case {
        const char* text;
        int32_t value;
    };
    // White space before the number and one sign are accepted, and reading stops at the first
    // character that is no digit, so "1e5" gives 1. Text without a leading number gives 0, and a
    // value outside the range becomes the nearer limit instead of wrapping.
    const Case cases[] = {
        {"12", 12},
        {"  -7x", -7},
        {"+5", 5},
        {"\t 3 4", 3},
        {"abc", 0},
        {"", 0},
        {"-", 0},
        {"2147483647", kMax},
        {"-2147483648", kMin},
        {"2147483648", kMax},
        {"-2147483649", kMin},
        {"99999999999999999999999", kMax},
        {"1e5", 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseNumber(c.text), c.value) << c.text;
    }
    EXPECT_EQ(ParseUnsigned("16777215"), 16777215u);
    EXPECT_EQ(ParseUnsigned("4294967295"), 4294967295u);  // the colour's "%u" comes back whole
    // One past the largest value stays at the limit where wrapping would give 0; likewise "-1"
    // becomes 0, not 4294967295.
    EXPECT_EQ(ParseUnsigned("4294967296"), 4294967295u);
    EXPECT_EQ(ParseUnsigned("-1"), 0u);
    EXPECT_EQ(FormatNumber(kMin), "-2147483648");
    EXPECT_EQ(FormatUnsigned(4294967295u), "4294967295");
}

TEST(JobFileNumbers, APointNeedsFourNumbers) {
    struct Case {
        const char* text;
        bool read;
        GPoint point;
    };
    // A sign can start the next number without white space before it, but a comma is not skipped.
    // A flag of 260 is 256 + 4, so 4 remains.
    const Case cases[] = {
        {"1 2 3 4", true, {1, 2, 3, 4}},
        {" -100 200 2 0 more", true, {-100, 200, 2, 0}},
        {"1 2 3 260", true, {1, 2, 3, 4}},  // the flag keeps its low 8 bits
        {"1-2 3 4", true, {1, -2, 3, 4}},   // as "%d %d %d %d" reads it
        {"1 2 3", false, {}},
        {"1,2,3,4", false, {}},
        {"", false, {}},
        {"1 2 x 4", false, {}},
    };
    for (const Case& c : cases) {
        GPoint point;
        // The fields are compared only after a successful read; what a failed read leaves in the
        // point is not fixed here.
        ASSERT_EQ(ParsePoint(c.text, point), c.read) << c.text;
        if (c.read) {
            EXPECT_EQ(point.x, c.point.x) << c.text;
            EXPECT_EQ(point.y, c.point.y) << c.text;
            EXPECT_EQ(point.type, c.point.type) << c.text;
            EXPECT_EQ(point.flag, c.point.flag) << c.text;
        }
    }
    // The flag is written as an unsigned number, not as a character or as -1.
    EXPECT_EQ(FormatPoint(GPoint(-5, 7, 2, 255)), "-5 7 2 255");
}

TEST(JobFileLevels, UnknownKeysAndBlocksAreSkippedAndBadMarkersStop) {
    // "Block Inner Begin" has no end of its own, yet the skip finishes at "Block Extra End": only
    // the end key of the skipped block counts. The second "Known" shows that reading resumes at
    // the right entry.
    std::istringstream in(jobtest::Archived({"Known", "1", "Other", "x", "Block Extra Begin",
                                             "anything", "Block Inner Begin", "Block Extra End",
                                             "Known", "2", "Block Level End"}));
    CArchive archive(in);
    std::vector<std::string> values;
    LevelReaders readers;
    readers.onValue = [&](const std::string& key, const std::string& value) {
        if (key == "Known") {
            values.push_back(value);
        }
        // An unknown key must also return Complete, or the level would not be read on to its end
        // key.
        return ReadResult::Complete;
    };
    FormatErrorAt error;
    EXPECT_EQ(ReadLevel(archive, "Block Level End", readers, error), ReadResult::Complete);
    EXPECT_EQ(values, (std::vector<std::string>{"1", "2"}));
    EXPECT_FALSE(error.found);

    // Each marker starts with "Block " but is neither the level's end key nor a name followed by
    // "Begin": the first lacks "Begin", the second has an empty name, the third has nothing more.
    for (const char* marker : {"Block Curve", "Block  Begin", "Block "}) {
        const std::string bytes = jobtest::Archived({"Known", "1", marker, "Block Level End"});
        std::istringstream bad(bytes);
        CArchive badArchive(bad);
        FormatErrorAt badError;
        EXPECT_EQ(ReadLevel(badArchive, "Block Level End", readers, badError),
                  ReadResult::FormatError)
            << marker;
        EXPECT_TRUE(badError.found);
        EXPECT_EQ(badError.entry, marker);
        // The offset is the position just after the bad marker, so it equals the archived size of
        // all entries up to and including it.
        EXPECT_EQ(badError.offset, jobtest::Archived({"Known", "1", marker}).size());
    }

    // The data ends before the level's end key: the archive says so.
    std::istringstream cut(jobtest::Archived({"Known", "1"}));
    CArchive cutArchive(cut);
    FormatErrorAt cutError;
    // The exception is thrown as a pointer, so the handler has to release it with Delete. The
    // failure line is reached only if the read returns normally.
    try {
        ReadLevel(cutArchive, "Block Level End", readers, cutError);
        ADD_FAILURE() << "no end of file";
    } catch (CArchiveException* e) {
        EXPECT_EQ(e->m_cause, CArchiveException::endOfFile);
        e->Delete();
    }
}

TEST(JobFileCurves, ACurveBlockIsWrittenInEitherFormAndReadBack) {
    GCurveTree tree;
    auto* node = new GCurveTree(41);  // a stored number, as the undo form restores it
    // This type keeps equal neighbouring points; with type 4 the second 0,0 would be dropped, as
    // the last test shows.
    node->curve = new GCurve(GCurve::kTypeKeepRepeats, false);
    for (const GPoint& point : {GPoint(0, 0, 2, 0), GPoint(0, 0, 2, 0), GPoint(10, -5, 7, 200)}) {
        node->curve->AddPoint(point);
    }
    tree.Insert(node);
    std::ostringstream normal;
    std::ostringstream undo;
    {
        CArchive normalArchive(normal);
        CurveSerializeCallback normalWriter(normalArchive);
        tree.RunThrough(normalWriter, true);
        CArchive undoArchive(undo);
        // Passing the selection test switches to the undo form, which adds "Selected" and
        // "CurveNo" ahead of the points.
        CurveSerializeCallback undoWriter(undoArchive, [](uint32_t id) { return id == 41; });
        tree.RunThrough(undoWriter, true);
    }
    EXPECT_EQ(normal.str(), jobtest::Archived({"Block Curve Begin", "Type", "2", "Closed", "0",
                                               "Point", "0 0 2 0", "Point", "0 0 2 0", "Point",
                                               "10 -5 7 200", "Block Curve End"}));
    EXPECT_EQ(undo.str(),
              jobtest::Archived({"Block Curve Begin", "Type", "2", "Closed", "0", "Selected", "1",
                                 "CurveNo", "41", "Point", "0 0 2 0", "Point", "0 0 2 0", "Point",
                                 "10 -5 7 200", "Block Curve End"}));

    std::istringstream in(undo.str());
    CArchive archive(in);
    std::string begin;
    // ReadCurveBlock starts after the begin marker, so the caller has to take that entry first.
    archive >> begin;
    // Type, closed state, selection and number all start different from the stored ones, so the
    // matches below can come only from the block.
    GCurve read(4, true);
    bool selected = false;
    int32_t number = 0;
    FormatErrorAt error;
    ASSERT_EQ(ReadCurveBlock(archive, read, selected, number, error), ReadResult::Complete);
    EXPECT_EQ(read.GetType(), 2);
    EXPECT_FALSE(read.IsClosed());
    EXPECT_TRUE(selected);
    EXPECT_EQ(number, 41);
    // "Type" comes before the points and has to take effect at once: still at type 4, the curve
    // would end with 2 points.
    ASSERT_EQ(read.GetCount(), 3u);  // type 2 keeps the repeated point
    EXPECT_EQ(read.GetPoint(2).flag, 200);
}

TEST(JobFileCurves, DefaultsRepeatsAndABadPoint) {
    // No "Type", no "Closed": the curve stays as made (type 4, closed) and drops a repeat.
    std::istringstream in(jobtest::Archived({"Point", "1 1 0 0", "Point", "1 1 0 0", "Point",
                                             "5 1 0 0", "Unknown", "x", "Block Curve End"}));
    CArchive archive(in);
    GCurve curve(4, true);
    // Both start with values the block does not hold, to show that missing entries reset them to
    // unselected and -1.
    bool selected = true;
    int32_t number = 7;
    FormatErrorAt error;
    ASSERT_EQ(ReadCurveBlock(archive, curve, selected, number, error), ReadResult::Complete);
    EXPECT_EQ(curve.GetType(), 4);
    EXPECT_TRUE(curve.IsClosed());
    EXPECT_EQ(curve.GetCount(), 2u);
    EXPECT_FALSE(selected);
    EXPECT_EQ(number, -1);

    // A point of three numbers stops the read there: what follows is not read.
    const std::string before = jobtest::Archived({"Point", "1 1 0 0", "Point", "1 2 3"});
    std::istringstream bad(before + jobtest::Archived({"Point", "9 9 0 0"}));
    CArchive badArchive(bad);
    GCurve partial(4, true);
    FormatErrorAt badError;
    EXPECT_EQ(ReadCurveBlock(badArchive, partial, selected, number, badError),
              ReadResult::FormatError);
    // Points read before the error stay in the curve, so a caller that gets FormatError holds a
    // partly filled one.
    EXPECT_EQ(partial.GetCount(), 1u);
    EXPECT_EQ(badError.offset, before.size());
    // For a bad value the reported entry is the key and its value joined by a space, and the
    // offset lies after the value.
    EXPECT_EQ(badError.entry, "Point 1 2 3");
}

}  // namespace
