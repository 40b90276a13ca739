/*
 * Cuts PostScript drawing text into tokens taken from a window that is refilled block by block
 * from an EpsSource. Open leaves reading inactive; CheckHeader has to accept the first line before
 * GetToken yields anything, and ScanHeader then runs through the header comments and the setup.
 * Tokens share one position, the current character with the window indices and offsets, and each
 * leaves it ready for the next. Placed files and embedded art push the enclosing state on a stack,
 * and PopFile takes it back.
 */
#include "editor/import/EpsScanner.h"

#include <locale.h>
#include <stdlib.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <system_error>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "common/geometry/Rounding.h"
#include "editor/import/EpsCharClasses.h"
#include "editor/import/EpsSource.h"
#include "editor/import/PlainDecimal.h"
#include "platform/files/CaseInsensitivePath.h"

namespace fs = std::filesystem;
using namespace eps_chars;

namespace {

const std::string_view kFirstLines[] = {
    "%!PS-Adobe-2.0",
    "%!PS-Adobe-3.0 EPSF-3.0",
    "%!PS-Adobe-2.0 EPSF-1.2",
    "%!PS-Adobe-3.0",
};

// The first bytes of a DOS EPS file; the PostScript section's offset follows as a
// little-endian u32.
const unsigned char kDosMagic[4] = {0xC5, 0xD0, 0xD3, 0xC6};

constexpr std::string_view kBoundingBoxComment = "%%BoundingBox:";
constexpr std::string_view kCreatorComment = "%%Creator:";

// The index of the first character from `from` on that ends a word; end when none before it
// does. Words are short: sixteen characters are looked at in one step where the data allows.
}  // namespace

// Needs from at or below end, as the difference is unsigned. Both loops have to agree on what ends
// a word, so a character added to EndsWord must also be in kBlanks or kWordDelimiters.
size_t EpsScanner::FindWordEnd(const char* data, size_t from, size_t end) {
#if defined(__SSE2__)
    while (end - from >= 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + from));
        __m128i ends = _mm_setzero_si128();
        for (char c : kBlanks) {
            ends = _mm_or_si128(ends, _mm_cmpeq_epi8(chunk, _mm_set1_epi8(c)));
        }
        for (char c : kWordDelimiters) {
            ends = _mm_or_si128(ends, _mm_cmpeq_epi8(chunk, _mm_set1_epi8(c)));
        }
        const auto mask = static_cast<uint32_t>(_mm_movemask_epi8(ends));
        if (mask != 0) {
            // Bit i of the mask stands for byte i of the chunk, so the lowest set bit is the first
            // word end: with from at 100 and a mask of binary 11000, three zeros give 103.
            return from + static_cast<size_t>(__builtin_ctz(mask));
        }
        from += 16;
    }
#endif
    while (from < end && !EndsWord(data[from])) {
        ++from;
    }
    return from;
}

namespace {

void TrimBlanks(std::string& text) {
    size_t end = text.size();
    while (end > 0 && IsBlank(text[end - 1])) {
        --end;
    }
    size_t begin = 0;
    while (begin < end && IsBlank(text[begin])) {
        ++begin;
    }
    if (begin > 0 || end < text.size()) {
        text = text.substr(begin, end - begin);
    }
}

std::string_view WithoutLeadingBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    return text;
}

int32_t CreatorKindOf(std::string_view creator) {
    int32_t kind = 0;
    // Each test in turn; a later match replaces an earlier one.
    if (creator.starts_with("Adobe Illustrator")) {
        kind = 2;
    }
    if (creator.starts_with("ImageMark Software Labs")) {
        kind = 3;
    }
    if (creator.starts_with("Gerber Scientific Products")) {
        kind = 5;
    }
    // Searched anywhere in the text, not just at its start, so a creator already given 2, 3 or 5
    // by its beginning becomes 4 when this name follows.
    if (creator.find("EuroCut") != std::string_view::npos) {
        kind = 4;
    }
    if (creator.starts_with("Pendrax PS2Velto")) {
        kind = 6;
    }
    if (creator.starts_with("FreeHand MX")) {
        kind = 7;
    }
    return kind;
}

// Made once and kept for the life of the process. Numbers in a drawing use a point as decimal
// sign, so they must not be read by a process locale that expects a comma.
locale_t CLocale() {
    static const locale_t kLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return kLocale;
}

// One "%d" of scanf: blanks, an optional sign and at least one digit; saturates.
bool ScanInteger(const char*& text, int32_t& value) {
    while (std::isspace(static_cast<unsigned char>(*text))) {
        ++text;
    }
    const char* start = text;
    if (*text == '+' || *text == '-') {
        ++text;
    }
    if (!std::isdigit(static_cast<unsigned char>(*text))) {
        text = start;
        return false;
    }
    char* end = nullptr;
    // Read from start so that the sign counts. strtoll_l itself stops at the 64-bit limits, so the
    // clamp holds for any number of digits: 99999999999 becomes 2147483647.
    long long number = strtoll_l(start, &end, 10, CLocale());
    text = end;
    value = static_cast<int32_t>(number < INT32_MIN   ? INT32_MIN
                                 : number > INT32_MAX ? INT32_MAX
                                                      : number);
    return true;
}

// One "%g" of scanf.
bool ScanReal(const char*& text, double& value) {
    char* end = nullptr;
    value = strtod_l(text, &end, CLocale());
    if (end == text) {
        return false;
    }
    text = end;
    return true;
}

}  // namespace

EpsFileState::EpsFileState() = default;

EpsFileState::~EpsFileState() = default;

EpsScanner::EpsScanner()
    : buffer_(std::make_unique_for_overwrite<char[]>(kBufferSize + kBufferPadding)) {
    // A copy of fixed size that starts near the window's end can reach these bytes, and no read
    // fills them, as GetChar asks for at most kBufferSize.
    std::fill_n(buffer_.get() + kBufferSize, kBufferPadding, '\0');
}

EpsScanner::~EpsScanner() {
    Close();
}

// The old pass is closed first, so a failed Open leaves the scanner closed. The budgets for placed
// files start anew, but the remembered positions survive for another pass over the same drawing;
// before a different one they have to be forgotten.
bool EpsScanner::Open(const EpsInput& input) {
    Close();
    if (!input.inMemory) {
        source_ = EpsSource::OpenFile(input.path);
    } else if (input.stream != nullptr) {
        source_ = EpsSource::OverStream(*input.stream, input.streamStart);
    } else {
        source_ = EpsSource::OverBytes(input.bytes);
    }
    if (!source_) {
        return false;
    }
    path_ = input.path;
    placedFiles_ = 0;
    placedBytes_ = 0;
    open_ = true;
    active_ = false;
    ownFile_ = true;
    Seek(0);
    return true;
}

void EpsScanner::Close() {
    source_.reset();
    while (fileStack_) {
        fileStack_ = std::move(fileStack_->previous);
    }
    nesting_ = 0;
    open_ = false;
    active_ = false;
    ownFile_ = true;
    readIndex_ = 0;
    fillCount_ = 0;
    atEnd_ = true;
    current_ = 0;
}

void EpsScanner::ForgetPositions() {
    headerPosition_ = -1;
    setupPosition_ = -1;
}

// A missing source or a failed move is recorded as the end of the data, so GetChar returns before
// it would use a null source_. Read sizes start again at 4096 and double, reaching the full window
// at the ninth read.
void EpsScanner::Seek(uint64_t offset) {
    atEnd_ = source_ == nullptr || !source_->Seek(offset);
    bufferOffset_ = offset;
    readIndex_ = 0;
    fillCount_ = 0;
    current_ = 0;
    nextRead_ = kFirstRead;
}

bool EpsScanner::GetChar() {
    if (readIndex_ == fillCount_) {
        if (atEnd_) {
            current_ = 0;
            return false;
        }
        // The new window begins where the old one ended, so the offset moves on by the old count
        // before that is overwritten: after a first fill of 4096 bytes, the next character has
        // offset 4096. Views into the window are lost here.
        bufferOffset_ += fillCount_;
        readIndex_ = 0;
        fillCount_ = source_->Read(buffer_.get(), nextRead_);
        nextRead_ = std::min(2 * nextRead_, kBufferSize);
        if (fillCount_ == 0) {
            atEnd_ = true;
            current_ = 0;
            return false;
        }
    }
    currentOffset_ = bufferOffset_ + readIndex_;
    current_ = buffer_[readIndex_++];
    return true;
}

// A word ends on a character that may itself begin a token. In "a{" the word leaves "{" current,
// and resuming behind it would lose the brace; a blank, or the 0 left by a taken bracket, can be
// passed over.
uint64_t EpsScanner::ResumeOffset() const {
    return IsBlank(current_) ? bufferOffset_ + readIndex_ : currentOffset_;
}

bool EpsScanner::SkipBlanks() {
    while (IsBlank(current_)) {
        // Blanks that lie in the buffer are passed over without a call per character.
        const char* data = buffer_.get();
        size_t at = readIndex_;
        while (at < fillCount_ && IsBlank(data[at])) {
            ++at;
        }
        if (at < fillCount_) {
            TakeBufferedChar(at);
            break;
        }
        readIndex_ = at;
        if (!GetChar()) {
            return false;
        }
    }
    tokenOffset_ = currentOffset_;
    return true;
}

bool EpsScanner::GetToken(std::string& text) {
    text.clear();
    if (!open_ || !active_ || !SkipBlanks()) {
        return false;
    }
    return ReadToken(text);
}

bool EpsScanner::GetToken(std::string_view& token) {
    PlainNumber ignored;
    return GetToken(token, ignored);
}

// The quick way in the header changes no reading position before it gives up, so the token is
// begun afresh here.
bool EpsScanner::GetAnyToken(std::string_view& token, PlainNumber& number) {
    number.found = false;
    token = {};
    if (!open_ || !active_ || !SkipBlanks()) {
        return false;
    }
    switch (current_) {
        case '%':
        case '(':
        case '[':
        case ']':
        case '{':
        case '}':
        case '/':
            break;
        default: {
            // A word: the current character lies at buffer_[readIndex_ - 1]. When the
            // character that ends it is in the buffer too, the word is shown where it lies.
            const char* data = buffer_.get();
            const size_t start = readIndex_ - 1;
            size_t end = 0;
            // A number is read as its end is looked for: one pass over its characters.
            const char* at = data + start;
            const char* const limit = data + fillCount_;
            // A number counts only when the character behind it is in the window and ends the
            // word; "12.5abc" is taken as a plain word, and number.value then means nothing.
            if (ScanPlainDecimal(at, limit, number.value) && at < limit && EndsWord(*at)) {
                number.found = true;
                end = static_cast<size_t>(at - data);
            } else {
                end = FindWordEnd(data, readIndex_, fillCount_);
            }
            // An end equal to fillCount_ means the word may go on in the next block, and one over
            // 256 characters has to be cut; ReadToken handles both by copying.
            if (end < fillCount_ && end - start <= kMaxWordLength) {
                token = std::string_view(data + start, end - start);
                TakeBufferedChar(end);  // the character that ends the word
                return true;
            }
            break;
        }
    }
    text_.clear();
    const bool more = ReadToken(text_);
    token = text_;
    return more;
}

// Expects a current character that is no blank. False means the data ended during the token, yet
// text may hold all of it, as with a word that is the very last thing in a file.
bool EpsScanner::ReadToken(std::string& text) {
    bool more = true;
    switch (current_) {
        case '%':
            ReadComment(text, more);
            break;
        case '(':
            ReadString(text, more);
            break;
        case '[':
        case ']':
        case '{':
        case '}':
            text.push_back(current_);
            current_ = 0;  // taken: the next token starts behind it
            return true;
        case '/':
            text.push_back('/');
            if (!GetChar()) {
                return false;
            }
            ReadWord(text, more);
            break;
        default:
            ReadWord(text, more);
            return more;  // a word holds no blanks
    }
    TrimBlanks(text);
    return more;
}

// "%%Page%x" gives "%%Page" and then "%x": the second character is taken unseen, and each later
// "%" ends the comment.
void EpsScanner::ReadComment(std::string& text, bool& more) {
    // The first two characters whatever they are: a "%" alone on its line takes the line end
    // and so runs on into the next line.
    text.push_back(current_);
    if (!GetChar()) {
        more = false;
        return;
    }
    text.push_back(current_);
    while (true) {
        if (!GetChar()) {
            more = false;
            return;
        }
        if (IsLineEnd(current_) || current_ == '%') {
            return;  // the end stays current: a blank, or the next comment
        }
        if (text.size() < kMaxTextLength) {
            text.push_back(current_);
        }
    }
}

// Parentheses inside are not counted: "(a(b)c)" gives "(a(b)" and then the word "c)". A backslash
// itself is not stored, so "(a\)b)" becomes "(a)b)" and goes on past the first ")".
void EpsScanner::ReadString(std::string& text, bool& more) {
    text.push_back('(');
    while (true) {
        if (!GetChar()) {
            more = false;
            return;
        }
        char c = current_;
        if (c == '\\') {
            if (!GetChar()) {
                more = false;
                return;
            }
            c = current_;
        } else if (IsLineEnd(c) || c == ')') {
            if (text.size() < kMaxTextLength) {
                text.push_back(c);
            }
            current_ = 0;  // the end belongs to the string
            return;
        }
        if (text.size() < kMaxTextLength) {
            text.push_back(c);
        }
    }
}

void EpsScanner::ReadWord(std::string& text, bool& more) {
    const size_t limit = text.size() + kMaxWordLength;
    while (!EndsWord(current_)) {
        // The current character lies at buffer_[readIndex_ - 1]: it and the rest of the word
        // in the buffer are taken at once.
        size_t end = readIndex_;
        while (end < fillCount_ && !EndsWord(buffer_[end])) {
            ++end;
        }
        const size_t start = readIndex_ - 1;
        if (text.size() < limit) {
            text.append(buffer_.get() + start, std::min(end - start, limit - text.size()));
        }
        readIndex_ = end;
        if (!GetChar()) {
            more = false;
            return;
        }
    }
}

bool EpsScanner::CheckHeader(bool ownFile) {
    if (!open_) {
        return false;
    }
    if (ownFile) {
        Seek(0);
        unsigned char start[8];
        size_t count = 0;
        while (count < 8 && GetChar()) {
            start[count++] = static_cast<unsigned char>(current_);
        }
        if (count >= 4 && start[0] == kDosMagic[0] && start[1] == kDosMagic[1] &&
            start[2] == kDosMagic[2] && start[3] == kDosMagic[3]) {
            if (count < 8) {
                return active_ = false;
            }
            // Each byte is widened before its shift, so the top one cannot reach a sign bit; the
            // bytes 00 01 00 00 give 256.
            uint64_t offset = uint64_t{start[4]} | uint64_t{start[5]} << 8 |
                              uint64_t{start[6]} << 16 | uint64_t{start[7]} << 24;
            uint64_t length = source_->Length();
            if (length != EpsSource::kUnknownLength && offset >= length) {
                return active_ = false;
            }
            Seek(offset);
        } else {
            Seek(0);
        }
        if (headerPosition_ >= 0) {
            Seek(static_cast<uint64_t>(headerPosition_));
        }
    }
    // GetToken refuses to read while inactive, so reading is switched on for this one token and
    // then set by the verdict.
    active_ = true;
    std::string token;
    GetToken(token);
    bool accepted = false;
    for (std::string_view line : kFirstLines) {
        accepted = accepted || token == line;
    }
    if (accepted) {
        headerPosition_ = static_cast<int64_t>(tokenOffset_);
    }
    active_ = accepted;
    return accepted;
}

// Runs after CheckHeader, which has taken the first line. A later bounding box or creator comment
// replaces an earlier one. On false the outputs may already be set, and an unknown creator leaves
// the setup unread.
bool EpsScanner::ScanHeader(int32_t& kind, std::string& boundingBox) {
    kind = 0;
    boundingBox.clear();
    std::string creator;
    std::string token;
    while (true) {
        if (!GetToken(token)) {
            return false;
        }
        if (token.empty() || token[0] != '%' || token == "%%EndComments") {
            break;
        }
        if (token.starts_with(kBoundingBoxComment)) {
            boundingBox = token.substr(kBoundingBoxComment.size());
        } else if (token.starts_with(kCreatorComment)) {
            creator = token.substr(kCreatorComment.size());
        }
    }
    boundingBox = std::string(WithoutLeadingBlanks(boundingBox));
    kind = CreatorKindOf(WithoutLeadingBlanks(creator));
    if (kind == 0) {
        return false;
    }
    int32_t box[4];
    if (!ParseBoundingBox(boundingBox, box)) {
        return false;
    }
    return SkipSetup();
}

// A second pass jumps to the remembered offset, reads "%%EndSetup" again there and is done at
// once.
bool EpsScanner::SkipSetup() {
    if (setupPosition_ >= 0) {
        Seek(static_cast<uint64_t>(setupPosition_));
    }
    std::string token;
    while (true) {
        bool more = GetToken(token);
        // Looked at before more, as a file ending right behind this comment returns the token
        // together with false.
        if (token == "%%EndSetup") {
            setupPosition_ = static_cast<int64_t>(tokenOffset_);
            return true;
        }
        if (!more) {
            return false;
        }
    }
}

bool EpsScanner::ParseBoundingBox(std::string_view text, int32_t box[4]) {
    const std::string copy(text);  // the scanners need a terminated text
    const char* integers = copy.c_str();
    int32_t values[4];
    int count = 0;
    while (count < 4 && ScanInteger(integers, values[count])) {
        ++count;
    }
    if (count < 4) {
        // Starts over from the first number, as the integers stop at a fraction: "10 20 300.5 400"
        // yields 10, 20 and 300, fails at ".5", and is then read as 10, 20, 301 and 400.
        const char* reals = copy.c_str();
        double real[4];
        for (count = 0; count < 4 && ScanReal(reals, real[count]); ++count) {
            values[count] = RoundHalfAwayClamped(real[count]);
        }
        if (count < 4) {
            return false;
        }
    }
    // Written only once all four are known, so box is untouched on false.
    for (int i = 0; i < 4; ++i) {
        box[i] = values[i];
    }
    return true;
}

// Compares the files themselves, so another spelling or a link is recognised. A path that cannot
// be looked up counts as different, for example the name given with an in-memory drawing when no
// such file exists.
bool EpsScanner::IsFileInChain(const fs::path& path) const {
    auto same = [&path](const fs::path& other) {
        std::error_code error;
        return fs::equivalent(path, other, error) && !error;
    };
    if (same(path_)) {
        return true;
    }
    for (const EpsFileState* state = fileStack_.get(); state; state = state->previous.get()) {
        if (same(state->path)) {
            return true;
        }
    }
    return false;
}

// Has to run before path_, ownFile_ or the window change, since it saves them. Embedded art passes
// a null parkedSource, as source_ stays in use.
void EpsScanner::PushState(std::unique_ptr<EpsSource> parkedSource) {
    auto state = std::make_unique<EpsFileState>();
    state->path = path_;
    state->position = ResumeOffset();
    state->ownFile = ownFile_;
    state->source = std::move(parkedSource);
    state->previous = std::move(fileStack_);
    fileStack_ = std::move(state);
    ++nesting_;
}

// The returns before PushState leave the enclosing file current, with nothing to pop. After it, 3
// and 6 leave the placed file on top, and PopFile has to follow to get back; Nesting tells the two
// cases apart.
int32_t EpsScanner::OpenInclude(std::string_view name) {
    if (nesting_ >= kMaxNesting || placedFiles_ >= kMaxPlacedFiles) {
        return 6;
    }
    ++placedFiles_;
    size_t slash = name.find_last_of("\\/");
    std::string fileName(slash == std::string_view::npos ? name : name.substr(slash + 1));
    const fs::path wanted = path_.parent_path() / fileName;
    std::error_code notFound;  // a file found in no spelling fails to open below
    fs::path found = FindPathIgnoringCase(wanted, notFound);
    if (found.empty()) {
        found = wanted;
    }
    // A file placing itself, directly or through others, would be read without end.
    if (IsFileInChain(found)) {
        return 6;
    }
    std::unique_ptr<EpsSource> placed = EpsSource::OpenFile(found);
    if (placed) {
        const uint64_t length = placed->Length();
        // Subtracting from the limit avoids an overflowing sum, as placedBytes_ never exceeds it.
        // With 200 MiB used, a file of 60 MiB is refused because 56 are left.
        if (length > kMaxPlacedBytes - placedBytes_) {
            return 6;
        }
        placedBytes_ += length;
    }
    // The positions are offsets in the enclosing file and would send CheckHeader and SkipSetup to
    // wrong places in this one.
    ForgetPositions();
    PushState(std::move(source_));
    path_ = found;
    ownFile_ = true;
    active_ = false;
    if (!placed) {
        Seek(0);
        return 3;
    }
    source_ = std::move(placed);
    Seek(0);
    return CheckHeader(true) ? 0 : 6;
}

uint64_t EpsScanner::SourceLength() const {
    return source_ ? source_->Length() : 0;
}

// The window and source_ stay as they are, and CheckHeader takes the next token without a jump. A
// refused first line leaves the state pushed until PopFile.
int32_t EpsScanner::BeginEmbedded() {
    if (nesting_ >= kMaxNesting) {
        return 6;
    }
    ForgetPositions();
    PushState(nullptr);
    ownFile_ = false;
    return CheckHeader(false) ? 0 : 6;
}

int32_t EpsScanner::PopFile() {
    if (!fileStack_) {
        return 6;
    }
    std::unique_ptr<EpsFileState> state = std::move(fileStack_);
    fileStack_ = std::move(state->previous);
    --nesting_;
    // Kept before it is overwritten: it belongs to the art being left, the saved value to what
    // encloses it.
    const bool leavingOwnFile = ownFile_;
    ownFile_ = state->ownFile;
    if (!leavingOwnFile) {
        return 0;  // embedded art: reading goes on where it stands
    }
    path_ = state->path;
    source_ = std::move(state->source);
    if (!source_) {
        return 3;
    }
    // Reading one character makes the saved one current again, so a brace that ended the last word
    // is not lost.
    Seek(state->position);
    if (!GetChar()) {
        return 6;
    }
    return 0;
}
