// The job document stream: the exact bytes written, jobs, templates and the undo form coming
// back exactly, the reader's rules, and damaged data that never changes the open job.
#include "editor/document/JobFile.h"

#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "editor/document/CorvaneData.h"
#include "tests/editor/document/DocumentTestSupport.h"
#include "tests/editor/document/JobTestJobs.h"

namespace {

using jobtest::Archived;
using jobtest::JobBytes;
using jobtest::JobText;

// The pairs of a layer as the writer puts them, for a layer of that name at its defaults.
std::vector<std::string> DefaultLayerEntries(const std::string& name) {
    // Keys and values alternate in one flat list because the archive writes them as single strings
    // with nothing marking a pair. The order belongs to the expectation: the result is compared
    // byte for byte, so a field added to the writer or a changed default must be entered here at
    // the same place.
    return {"Name",           name,     "Color",         "0",
            "LineType",       "0",      "Flags",         "0",
            "Selected",       "0",      "Pen",           "1",
            "Velocity",       "500",    "Velocity2",     "1000",
            "Acceleration",   "2",      "Acceleration2", "4",
            "Pressure",       "500",    "ZUp",           "1000",
            "ZDown",          "200",    "Wait1",         "10",
            "Wait2",          "10",     "Wait3",         "10",
            "Wait4",          "10",     "Tool",          "",
            "LaserPower",     "100000", "MinimalLaser",  "0",
            "LaserFrequency", "2000"};
}

// Lets a stream be put together from literal parts and a list built by a function. The left side
// is taken by value, so the pieces of a chain such as a + b + c are appended to one temporary. A
// braced list can't be an operand, which is why callers spell out std::vector.
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// GoogleTest builds a new fixture object for each test, so no layer, selection or merge setting
// carries over from one test to the next.
class JobFileTest : public ::testing::Test {
protected:
    // In most tests this is the job that gets written, and a second job made in the test receives
    // the data. The tests of the reader's rules and of merging read straight into it.
    std::unique_ptr<CorvaneData> job = doctest::NewJob();
};

// The expected bytes follow the document format's written sequence entry by entry.
TEST_F(JobFileTest, TheWrittenSequenceIsExact) {
    // The corners are given as left, top, right, bottom with y growing upwards. So 20 is the
    // bottom and must come out as WorkAreaMinY, and 2000 is the top and must come out as
    // WorkAreaMaxY.
    job->workArea = GRect{-10, 2000, 3000, 20};
    jobtest::AddLayer(*job, "L", 0)
        .AddCurve(curvetest::Polygon({{0, 0}, {10, 0}, {10, 10}}, false, GCurve::kTypeKeepRepeats));
    // Markers are single strings, while everything else is a key followed by its value. Each point
    // packs x, y, type and flag into one value, so "10 0 2 0" is x 10, y 0, type 2, flag 0. The
    // curve has no CurveNo pair here; that belongs to the undo form.
    const std::string expected = Archived(
        std::vector<std::string>{"WorkAreaMinX", "-10", "WorkAreaMinY", "20", "WorkAreaMaxX",
                                 "3000", "WorkAreaMaxY", "2000", "Block Layers Begin", "Count", "1",
                                 "Block Layer Begin"} +
        DefaultLayerEntries("L") +
        std::vector<std::string>{"Block CurveTree Begin", "Block Curve Begin", "Type", "2",
                                 "Closed", "0", "Point", "0 0 2 0", "Point", "10 0 2 0", "Point",
                                 "10 10 2 0", "Block Curve End", "Block CurveTree End",
                                 "Block Layer End", "Block Layers End", "Data End"});
    const std::string bytes = JobBytes(*job);
    EXPECT_EQ(bytes, expected);
    // The length byte 0x0C is 12, the number of letters in the key, which makes 13 bytes in all.
    // The hex escape ends at the W because that is no hex digit.
    EXPECT_EQ(bytes.substr(0, 13), std::string("\x0CWorkAreaMinX"));  // what Open recognises
}

// Two comparisons back each other up: the text shows which field differs, and writing the job
// again catches a difference in the stream that the text doesn't print.
TEST_F(JobFileTest, ARealJobComesBackExactly) {
    jobtest::FillRealJob(*job);
    const std::string bytes = JobBytes(*job);
    auto read = doctest::NewJob();
    const JobReadStatus status = ReadJobFromBytes(bytes, *read, JobForm::Normal);
    ASSERT_EQ(status.outcome, JobReadOutcome::Complete);
    EXPECT_TRUE(status.applied);
    // The reader has to stop exactly behind the last string; a smaller offset would mean that part
    // of the stream was left unread.
    EXPECT_EQ(status.offset, bytes.size());
    EXPECT_EQ(JobText(*read), JobText(*job));
    EXPECT_EQ(JobBytes(*read), bytes);  // and writes the same bytes again

    // A 255-byte name takes the two-byte length form.
    const std::string name = std::string("\xFF\xFF\x00", 3) + std::string(255, 'C');
    // A single length byte can't express 255, because 0xFF announces the longer form. The two
    // bytes after it hold the length with the low byte first: FF 00 is 255. The literal contains a
    // zero byte, so its size of 3 must be given or the string would end early.
    EXPECT_NE(bytes.find(name), std::string::npos);
}

TEST_F(JobFileTest, ATemplateKeepsItsLayersWithoutCurves) {
    jobtest::FillRealJob(*job);
    job->isTemplate = 1;
    const std::string bytes = JobBytes(*job);
    // Searching for the bare word covers the begin and the end marker at once, so not even an
    // empty curve block may be written.
    EXPECT_EQ(bytes.find("CurveTree"), std::string::npos);
    auto read = doctest::NewJob();
    ASSERT_EQ(ReadJobFromBytes(bytes, *read, JobForm::Normal).outcome, JobReadOutcome::Complete);
    // The third layer has no curves in the source job either. It counts all the same, since a
    // template is about the layers and their parameters.
    ASSERT_EQ(read->layers.GetSize(), 3);
    EXPECT_EQ(read->layers.GetAt(0)->Tool, "Kiss cut");
    EXPECT_FALSE(read->layers.GetAt(0)->HasCurves());

    // The undo form of a template still carries every curve.
    EXPECT_NE(JobBytes(*job, JobForm::Undo).find("CurveTree"), std::string::npos);
}

// Curve numbers and the selection must survive the undo form, because code that holds a curve by
// its number has to find the same curve after an undo.
TEST_F(JobFileTest, TheUndoFormBringsBackNumbersAndSelection) {
    jobtest::FillRealJob(*job);
    std::vector<GCurveTree*> nodes = doctest::NodesOf(*job->layers.GetAt(0));
    // Stops the test before nodes[2] is used below if the layer came out with fewer curves than
    // expected.
    ASSERT_GE(nodes.size(), 3u);
    job->SelectCurve(nodes[0], true, false);
    // The node between the two stays unselected, so a reader that selected all curves or a whole
    // run of them would fail the comparison.
    job->SelectCurve(nodes[2], true, false);
    // Numbers are kept instead of node pointers because the restored job owns nodes of its own;
    // only the numbers can be compared across the two jobs.
    const std::vector<uint32_t> selected = job->GetSelectedCurveIds();
    std::vector<uint32_t> numbers;
    for (GCurveTree* node : nodes) {
        numbers.push_back(node->id);
    }
    const std::string undo = JobBytes(*job, JobForm::Undo);
    // Searching for the archived pair includes the length bytes. A number 12 is sought with the
    // length 2 before it, so it can't match the start of 123, which is stored with the length 3.
    EXPECT_NE(undo.find(Archived({"CurveNo", std::to_string(nodes[0]->id)})), std::string::npos);

    auto restored = doctest::NewJob();
    ASSERT_EQ(ReadJobFromBytes(undo, *restored, JobForm::Undo).outcome, JobReadOutcome::Complete);
    std::vector<uint32_t> restoredNumbers;
    for (GCurveTree* node : doctest::NodesOf(*restored->layers.GetAt(0))) {
        restoredNumbers.push_back(node->id);
    }
    EXPECT_EQ(restoredNumbers, numbers);
    EXPECT_EQ(restored->GetSelectedCurveIds(), selected);
    EXPECT_EQ(JobText(*restored), JobText(*job));

    // The normal form gives fresh numbers and ignores the stored selection.
    auto fresh = doctest::NewJob();
    // The same undo bytes are read again on purpose: they do contain CurveNo pairs, and the form
    // passed to the reader decides whether these count.
    ASSERT_EQ(ReadJobFromBytes(undo, *fresh, JobForm::Normal).outcome, JobReadOutcome::Complete);
    for (GCurveTree* node : doctest::NodesOf(*fresh->layers.GetAt(0))) {
        // The source job is still alive and its curves still use these numbers, so a curve read in
        // normal form must not take one of them.
        EXPECT_EQ(std::find(numbers.begin(), numbers.end(), node->id), numbers.end());
    }
    EXPECT_TRUE(fresh->GetSelectedCurveIds().empty());
}

TEST_F(JobFileTest, TheReaderTakesWhatItKnowsAndSkipsTheRest) {
    // This layer has no Name pair, so it must receive the reader's default name. The colour is the
    // largest 32-bit value and would be lost in a signed number.
    const std::vector<std::string> layer = {"Block Layer Begin", "Color", "4294967295",
                                            "Unknown",           "x",     "Block Layer End"};
    // Count says 7 although one layer follows, so the layers found decide and not the number. The
    // Extra block holds a layer marker that is never closed and a lone string without a partner;
    // skipping must therefore run to the end marker of Extra itself. The string behind Data End
    // must not disturb the result.
    const std::string bytes = Archived(
        std::vector<std::string>{"WorkAreaMinX", "100", "SizeX", "500000", "WorkAreaMinY", "0",
                                 "WorkAreaMaxY", "0", "SizeY", "0", "Block Layers Begin", "Count",
                                 "7", "Block Extra Begin", "Block Layer Begin", "anything",
                                 "Block Extra End"} +
        layer +
        std::vector<std::string>{"Block Layers End", "Other", "1", "Data End", "after the end"});
    ASSERT_EQ(ReadJobFromBytes(bytes, *job, JobForm::Normal).outcome, JobReadOutcome::Complete);
    EXPECT_EQ(job->workArea.left, 100);
    // SizeX is a width measured from the left edge: 100 + 500000 = 500100.
    EXPECT_EQ(job->workArea.right, 500100);
    EXPECT_EQ(job->workArea.bottom, 0);
    EXPECT_EQ(job->workArea.top, 1000);   // no height: 1000 micrometres
    ASSERT_EQ(job->layers.GetSize(), 1);  // the layer inside "Extra" was skipped with it
    EXPECT_EQ(job->layers.GetAt(0)->Name, "Unnamed");
    EXPECT_EQ(job->layers.GetAt(0)->Color, 4294967295u);

    // A SizeX beyond int32 from the left edge stops at the limit.
    const std::string far = Archived({"WorkAreaMinX", "2000000000", "SizeX", "2000000000",
                                      "Block Layers Begin", "Block Layers End", "Data End"});
    // The layer block has neither a Count nor a layer, and the job still reads as complete.
    ASSERT_EQ(ReadJobFromBytes(far, *job, JobForm::Normal).outcome, JobReadOutcome::Complete);
    // The plain sum is 4000000000, which would wrap to -294967296 in 32 bits and put the right
    // edge left of the left one.
    EXPECT_EQ(job->workArea.right, std::numeric_limits<int32_t>::max());
}

TEST_F(JobFileTest, AJobCutAtAnyByteKeepsTheOpenJobOrWhatWasReadOfTheLayers) {
    // Cut before its first layer, the file leaves the open job as it was; cut inside the
    // layer block, what was read of the layers becomes the job, never a mix with the open one.
    jobtest::FillRealJob(*job);
    const std::string bytes = JobBytes(*job);
    auto open = doctest::NewJob();
    jobtest::AddLayer(*open, "Open job", 1).AddCurve(curvetest::Square(0, 0, 10));
    const std::string before = JobText(*open);
    bool kept = false;
    // The full length is left out, so each cut lacks at least one byte and must report an early
    // end. The same open job is used throughout: it stays as it was until the first cut that is
    // applied, and from then on each read replaces the result of the one before.
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        const JobReadStatus status =
            ReadJobFromBytes(std::string_view(bytes).substr(0, cut), *open, JobForm::Normal);
        ASSERT_EQ(status.outcome, JobReadOutcome::EarlyEnd) << cut;
        // The reported position may not lie beyond the data that was handed in.
        ASSERT_LE(status.offset, cut) << cut;
        if (!status.applied) {
            // Being applied must not flip back: once a cut is long enough to give a layer, each
            // longer one has to give one too.
            ASSERT_FALSE(kept) << cut << ": a longer cut kept nothing";
            ASSERT_EQ(JobText(*open), before) << cut;
            continue;
        }
        kept = true;
        ASSERT_GE(open->layers.GetSize(), 1) << cut;
        // If a read added to the open job instead of replacing its layers, the count would soon
        // pass that of the source job.
        ASSERT_LE(open->layers.GetSize(), job->layers.GetSize()) << cut;
        ASSERT_EQ(open->layers.FindLayer("Open job"), -1) << cut;
    }
    // Without this a reader that applied nothing at all would pass the loop.
    EXPECT_TRUE(kept);
}

TEST_F(JobFileTest, DamagedDataIsToldApartAndChangesNothingThatWasGood) {
    // A good beginning that the cases build on: a layer named "Read" with a curve that has one
    // valid point. Layer, curve tree and curve are all still open, so the damage strikes at the
    // deepest level.
    const std::string start =
        Archived({"WorkAreaMinX", "0", "Block Layers Begin", "Block Layer Begin", "Name", "Read",
                  "Block CurveTree Begin", "Block Curve Begin", "Point", "1 1 0 0"});
    struct Case {
        const char* what;
        std::string bytes;
        JobReadOutcome outcome;
        // Compared for format errors alone; the other cases carry 0 as a filler.
        size_t formatErrorAt;  // where a format error is reported
        bool kept = true;      // whether what was read became the job
    };
    const std::string badPoint = Archived({"Point", "2 2 0"});
    const std::string emptyName = Archived({"Block  Begin"});
    const std::string noBlank = Archived({"Block Curve"});
    // In the huge length the last four bytes, low byte first, are 0x7FFFFFF0, far more than the
    // data left, so the stream ends early. The 64-bit length is 0x80000000, one above the largest
    // int32, and is refused as a length. A format error is reported behind the faulty string or
    // pair, which has been read by then; the good point that follows the bad one must stay unread.
    // Sizes are given because the literals contain zero bytes.
    const Case cases[] = {
        {"zero bytes", "", JobReadOutcome::EarlyEnd, 0, false},  // no layer to keep
        {"a huge length", start + std::string("\xFF\xFF\xFF\xF0\xFF\xFF\x7F", 7),
         JobReadOutcome::EarlyEnd, 0},
        {"a 64-bit length",
         start + std::string("\xFF\xFF\xFF\xFF\xFF\xFF\xFF", 7) +
             std::string("\x00\x00\x00\x80\x00\x00\x00\x00", 8),
         JobReadOutcome::BadLength, 0},
        {"a three-number point", start + badPoint + Archived({"Point", "3 3 0 0"}),
         JobReadOutcome::FormatError, start.size() + badPoint.size()},
        {"an empty block name", start + emptyName, JobReadOutcome::FormatError,
         start.size() + emptyName.size()},
        {"a marker without a blank", start + noBlank, JobReadOutcome::FormatError,
         start.size() + noBlank.size()},
    };
    for (const Case& c : cases) {
        auto open = doctest::NewJob();
        // The name tells afterwards whose layers the job holds: "Open job" if it was left alone,
        // "Read" if it was replaced.
        jobtest::AddLayer(*open, "Open job", 1);
        const JobReadStatus status = ReadJobFromBytes(c.bytes, *open, JobForm::Normal);
        EXPECT_EQ(status.outcome, c.outcome) << c.what;
        if (!c.kept) {
            EXPECT_FALSE(status.applied) << c.what;
            EXPECT_EQ(open->layers.GetAt(0)->Name, "Open job") << c.what;
            continue;
        }
        // What was read before the fault becomes the job, also when the layer block breaks
        // off without its end.
        EXPECT_TRUE(status.applied) << c.what;
        if (c.outcome == JobReadOutcome::FormatError) {
            EXPECT_EQ(status.offset, c.formatErrorAt) << c.what;
        }
        ASSERT_EQ(open->layers.GetSize(), 1) << c.what;
        EXPECT_EQ(open->layers.GetAt(0)->Name, "Read") << c.what;
        EXPECT_EQ(open->layers.GetAt(0)->HasCurves(), false) << c.what;  // the curve broke off
    }
}

TEST_F(JobFileTest, OnlyAJobReadToItsEndGetsItsFlatWorkAreaWidened) {
    // A work area of no width or height, then the layers; reading stops at a format error in
    // the second layer, and the job keeps what was read without the correction a complete
    // job gets.
    const std::vector<std::string> start = {"WorkAreaMinX",
                                            "500",
                                            "WorkAreaMaxX",
                                            "500",
                                            "WorkAreaMinY",
                                            "-200",
                                            "WorkAreaMaxY",
                                            "-200",
                                            "Block Layers Begin",
                                            "Block Layer Begin",
                                            "Name",
                                            "First",
                                            "Block Layer End",
                                            "Block Layer Begin",
                                            "Name",
                                            "Second",
                                            "Block CurveTree Begin",
                                            "Block Curve Begin"};
    std::vector<std::string> broken = start;
    // The fourth number is missing, so reading fails inside the curve of the second layer, after
    // the work area and the first layer have been taken in.
    broken.insert(broken.end(), {"Point", "1 1 0"});
    std::vector<std::string> whole = start;
    whole.insert(whole.end(), {"Point", "1 1 0 0", "Block Curve End", "Block CurveTree End",
                               "Block Layer End", "Block Layers End", "Data End"});
    // A complete read adds 1000 to a side of no length: right becomes 500 + 1000 = 1500 and top
    // becomes -200 + 1000 = 800. Left and bottom stay. After a format error right still equals
    // left and top still equals bottom.
    const struct {
        const char* what;
        std::vector<std::string> pairs;
        JobReadOutcome outcome;
        GRect workArea;
    } cases[] = {
        {"a format error", broken, JobReadOutcome::FormatError, GRect(500, -200, 500, -200)},
        {"read to its end", whole, JobReadOutcome::Complete, GRect(500, 800, 1500, -200)},
    };
    for (const auto& c : cases) {
        auto open = doctest::NewJob();
        const JobReadStatus status = ReadJobFromBytes(Archived(c.pairs), *open, JobForm::Normal);
        ASSERT_EQ(status.outcome, c.outcome) << c.what;
        EXPECT_TRUE(status.applied) << c.what;
        // The second layer counts in both cases, even where it broke off inside its curve.
        EXPECT_EQ(open->layers.GetSize(), 2) << c.what;
        EXPECT_EQ(open->workArea, c.workArea) << c.what;
    }
}

TEST_F(JobFileTest, MergingJoinsTheLayersOrAddsNothing) {
    auto other = doctest::NewJob();
    jobtest::AddLayer(*other, "Merged", 2).AddCurve(curvetest::Square(5, 5, 5));
    const std::string bytes = JobBytes(*other);
    jobtest::AddLayer(*job, "Mine", 1);
    job->merging = 1;
    ASSERT_EQ(ReadJobFromBytes(bytes, *job, JobForm::Normal).outcome, JobReadOutcome::Complete);
    ASSERT_EQ(job->layers.GetSize(), 2);
    EXPECT_EQ(job->layers.GetAt(0)->Name, "Mine");
    // Layers from the file go behind those already open, so existing layer indexes keep their
    // meaning.
    EXPECT_EQ(job->layers.GetAt(1)->Name, "Merged");

    const std::string broken = bytes.substr(0, bytes.find("Point")) + Archived({"Point", "1 2"});
    for (const std::string& damaged : {bytes.substr(0, bytes.size() - 3), broken}) {
        // Merging is all or nothing, unlike a normal read, which keeps the layers it got. The
        // first damaged stream lacks just its last three bytes, so the "Merged" layer in it is
        // whole and must still not be added.
        EXPECT_FALSE(ReadJobFromBytes(damaged, *job, JobForm::Normal).applied);
        EXPECT_EQ(job->layers.GetSize(), 2);
    }
    // A damaged undo file changes nothing either.
    job->merging = 0;
    // With merging off, a broken normal stream may replace the open job by what was read. The undo
    // form must not, since an undo step that half succeeds would lose the current job.
    EXPECT_FALSE(ReadJobFromBytes(broken, *job, JobForm::Undo).applied);
    EXPECT_EQ(job->layers.GetSize(), 2);
}

}  // namespace
