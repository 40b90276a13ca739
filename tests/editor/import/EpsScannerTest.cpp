// The scanner: tokens and their odd rules, the first line, the DOS EPS header and the
// bounding box.
#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "editor/import/DrawingNumbers.h"
#include "editor/import/EpsScanner.h"
#include "editor/import/EpsStack.h"

namespace {

// The tokens of the text behind an accepted first line, up to the end of the text; the last
// one is marked "<end>" when the text ended while it was read.
std::vector<std::string> TokensOf(const std::string& text) {
    const std::string bytes = "%!PS-Adobe-3.0\n" + text;
    EpsInput input;
    input.bytes = bytes;
    input.inMemory = true;
    EpsScanner scanner;
    std::vector<std::string> tokens;
    if (!scanner.Open(input) || !scanner.CheckHeader(true)) {
        return {"<not accepted>"};
    }
    std::string token;
    while (true) {
        bool more = scanner.GetToken(token);
        if (!more) {
            if (!token.empty()) {
                tokens.push_back(token + "<end>");
            }
            return tokens;
        }
        tokens.push_back(token);
    }
}

// Each token of the text with the offset and the result of its read, through the copying or
// the viewing read.
std::vector<std::string> TokenTrace(const std::string& bytes, bool view) {
    EpsInput input;
    input.bytes = bytes;
    input.inMemory = true;
    EpsScanner scanner;
    std::vector<std::string> trace;
    if (!scanner.Open(input) || !scanner.CheckHeader(true)) {
        return {"<not accepted>"};
    }
    while (true) {
        std::string token;
        std::string_view shown;
        const bool more = view ? scanner.GetToken(shown) : scanner.GetToken(token);
        if (view) {
            token = shown;
        }
        trace.push_back(token + "@" + std::to_string(scanner.TokenOffset()) +
                        (more ? "" : "<end>"));
        if (!more) {
            return trace;
        }
    }
}

TEST(EpsScanner, ViewsOfTokensEqualTheirCopiesAcrossTheReadWindow) {
    // Words of every length up to beyond the limit, blanks of every kind, comments, strings
    // and delimiters, over several refills of the read window (its first reads are short).
    std::mt19937_64 random(24);
    static const char* const kPieces[] = {"%c", "(s)",        "(a\\)b)", "[",    "]",
                                          "{",  "}",          "/n",      "\r\n", "\t",
                                          "\f", "%%EndSetup", "(open\n"};
    for (int file = 0; file < 6; ++file) {
        std::string bytes = "%!PS-Adobe-3.0\n";
        const size_t size = 20000 + random() % 70000;
        while (bytes.size() < size) {
            if (random() % 3 == 0) {
                bytes += kPieces[random() % std::size(kPieces)];
            } else {
                const size_t length = random() % 20 == 0 ? 250 + random() % 20 : 1 + random() % 12;
                for (size_t i = 0; i < length; ++i) {
                    bytes += static_cast<char>('0' + random() % 43);
                }
            }
            bytes += random() % 9 == 0 ? std::string(1, '\0') : std::string(1, ' ');
        }
        // The last word runs up to the end of the data.
        bytes += "last";
        EXPECT_EQ(TokenTrace(bytes, true), TokenTrace(bytes, false)) << "file " << file;
    }
}

TEST(EpsScanner, Tokens) {
    using Tokens = std::vector<std::string>;
    struct Case {
        std::string text;
        Tokens tokens;
    };
    const Case cases[] = {
        {std::string(" \t\r\f\0a \0b\n", 11), {"a", "b"}},  // NUL is a blank
        {"%comment here  \nx\n", {"%comment here", "x"}},
        {"%%A%B\n", {"%%A", "%B"}},  // "%" ends a comment and starts the next
        // A "%" alone takes the line end as its second character and runs on.
        {"%\nswallowed line\nx\n", {"%\nswallowed line", "x"}},
        {"%%\n", {"%%"}},
        {"(Layer 1) Ln\n", {"(Layer 1)", "Ln"}},
        {"(a\\)b) x\n", {"(a)b)", "x"}},  // a backslash takes the next character literally
        {"(a\\\\) x\n", {"(a\\)", "x"}},
        {"(open\nx\n", {"(open", "x"}},  // a line end ends a string too
        {"(\r\n", {"("}},
        {"[1 2]{x}\n", {"[", "1", "2", "]", "{", "x", "}"}},
        {"/name/other x\n", {"/name", "/other", "x"}},
        {"/ x\n", {"/", "x"}},
        {"a(b)c[d e\n", {"a(b)c[d", "e"}},  // "(", ")" and "[" do not end a word
        {"abc{d}e]f/g\n", {"abc", "{", "d", "}", "e", "]", "f", "/g"}},
        {"-1.5 .5e3 \x80\xff\n", {"-1.5", ".5e3", "\x80\xff"}},
        // The end of the text while a token is read.
        {"abc", {"abc<end>"}},
        {"%%Trailer", {"%%Trailer<end>"}},
        {"(abc", {"(abc<end>"}},
        {"x (abc)", {"x", "(abc)"}},
        {"x ]", {"x", "]"}},
        {"", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TokensOf(c.text), c.tokens) << c.text;
    }
}

TEST(EpsScanner, LongTokensAreCutAndTheRestDropped) {
    const std::string word(300, 'w');
    EXPECT_EQ(TokensOf(word + " next\n"),
              (std::vector<std::string>{std::string(256, 'w'), "next"}));
    EXPECT_EQ(TokensOf("/" + word + " next\n"),
              (std::vector<std::string>{"/" + std::string(256, 'w'), "next"}));
    const std::string comment = "%" + std::string(5000, 'c');
    EXPECT_EQ(TokensOf(comment + "\nnext\n"),
              (std::vector<std::string>{comment.substr(0, 4096), "next"}));
    const std::string string = "(" + std::string(5000, 's') + ")";
    EXPECT_EQ(TokensOf(string + " next\n"),
              (std::vector<std::string>{string.substr(0, 4096), "next"}));
}

TEST(EpsScanner, NoTokenBeforeTheFirstLineIsAccepted) {
    const std::string bytes = "%!PS-Adobe-1.0\nx y\n";
    EpsInput input;
    input.bytes = bytes;
    input.inMemory = true;
    EpsScanner scanner;
    ASSERT_TRUE(scanner.Open(input));
    std::string token;
    EXPECT_FALSE(scanner.GetToken(token));  // not active yet
    EXPECT_FALSE(scanner.CheckHeader(true));
    EXPECT_FALSE(scanner.GetToken(token));
    EXPECT_EQ(token, "");
}

std::string DosFile(uint32_t offset, const std::string& preview, const std::string& postScript) {
    std::string bytes = "\xC5\xD0\xD3\xC6";
    for (uint32_t value : {offset, static_cast<uint32_t>(postScript.size()), 0u, 0u, 30u,
                           static_cast<uint32_t>(preview.size())}) {
        for (int shift = 0; shift < 32; shift += 8) {
            bytes.push_back(static_cast<char>(value >> shift));
        }
    }
    bytes += "\xFF\xFF";
    return bytes + preview + postScript;
}

TEST(EpsScanner, DosHeaderLeadsToThePostScriptSection) {
    const std::string preview = std::string("%!PS-Adobe-3.0\n") + std::string(100, '\0') + "junk";
    const std::string postScript = "%!PS-Adobe-3.0 EPSF-3.0\nfirst\n";
    const uint32_t offset = 30 + static_cast<uint32_t>(preview.size());
    struct Case {
        std::string bytes;
        bool accepted;
    };
    const Case cases[] = {
        {DosFile(offset, preview, postScript), true},
        // An offset into the preview finds no first line there.
        {DosFile(30, "x" + preview, postScript), false},
        // Beyond the end, at the end, and a header cut short.
        {DosFile(0xFFFFFFF0u, preview, postScript), false},
        {DosFile(offset + static_cast<uint32_t>(postScript.size()), preview, postScript), false},
        {std::string("\xC5\xD0\xD3\xC6\x1E\x00", 6), false},
    };
    for (const Case& c : cases) {
        EpsInput input;
        input.bytes = c.bytes;
        input.inMemory = true;
        EpsScanner scanner;
        ASSERT_TRUE(scanner.Open(input));
        EXPECT_EQ(scanner.CheckHeader(true), c.accepted) << c.bytes.size();
        if (c.accepted) {
            EXPECT_EQ(scanner.TokenOffset(), offset);
            std::string token;
            EXPECT_TRUE(scanner.GetToken(token));
            EXPECT_EQ(token, "first");
        }
    }
}

TEST(EpsScanner, BoundingBoxes) {
    struct Case {
        const char* text;
        bool read;
        std::vector<int32_t> box;
    };
    const Case cases[] = {
        {"0 0 612 792", true, {0, 0, 612, 792}},
        {"-10 +20 30 40", true, {-10, 20, 30, 40}},
        {"1 2 3 4.5", true, {1, 2, 3, 4}},  // "%d" stops at the point
        {"0.5 -0.5 2.5 3.49", true, {1, -1, 3, 3}},
        {"1e2 2 3 4", true, {100, 2, 3, 4}},  // "%d" fails at "e2": read again as reals
        {"1.5e2 2 3 4.5", true, {150, 2, 3, 5}},
        {"99999999999 0 -99999999999 0", true, {INT32_MAX, 0, INT32_MIN, 0}},
        {"1e300 0 0 0", true, {INT32_MAX, 0, 0, 0}},
        {"1 2 3", false, {}},
        {"(atend)", false, {}},
        {"", false, {}},
        {"a 1 2 3 4", false, {}},
    };
    for (const Case& c : cases) {
        int32_t box[4] = {};
        EXPECT_EQ(EpsScanner::ParseBoundingBox(c.text, box), c.read) << c.text;
        if (c.read) {
            EXPECT_EQ(std::vector<int32_t>(box, box + 4), c.box) << c.text;
        }
    }
}

}  // namespace

namespace {

TEST(EpsStack, OperandsReadAsStrtodAndStrtolReadThem) {
    struct Case {
        const char* text;
        double real;
        int32_t integer;
    };
    const Case cases[] = {
        {"12.5", 12.5, 12},
        {"-.5", -0.5, 0},
        {".25e2", 25.0, 0},
        {"12abc", 12.0, 12},
        {"0x1A", 26.0, 0},  // strtod reads hexadecimal, strtol in base 10 stops at the x
        {"1e400", HUGE_VAL, 1},
        {"-1e400", -HUGE_VAL, -1},
        {"(Layer 1)", 0.0, 0},
        {"/name", 0.0, 0},
        {"99999999999", 99999999999.0, INT32_MAX},
        {"-99999999999", -99999999999.0, INT32_MIN},
    };
    for (const Case& c : cases) {
        EpsStack stack;
        ASSERT_TRUE(stack.Push(c.text));
        EXPECT_EQ(stack.Real(0), c.real) << c.text;
        EXPECT_EQ(stack.Int(0), c.integer) << c.text;
    }
    EpsStack nan;
    ASSERT_TRUE(nan.Push("-nan"));
    EXPECT_TRUE(std::isnan(nan.Real(0)));
    EpsStack full;
    for (int i = 0; i < EpsStack::kCapacity; ++i) {
        ASSERT_TRUE(full.Push(std::to_string(i)));
    }
    EXPECT_FALSE(full.Push("30"));
    EXPECT_EQ(full.Count(), EpsStack::kCapacity);
}

}  // namespace

namespace {

// Words that are numbers, or nearly: every form the quick reading of plain decimals must
// either read exactly as the C library does or leave to the full conversion.
std::string NumberLikeWord(std::mt19937_64& random) {
    auto digits = [&random](size_t count) {
        std::string text;
        for (size_t i = 0; i < count; ++i) {
            text += static_cast<char>('0' + random() % 10);
        }
        return text;
    };
    switch (random() % 16) {
        case 0:
            return digits(1 + random() % 4) + "." + digits(random() % 4);
        case 1:
            return "-" + digits(1 + random() % 7) + "." + digits(1 + random() % 7);
        case 2:
            return "." + digits(1 + random() % 6);
        case 3:
            return "-." + digits(1 + random() % 6);
        case 4:
            return digits(1 + random() % 9);
        case 5:  // about as many digits as fit, and more
            return digits(15 + random() % 10) + "." + digits(random() % 8);
        case 6:
            return digits(1 + random() % 3) + "." + digits(1 + random() % 3) +
                   (random() % 2 ? "e" : "E") + (random() % 2 ? "-" : "+") +
                   digits(1 + random() % 3);
        case 7:  // glued to an operator
            return digits(1 + random() % 3) + "." + digits(random() % 3) +
                   std::string(1, "lcmkgXv"[random() % 7]);
        case 8:
            return "+" + digits(1 + random() % 5);
        case 9:
            return digits(1 + random() % 2) + "." + digits(1) + "." + digits(1);
        case 10: {
            static const char* const kAlone[] = {"-", ".", "-.", "--1", "-+1", "1e", "1e400"};
            return kAlone[random() % std::size(kAlone)];
        }
        case 11:
            return "0x" + digits(1 + random() % 3) + "A";
        case 12: {  // about 2^53, where an integer stops being held exactly
            std::string text = std::to_string((uint64_t{1} << 53) - 2 + random() % 5);
            text.insert(text.size() - random() % 4, ".");
            return text;
        }
        case 13:
            return "000" + digits(1 + random() % 3) + "." + digits(1 + random() % 3) + "000";
        case 14:
            return digits(1 + random() % 2) + ".";
        default:
            return "-0" + std::string(random() % 2 ? ".0" : "");
    }
}

TEST(EpsScanner, OperandsReadWhileScannedConvertAsTheFullConversionDoes) {
    // Across several refills of the read window, behind one blank or several: pushed as the
    // interpreter pushes them, each operand has its text and converts bit for bit as the
    // drawing-number conversion converts that text.
    static const char* const kSeparators[] = {" ", " ", " ", "\n", "\r\n", "  \t", "\f"};
    std::mt19937_64 random(2410);
    std::vector<std::string> words;
    std::string bytes = "%!PS-Adobe-3.0\n";
    while (bytes.size() < 60000) {
        words.push_back(NumberLikeWord(random));
        bytes += words.back();
        bytes += kSeparators[random() % std::size(kSeparators)];
    }
    EpsInput input;
    input.bytes = bytes;
    input.inMemory = true;
    EpsScanner scanner;
    ASSERT_TRUE(scanner.Open(input) && scanner.CheckHeader(true));
    size_t readWhileScanned = 0;
    for (const std::string& word : words) {
        std::string_view token;
        EpsScanner::PlainNumber number;
        ASSERT_TRUE(scanner.GetToken(token, number)) << word;
        ASSERT_EQ(token, word);
        EpsStack stack;
        ASSERT_TRUE(number.found ? stack.PushPlainDecimal(token, number.value) : stack.Push(token));
        readWhileScanned += number.found ? 1 : 0;
        EXPECT_EQ(stack.Text(0), word);
        EXPECT_EQ(std::bit_cast<uint64_t>(stack.Real(0)),
                  std::bit_cast<uint64_t>(ParseDrawingReal(word)))
            << word;
        EXPECT_EQ(stack.Int(0), ParseDrawingInt(word)) << word;
    }
    // Both ways were taken: most plain decimals while scanned, the rest as pushed.
    EXPECT_GT(readWhileScanned, words.size() / 3);
    EXPECT_LT(readWhileScanned, words.size());
}

}  // namespace
