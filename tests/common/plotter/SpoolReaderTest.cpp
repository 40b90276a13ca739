// The spool reader: the fixtures record for record, every kind of damage at the right place,
// the escapes, and going back to a record boundary.
#include "common/plotter/SpoolReader.h"

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/TempFolder.h"

namespace {

// Runs spool files through SpoolReader from a path, from bytes in memory and from a stream, and
// checks the records, failure codes and offsets that come out. After a successful open, readAll
// calls ReadRecord until the end record or the first failure, and keys reduces the records to type
// and item pairs. Most tests compare these pairs first, because the detailed checks index into the
// lists. The last test needs no reader and checks the undoing of escapes on its own.
std::string fixture(const std::string& name) {
    return test::readFile(test::dataFile("spool/" + name));
}

// Reads the whole job; the status of the first failure, or of the end record.
SpoolReadStatus readAll(SpoolReader& reader, std::vector<SpoolRecord>& records) {
    // The loop has no check for the end of the file: without an end record it relies on ReadRecord
    // failing there, which is reported as cutShort.
    while (true) {
        // A new record each time, so that no field of the previous one carries over.
        SpoolRecord record;
        SpoolReadStatus status = reader.ReadRecord(record);
        if (!status.ok()) {
            return status;
        }
        // Stored before the type is tested, so the end record is in the list too; a record that
        // failed is not.
        records.push_back(record);
        if (record.type == spool_type::kEnd) {
            return status;
        }
    }
}

// Comparing the pairs also compares the number of records, which makes it a sound guard before
// indexing two lists side by side.
std::vector<std::pair<int, int>> keys(const std::vector<SpoolRecord>& records) {
    std::vector<std::pair<int, int>> result;
    for (const SpoolRecord& record : records) {
        result.emplace_back(record.type, record.item);
    }
    return result;
}

TEST(SpoolReaderTest, EveryRecordKindReadsBack) {
    SpoolReader reader;
    ASSERT_TRUE(reader.Open(test::dataFile("spool/every-record.spool")).ok());
    std::vector<SpoolRecord> records;
    SpoolReadStatus status = readAll(reader, records);
    ASSERT_TRUE(status.ok()) << status.text;
    const std::vector<std::pair<int, int>> expected = {
        {0, 0},   {0, 1},   {0, 2},   {0, 4},   {0, 5},    {0, 6},   {0, 7},   {0, 9},   {0, 10},
        {0, 11},  {0, 12},  {0, 13},  {0, 14},  {0, 15},   {1, 0},   {1, 1},   {1, 2},   {1, 3},
        {10, 0},  {10, 18}, {10, 15}, {10, 16}, {10, 16},  {10, 17}, {10, 12}, {10, 13}, {10, 18},
        {10, 1},  {10, 22}, {10, 20}, {10, 11}, {10, 19},  {10, 10}, {10, 19}, {10, 1},  {10, 21},
        {10, 18}, {10, 23}, {10, 11}, {10, 19}, {255, 255}};
    // Fatal, because the checks below pick records by their place in this list, up to index 35.
    ASSERT_EQ(keys(records), expected);
    // The end record has to be the last thing in the file, with no bytes left over.
    EXPECT_EQ(reader.Position(), reader.Length());

    // Which fields carry a value depends on the kind of record: a and b for whole numbers, number
    // for a double, byte for a flag, and text, points, positions, rect or matrix for the larger
    // ones.
    EXPECT_EQ(records[0].a, 3);
    EXPECT_EQ(records[1].a, 2);
    EXPECT_EQ(records[1].b, 2);
    EXPECT_EQ(records[2].a, 5000);
    EXPECT_EQ(records[2].b, 6000);
    EXPECT_DOUBLE_EQ(records[3].matrix.m00, 0.1);
    // The offsets 10 and 20 sit in the third row of the matrix, not in its third column.
    EXPECT_DOUBLE_EQ(records[3].matrix.m20, 10.0);
    EXPECT_DOUBLE_EQ(records[3].matrix.m21, 20.0);
    EXPECT_DOUBLE_EQ(records[3].matrix.m22, 1.0);
    EXPECT_DOUBLE_EQ(records[4].number, 50.0);
    EXPECT_EQ(records[5].overlap, 20000);
    EXPECT_EQ(records[5].positions, (std::vector<int32_t>{0, 800000, 1600000}));
    EXPECT_EQ(records[6].a, 1);
    EXPECT_EQ(records[7].rect, GRect(0, 50000, 60000, 0));
    EXPECT_EQ(records[8].byte, 0);
    EXPECT_DOUBLE_EQ(records[9].number, 500.0);
    EXPECT_EQ(records[10].byte, 1);
    EXPECT_EQ(records[11].a, 2);
    EXPECT_EQ(records[12].a, 5000);
    EXPECT_EQ(records[13].byte, 1);
    EXPECT_EQ(records[14].text, "IN;PU;PA;");
    EXPECT_EQ(records[15].text, "PU;V-LS;");
    // "LB\065\\x\256;": \065 is 'A', \\ one backslash, \256 is above 255 and stays.
    EXPECT_EQ(records[16].text, "LBA\\x\\256;");
    // The length counts the raw bytes in the file, before the escapes are undone: 14 here, while
    // the text above has only 10 characters.
    EXPECT_EQ(records[16].length, 14u);
    EXPECT_EQ(records[17].text, "PU;V-ZP 100,200;");
    EXPECT_EQ(records[21].a, 2000);
    EXPECT_EQ(records[22].a, 58000);
    EXPECT_EQ(records[29].text, "Layer \"Cut\" Begin, MP = 2");
    EXPECT_EQ(records[30].a, 4);
    EXPECT_EQ(records[31].points, (std::vector<GPoint>{{6500, 18000, kPointCorner},
                                                       {21500, 38000, kPointArc, 1},
                                                       {36500, 18000, kPointCorner}}));
    EXPECT_EQ(records[35].text, "Layer \"Cut\" End");
}

TEST(SpoolReaderTest, PathBytesAndStreamReadAlike) {
    for (const char* name : {"every-record.spool", "camera-layer.spool", "realistic.spool"}) {
        SCOPED_TRACE(name);
        std::string bytes = fixture(name);
        // The bytes and the stream are declared ahead of the readers and so outlive them, whatever
        // a reader holds on to.
        std::istringstream stream(bytes);
        SpoolReader fromPath;
        SpoolReader fromBytes;
        SpoolReader fromStream;
        ASSERT_TRUE(fromPath.Open(test::dataFile(std::string("spool/") + name)).ok());
        ASSERT_TRUE(fromBytes.OpenBytes(bytes).ok());
        ASSERT_TRUE(fromStream.OpenStream(stream).ok());
        std::vector<SpoolRecord> a;
        std::vector<SpoolRecord> b;
        std::vector<SpoolRecord> c;
        ASSERT_TRUE(readAll(fromPath, a).ok());
        ASSERT_TRUE(readAll(fromBytes, b).ok());
        ASSERT_TRUE(readAll(fromStream, c).ok());
        // Fatal, because the loop below runs over the first list and uses its index in the other
        // two.
        ASSERT_EQ(keys(a), keys(b));
        ASSERT_EQ(keys(a), keys(c));
        for (size_t k = 0; k < a.size(); ++k) {
            EXPECT_EQ(a[k].offset, b[k].offset);
            EXPECT_EQ(a[k].points, c[k].points);
            EXPECT_EQ(a[k].text, c[k].text);
        }
    }
}

// One damaged file and the refusal it must cause. The offset is where the failing record begins,
// not the damaged byte inside it, so a bad payload and a bad head of the same record report the
// same place.
struct DamageCase {
    const char* file;
    SpoolReadCode code;
    int64_t offset;  // of the failing record; -1: the end of the file
};

TEST(SpoolReaderTest, DamagedFilesAreRefusedWhereTheDamageIs) {
    const DamageCase cases[] = {
        {"empty.spool", SpoolReadCode::notSpoolFile, 0},
        {"short-magic.spool", SpoolReadCode::notSpoolFile, 0},
        {"wrong-magic.spool", SpoolReadCode::notSpoolFile, 0},
        {"no-end-record.spool", SpoolReadCode::cutShort, -1},
        {"cut-in-head.spool", SpoolReadCode::cutShort, 306},
        {"cut-in-fixed-payload.spool", SpoolReadCode::cutShort, 60},
        {"cut-in-points.spool", SpoolReadCode::damaged, 342},
        {"header-item-8.spool", SpoolReadCode::unknownRecord, 259},
        {"control-item-14.spool", SpoolReadCode::unknownRecord, 306},
        {"unknown-type.spool", SpoolReadCode::unknownRecord, 306},
        {"unknown-end-item.spool", SpoolReadCode::unknownRecord, 306},
        {"wrong-fixed-length.spool", SpoolReadCode::damaged, 16},
        {"mark-length-4.spool", SpoolReadCode::damaged, 306},
        {"body-start-with-payload.spool", SpoolReadCode::damaged, 259},
        {"points-not-multiple.spool", SpoolReadCode::damaged, 318},
        {"positions-length-mismatch.spool", SpoolReadCode::damaged, 16},
        {"positions-negative-count.spool", SpoolReadCode::damaged, 16},
        {"positions-too-short.spool", SpoolReadCode::damaged, 16},
        {"huge-point-count.spool", SpoolReadCode::damaged, 318},
        {"huge-position-count.spool", SpoolReadCode::damaged, 16},
        {"huge-text.spool", SpoolReadCode::damaged, 306},
        {"nan-matrix.spool", SpoolReadCode::damaged, 60},
        {"infinite-tolerance.spool", SpoolReadCode::damaged, 201},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.file);
        std::string bytes = fixture(c.file);
        SpoolReader reader;
        SpoolReadStatus status = reader.OpenBytes(bytes);
        std::vector<SpoolRecord> records;
        // A wrong or short magic is already refused on opening. That status is then the one to
        // check, and nothing is read.
        if (status.ok()) {
            status = readAll(reader, records);
        }
        EXPECT_EQ(status.code, c.code) << status.text;
        EXPECT_EQ(static_cast<int64_t>(status.offset),
                  c.offset < 0 ? static_cast<int64_t>(bytes.size()) : c.offset);
        EXPECT_FALSE(status.text.empty());
        // The reader stays at the failing record.
        EXPECT_EQ(reader.Position(), status.offset < 16 ? reader.Position() : status.offset);
    }
}

TEST(SpoolReaderTest, MissingFileOrFolderIsAnIoError) {
    test::TempFolder folder;
    SpoolReader reader;
    SpoolReadStatus missing = reader.Open(folder.path() / "none.tmp");
    EXPECT_EQ(missing.code, SpoolReadCode::ioError);
    // The system's own error number is passed on beside the reader's code, so a caller can tell a
    // missing file from other failures.
    EXPECT_EQ(missing.osError, ENOENT);
    EXPECT_EQ(reader.Open(folder.path()).code, SpoolReadCode::ioError);
    SpoolRecord record;
    // Reading after a failed opening reports the same kind of error again instead of an end or a
    // record.
    EXPECT_EQ(reader.ReadRecord(record).code, SpoolReadCode::ioError);
}

TEST(SpoolReaderTest, SeekReplaysTheBody) {
    // A file larger than the reader's buffer, so that going back must seek the file.
    std::string bytes = fixture("realistic.spool");
    // With an empty string the unsigned size() - 8 below would wrap round to a huge number.
    ASSERT_GT(bytes.size(), 0u);
    test::TempFolder folder;
    // The last 8 bytes are the end record. It is taken off so that more records can follow, and
    // put back once the body has been repeated.
    std::string big = bytes.substr(0, bytes.size() - 8);
    // The 8 bytes searched for are the record that starts the body, and the added 8 steps past it.
    // The length is passed to the string because the bytes begin with a zero, which would
    // otherwise end it at once.
    std::string body = bytes.substr(bytes.find(std::string("\0\0\x0a\0\0\0\0\0", 8)) + 8);
    body = body.substr(0, body.size() - 8);
    // Whole bodies are appended, so the joins fall on record boundaries and the result stays
    // readable.
    while (big.size() < 200000) {
        big += body;
    }
    big += bytes.substr(bytes.size() - 8);
    std::filesystem::path path = folder.write("big.tmp", big);

    SpoolReader reader;
    ASSERT_TRUE(reader.Open(path).ok());
    EXPECT_EQ(reader.Length(), big.size());
    SpoolRecord record;
    // A failed read ends the test, so a file without a body start cannot keep this loop running.
    do {
        ASSERT_TRUE(reader.ReadRecord(record).ok());
    } while (!record.Is(spool_type::kControl, spool_control::kBodyStart));
    // Taken after the body start record was read, so it is the boundary of the first record in the
    // body.
    const uint64_t bodyStart = reader.Position();
    std::vector<SpoolRecord> first;
    ASSERT_TRUE(readAll(reader, first).ok());
    // The end record has been read by now; going back must work from there as well.
    ASSERT_TRUE(reader.Seek(bodyStart));
    std::vector<SpoolRecord> second;
    ASSERT_TRUE(readAll(reader, second).ok());
    ASSERT_EQ(keys(first), keys(second));
    for (size_t k = 0; k < first.size(); ++k) {
        EXPECT_EQ(first[k].points, second[k].points);
    }
    // One byte past the end is already refused.
    EXPECT_FALSE(reader.Seek(big.size() + 1));
}

TEST(SpoolReaderTest, EscapesAreUndone) {
    // The digits are decimal, not octal: \065 is 65, the letter A, where octal would give 53, the
    // digit 5. At most three are taken, so \0651 is A followed by a plain 1. The zero byte in the
    // last case needs an explicit length, or the expected string would be empty.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"PU;", "PU;"},
        {"a\\\\b", "a\\b"},
        {"\\065\\066", "AB"},
        {"\\0651", "A1"},  // three digits at most
        {"\\65;", "A;"},   // two
        {"\\7x", "\ax"},   // one
        {"\\255", "\xff"},
        {"\\256", "\\256"},    // above 255: the backslash and the digits stay
        {"\\x", "\\x"},        // not a digit: stays
        {"end\\", "end\\"},    // last character
        {"\\\\065", "\\065"},  // an escaped backslash, then plain digits
        {"\\000", std::string("\0", 1)},
    };
    for (const auto& [raw, text] : cases) {
        EXPECT_EQ(UnescapeSpoolText(raw), text) << raw;
    }
}

}  // namespace
