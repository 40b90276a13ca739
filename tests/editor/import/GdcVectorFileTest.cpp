// The word stream of a GDC vector file: points of each element kind, the markers, the closure
// of elements and what the reader makes of streams that break the element order.
#include "editor/import/GdcVectorFile.h"

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/editor/import/DxfTestSupport.h"
#include "tests/editor/import/GdcTestSupport.h"

// Stands outside the unnamed namespace because GoogleTest finds it by argument-dependent lookup,
// which searches the namespace of GdcItem and does not follow into an unnamed one. A marker
// carries its code in x, so x is looked at first, and y and type are printed only for a point.
inline void PrintTo(const GdcItem& item, std::ostream* out) {
    switch (item.x) {
        case GdcItem::kElementStart:
            *out << "start";
            return;
        case GdcItem::kElementEnd:
            *out << "end";
            return;
        case GdcItem::kEndOfData:
            *out << "end of data";
            return;
        default:
            *out << "(" << item.x << ", " << item.y << " type " << item.type << ")";
    }
}

namespace {

using test::GdcWords;

const GdcItem kStart{GdcItem::kElementStart, 0, 0};
const GdcItem kEnd{GdcItem::kElementEnd, 0, 0};
const GdcItem kEndOfData{GdcItem::kEndOfData, 0, 0};

// Expected values are in delivered units, 256 to one unit of a coordinate word: the words 1 and 2
// come out as 256 and 512.
GdcItem P(int32_t x, int32_t y, int32_t type) {
    return GdcItem{x, y, type};
}

// Every item up to the end of data, and whether each element was open when it ended.
struct Walked {
    std::vector<GdcItem> items;
    std::vector<bool> open;
};

Walked Walk(const std::string& bytes) {
    std::unique_ptr<GdcVectorFile> file = GdcVectorFile::FromBytes(bytes);
    Walked result;
    // The limit lets a stream that never delivers its end of data fail the comparison instead of
    // hanging the test. The longest stream here, 403 items, stays well below it.
    for (int guard = 0; guard < 1000; ++guard) {
        GdcItem item = file->NextPoint();
        result.items.push_back(item);
        // ElementOpen is asked right at the end marker, before another NextPoint moves on to the
        // following element.
        if (item.x == GdcItem::kElementEnd) {
            result.open.push_back(file->ElementOpen());
        }
        if (item.x == GdcItem::kEndOfData) {
            break;
        }
    }
    return result;
}

// One stream and what the reader has to make of it. The items include the markers, and open has
// one value for each kEnd among them, so it is empty where no element starts.
struct StreamCase {
    const char* description;
    GdcWords words;
    std::vector<GdcItem> items;
    std::vector<bool> open;  // per element end
    // The case that sets this has two points and then a single 3: an x without its y gives no
    // point, and the reader supplies the end and end-of-data markers itself.
    bool shortLast = false;
};

void PrintTo(const StreamCase& c, std::ostream* out) {
    *out << c.description;
}

class GdcStream : public ::testing::TestWithParam<StreamCase> {};

// Blocks turns an empty word list into an empty string, so the case of nothing at all reads a file
// without even a block header.
TEST_P(GdcStream, DeliversPointsAndMarkersOneStepAhead) {
    const StreamCase& c = GetParam();
    Walked result = Walk(c.words.Blocks(c.shortLast));
    EXPECT_EQ(result.items, c.items);
    EXPECT_EQ(result.open, c.open);
}

// The kind fixes the words of a point: x, y for 1 and 16; x, y, fine for 8; x, y, type for 2 and
// 256; x, y, fine, type for 512. Kinds 1 and 8 close when the last point lies within 128 units of
// the first, and that last point is dropped. For kinds 2 and 256 the closure word decides and the
// points stay. The fine word's high byte is signed, its low byte unsigned: 0x00C8 moves y from
// 2560 to 2760, 200 units away, so that element stays open.
INSTANTIATE_TEST_SUITE_P(
    Cases, GdcStream,
    ::testing::Values(
        StreamCase{
            "an open polyline",
            GdcWords().Start(1).Point({1, 2}).Point({3, 4}).Point({10, 10}).End().EndOfData(),
            {kStart, P(256, 512, 2), P(768, 1024, 2), P(2560, 2560, 2), kEnd, kEndOfData},
            {true}},
        StreamCase{"a polyline back at its start closes without its last point",
                   GdcWords().Start(1).Point({1, 2}).Point({3, 4}).Point({1, 2}).End().EndOfData(),
                   {kStart, P(256, 512, 2), P(768, 1024, 2), kEnd, kEndOfData},
                   {false}},
        StreamCase{"within 128 units closes",
                   GdcWords()
                       .Start(8)
                       .Point({10, 10, 0})
                       .Point({20, 10, 0})
                       .Point({10, 10, 0x0080})
                       .End()
                       .EndOfData(),
                   {kStart, P(2560, 2560, 2), P(5120, 2560, 2), kEnd, kEndOfData},
                   {false}},
        StreamCase{"200 units away stays open with every point",
                   GdcWords()
                       .Start(8)
                       .Point({10, 10, 0})
                       .Point({20, 10, 0})
                       .Point({10, 10, 0x00C8})
                       .End()
                       .EndOfData(),
                   {kStart, P(2560, 2560, 2), P(5120, 2560, 2), P(2560, 2760, 2), kEnd, kEndOfData},
                   {true}},
        // The fine word's high byte 0x90 refines x by -112, its low byte y by 0x10.
        StreamCase{"a fine word",
                   GdcWords()
                       .Start(8)
                       .Point({10, 5, static_cast<int16_t>(0x9010)})
                       .Point({50, 50, 0})
                       .End()
                       .EndOfData(),
                   {kStart, P(2448, 1296, 2), P(12800, 12800, 2), kEnd, kEndOfData},
                   {true}},
        StreamCase{"a lone point closes on itself and goes",
                   GdcWords().Start(1).Point({7, 7}).End().EndOfData(),
                   {kStart, kEnd, kEndOfData},
                   {false}},
        StreamCase{"a fine word on an open element",
                   GdcWords()
                       .Start(512, -2)
                       .Point({10, 5, static_cast<int16_t>(0x9010), 2})
                       .Point({0, 0, 0, 0x0104})
                       .End()
                       .EndOfData(),
                   {kStart, P(2448, 1296, 2), P(0, 0, 4), kEnd, kEndOfData},
                   {true}},
        StreamCase{"the closure word decides for kinds 2 and 256",
                   GdcWords()
                       .Start(256, -2)
                       .Point({1, 1, 1})
                       .Point({1, 1, 3})
                       .End()
                       .Start(2, 0)
                       .Point({1, 1, 7})
                       .Point({2, 2, 2})
                       .End()
                       .EndOfData(),
                   {kStart, P(256, 256, 1), P(256, 256, 3), kEnd, kStart, P(256, 256, 7),
                    P(512, 512, 2), kEnd, kEndOfData},
                   {true, false}},
        StreamCase{"registration marks",
                   GdcWords().Start(16).Point({100, 200}).Point({300, 400}).End().EndOfData(),
                   {kStart, P(25600, 51200, 0), P(76800, 102400, 0), kEnd, kEndOfData},
                   {true}},
        StreamCase{"an element of another kind gives no points",
                   GdcWords().Start(5).Point({1, 2, 3, 4, 5}).End().EndOfData(),
                   {kStart, kEnd, kEndOfData},
                   {true}},
        // 0x7FBB is still data: 0x7FBB00 exceeds 0x700000, so it is negative.
        StreamCase{"the largest data word",
                   GdcWords().Start(1).Point({0x7FBB, 1}).Point({1, 1}).End().EndOfData(),
                   {kStart, P(-17664, 256, 2), P(256, 256, 2), kEnd, kEndOfData},
                   {true}},
        StreamCase{"negative coordinates",
                   GdcWords().Start(1).Point({-1, -2}).Point({3, -4}).End().EndOfData(),
                   {kStart, P(-256, -512, 2), P(768, -1024, 2), kEnd, kEndOfData},
                   {true}},
        StreamCase{"filler and codes from 0x7FC0 are passed over anywhere",
                   GdcWords()
                       .Word(0x7FBF)
                       .Start(1)
                       .Word(0x7FC0)
                       .Point({1, 0x7FFF, 2})
                       .Word(0x7FBF)
                       .Point({3, 4})
                       .End()
                       .EndOfData(),
                   {kStart, P(256, 512, 2), P(768, 1024, 2), kEnd, kEndOfData},
                   {true}},
        StreamCase{"a start without an end ends the element before",
                   GdcWords()
                       .Start(1)
                       .Point({1, 1})
                       .Point({2, 2})
                       .Start(16)
                       .Point({5, 5})
                       .End()
                       .EndOfData(),
                   {kStart, P(256, 256, 2), P(512, 512, 2), kEnd, kStart, P(1280, 1280, 0), kEnd,
                    kEndOfData},
                   {true, true}},
        StreamCase{"the end of the data ends the element",
                   GdcWords().Start(1).Point({1, 1}).Point({2, 2}).EndOfData(),
                   {kStart, P(256, 256, 2), P(512, 512, 2), kEnd, kEndOfData},
                   {true}},
        StreamCase{"a short last block gives its whole words",
                   GdcWords().Start(1).Point({1, 1}).Point({2, 2}).Word(3),
                   {kStart, P(256, 256, 2), P(512, 512, 2), kEnd, kEndOfData},
                   {true},
                   true},
        StreamCase{"nothing at all", GdcWords(), {kEndOfData}, {}}),
    [](const ::testing::TestParamInfo<StreamCase>& info) {
        return test::CaseName(info.param.description);
    });

// The start takes 7 words and leaves 245 of the first block's 252: 122 points and the x of the
// next one, whose y comes behind the header of the second block. The odd count is what makes a
// point straddle the boundary.
TEST(GdcStreamBlocks, WordsRunOnAcrossBlocksAndAnOddByteIsNoWord) {
    GdcWords words;
    words.Start(1);
    for (int16_t i = 0; i < 400; ++i) {
        words.Point({i, 1});
    }
    words.End().EndOfData();
    Walked result = Walk(words.Blocks());
    // One start, 400 points, one end and the end of data make 403. ASSERT stops here because the
    // next check indexes into the items.
    ASSERT_EQ(result.items.size(), 403u);
    EXPECT_EQ(result.items[400], P(399 * 256, 256, 2));

    // A last block of 8 + 5 bytes: two whole words.
    std::string bytes = GdcWords().Start(1).Point({1, 1}).Point({2, 2}).End().Blocks();
    // The length 5 is given because the literal holds zero bytes. They make the words 0x7FBD and 0
    // and leave 0x01 over, so the second element breaks off in its header and the data ends there.
    bytes += std::string(8, '\0') + std::string("\xBD\x7F\x00\x00\x01", 5);
    result = Walk(bytes);
    EXPECT_EQ(result.items.back(), kEndOfData);
}

// The results follow from keeping 23 bits and subtracting 0x800000 from what lies above 0x700000,
// so they run from -0xFFFFF to 0x700000. Of 0x1000990 the upper bits go and 0x990 stays, which is
// 2448.
TEST(GdcStreamCoordinates, KeepTheLowTwentyThreeBits) {
    EXPECT_EQ(GdcVectorFile::Reduce(0x700000), 0x700000);
    EXPECT_EQ(GdcVectorFile::Reduce(0x700001), -0xFFFFF);
    EXPECT_EQ(GdcVectorFile::Reduce(0x1000990), 2448);
    EXPECT_EQ(GdcVectorFile::Reduce(0xFFFFFF00u), -256);
    // NextPoint delivers types unmapped: a 3 in the stream stays 3 in the cases above, while this
    // mapping turns 3 and 4 into 8 and 5 into 0.
    EXPECT_EQ(GdcVectorFile::MapPointType(0), 0);
    EXPECT_EQ(GdcVectorFile::MapPointType(1), 1);
    EXPECT_EQ(GdcVectorFile::MapPointType(2), 2);
    EXPECT_EQ(GdcVectorFile::MapPointType(3), 8);
    EXPECT_EQ(GdcVectorFile::MapPointType(4), 8);
    EXPECT_EQ(GdcVectorFile::MapPointType(5), 0);
}

}  // namespace
