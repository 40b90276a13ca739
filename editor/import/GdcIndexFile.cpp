/*
 * Walks the index line by line and derives the paths of each entry's header and vector file. The
 * constructor opens the file and builds the two base paths once; each NextEntry then replaces the
 * name that HeaderPath and VectorPath append. Characters come from blocks of the input through
 * PeekChar and NextChar, and ReadPiece joins them into lines. valid_ guards the sequence: once the
 * list has ended, NextEntry keeps returning false.
 */
#include "editor/import/GdcIndexFile.h"

#include <cstdint>

namespace {

constexpr size_t kMaxNameField = 3;

// The number at the start of text as the C library's atoi reads it (blanks, a sign, digits;
// beyond the range of a long it stays at the limit), cut to 32 and then to 16 bits.
int16_t PenNumber(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    int64_t value = 0;
    bool saturated = false;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        // Tested before the multiplication, so value never overflows; further digits are still
        // consumed but change nothing.
        if (!saturated && value > (INT64_MAX - (text[i] - '0')) / 10) {
            saturated = true;
        }
        if (!saturated) {
            value = value * 10 + (text[i] - '0');
        }
    }
    if (saturated) {
        value = negative ? INT64_MIN : INT64_MAX;
    } else if (negative) {
        value = -value;
    }
    // The cuts can change value and sign: 70000 becomes 4464, and 40000 becomes -25536, which
    // NextEntry raises to 2.
    return static_cast<int16_t>(static_cast<int32_t>(value));
}

}  // namespace

GdcIndexFile::GdcIndexFile(const std::filesystem::path& indexPath)
    : indexPath_(indexPath), input_(64 * 1024) {
    opened_ = input_.OpenFile(indexPath);
    valid_ = opened_ && DerivePaths();
}

bool GdcIndexFile::DerivePaths() {
    const std::filesystem::path folder = indexPath_.parent_path();
    const std::filesystem::path jobFolder = folder.parent_path();
    const std::string jobName = jobFolder.filename().string();
    // The last letter of the job folder is the one exchanged below, so the path needs both a named
    // folder and a job folder ending in that letter.
    if (folder.filename().empty() || jobName.empty() ||
        (jobName.back() != 'Y' && jobName.back() != 'y')) {
        return false;
    }
    auto parallel = [&](char letter) {
        std::string name = jobName;
        // The new letter is upper case even when the index lies under a lower-case "y".
        name.back() = letter;
        return (jobFolder.parent_path() / name / folder.filename() / indexPath_.filename())
            .string();
    };
    headerBase_ = parallel('I');
    vectorBase_ = parallel('W');
    return true;
}

std::filesystem::path GdcIndexFile::HeaderPath() const {
    return headerBase_ + "." + name_;
}

std::filesystem::path GdcIndexFile::VectorPath() const {
    return vectorBase_ + "." + name_;
}

int GdcIndexFile::PeekChar() {
    // The view is replaced only when used up, so a line may run across two blocks.
    if (at_ >= block_.size()) {
        block_ = input_.NextBlock();
        at_ = 0;
        if (block_.empty()) {
            return -1;
        }
    }
    // The cast keeps a byte such as 0xFF from looking like the -1 that means the end.
    return static_cast<unsigned char>(block_[at_]);
}

int GdcIndexFile::NextChar() {
    const int c = PeekChar();
    if (c >= 0) {
        ++at_;
    }
    return c;
}

bool GdcIndexFile::ReadPiece(std::string& piece) {
    piece.clear();
    bool any = false;
    // A line of 300 characters comes as pieces of 254 and 46, and the second is treated as a line
    // of its own. After exactly 254 characters the line end is still unread and gives an empty
    // piece, which NextEntry skips.
    while (piece.size() < kMaxPiece) {
        int c = NextChar();
        if (c < 0) {
            break;
        }
        any = true;
        // CR LF is one line end, as a text file reads on the systems these jobs come from.
        if (c == '\r' && PeekChar() == '\n') {
            // Peeking first leaves a lone CR in the piece as an ordinary character.
            c = NextChar();
        }
        if (c == '\n') {
            break;
        }
        piece.push_back(static_cast<char>(c));
    }
    // A blank line gives true with an empty piece, which tells it apart from the end of the file.
    return any;
}

bool GdcIndexFile::NextEntry() {
    if (!valid_) {
        return false;
    }
    std::string line;
    while (ReadPiece(line)) {
        if (line.empty() || line[0] == '*') {
            continue;
        }
        if (line[0] == '@') {
            break;
        }
        const size_t comma = line.find(',');
        // Without a comma the whole line is the name field. "AB ,5" passes with a field of three
        // characters and gives the name "AB" and pen 5.
        const std::string_view field = std::string_view(line).substr(0, comma);
        // Blanks count towards the length, so two blanks after "AB" already end the list.
        if (field.size() > kMaxNameField) {
            break;
        }
        const std::string_view name = field.substr(0, field.find(' '));
        if (name.find('/') != std::string_view::npos || name.find('\0') != std::string_view::npos) {
            break;
        }
        name_ = std::string(name);
        if (comma == std::string::npos) {
            pen_ = 0;
        } else {
            const int16_t pen = PenNumber(std::string_view(line).substr(comma + 1));
            // A comma with no number behind it reads as 0 and so also gives pen 2.
            pen_ = pen < 2 ? int16_t{2} : pen;
        }
        return true;
    }
    // The last entry's name and pen stay as they were; only the flag tells that the list is over.
    valid_ = false;
    return false;
}
