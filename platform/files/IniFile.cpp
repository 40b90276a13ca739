/*
 * Holds an INI document as a list of raw lines, each with its own terminator, and parses a line
 * afresh whenever a lookup passes it. Load reads the file's bytes and hands them to SetText, which
 * splits them; Save joins them again through Text and replaces the file. Since no parsed form is
 * stored, lines that were not edited go back byte for byte. GetValue and SetValue share FindEntry,
 * and the encoding SetValue applies is the reverse of the decoding in GetValue.
 */
#include "platform/files/IniFile.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>

#include "platform/files/AtomicFile.h"
#include "platform/files/InputFile.h"
#include "platform/files/OsError.h"
#include "platform/text/Latin1Case.h"

namespace {

constexpr std::string_view kBlanks = " \t\r\f\v";

// The result is a view into the argument, not a copy; text made only of blanks gives an empty
// view.
std::string_view trim(std::string_view text) {
    size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) {
        return {};
    }
    size_t last = text.find_last_not_of(kBlanks);
    return text.substr(first, last - first + 1);
}

bool isQuote(char c) {
    return c == '"' || c == '\'';
}

// The length test keeps a lone quote character from counting as both the opening and the closing
// one. Mixed quotes, as in 'a", do not enclose.
bool enclosedInQuotes(std::string_view text) {
    return text.size() >= 2 && isQuote(text.front()) && text.front() == text.back();
}

// Trimming comes before the quotes are removed and is not repeated after, so blanks inside the
// quotes survive: the raw text [ " a " ] without its brackets decodes to a, with one blank on each
// side.
std::string decodeValue(std::string_view raw) {
    std::string_view value = trim(raw);
    if (enclosedInQuotes(value)) {
        value = value.substr(1, value.size() - 2);
    }
    return std::string(value);
}

// Adds quotes just where decodeValue would otherwise strip something. A value that already has
// enclosing quotes gets a second pair: 'x' is written as "'x'", and reading removes the outer pair
// only.
std::string encodeValue(std::string_view value) {
    bool padded = !value.empty() && (kBlanks.find(value.front()) != std::string_view::npos ||
                                     kBlanks.find(value.back()) != std::string_view::npos);
    if (padded || enclosedInQuotes(value)) {
        return "\"" + std::string(value) + "\"";
    }
    return std::string(value);
}

bool holdsLineBreak(std::string_view text) {
    // The explicit length 3 makes the NUL part of the set; built from the plain literal, the view
    // would end before it.
    return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

bool isPadded(std::string_view name) {
    return trim(name).size() != name.size();
}

bool validSection(std::string_view section) {
    return !section.empty() && !isPadded(section) && !holdsLineBreak(section) &&
           section.find(']') == std::string_view::npos && section.front() != '[';
}

// Each refused form would be parsed as something else when read back: "=" would end the key early,
// a leading "[" would make the line a header, a leading ";" a comment, and outer blanks would be
// trimmed away.
bool validKey(std::string_view key) {
    return !key.empty() && !isPadded(key) && !holdsLineBreak(key) &&
           key.find('=') == std::string_view::npos && key.front() != '[' && key.front() != ';';
}

enum class LineKind { Other, Section, Entry };

// Both views point into the line that was parsed, so they must not be used after that line's text
// changes or goes away.
struct ParsedLine {
    LineKind kind = LineKind::Other;
    std::string_view name;   // section or key name, trimmed
    std::string_view value;  // entries: the raw text after the first "="
};

// Blank lines, comments (";") and lines without "=" are neither headers nor entries.
ParsedLine parseLine(std::string_view line) {
    std::string_view text = trim(line);
    ParsedLine parsed;
    if (text.empty() || text.front() == ';') {
        return parsed;
    }
    if (text.front() == '[') {
        size_t close = text.find(']');
        parsed.kind = LineKind::Section;
        // For "[abc]" the bracket is at 4, so 3 characters are taken from position 1. Without a
        // closing bracket the count stays npos and the name runs to the end of the line; text
        // after the bracket is ignored.
        parsed.name = trim(text.substr(1, close == std::string_view::npos ? close : close - 1));
        return parsed;
    }
    size_t equals = text.find('=');
    if (equals == std::string_view::npos) {
        return parsed;
    }
    parsed.kind = LineKind::Entry;
    parsed.name = trim(text.substr(0, equals));
    // Only the first "=" splits the line, so "a=b=c" has the key a and the value b=c.
    parsed.value = text.substr(equals + 1);
    return parsed;
}

// The whole of a regular file. A missing file reads as empty; anything that is not a
// regular file (a folder, a pipe, a device) is refused rather than read.
bool readWholeFile(const std::filesystem::path& file, std::string& bytes, std::error_code& error) {
    FileDescriptor fd = OpenInputFile(file, false, error);
    if (!fd.IsOpen()) {
        bool missing = error == std::errc::no_such_file_or_directory;
        if (missing) {
            error.clear();
        }
        return missing;
    }
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0) {
        error = LastOsError();
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        error = std::make_error_code(std::errc::invalid_argument);
        return false;
    }
    // The size is checked before reading, so an oversized file costs no memory.
    if (static_cast<uint64_t>(info.st_size) > IniFile::kMaxFileBytes) {
        error = std::make_error_code(std::errc::file_too_large);
        return false;
    }
    char buffer[16384];
    for (;;) {
        size_t got = ReadInputFile(fd, buffer, sizeof buffer, error);
        bytes.append(buffer, got);
        if (error) {
            return false;
        }
        // The file may have grown since it was measured.
        if (bytes.size() > IniFile::kMaxFileBytes) {
            error = std::make_error_code(std::errc::file_too_large);
            return false;
        }
        // ReadInputFile stops short without an error only at the end of the file, so a partly
        // filled buffer ends the loop. A file of exactly 16384 bytes takes one more read, which
        // returns 0.
        if (got < sizeof buffer) {
            return true;
        }
    }
}

}  // namespace

bool IniFile::Load(const std::filesystem::path& file, std::error_code& error) {
    error.clear();
    // The old lines go before the read, so a failed load leaves an empty document and not the
    // previous one.
    lines_.clear();
    std::string bytes;
    if (!readWholeFile(file, bytes, error)) {
        return false;
    }
    SetText(bytes);
    return true;
}

void IniFile::SetText(std::string_view text) {
    lines_.clear();
    while (!text.empty()) {
        size_t end = text.find('\n');
        Line line;
        if (end == std::string_view::npos) {
            line.text = std::string(text);
            text = {};
        } else {
            line.text = std::string(text.substr(0, end));
            line.terminator = "\n";
            text.remove_prefix(end + 1);
            // The "\r" moves from the text to the terminator, which lets Text restore mixed line
            // endings exactly. A "\r" at the end of a last line without "\n" stays in the text.
            if (!line.text.empty() && line.text.back() == '\r') {
                line.text.pop_back();
                line.terminator = "\r\n";
            }
        }
        lines_.push_back(std::move(line));
    }
}

std::string IniFile::Text() const {
    std::string text;
    for (const Line& line : lines_) {
        text += line.text;
        text += line.terminator;
    }
    return text;
}

// Every header sets inSection anew, so a section that appears twice is searched in both places,
// and entries above the first header never match.
std::optional<size_t> IniFile::FindEntry(std::string_view section, std::string_view key) const {
    bool inSection = false;
    for (size_t i = 0; i < lines_.size(); ++i) {
        ParsedLine parsed = parseLine(lines_[i].text);
        if (parsed.kind == LineKind::Section) {
            inSection = EqualIgnoringLatin1Case(parsed.name, section);
        } else if (parsed.kind == LineKind::Entry && inSection &&
                   EqualIgnoringLatin1Case(parsed.name, key)) {
            return i;
        }
    }
    return std::nullopt;
}

std::optional<size_t> IniFile::FindSection(std::string_view section) const {
    for (size_t i = 0; i < lines_.size(); ++i) {
        ParsedLine parsed = parseLine(lines_[i].text);
        if (parsed.kind == LineKind::Section && EqualIgnoringLatin1Case(parsed.name, section)) {
            return i;
        }
    }
    return std::nullopt;
}

std::optional<std::string> IniFile::GetValue(std::string_view section, std::string_view key) const {
    std::optional<size_t> entry = FindEntry(section, key);
    if (!entry) {
        return std::nullopt;
    }
    return decodeValue(parseLine(lines_[*entry].text).value);
}

std::string IniFile::NewLineEnding() const {
    if (!lines_.empty() && !lines_.front().terminator.empty()) {
        return lines_.front().terminator;
    }
    return "\n";
}

void IniFile::InsertLine(size_t index, std::string text) {
    // Taken before anything changes: if the document is a single unterminated line, its missing
    // ending gives "\n" here, and that line then receives the same.
    std::string ending = NewLineEnding();
    // Only a last line can lack a terminator; without this the new line would be glued onto it.
    if (index > 0 && lines_[index - 1].terminator.empty()) {
        lines_[index - 1].terminator = ending;
    }
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(index),
                  Line{std::move(text), ending});
}

bool IniFile::SetValue(std::string_view section, std::string_view key, std::string_view value) {
    // All checks come before the first edit, so a refusal leaves the document unchanged.
    if (!validSection(section) || !validKey(key) || holdsLineBreak(value)) {
        return false;
    }
    std::string entry = std::string(key) + "=" + encodeValue(value);
    if (std::optional<size_t> existing = FindEntry(section, key)) {
        // Only the text is replaced, so the line keeps its terminator, while the key takes the
        // caller's spelling and any blanks around "=" are lost.
        lines_[*existing].text = std::move(entry);
        return true;
    }
    std::optional<size_t> header = FindSection(section);
    if (!header) {
        InsertLine(lines_.size(), "[" + std::string(section) + "]");
        InsertLine(lines_.size(), std::move(entry));
        return true;
    }
    // After the section's last entry, so that blank lines and comments that close the section
    // stay between it and the next one.
    size_t insertAt = *header + 1;
    // With the lines "[a]", "x=1", an empty one and "[b]", the header is at 0 and the entry at 1,
    // so the new line goes in at 2, above the empty one. A section without entries gets it right
    // below its header.
    for (size_t i = *header + 1; i < lines_.size(); ++i) {
        ParsedLine parsed = parseLine(lines_[i].text);
        if (parsed.kind == LineKind::Section) {
            break;
        }
        if (parsed.kind == LineKind::Entry) {
            insertAt = i + 1;
        }
    }
    InsertLine(insertAt, std::move(entry));
    return true;
}

bool IniFile::Save(const std::filesystem::path& file, std::error_code& error) const {
    return WriteFileAtomically(file, Text(), error);
}
