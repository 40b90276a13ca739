// The Code 39 decoder: its tables, the width thresholds, and whole decodes of rendered
// profiles. Expected values are the worked examples of the decoding's design (checksums,
// thresholds) or follow from the rendered code.
#include "editor/barcode/BarcodeDecoder.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "editor/barcode/Code39.h"
#include "tests/editor/barcode/BarcodeProfiles.h"

namespace {

using barcodetest::ProfileLayout;
using barcodetest::RenderProfiles;

constexpr int32_t kUnitPixels = 12;

std::string WithChecksum(const std::string& eleven) {
    return eleven + BarcodeChecksum(eleven);
}

TEST(Code39, PatternsAndCharacters) {
    struct Case {
        std::string pattern;
        char expected;
    };
    const std::vector<Case> cases = {
        {"nnnwwnwnn", '0'},  {"nwnnwnwnn", '*'}, {"NWNNWNWNN", '*'},
        {"nnnwwnwnnw", '0'}, {"nnnwwnwnnn", 0},  // the gap is always wide
        {"wnnwwnwnn", 0},                        // four wide elements
        {"nnnwwnwn", 0},     {"nnnwwnwnnww", 0}, {"", 0},
        {"nnwnnwnnw", 'B'},  {"nnnnwnwwn", 'T'}, {"nnnwnwnwn", '%'},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Code39Char(c.pattern), c.expected) << c.pattern;
    }
    EXPECT_EQ(Code39Pattern('a'), "");
    EXPECT_EQ(Code39Pattern('!'), "");
}

// Every one of the 44 characters has its own pattern with three wide elements of nine, and the
// lookup finds the character again.
TEST(Code39, TheTableIsComplete) {
    const std::string characters = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. *$/+%";
    ASSERT_EQ(characters.size(), 44u);
    for (char c : characters) {
        const std::string pattern = Code39Pattern(c);
        ASSERT_EQ(pattern.size(), 10u) << c;
        EXPECT_EQ(pattern.back(), 'w');
        EXPECT_EQ(std::count(pattern.begin(), pattern.begin() + 9, 'w'), 3) << c;
        EXPECT_EQ(Code39Char(pattern), c);
        EXPECT_EQ(Code39Char(pattern.substr(0, 9)), c);
    }
}

TEST(BarcodeChecksum, SumOfTheCharacterCodesModulo1000) {
    EXPECT_EQ(BarcodeChecksum("ABC"), "198");
    EXPECT_EQ(BarcodeChecksum("JOB001CARDB"), "712");
    EXPECT_EQ(BarcodeChecksum(""), "000");
    EXPECT_EQ(BarcodeChecksum(std::string(20, 'z')), "440");  // 2440 modulo 1000
}

TEST(FindWideThreshold, FindsTheWindowBetweenNarrowAndWide) {
    struct Case {
        const char* name;
        std::vector<std::pair<int32_t, int32_t>> clusters;  // inclusive ranges of widths
        int32_t expected;
    };
    const std::vector<Case> cases = {
        {"3-5 and 9-11 (half width 1)", {{3, 5}, {9, 11}}, 7},
        {"4-6 and 14-16 (half width 3)", {{4, 6}, {14, 16}}, 10},
        {"4-9 without a gap", {{4, 9}}, 0},
        {"empty", {}, 0},
        {"three clusters", {{2, 3}, {20, 22}, {50, 52}}, 0},
        {"wide cluster at the end", {{4, 6}, {95, 99}}, 0},
    };
    for (const Case& c : cases) {
        std::array<int32_t, 100> histogram{};
        for (const auto& [from, to] : c.clusters) {
            for (int32_t w = from; w <= to; ++w) {
                histogram[static_cast<size_t>(w)] += 3;
            }
        }
        EXPECT_EQ(FindWideThreshold(histogram), c.expected) << c.name;
    }
}

// Widths as a clean print would give them: narrow 8, wide 24, gap 40.
std::vector<int32_t> WidthsOf(const std::string& text) {
    std::vector<int32_t> widths;
    for (char c : text) {
        const std::string pattern = Code39Pattern(c);
        for (size_t e = 0; e < 9; ++e) {
            widths.push_back(pattern[e] == 'w' ? 24 : 8);
        }
        widths.push_back(40);
    }
    return widths;
}

TEST(DecodeWidths, NeedsExactly140Widths) {
    const std::vector<int32_t> widths = WidthsOf("JOB001CARDB712");
    DecodedBarcode code;
    ASSERT_TRUE(DecodeWidths(widths, code));
    EXPECT_EQ(code.text, "JOB001CARDB712");
    EXPECT_EQ(code.Folder(), "JOB001");
    EXPECT_EQ(code.JobCode(), "JOB001CARD");
    std::vector<int32_t> fewer(widths.begin(), widths.end() - 1);
    std::vector<int32_t> more = widths;
    more.push_back(8);
    EXPECT_FALSE(DecodeWidths(fewer, code));
    EXPECT_FALSE(DecodeWidths(more, code));
    EXPECT_FALSE(DecodeWidths(WidthsOf("JOB001CARDB713"), code));  // wrong check digits
}

TEST(DecodeBarcode, ReadsTheRenderedCodeWithNoise) {
    const auto rows = RenderProfiles("JOB001CARDB712");
    DecodedBarcode code;
    ASSERT_TRUE(DecodeBarcode(rows, 640, kUnitPixels, code));
    EXPECT_EQ(code.text, "JOB001CARDB712");
    EXPECT_EQ(code.rotation, 0);
    EXPECT_FALSE(code.compact);
}

TEST(DecodeBarcode, TheOrientationLetterGivesRotationAndSpacing) {
    struct Case {
        char letter;
        int32_t rotation;
        bool compact;
    };
    const std::vector<Case> cases = {{'B', 0, false},   {'R', 90, false}, {'T', 180, false},
                                     {'L', 270, false}, {'O', 0, true},   {'X', 0, false}};
    for (const Case& c : cases) {
        const std::string text = WithChecksum(std::string("JOB001CARD") + c.letter);
        DecodedBarcode code;
        ASSERT_TRUE(DecodeBarcode(RenderProfiles(text), 640, kUnitPixels, code)) << text;
        EXPECT_EQ(code.text, text);
        EXPECT_EQ(code.rotation, c.rotation) << c.letter;
        EXPECT_EQ(code.compact, c.compact) << c.letter;
    }
}

// Other layouts of the same code: larger units, smaller images, a code that starts right at the
// first image's start index.
TEST(DecodeBarcode, ReadsOtherScalesAndImageSizes) {
    const std::vector<ProfileLayout> layouts = {
        {.cols = 640, .images = 12, .unit = 10, .gap = 50},
        {.cols = 400, .images = 12, .unit = 5, .gap = 25, .quietZone = 30},
        {.cols = 640, .images = 12, .unit = 8, .gap = 40, .quietZone = 20, .noise = 0},
    };
    for (const ProfileLayout& layout : layouts) {
        DecodedBarcode code;
        EXPECT_TRUE(
            DecodeBarcode(RenderProfiles("JOB001CARDB712", layout), layout.cols, kUnitPixels, code))
            << layout.cols << " " << layout.unit;
        EXPECT_EQ(code.text, "JOB001CARDB712");
    }
}

TEST(DecodeBarcode, FailsWithoutAReadableCode) {
    const auto good = RenderProfiles("JOB001CARDB712");
    DecodedBarcode code;
    // One image without contrast spoils the whole code, even when the others are good.
    auto flat = good;
    flat[2].assign(640, 128);
    EXPECT_FALSE(DecodeBarcode(flat, 640, kUnitPixels, code));
    auto faint = good;
    for (size_t i = 0; i < faint[3].size(); ++i) {
        faint[3][i] = 120 + static_cast<int32_t>(i / 8 % 2) * 14;  // bars 14 darker: noise
    }
    EXPECT_FALSE(DecodeBarcode(faint, 640, kUnitPixels, code));
    // Blank paper, too few images, rows shorter than announced.
    EXPECT_FALSE(DecodeBarcode(RenderProfiles(""), 640, kUnitPixels, code));
    EXPECT_FALSE(DecodeBarcode(std::span(good).first(3), 640, kUnitPixels, code));
    EXPECT_FALSE(DecodeBarcode(good, 700, kUnitPixels, code));
    EXPECT_FALSE(DecodeBarcode(good, 0, kUnitPixels, code));
    EXPECT_FALSE(DecodeBarcode(RenderProfiles("JOB001CARDB713"), 640, kUnitPixels, code));
}

// A unit from the file that puts the start index outside the row is kept on the row.
TEST(DecodeBarcode, AUnitOutsideTheRowReadsNothingOutsideIt) {
    const auto rows = RenderProfiles("JOB001CARDB712");
    DecodedBarcode code;
    EXPECT_FALSE(DecodeBarcode(rows, 640, INT32_MAX, code));
    EXPECT_FALSE(DecodeBarcode(rows, 640, 100000, code));
    EXPECT_TRUE(DecodeBarcode(rows, 640, INT32_MIN, code));  // from the row's first value
    EXPECT_EQ(code.text, "JOB001CARDB712");
    const std::vector<std::vector<int32_t>> tiny = {{255}, {0}};
    EXPECT_FALSE(DecodeBarcode(tiny, 1, kUnitPixels, code));
}

}  // namespace
