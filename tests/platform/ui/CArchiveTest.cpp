/*
 * Checks the byte form in which CArchive stores strings, and how loading meets damaged input, with
 * string streams in place of files. A stored text is a length prefix followed by its bytes, and
 * the prefix grows from one byte to two, four or eight, with bytes of 0xFF announcing the wider
 * forms. Stored and Loaded are the two halves of a round trip, while LoadFailure turns an
 * exception into its cause. Exceptions arrive as pointers, so each handler calls Delete() after
 * its last use of the object.
 */
#include "platform/ui/CArchive.h"

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

std::string Bytes(std::initializer_list<int> values) {
    std::string out;
    for (int v : values) {
        out.push_back(static_cast<char>(v));
    }
    return out;
}

std::string Stored(const std::string& text) {
    std::ostringstream out;
    CArchive archive(out);
    archive << text;
    // The stream is read while the archive is still alive, so anything the archive holds back must
    // be written out first.
    archive.Flush();
    return out.str();
}

std::string Loaded(const std::string& bytes) {
    std::istringstream in(bytes);
    CArchive archive(in);
    std::string text;
    archive >> text;
    return text;
}

// The cause of the archive exception reading these bytes raises; -1 when none.
int32_t LoadFailure(const std::string& bytes) {
    std::istringstream in(bytes);
    CArchive archive(in);
    std::string text;
    try {
        archive >> text;
    } catch (CArchiveException* e) {
        // The cause is copied out because the exception object is gone after Delete().
        const int32_t cause = e->m_cause;
        e->Delete();
        return cause;
    }
    return -1;
}

TEST(CArchiveTest, LengthPrefixTakesTheShortestForm) {
    struct Case {
        size_t length;
        std::string prefix;
    };
    // Each form ends just before the values that have a second meaning. 255 would be 0xFF, which
    // announces the two-byte form, so it is written as FF, FF 00. 65534 would be FF, FE FF, the
    // UTF-16 marker, so it moves on to four bytes. Lengths are little-endian: 70000 is 0x11170 and
    // gives 70 11 01 00.
    const Case cases[] = {
        {0, Bytes({0})},
        {254, Bytes({0xFE})},
        {255, Bytes({0xFF, 0xFF, 0x00})},
        {65533, Bytes({0xFF, 0xFD, 0xFF})},
        {65534, Bytes({0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00})},
        {70000, Bytes({0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00})},
    };
    for (const Case& c : cases) {
        const std::string text(c.length, 'a');
        const std::string stored = Stored(text);
        ASSERT_EQ(stored.size(), c.prefix.size() + c.length) << c.length;
        EXPECT_EQ(stored.substr(0, c.prefix.size()), c.prefix) << c.length;
        EXPECT_EQ(Loaded(stored), text) << c.length;
    }
}

TEST(CArchiveTest, TheJobSignatureIsTheFirstKeyWithItsOneByteLength) {
    const std::string stored = Stored("WorkAreaMinX");
    EXPECT_EQ(stored, Bytes({0x0C, 0x57, 0x6F, 0x72, 0x6B, 0x41, 0x72, 0x65, 0x61, 0x4D, 0x69, 0x6E,
                             0x58}));
}

TEST(CArchiveTest, BytesComeBackUnchanged) {
    // Zero bytes and 0xFF inside the text must do no harm, since the length alone decides where it
    // ends. With 256 bytes it also takes the two-byte length.
    std::string every;
    for (int c = 0; c < 256; ++c) {
        every.push_back(static_cast<char>(c));
    }
    EXPECT_EQ(Loaded(Stored(every)), every);
}

TEST(CArchiveTest, LongerFormsAreReadForShortTexts) {
    // A reader must take every form, whatever length it holds.
    EXPECT_EQ(Loaded(Bytes({0xFF, 0x02, 0x00, 'o', 'k'})), "ok");
    EXPECT_EQ(Loaded(Bytes({0xFF, 0xFF, 0xFF, 0x02, 0x00, 0x00, 0x00, 'o', 'k'})), "ok");
    // Seven bytes of 0xFF lead to the eight-byte length: one for the short form, two for the next
    // and four for the one after.
    EXPECT_EQ(
        Loaded(Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 2, 0, 0, 0, 0, 0, 0, 0, 'o', 'k'})),
        "ok");
}

TEST(CArchiveTest, Utf16TextBecomesLatin1WithUnderscoresForTheRest) {
    // "Aé€" and a surrogate pair (U+1F600) in UTF-16 LE, four units.
    const std::string bytes =
        Bytes({0xFF, 0xFE, 0xFF, 0x05, 'A', 0x00, 0xE9, 0x00, 0xAC, 0x20, 0x3D, 0xD8, 0x00, 0xDE});
    // The length after the marker counts UTF-16 units, 5 here: A, é, € and the two halves of the
    // pair. The pair gives one underscore, not two.
    EXPECT_EQ(Loaded(bytes), std::string("A\xE9_") + "_");
}

TEST(CArchiveTest, DamagedLengthsFailBeforeAllocating) {
    // 2^31 as a 64-bit length is refused; one below would be an early end here.
    EXPECT_EQ(
        LoadFailure(Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0x80, 0, 0, 0, 0})),
        CArchiveException::badIndex);
    EXPECT_EQ(LoadFailure(Bytes(
                  {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 0, 0, 0, 0})),
              CArchiveException::endOfFile);
    // A uint32 length of nearly 4 GiB with three bytes behind it.
    EXPECT_EQ(LoadFailure(Bytes({0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 'a', 'b', 'c'})),
              CArchiveException::endOfFile);
    // Cut inside a prefix, and nothing at all.
    EXPECT_EQ(LoadFailure(Bytes({0xFF, 0x10})), CArchiveException::endOfFile);
    EXPECT_EQ(LoadFailure(""), CArchiveException::endOfFile);
    // The prefix promises five bytes and two follow, so a short text is an error and not a shorter
    // result.
    EXPECT_EQ(LoadFailure(Bytes({5, 'a', 'b'})), CArchiveException::endOfFile);
    // Two UTF-16 markers in a row.
    EXPECT_EQ(LoadFailure(Bytes({0xFF, 0xFE, 0xFF, 0xFF, 0xFE, 0xFF, 0})),
              CArchiveException::genericException);
}

// A stream that cannot tell its length still reads, and still ends cleanly when cut.
class UnseekableBuffer : public std::stringbuf {
public:
    using std::stringbuf::stringbuf;

protected:
    pos_type seekoff(off_type, std::ios_base::seekdir, std::ios_base::openmode) override {
        // This is the failure value of seekoff; with it tellg() yields -1, so the length cannot be
        // found by seeking.
        return pos_type(off_type(-1));
    }
};

TEST(CArchiveTest, StreamsWithoutALengthReadInPieces) {
    const std::string text(200000, 'x');
    // The second text shows that reading the first took exactly its own bytes and nothing beyond
    // them.
    UnseekableBuffer whole(Stored(text) + Stored("next"));
    std::istream in(&whole);
    CArchive archive(in);
    std::string first;
    std::string second;
    archive >> first >> second;
    EXPECT_EQ(first, text);
    EXPECT_EQ(second, "next");

    // Of these 1000 bytes 7 are the prefix, so 993 of the promised 200000 characters are there.
    UnseekableBuffer cut(Stored(text).substr(0, 1000));
    std::istream cutIn(&cut);
    CArchive cutArchive(cutIn);
    std::string partial;
    try {
        cutArchive >> partial;
        ADD_FAILURE() << "a cut text was read";
    } catch (CArchiveException* e) {
        EXPECT_EQ(e->m_cause, CArchiveException::endOfFile);
        e->Delete();
    }
}

TEST(CArchiveTest, AStreamThatCannotBeWrittenRaisesAFileException) {
    std::ostringstream out;
    // The stream is already bad when the archive gets it, and the error must come out of the <<
    // itself, carrying the name passed to the constructor.
    out.setstate(std::ios::badbit);
    CArchive archive(out, "job.Vtj");
    try {
        archive << "text";
        ADD_FAILURE() << "the write was not refused";
    } catch (CFileException* e) {
        EXPECT_EQ(e->m_strFileName, "job.Vtj");
        e->Delete();
    }
}

TEST(CArchiveTest, DirectionIsFixedAtConstruction) {
    std::istringstream in(Stored("a"));
    CArchive loading(in);
    EXPECT_TRUE(loading.IsLoading());
    EXPECT_FALSE(loading.IsStoring());
    EXPECT_EQ(loading.m_pDocument, nullptr);
    try {
        loading << "b";
        ADD_FAILURE();
    } catch (CArchiveException* e) {
        EXPECT_EQ(e->m_cause, CArchiveException::readOnly);
        e->Delete();
    }
}

}  // namespace
