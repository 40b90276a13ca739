#pragma once

// The file side of the Illustrator reader: it opens the drawing (and the files placed in it),
// checks the first line and the header comments, skips to the end of the setup, and cuts the
// page script into tokens.
//
// Tokens: blanks (tab, line feed, form feed, carriage return, space, NUL) separate them. A
// comment runs from "%" (its first two characters taken whatever they are) up to a line end or
// the next "%"; a string from "(" up to a line end or ")" (a backslash takes the next character
// literally), both parentheses kept; "[", "]", "{" and "}" stand alone; a name is "/" and a
// word; a word runs up to a blank, "{", "}", "/" or "]". Words keep at most 256 characters,
// comments and strings at most 4096; the rest is read and dropped.
#include <cstdint>
#include <filesystem>
#include <istream>
#include <memory>
#include <string>
#include <string_view>

#include "editor/import/EpsCharClasses.h"
#include "editor/import/EpsFileState.h"
#include "editor/import/EpsStack.h"
#include "editor/import/PlainDecimal.h"

class EpsSource;

// Where the top-level drawing comes from: a file, or bytes or a stream standing for the file
// named (placed files are looked for beside that name).
struct EpsInput {
    std::filesystem::path path;
    std::string_view bytes;
    std::istream* stream = nullptr;
    std::streampos streamStart = -1;  // where the drawing begins in the stream
    bool inMemory = false;
};

class EpsScanner {
public:
    // The read window: after a jump the first read takes kFirstRead bytes (the header checks
    // jump about a small start), each further read twice as many up to kBufferSize.
    static constexpr size_t kBufferSize = size_t{1} << 20;
    static constexpr size_t kFirstRead = 4096;
    // Bytes behind the window that can be read: a number token found in it can be copied in
    // a piece of fixed size.
    static constexpr size_t kBufferPadding = 32;
    // A plain decimal, a sign, its digits and a point, is short enough for that piece.
    static_assert(plain_decimal::kMostDigits + 2 <= EpsStack::kPlainDecimalCopy &&
                  EpsStack::kPlainDecimalCopy <= kBufferPadding);
    static constexpr size_t kMaxWordLength = 256;
    static constexpr size_t kMaxTextLength = 4096;
    // Placed files and embedded art may nest this deep.
    static constexpr int32_t kMaxNesting = 16;
    // The placed files one reading of a drawing may open, and their sizes in all. Nesting
    // alone does not bound the work: files that each place the next many times side by side
    // are read that number of times to the power of their depth. The count bounds the opens of
    // small files, the size the reading of a large one placed over and over; no real drawing
    // comes near either.
    static constexpr int32_t kMaxPlacedFiles = 1024;
    static constexpr uint64_t kMaxPlacedBytes = uint64_t{256} << 20;

    EpsScanner();
    virtual ~EpsScanner();
    EpsScanner(const EpsScanner&) = delete;
    EpsScanner& operator=(const EpsScanner&) = delete;

    // Opens the top-level drawing for one pass; false when it cannot be opened. Reading
    // starts inactive: CheckHeader has to accept the file first.
    bool Open(const EpsInput& input);
    // Ends the pass: the file and every placed file are closed, placed-file states dropped.
    void Close();
    bool IsOpen() const { return open_; }
    // Forgets the remembered header and setup positions.
    void ForgetPositions();

    // Checks the first line. A file of its own is read from its start (from the PostScript
    // section of a DOS EPS file), or from the remembered header position; embedded art where
    // it stands. The next token must be "%!PS-Adobe-2.0", "%!PS-Adobe-3.0 EPSF-3.0",
    // "%!PS-Adobe-2.0 EPSF-1.2" or "%!PS-Adobe-3.0"; its offset is remembered as the header
    // position. Reading is active afterwards only when the file was accepted.
    bool CheckHeader(bool ownFile);
    // Reads the header comments up to the first token that is no comment or is
    // "%%EndComments", and decides the creator kind (0 when unknown). False at the end of
    // the file, for an unknown creator, a bounding box without four numbers, or when no
    // "%%EndSetup" follows; the setup is skipped through that token.
    bool ScanHeader(int32_t& kind, std::string& boundingBox);
    // The next token into text; false when reading is not possible or the file ended while
    // the token was read (text may then still hold its beginning).
    bool GetToken(std::string& text);
    // The same as a view, valid until the next call: a word that lies whole in the read
    // window is not copied.
    bool GetToken(std::string_view& token);
    // The same, reading a word that is a plain decimal (see PlainDecimal.h) as it is found:
    // number.found tells whether it was read so, and number.value gives its value then. Such a
    // token is no longer than EpsStack::kPlainDecimalCopy and lies in the read window, where
    // that many characters can be read from its start.
    struct PlainNumber {
        bool found = false;
        double value = 0.0;
    };
    bool GetToken(std::string_view& token, PlainNumber& number) {
        // Most tokens are words one blank behind the last, all in the read window: those are
        // read here, everything else by the general way.
        const char* data = buffer_.get();
        const size_t start = readIndex_;
        if (!open_ || !active_ || !eps_chars::IsBlank(current_) || start >= fillCount_ ||
            !eps_chars::StartsWord(data[start])) {
            return GetAnyToken(token, number);
        }
        size_t end = start + 1;
        const char* at = data + start;
        const char* const limit = data + fillCount_;
        if (ScanPlainDecimal(at, limit, number.value) && at < limit && eps_chars::EndsWord(*at)) {
            number.found = true;
            end = static_cast<size_t>(at - data);
        } else {
            number.found = false;
            if (end < fillCount_ && !eps_chars::EndsWord(data[end])) {
                end = FindWordEnd(data, end, fillCount_);
            }
        }
        if (end >= fillCount_ || end - start > kMaxWordLength) {
            return GetAnyToken(token, number);
        }
        tokenOffset_ = bufferOffset_ + start;
        token = std::string_view(data + start, end - start);
        TakeBufferedChar(end);  // the character that ends the word
        return true;
    }

    // Placed art. Each returns 0 or the import's failure code: 6 for nesting deeper than
    // kMaxNesting, a placed file beyond kMaxPlacedFiles or kMaxPlacedBytes since Open, a
    // placed file that is already being read, or a first line not accepted; 3 for a placed
    // file that cannot be opened.
    // The file named (its part behind the last "\" or "/") in the folder of the file being
    // read, spelled exactly or else found without regard to letter case.
    int32_t OpenInclude(std::string_view name);
    // Art embedded in the file being read, from where reading stands.
    int32_t BeginEmbedded();
    // Back to the enclosing file after placed art: 3 when it cannot be read again, 6 when
    // nothing is left of it.
    int32_t PopFile();
    // How many placed files and embedded art enclose the reading now.
    int32_t Nesting() const { return nesting_; }

    // The offset, in the file being read, of the first character of the last token.
    uint64_t TokenOffset() const { return tokenOffset_; }
    const std::filesystem::path& Path() const { return path_; }
    // Whether the script read now is a file of its own (the drawing or a placed file), not art
    // embedded in one; and that file's length.
    bool InOwnFile() const { return ownFile_; }
    uint64_t SourceLength() const;

    // The first number of a bounding-box text, four of them: "%d %d %d %d", or else
    // "%g %g %g %g" with each rounded half away from zero. False for anything else.
    static bool ParseBoundingBox(std::string_view text, int32_t box[4]);

private:
    bool GetChar();
    // GetToken for any token, also those its quick way leaves.
    bool GetAnyToken(std::string_view& token, PlainNumber& number);
    // The index of the first character from `from` on that ends a word; end when none before it
    // does.
    static size_t FindWordEnd(const char* data, size_t from, size_t end);
    // GetChar for a character known to lie in the buffer, at index.
    void TakeBufferedChar(size_t index) {
        currentOffset_ = bufferOffset_ + index;
        current_ = buffer_[index];
        readIndex_ = index + 1;
    }
    void Seek(uint64_t offset);
    bool SkipSetup();
    bool IsFileInChain(const std::filesystem::path& path) const;
    void PushState(std::unique_ptr<EpsSource> parkedSource);
    // Where reading has to go on to lose nothing: the current character unless it is blank.
    uint64_t ResumeOffset() const;
    // Skips blanks; false at the end of the data.
    bool SkipBlanks();
    // The token at the current character into text.
    bool ReadToken(std::string& text);
    void ReadComment(std::string& text, bool& more);
    void ReadString(std::string& text, bool& more);
    void ReadWord(std::string& text, bool& more);

    bool open_ = false;
    std::filesystem::path path_;
    std::unique_ptr<EpsFileState> fileStack_;
    int32_t nesting_ = 0;
    int32_t placedFiles_ = 0;
    uint64_t placedBytes_ = 0;
    bool ownFile_ = true;
    bool active_ = false;
    std::unique_ptr<EpsSource> source_;
    std::unique_ptr<char[]> buffer_;
    std::string text_;  // the token GetToken's view shows when it is not in the window
    size_t nextRead_ = kFirstRead;
    size_t readIndex_ = 0;
    size_t fillCount_ = 0;
    uint64_t bufferOffset_ = 0;  // the file offset of buffer_[0]
    bool atEnd_ = false;
    // The last character read (0 at start and after a jump, so that it counts as a blank),
    // and its offset.
    char current_ = 0;
    uint64_t currentOffset_ = 0;
    uint64_t tokenOffset_ = 0;
    int64_t headerPosition_ = -1;
    int64_t setupPosition_ = -1;
};
