/*
 * Checks how import bytes become numbers and DXF pairs, from blocks of input up to values.
 * ImportInput hands out the bytes of a file, a stream or memory in blocks. DxfGroupStream is bound
 * to it by Reset, which has to come before the first pair is read, and joins lines across blocks
 * into a code and a value. The number tests hold the parsers against fixed tables and strtod. The
 * random test holds the stream against ReferencePairs, a plain splitter that works on the whole
 * text at once.
 */
#include "editor/import/DxfGroupStream.h"

#include <bit>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "editor/import/DrawingNumbers.h"
#include "editor/import/ImportInput.h"
#include "platform/ui/Exceptions.h"
#include "tests/support/TempFolder.h"

namespace {

// Reads until NextGroup returns false. One pair object serves the whole loop, so each value is
// copied into the list before the next read changes it.
std::vector<std::pair<int32_t, std::string>> pairsOf(ImportInput& input) {
    DxfGroupStream stream;
    stream.Reset(input);
    std::vector<std::pair<int32_t, std::string>> pairs;
    DxfEntity pair;
    while (stream.NextGroup(pair)) {
        pairs.emplace_back(pair.code, pair.value);
    }
    return pairs;
}

// A small block size makes lines straddle block edges, while the pairs expected of the same bytes
// stay the same.
std::vector<std::pair<int32_t, std::string>> pairsOf(const std::string& bytes,
                                                     uint32_t blockSize = 4096) {
    ImportInput input(blockSize);
    input.SetBytes(bytes);
    return pairsOf(input);
}

using Pairs = std::vector<std::pair<int32_t, std::string>>;

TEST(DxfNumbers, GroupCodesReadAsAtoiButSaturate) {
    struct Case {
        const char* text;
        int32_t value;
    };
    // Reading stops at the first byte that cannot continue the number, so "1e3" gives 1 and "- 3"
    // gives 0. A value beyond the range sticks at the nearer limit: 2147483648 is one past
    // INT32_MAX and reads as INT32_MAX instead of wrapping to a negative code.
    const Case cases[] = {
        {"  0", 0},
        {" 10", 10},
        {"\t-5", -5},
        {"+7", 7},
        {"42abc", 42},
        {"abc", 0},
        {"", 0},
        {"- 3", 0},
        {"2147483647", INT32_MAX},
        {"2147483648", INT32_MAX},
        {"99999999999999999999", INT32_MAX},
        {"-2147483648", INT32_MIN},
        {"-99999999999999999999", INT32_MIN},
        {"0000000000000000000000012", 12},
        {"1e3", 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseDrawingInt(c.text), c.value) << c.text;
    }
}

TEST(DxfNumbers, RealValuesReadAsAtofInTheCLocale) {
    // A desktop locale with a decimal comma changes nothing.
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // setlocale returns a pointer to storage that a later call may overwrite, so the name is
    // copied before the locale is switched.
    std::string saved = previous ? previous : "C";
    // A null result means the locale could not be set and the old one stays in force. The cases
    // below still run then, and only the end of the test reports a skip.
    bool german = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    struct Case {
        const char* text;
        double value;
    };
    // The comma ends "1,5" at 1 even under a decimal-comma locale. An exponent without digits is
    // left unread, so "1e" is 1, and the hexadecimal "0x1.8p1" is 1.5 times 2, that is 3.
    const Case cases[] = {
        {"1.5", 1.5},   {"  -2.25", -2.25}, {"+.5", 0.5},    {"3.", 3.0},
        {"1,5", 1.0},   {"12.5mm", 12.5},   {"1e3", 1000.0}, {"-1.5E-2", -0.015},
        {"abc", 0.0},   {"", 0.0},          {".", 0.0},      {"-", 0.0},
        {"0x10", 16.0}, {"0x1.8p1", 3.0},   {"1e", 1.0},     {"\t\r7", 7.0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseDrawingReal(c.text), c.value) << c.text;
    }
    EXPECT_TRUE(std::isinf(ParseDrawingReal("1e999")));
    EXPECT_TRUE(std::isinf(ParseDrawingReal("-inf")));
    EXPECT_TRUE(std::isnan(ParseDrawingReal("nan")));
    EXPECT_EQ(ParseDrawingReal("1e-400"), 0.0);
    // The locale belongs to the whole process, so it is put back before GTEST_SKIP, which leaves
    // the function at once.
    std::setlocale(LC_NUMERIC, saved.c_str());
    if (!german) {
        GTEST_SKIP() << "no German locale on this machine";
    }
}

TEST(DxfNumbers, PlainDecimalsReadToTheSameBitsAsTheCLibrary) {
    // The quick reading of digits with a point must round exactly as strtod: long digit runs,
    // integers around 2^53, up to 23 places, and what follows the digits.
    std::mt19937_64 random(24);
    // Some tails carry the number on and others end it. "e5" scales it, ".5" supplies a point or
    // meets a second one, and "x1" after a lone "0" even turns it into the hexadecimal 0x1.
    const std::string tails[] = {"", " ", "e5", "E-3", "x1", ".5", "mm"};
    // 9007199254740993 is 2^53 + 1, which no double holds. It lies halfway between two neighbours
    // and rounds to the even one, 9007199254740992. 12345678901234567890 is too large for a signed
    // 64-bit integer but still fits an unsigned one.
    std::vector<std::string> texts = {"9007199254740992.5",
                                      "9007199254740993",
                                      "0.1",
                                      "1234567890123456789.5",
                                      "12345678901234567890",
                                      "0.0000000000000000000001",
                                      "0.00000000000000000000001",
                                      "-0.0",
                                      "00000000000000000000012.5"};
    for (int i = 0; i < 20000; ++i) {
        const int digits = static_cast<int>(random() % 24) + 1;
        std::string text = random() % 4 == 0 ? "-" : "";
        // The point may fall before any digit or after the last. With digits = 3, a point of 0
        // gives a text like ".407", 1 gives "4.07", and 3 matches no d, so the text has no point.
        const int point = static_cast<int>(random() % static_cast<uint64_t>(digits + 1));
        for (int d = 0; d < digits; ++d) {
            if (d == point) {
                text += '.';
            }
            text += static_cast<char>('0' + random() % 10);
        }
        texts.push_back(text + tails[random() % std::size(tails)]);
    }
    for (const std::string& text : texts) {
        // strtod follows LC_NUMERIC, so this reference needs a locale whose decimal sign is a
        // point.
        const double expected = std::strtod(text.c_str(), nullptr);
        const double read = ParseDrawingReal(text);
        // Comparing bits tells -0.0 from 0.0, which == would take as equal.
        EXPECT_EQ(std::bit_cast<uint64_t>(read), std::bit_cast<uint64_t>(expected)) << text;
    }
}

TEST(DxfGroupStream, OneCarriageReturnIsDroppedAndTheLastLineNeedsNoLineEnd) {
    EXPECT_EQ(pairsOf("0\r\nSECTION\r\n2\r\nENTITIES\r\n"),
              (Pairs{{0, "SECTION"}, {2, "ENTITIES"}}));
    // Of two carriage returns only the one next to the line feed goes, and a value of one space is
    // kept as it is, not trimmed.
    EXPECT_EQ(pairsOf("0\nA\r\r\n1\n \n8\nlast"), (Pairs{{0, "A\r"}, {1, " "}, {8, "last"}}));
    // A lone carriage return is no line end.
    EXPECT_EQ(pairsOf("0\rX\nY\n"), (Pairs{{0, "Y"}}));
    // The end of the data inside a pair ends the stream.
    EXPECT_EQ(pairsOf("0\nA\n8\n"), (Pairs{{0, "A"}}));
    EXPECT_EQ(pairsOf(""), Pairs{});
}

TEST(DxfGroupStream, LongLinesKeepTheirFirstBytesWhateverTheBlockSize) {
    const size_t keep = DxfGroupStream::kMaxLineLength;
    std::string longValue(keep + 1000, 'v');
    std::string exact(keep, 'e');
    // The second value is exactly the kept length, with its line end beyond it, and the third is
    // one byte longer and loses its x. The EOF pair after them shows that the cut-off rest of a
    // line is skipped up to its line feed and not taken for the next line.
    std::string text = "1\n" + longValue + "\r\n2\n" + exact + "\r\n3\n" + exact + "x\r\n0\nEOF\n";
    Pairs expected = {{1, std::string(keep, 'v')}, {2, exact}, {3, exact}, {0, "EOF"}};
    // With blocks of one byte, each carriage return lies in another block than its line feed.
    for (uint32_t blockSize : {1u, 7u, 4096u, 65536u}) {
        EXPECT_EQ(pairsOf(text, blockSize), expected) << blockSize;
    }
}

TEST(DxfGroupStream, PushedBackPairsComeBackInReverseOrderBeforeTheInput) {
    ImportInput input;
    input.SetBytes("1\none\n2\ntwo\n");
    DxfGroupStream stream;
    stream.Reset(input);
    DxfEntity a;
    DxfEntity b;
    ASSERT_TRUE(stream.NextGroup(a));
    ASSERT_TRUE(stream.NextGroup(b));
    // Both pairs have been taken, but no read has failed yet. The stream counts as exhausted only
    // after the failing NextGroup below.
    EXPECT_FALSE(stream.Exhausted());
    stream.UnreadGroup(a);
    stream.UnreadGroup(b);
    DxfEntity pair;
    ASSERT_TRUE(stream.NextGroup(pair));
    EXPECT_EQ(pair.value, "two");
    ASSERT_TRUE(stream.NextGroup(pair));
    EXPECT_EQ(pair.value, "one");
    // Two pairs make four lines. Pushing them back and taking them again leaves the count where it
    // was.
    EXPECT_EQ(stream.LineNumber(), 4u);
    EXPECT_FALSE(stream.NextGroup(pair));
    EXPECT_TRUE(stream.Exhausted());
}

// The pairs of the data as the line rules say, worked out the plain way: split at line feeds,
// one carriage return at the end of a line dropped (also of a last line without a feed), the
// first kMaxLineLength bytes kept.
Pairs ReferencePairs(const std::string& bytes) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        std::string line = bytes.substr(start, end == std::string::npos ? end : end - start);
        // The carriage return goes before the line is cut to length. The other way round, a
        // carriage return that happened to be the last kept byte of a longer line would be dropped
        // although more bytes follow it.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        line.resize(std::min(line.size(), DxfGroupStream::kMaxLineLength));
        lines.push_back(line);
        start = end == std::string::npos ? bytes.size() : end + 1;
    }
    Pairs pairs;
    // A last line without a partner is a code whose value never came, and i + 1 < size leaves it
    // out.
    for (size_t i = 0; i + 1 < lines.size(); i += 2) {
        pairs.emplace_back(ParseDrawingInt(lines[i]), lines[i + 1]);
    }
    return pairs;
}

// Lines of every length about the word and block edges the line search works in, carriage
// returns inside and at the end, lines beyond the kept length, and no line end at the end.
std::string RandomLineSoup(std::mt19937_64& random) {
    // The alphabet holds the line feed itself, so a drawn line may fall into several, some of them
    // empty.
    const char alphabet[] = {'0', '1', '8', ' ', '-', '.', 'A', '\r', '\n', '\xff'};
    std::string bytes;
    const int lines = 1 + static_cast<int>(random() % 400);
    for (int i = 0; i < lines; ++i) {
        size_t length = random() % 20;
        // Gives lengths from two below the kept length to two above it, so that the cut is met on
        // both sides.
        if (random() % 40 == 0) {
            length = DxfGroupStream::kMaxLineLength - 2 + random() % 5;
        } else if (random() % 60 == 0) {
            length = random() % 10000;
        }
        for (size_t k = 0; k < length; ++k) {
            bytes += alphabet[random() % std::size(alphabet)];
        }
        bytes += random() % 3 == 0 ? "\r\n" : "\n";
    }
    // Takes zero to five bytes off the end, which may split a line end or remove it. Each line
    // added at least a line feed, so the size is at least 1 and the modulus is never zero.
    if (random() % 2 == 0) {
        bytes.resize(bytes.size() - random() % std::min<size_t>(bytes.size(), 6));
    }
    return bytes;
}

TEST(DxfGroupStream, PairsAndPushedBackPairsMatchTheLineRulesOnRandomData) {
    std::mt19937_64 random(2024);
    for (int round = 0; round < 300; ++round) {
        const std::string bytes = RandomLineSoup(random);
        const Pairs expected = ReferencePairs(bytes);
        const uint32_t blockSize =
            random() % 4 == 0 ? 65536u : 1u + static_cast<uint32_t>(random() % 300);
        ImportInput input(blockSize);
        input.SetBytes(bytes);
        DxfGroupStream stream;
        stream.Reset(input);
        // Pairs are taken as views and as copies, and now and then pushed back (up to twice
        // in a row, so that a pair taken from its slot goes straight back into it).
        Pairs read;
        DxfPairView view;
        DxfEntity copy;
        for (;;) {
            const bool asView = random() % 2 == 0;
            if (asView ? !stream.NextPair(view) : !stream.NextGroup(copy)) {
                break;
            }
            // The value is copied into a string before the pair is pushed back or the next one is
            // read, because a view does not own its bytes.
            const std::pair<int32_t, std::string> pair =
                asView ? std::pair<int32_t, std::string>(view.code, std::string(view.value))
                       : std::pair<int32_t, std::string>(copy.code, copy.value);
            // A pushed-back pair is not recorded here, because the next turn delivers it again.
            // Each pair therefore enters the list once, and in its input order.
            if (random() % 4 == 0) {
                if (asView) {
                    stream.UnreadPair(view);
                } else {
                    stream.UnreadGroup(copy);
                }
                continue;
            }
            read.push_back(pair);
        }
        // Counts the equal pairs at the front, so that a failure names the place where the lists
        // part.
        size_t same = 0;
        while (same < read.size() && same < expected.size() && read[same] == expected[same]) {
            ++same;
        }
        ASSERT_EQ(read, expected) << "round " << round << ", block size " << blockSize
                                  << ", first difference at pair " << same << " of "
                                  << expected.size();
        EXPECT_TRUE(stream.Exhausted());
    }
}

TEST(ImportInput, FilesStreamsAndBytesGiveTheSameBytesBlockByBlock) {
    test::TempFolder folder;
    std::string bytes;
    for (int i = 0; i < 5000; ++i) {
        bytes += "10\n" + std::to_string(i) + ".25\n";
    }
    auto path = folder.write("plan.dxf", bytes);

    // The text is 53890 bytes long, no multiple of 1000, so the blocks cannot all be full ones.
    ImportInput file(1000);
    ASSERT_TRUE(file.OpenFile(path));
    EXPECT_EQ(file.Remaining(), bytes.size());
    std::istringstream text(bytes);
    ImportInput stream(1000);
    stream.SetStream(text);
    EXPECT_EQ(stream.Remaining(), bytes.size());
    ImportInput memory(1000);
    memory.SetBytes(bytes);

    for (ImportInput* input : {&file, &stream, &memory}) {
        std::string read;
        // An empty block is the sign for the end, so the loop needs no count of what is left.
        for (std::string_view block = input->NextBlock(); !block.empty();
             block = input->NextBlock()) {
            EXPECT_LE(block.size(), 1000u);
            read.append(block);
        }
        EXPECT_EQ(read, bytes);
        EXPECT_EQ(input->Remaining(), 0u);
        EXPECT_EQ(input->ErrorCause(), CFileException::none);
    }
}

TEST(ImportInput, OnlyPlainFilesAreOpened) {
    test::TempFolder folder;
    // One input serves all the attempts, so a later refusal has to replace the cause left by the
    // one before.
    ImportInput input;
    EXPECT_FALSE(input.OpenFile(folder.path() / "missing.dxf"));
    EXPECT_EQ(input.ErrorCause(), CFileException::fileNotFound);
    EXPECT_FALSE(input.OpenFile(folder.path()));
    EXPECT_EQ(input.ErrorCause(), CFileException::accessDenied);
    // A device never ends; it is refused like a folder.
    EXPECT_FALSE(input.OpenFile("/dev/zero"));
    EXPECT_EQ(input.ErrorCause(), CFileException::accessDenied);
    EXPECT_TRUE(input.NextBlock().empty());
}

}  // namespace
