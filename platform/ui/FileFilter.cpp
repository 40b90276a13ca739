/*
 * Parses the type list of a file dialog and decides which file names an entry lets through.
 * ParseFileFilter cuts the text at "|" into pairs of description and pattern list, and patternsOf
 * cuts each list at ";" and drops blank parts. FileFilterShows then tries the entry's patterns in
 * turn until one matches. No state is kept between calls.
 */
#include "platform/ui/FileFilter.h"

namespace ui {

namespace {

std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t end = text.find(separator, start);
        // Empty parts are kept, because ParseFileFilter recognises the end by them: "A|*.a||"
        // gives "A", "*.a", "" and "". An empty text gives one empty part.
        parts.push_back(text.substr(start, end == std::string::npos ? end : end - start));
        if (end == std::string::npos) {
            return parts;
        }
        start = end + 1;
    }
}

std::string trimmed(const std::string& text) {
    size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) {
        return {};
    }
    size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

std::vector<std::string> patternsOf(const std::string& list) {
    std::vector<std::string> patterns;
    for (const std::string& part : split(list, ';')) {
        std::string pattern = trimmed(part);
        if (!pattern.empty()) {
            patterns.push_back(pattern);
        }
    }
    return patterns;
}

// Folds A to Z only and ignores the locale, so accented letters must match exactly.
char FoldedAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Wildcard matching that remembers only the last "*": on a mismatch that star takes one more
// character. Linear in practice, never exponential.
bool PatternMatches(const std::string& pattern, const std::string& name) {
    // The general matching below would demand a dot and so refuse a name like "README".
    if (pattern == "*.*") {
        return true;
    }
    size_t p = 0;
    size_t n = 0;
    size_t starAt = std::string::npos;
    size_t starName = 0;
    while (n < name.size()) {
        // The star is tested before the plain comparison, so a "*" in the name cannot use it up as
        // an ordinary character.
        if (p < pattern.size() && pattern[p] == '*') {
            starAt = p++;
            starName = n;
        } else if (p < pattern.size() &&
                   (pattern[p] == '?' || FoldedAscii(pattern[p]) == FoldedAscii(name[n]))) {
            ++p;
            ++n;
        } else if (starAt != std::string::npos) {
            // With "*.dxf" and "a.b.dxf", the first dot matches but "d" fails against "b"; the
            // star then grows until it covers "a.b" and the rest fits.
            p = starAt + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    // Stars left over match nothing, so "a*" accepts "a"; any other remainder means the name was
    // too short.
    while (p < pattern.size() && pattern[p] == '*') {
        ++p;
    }
    return p == pattern.size();
}

}  // namespace

bool FileFilterShows(const FileFilterEntry& entry, const std::string& fileName) {
    for (const std::string& pattern : entry.patterns) {
        if (PatternMatches(pattern, fileName)) {
            return true;
        }
    }
    return false;
}

std::vector<FileFilterEntry> ParseFileFilter(const std::string& filter) {
    std::vector<FileFilterEntry> entries;
    if (filter.empty()) {
        return entries;
    }
    std::vector<std::string> fields = split(filter, '|');
    // Fields are taken in pairs; the bound keeps i + 1 inside the list and leaves out a last
    // description that has no partner.
    for (size_t i = 0; i + 1 < fields.size(); i += 2) {
        if (fields[i].empty()) {
            break;
        }
        std::vector<std::string> patterns = patternsOf(fields[i + 1]);
        if (patterns.empty()) {
            break;
        }
        entries.push_back({fields[i], std::move(patterns)});
    }
    return entries;
}

}  // namespace ui
