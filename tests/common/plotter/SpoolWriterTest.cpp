// The spool writer: the fixtures byte for byte, the pseudo-commands, the spool file's name and
// life, and write failures at every byte of a job.
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "common/geometry/RandomGenerator15.h"
#include "common/geometry/Travel.h"
#include "common/plotter/PlotterLanguage.h"
#include "common/plotter/ProduceHPGLCallback.h"
#include "common/plotter/SpoolFormat.h"
#include "common/plotter/SpoolReader.h"
#include "common/plotter/SpoolRecordWriter.h"
#include "common/plotter/SpoolSink.h"
#include "tests/common/plotter/SpoolTestJobs.h"
#include "tests/support/HeadlessUiTest.h"
#include "tests/support/TempFolder.h"

namespace {

using spooltest::TestLayer;
using spooltest::WriteJob;

std::string fixture(const std::string& name) {
    return test::readFile(test::dataFile("spool/" + name));
}

// Equal bytes; on a difference, where it starts (the bytes themselves are not printable).
::testing::AssertionResult SameBytes(const std::string& actual, const std::string& expected) {
    if (actual == expected) {
        return ::testing::AssertionSuccess();
    }
    size_t at = 0;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) {
        ++at;
    }
    return ::testing::AssertionFailure() << "sizes " << actual.size() << " and " << expected.size()
                                         << ", first difference at offset " << at;
}

class SpoolWriterTest : public test::HeadlessUiTest {
protected:
    // The travel order of four curves or more depends on the optimiser's random restarts.
    SpoolWriterTest() { RandomGenerator15::FixTimeSeed(20240601u); }
    ~SpoolWriterTest() override { RandomGenerator15::FixTimeSeed(std::nullopt); }

    // The spool files left in the temporary folder.
    static std::vector<std::filesystem::path> spoolFilesLeft() {
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(getenv("TMPDIR"))) {
            if (entry.path().filename().string().starts_with("200")) {
                files.push_back(entry.path());
            }
        }
        return files;
    }
};

TEST_F(SpoolWriterTest, JobsWriteTheirFixturesByteForByte) {
    {
        std::vector<TestLayer> layers;
        layers.emplace_back("Empty");
        EXPECT_TRUE(
            SameBytes(WriteJob(*spooltest::DefaultWriter(), layers), fixture("empty-job.spool")));
    }
    {
        std::vector<TestLayer> layers = spooltest::ClosedThreePointsLayers();
        EXPECT_TRUE(SameBytes(WriteJob(*spooltest::DefaultWriter(), layers),
                              fixture("closed-three-points.spool")));
    }
    {
        std::vector<TestLayer> layers = spooltest::CameraLayers();
        EXPECT_TRUE(SameBytes(WriteJob(*spooltest::DefaultWriter(), layers),
                              fixture("camera-layer.spool")));
    }
    {
        std::vector<int32_t> positions = {0, 800000, 1600000};
        std::vector<TestLayer> layers = spooltest::EveryRecordLayers();
        EXPECT_TRUE(SameBytes(WriteJob(*spooltest::EveryRecordWriter(positions), layers),
                              fixture("every-record.spool")));
    }
    EXPECT_TRUE(host.messageBoxes().empty());
    EXPECT_TRUE(spoolFilesLeft().empty());
}

// The realistic job is our writer's recorded output (see tests/data/spool/README.md). Set
// VELTO_RECORD_SPOOL to a folder to record it again after a deliberate change.
TEST_F(SpoolWriterTest, RealisticJobMatchesItsRecordingAndReadsBackCurveForCurve) {
    std::vector<TestLayer> layers = spooltest::RealisticLayers();
    std::string bytes = WriteJob(*spooltest::DefaultWriter(), layers);
    ASSERT_FALSE(bytes.empty());
    if (const char* folder = getenv("VELTO_RECORD_SPOOL")) {
        std::ofstream(std::filesystem::path(folder) / "realistic.spool", std::ios::binary) << bytes;
    }
    EXPECT_TRUE(SameBytes(bytes, fixture("realistic.spool")));

    // Every curve of every cutting layer comes back once, points unchanged; nested curves
    // come before the curves holding them.
    std::vector<std::vector<GPoint>> written;
    SpoolReader reader;
    ASSERT_TRUE(reader.OpenBytes(bytes).ok());
    SpoolRecord record;
    int32_t marks = 0;
    std::vector<std::vector<GPoint>> read;
    while (true) {
        SpoolReadStatus status = reader.ReadRecord(record);
        ASSERT_TRUE(status.ok()) << status.text;
        if (record.type == spool_type::kEnd) {
            break;
        }
        marks += record.Is(spool_type::kControl, spool_control::kMark) ? 1 : 0;
        if (record.Is(spool_type::kControl, spool_control::kPoints)) {
            read.push_back(record.points);
        }
    }
    EXPECT_EQ(marks, 4);
    for (size_t k = 1; k < layers.size(); ++k) {
        struct Collect : GRunThroughCallback {
            std::vector<std::vector<GPoint>>* out;
            bool Visit(GCurveTree* node, int32_t) override {
                std::vector<GPoint> points;
                for (uint32_t i = 0; i < node->curve->GetCount(); ++i) {
                    points.push_back(node->curve->GetPoint(static_cast<int32_t>(i)));
                }
                out->push_back(points);
                return true;
            }
        } collect;
        collect.out = &written;
        layers[k].curves->RunThrough(collect, true);
    }
    auto byPoints = [](const std::vector<GPoint>& a, const std::vector<GPoint>& b) {
        return std::lexicographical_compare(
            a.begin(), a.end(), b.begin(), b.end(), [](const GPoint& p, const GPoint& q) {
                return std::tie(p.x, p.y, p.type) < std::tie(q.x, q.y, q.type);
            });
    };
    ASSERT_EQ(read.size(), 9u);
    size_t circle = 0;
    size_t hole = 0;
    for (size_t k = 0; k < read.size(); ++k) {
        circle = read[k].size() == 360 ? k : circle;
        hole = read[k].size() == 6 && read[k][0] == GPoint(95000, 75000, kPointCorner) ? k : hole;
    }
    EXPECT_LT(hole, circle);
    std::sort(written.begin(), written.end(), byPoints);
    std::sort(read.begin(), read.end(), byPoints);
    EXPECT_EQ(read, written);
}

// Jobs of several shapes: layers of short open cuts scattered at random, some levels with
// nested squares (children are ordered level by level as the walk enters them).
std::vector<TestLayer> ScatteredLayers(int32_t layerCount, int32_t curvesPerLayer) {
    std::vector<TestLayer> layers;
    std::mt19937 random(static_cast<uint32_t>(layerCount * 7919 + curvesPerLayer));
    for (int32_t l = 0; l < layerCount; ++l) {
        layers.emplace_back("Layer " + std::to_string(l));
        TestLayer& layer = layers.back();
        for (int32_t k = 0; k < curvesPerLayer; ++k) {
            const int32_t x = static_cast<int32_t>(random() % 2000000);
            const int32_t y = static_cast<int32_t>(random() % 2000000);
            if (k % 50 == 49) {
                layer.AddSquare(x, y, x + 30000, y + 30000);
                layer.AddSquare(x + 1000, y + 1000, x + 2000, y + 2000);
                continue;
            }
            const int32_t dx = static_cast<int32_t>(random() % 20000) - 10000;
            const int32_t dy = static_cast<int32_t>(random() % 20000) - 10000;
            layer.Add({{x, y, kPointCorner}, {x + dx, y + dy, kPointCorner}}, false);
        }
    }
    layers.front().first = true;
    layers.back().last = true;
    return layers;
}

// Layers whose curves lie on several levels of several blocks each: frames holding small
// squares and a smaller frame holding squares of its own, beside loose squares (only closed
// curves take others in).
std::vector<TestLayer> NestedLevelLayers(int32_t layerCount) {
    std::vector<TestLayer> layers;
    std::mt19937 random(static_cast<uint32_t>(layerCount));
    auto squaresIn = [&](TestLayer& layer, int32_t left, int32_t bottom, int32_t size, int32_t n) {
        for (int32_t k = 0; k < n; ++k) {
            const int32_t x = left + static_cast<int32_t>(random() % static_cast<uint32_t>(size));
            const int32_t y = bottom + static_cast<int32_t>(random() % static_cast<uint32_t>(size));
            layer.AddSquare(x, y, x + 500, y + 500);
        }
    };
    for (int32_t l = 0; l < layerCount; ++l) {
        layers.emplace_back("Nested " + std::to_string(l));
        TestLayer& layer = layers.back();
        for (int32_t frame = 0; frame < 2; ++frame) {
            const int32_t left = frame * 1000000;
            layer.AddSquare(left, 0, left + 900000, 900000);
            layer.AddSquare(left + 500000, 500000, left + 850000, 850000);
            squaresIn(layer, left + 10000, 10000, 400000, 230);
            squaresIn(layer, left + 510000, 510000, 300000, 120);
        }
        squaresIn(layer, 0, 1000000, 1900000, 150);
    }
    layers.front().first = true;
    layers.back().last = true;
    return layers;
}

// The largest number of curves in one ring below the top of the tree.
int32_t LargestNestedRing(const GCurveTree& head) {
    int32_t largest = 0;
    std::vector<const GCurveTree*> rings{&head};
    while (!rings.empty()) {
        const GCurveTree* ring = rings.back();
        rings.pop_back();
        int32_t count = 0;
        for (const GCurveTree* node = ring->next; !node->IsHead(); node = node->next) {
            ++count;
            if (node->children != nullptr && node->children->IsHead()) {
                rings.push_back(node->children);
            }
        }
        largest = ring == &head ? largest : std::max(largest, count);
    }
    return largest;
}

// Blocks of all levels of all layers are ordered on several threads at once, planned ahead of
// the writing as the production manager does or level by level as the walk enters them; with a
// fixed seed the spool file is the one a single thread writes level by level, byte for byte.
TEST_F(SpoolWriterTest, OrderingOnSeveralThreadsWritesTheSameBytesAsOnOne) {
    struct Shape {
        const char* name;
        std::function<std::vector<TestLayer>()> layers;
    };
    const Shape shapes[] = {
        {"one layer of 3 curves", [] { return ScatteredLayers(1, 3); }},
        {"250 curves in three blocks", [] { return ScatteredLayers(1, 250); }},
        {"20 layers of 5,000", [] { return ScatteredLayers(20, 5000); }},
        {"the realistic job", [] { return spooltest::RealisticLayers(); }},
        {"3 layers of nested levels of several blocks", [] { return NestedLevelLayers(3); }},
    };
    struct Run {
        int32_t workers;
        bool planned;
    };
    // The first run is the reference: one thread, each level ordered as the walk enters it.
    const Run runs[] = {{1, false}, {4, false}, {4, true}, {1, true}};
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        std::string reference;
        for (const Run& run : runs) {
            SCOPED_TRACE(::testing::Message()
                         << run.workers << " workers, planned " << run.planned);
            Travel::SetWorkerCount(run.workers);
            std::vector<TestLayer> layers = shape.layers();
            const std::string bytes = WriteJob(*spooltest::DefaultWriter(), layers, run.planned);
            Travel::SetWorkerCount(std::nullopt);
            ASSERT_FALSE(bytes.empty());
            if (reference.empty()) {
                reference = bytes;
            }
            EXPECT_TRUE(SameBytes(bytes, reference));
        }
    }
    // The nested shape does what it is for: levels below the top of more than one block.
    std::vector<TestLayer> nested = NestedLevelLayers(3);
    for (const TestLayer& layer : nested) {
        EXPECT_GT(LargestNestedRing(*layer.curves), 200) << layer.name;
    }
}

struct ExpansionCase {
    const char* text;
    bool withLanguage;
    const char* expected;
};

TEST_F(SpoolWriterTest, PseudoCommandsExpand) {
    const ExpansionCase cases[] = {
        {"SP 1;V-PK;PU;", true, "SP 1;PU 100,200;PU;"},
        {"SP 1; V-LS;", true, "SP 1;V-LS;"},
        {"SP 1V-PK;PU;", true, "SP 1V-PK;PU;"},
        {"V-DS 2.5,1.5;", false, "UL 3,2.50,1.50;LT 3,4.00,1;"},
        {"V-DS 2.5,1.5;", true, "UL 3,2.50,1.50;LT 3,4.00,1;"},
        {"V-DS;PU;", false, "UL;LT;PU;"},
        {"V-DS 2.5;PU;", true, "UL;LT;PU;"},
        {"V-XY;PU;", true, "PU;"},
        // A lower-case prefix before an upper-case one is expanded too.
        {"SP 1;v-PK;V-LS;", true, "SP 1;PU 100,200;V-LS;"},
        {"v-ls;V-PK;", true, "V-LS;PU 100,200;"},
        {"SP 1;v-zp 10,20;PU;", true, "SP 1;v-ZP 10,20;PU;"},
        // One character behind the ';' of a pseudo-command is dropped, two are kept.
        {"V-LS;X", true, "V-LS;"},
        {"V-LS;XY", true, "V-LS;XY"},
        // Too short, or no ';': the text stays as it is.
        {"PU;V-LS", true, "PU;V-LS"},
        {"PU;V-PK x", true, "PU;V-PK x"},
        // Without a language PK and FF divide by HPGL's 10 micrometres, rounding half away.
        {"V-PK;", false, "PU 101,200;"},
        {"V-FF;", false, "FL 50000,130000;FF;"},
        {"V-FF;", true, "FL 50000,130000;FF;"},
        {"", true, ""},
    };
    PlotterLanguage language(test::dataFile("plotter/no-such-file.xml").string());
    for (const ExpansionCase& c : cases) {
        SCOPED_TRACE(c.text);
        ProduceHPGLCallback job(c.withLanguage ? &language : nullptr, false, 100.0, 1000.0,
                                nullptr);
        job.parkX = c.withLanguage ? 1000 : 1005;
        job.parkY = 2000;
        job.sheetFeedLength = 500000;
        job.tableWidth = 1300000;
        EXPECT_EQ(job.ExpandPseudoCommands(c.text), c.expected);
    }
}

TEST_F(SpoolWriterTest, MpAndFmPseudoCommandsSetTheirFields) {
    ProduceHPGLCallback job(nullptr, false, 100.0, 1000.0, nullptr);
    EXPECT_EQ(job.ExpandPseudoCommands("SP 1;V-MP 3,10.5,-2;PU;"), "SP 1;PU;");
    EXPECT_EQ(job.mpNumber, 3);
    EXPECT_EQ(job.layerComments, 1);
    EXPECT_EQ(job.mpOffset, GIntPoint(10500, -2000));

    EXPECT_EQ(job.ExpandPseudoCommands("V-MP -1,0,0;"), "");
    EXPECT_EQ(job.layerComments, 0);
    EXPECT_EQ(job.mpNumber, -1);

    // Arguments that do not read completely: removed, nothing changes.
    EXPECT_EQ(job.ExpandPseudoCommands("V-MP 7,1.5;PU;"), "PU;");
    EXPECT_EQ(job.mpNumber, -1);
    EXPECT_EQ(job.mpOffset, GIntPoint(0, 0));

    EXPECT_EQ(job.markFirstLastLayers, 1);
    EXPECT_EQ(job.ExpandPseudoCommands("IN;V-FM 0;PA;"), "IN;PA;");
    EXPECT_EQ(job.markFirstLastLayers, 0);
    job.ExpandPseudoCommands("V-FM 1;");
    EXPECT_EQ(job.markFirstLastLayers, 1);

    // A huge offset is held at the limit instead of overflowing.
    job.ExpandPseudoCommands("V-MP 1,1e30,-1e30;");
    EXPECT_EQ(job.mpOffset, GIntPoint(INT32_MAX, INT32_MIN));
}

TEST_F(SpoolWriterTest, FmInATableTextTakesEffectWhenTheHeaderIsWritten) {
    ProduceHPGLCallback job(nullptr, false, 100.0, 1000.0, nullptr);
    job.beforeFirstTable = "IN;V-FM 0;PA;";
    ASSERT_TRUE(job.OpenJob());
    EXPECT_EQ(job.markFirstLastLayers, 0);
    ASSERT_TRUE(job.CloseJob());
    SpoolReader reader;
    ASSERT_TRUE(reader.Open(job.GetJobPath()).ok());
    SpoolRecord record;
    do {
        ASSERT_TRUE(reader.ReadRecord(record).ok());
    } while (!record.Is(spool_type::kTableText, spool_text::kBeforeFirstTable));
    EXPECT_EQ(record.text, "IN;PA;");
    job.DiscardJob();
}

TEST_F(SpoolWriterTest, TheSpoolFileIsANewTmpFileInTheTemporaryFolder) {
    ProduceHPGLCallback first(nullptr, false, 100.0, 1000.0, nullptr);
    ProduceHPGLCallback second(nullptr, false, 100.0, 1000.0, nullptr);
    ASSERT_TRUE(first.OpenJob());
    ASSERT_TRUE(second.OpenJob());
    EXPECT_NE(first.GetJobPath(), second.GetJobPath());
    for (const ProduceHPGLCallback* job : {&first, &second}) {
        EXPECT_EQ(job->GetJobPath().parent_path().string() + "/", getenv("TMPDIR"));
        std::string name = job->GetJobPath().filename().string();
        EXPECT_EQ(name.size(), 13u);
        EXPECT_TRUE(name.starts_with("200") && name.ends_with(".tmp")) << name;
    }
    // The magic and the first record start where the format says.
    ASSERT_TRUE(first.CloseJob());
    std::string bytes = test::readFile(first.GetJobPath());
    EXPECT_EQ(bytes.substr(0, 16), "Pendrax HPGL Job");
    EXPECT_EQ(bytes.substr(16, 8), std::string("\0\0\0\0\4\0\0\0", 8));
}

TEST_F(SpoolWriterTest, OnlyAJobClosedSuccessfullyStaysOnDisk) {
    std::filesystem::path closed;
    std::filesystem::path unfinished;
    {
        ProduceHPGLCallback job(nullptr, false, 100.0, 1000.0, nullptr);
        ASSERT_TRUE(job.OpenJob());
        ASSERT_TRUE(job.CloseJob());
        closed = job.GetJobPath();
    }
    {
        ProduceHPGLCallback job(nullptr, false, 100.0, 1000.0, nullptr);
        ASSERT_TRUE(job.OpenJob());
        unfinished = job.GetJobPath();
        EXPECT_TRUE(std::filesystem::exists(unfinished));
    }
    EXPECT_TRUE(std::filesystem::exists(closed));
    EXPECT_FALSE(std::filesystem::exists(unfinished));
    {
        // A closed job that the production program could not be given.
        ProduceHPGLCallback job(nullptr, false, 100.0, 1000.0, nullptr);
        ASSERT_TRUE(job.OpenJob());
        ASSERT_TRUE(job.CloseJob());
        std::filesystem::path path = job.GetJobPath();
        job.DiscardJob();
        EXPECT_FALSE(std::filesystem::exists(path));
        EXPECT_TRUE(job.GetJobPath().empty());
    }
}

// A value that is not a number never reaches a job: the production program would read it as
// a damaged file at best. The job fails at its header and leaves no file.
TEST_F(SpoolWriterTest, AValueThatIsNotANumberFailsTheJobAndLeavesNoFile) {
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    GMatrix notANumber;
    notANumber.m20 = kNaN;
    struct Case {
        const char* what;
        double segLength;
        double tolerance;
        const GMatrix* matrix;
    };
    const Case cases[] = {{"segment length", kNaN, 1000.0, nullptr},
                          {"tolerance", 100.0, -kInfinity, nullptr},
                          {"matrix", 100.0, 1000.0, &notANumber}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const size_t shown = host.messageBoxes().size();
        std::filesystem::path path;
        {
            ProduceHPGLCallback job(nullptr, false, c.segLength, c.tolerance, c.matrix);
            EXPECT_FALSE(job.OpenJob());
            path = job.GetJobPath();
            EXPECT_FALSE(job.CloseJob());
        }
        EXPECT_FALSE(std::filesystem::exists(path));
        EXPECT_EQ(host.messageBoxes().size(), shown + 1);
    }
}

TEST_F(SpoolWriterTest, NoTemporaryFolderOrNoFileName) {
    struct Case {
        std::string folder;
        const char* message;
    };
    test::TempFolder scratch;
    std::filesystem::path plainFile = scratch.write("file", "x");
    const Case cases[] = {
        {(scratch.path() / "missing").string(), "Unable to find temp directory for spool file"},
        {plainFile.string(), "Unable to find temp directory for spool file"},
        // A folder no file can be made in, even by root.
        {"/proc/", "Unable to find create spool file"},
    };
    std::string saved = getenv("TMPDIR");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        setenv("TMPDIR", c.folder.c_str(), 1);
        size_t shown = host.messageBoxes().size();
        ProduceHPGLCallback job(nullptr, false, 100.0, 1000.0, nullptr);
        EXPECT_FALSE(job.OpenJob());
        EXPECT_FALSE(job.CloseJob());
        ASSERT_EQ(host.messageBoxes().size(), shown + 1);
        EXPECT_EQ(host.messageBoxes().back().text, c.message);
    }
    setenv("TMPDIR", saved.c_str(), 1);
}

// A sink that accepts a number of bytes, then reports a full disk.
class FailingSink : public SpoolSink {
public:
    FailingSink(std::unique_ptr<SpoolSink> file, size_t limit)
        : file_(std::move(file)), limit_(limit) {}
    bool Write(const uint8_t* data, size_t size, std::error_code& error) override {
        size_t taken = std::min(size, limit_);
        limit_ -= taken;
        if (taken > 0 && !file_->Write(data, taken, error)) {
            return false;
        }
        if (taken < size) {
            error = std::error_code(ENOSPC, std::generic_category());
            return false;
        }
        return true;
    }
    bool Close(std::error_code& error) override { return file_->Close(error); }

private:
    std::unique_ptr<SpoolSink> file_;
    size_t limit_;
};

class FailingWriter : public ProduceHPGLCallback {
public:
    explicit FailingWriter(size_t limit)
        : ProduceHPGLCallback(nullptr, false, 100.0, 1000.0, nullptr), limit_(limit) {}

protected:
    std::unique_ptr<SpoolSink> CreateSink(FileDescriptor file) override {
        return std::make_unique<FailingSink>(ProduceHPGLCallback::CreateSink(std::move(file)),
                                             limit_);
    }

private:
    size_t limit_;
};

// Writes the every-record job's layers through a sink that takes limit bytes; whether the
// job succeeded, and its path.
bool WriteFailingJob(size_t limit, std::string& path) {
    std::vector<int32_t> positions = {0, 800000, 1600000};
    FailingWriter job(limit);
    job.sheetPositions = &positions;
    job.afterTable = "PU;V-ZP 100,200;";
    std::vector<TestLayer> layers = spooltest::EveryRecordLayers();
    bool ok = job.OpenJob();
    path = job.GetJobPath().string();
    for (TestLayer& layer : layers) {
        ok = ok && spooltest::ProduceTestLayer(job, layer);
    }
    return ok && job.CloseJob();
}

TEST_F(SpoolWriterTest, AWriteFailureAnywhereFailsTheJobOnceAndLeavesNoFile) {
    std::string path;
    ASSERT_TRUE(WriteFailingJob(SIZE_MAX, path));
    const size_t size = std::filesystem::file_size(path);
    std::filesystem::remove(path);
    for (size_t limit = 0; limit < size; ++limit) {
        SCOPED_TRACE(limit);
        size_t shown = host.messageBoxes().size();
        EXPECT_FALSE(WriteFailingJob(limit, path));
        ASSERT_EQ(host.messageBoxes().size(), shown + 1);
        EXPECT_EQ(host.messageBoxes().back().text,
                  "Error 13 writing \"" + path + "\":\nThe disk is full");
        EXPECT_FALSE(std::filesystem::exists(path));
    }
}

// The real file layer on a full device.
class FullDeviceWriter : public ProduceHPGLCallback {
public:
    FullDeviceWriter() : ProduceHPGLCallback(nullptr, false, 100.0, 1000.0, nullptr) {}

protected:
    std::unique_ptr<SpoolSink> CreateSink(FileDescriptor) override {
        return std::make_unique<SpoolFileSink>(FileDescriptor(::open("/dev/full", O_WRONLY)));
    }
};

TEST_F(SpoolWriterTest, AFullDeviceFailsTheHeader) {
    std::string path;
    {
        FullDeviceWriter job;
        EXPECT_FALSE(job.OpenJob());
        path = job.GetJobPath().string();
        std::vector<TestLayer> layers = spooltest::ClosedThreePointsLayers();
        EXPECT_FALSE(spooltest::ProduceTestLayer(job, layers[0]));
        EXPECT_FALSE(job.CloseJob());
    }
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text, "Error 13 writing \"" + path + "\":\nThe disk is full");
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(SpoolWriterTest, RecordWriterIsLittleEndianFieldByField) {
    SpoolMemorySink sink;
    SpoolRecordWriter out(sink, 64);
    out.Head(10, 19, 16);
    out.Point(GPoint(-2, 0x01020304, kPointArc, 0xAB));
    out.Double(1.0);
    // Larger than the buffer: straight through.
    out.Bytes(std::string(100, 'x').data(), 100);
    out.StringRecord(1, 2, "");
    ASSERT_TRUE(out.Flush());
    EXPECT_EQ(out.Position(), 8u + 16 + 8 + 100);
    const std::string expected =
        std::string("\x13\0\x0a\0\x10\0\0\0", 8) +
        std::string("\xfe\xff\xff\xff\x04\x03\x02\x01\x07\0\0\0\xab\0\0\0", 16) +
        std::string("\0\0\0\0\0\0\xf0\x3f", 8) + std::string(100, 'x');
    EXPECT_EQ(sink.bytes, expected);
}

}  // namespace
