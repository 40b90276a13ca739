/*
 * Turns the menu text file into a list of entry strings and splits an entry into label and
 * command. The reading overloads end in Parse, which keeps the valid lines in file order,
 * duplicates included. Every path that yields no usable entry falls back to BuiltIn, so a caller
 * gets at least one entry back.
 */
#include "editor/preparation/options/CommandMenu.h"

#include "common/core/ProgramDirectory.h"
#include "platform/files/InputFile.h"

namespace {

bool IsWhiteSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

std::string_view Trimmed(std::string_view line) {
    while (!line.empty() && IsWhiteSpace(line.front())) {
        line.remove_prefix(1);
    }
    while (!line.empty() && IsWhiteSpace(line.back())) {
        line.remove_suffix(1);
    }
    return line;
}

}  // namespace

std::vector<std::string> CommandMenu::BuiltIn() {
    return {
        "Penup angle (45)\tAU 45;",
        "Penup disable\tAU 360;",
        "Foil Cut\tFC;",
        "Foil Feed\tFF;",
        "Message\tMS Replace material;",
        "Plotter Offline\tNR;",
        "Park\tPK;",
        "Delay (5 sec)\tSD 5000;",
        "Select Job (1)\tSJ 1;",
    };
}

std::vector<std::string> CommandMenu::Parse(std::string_view text) {
    std::vector<std::string> entries;
    while (!text.empty()) {
        // Without a final line feed, find gives npos and substr takes the rest. The removal below
        // must treat npos apart, because npos + 1 wraps to 0 and the loop would never end.
        size_t end = text.find('\n');
        std::string_view line = Trimmed(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        size_t tab = line.find('\t');
        // Trimming has already removed a TAB at either end, so "\tPK;" arrives as "PK;" and
        // "Park\t" as "Park"; both lack a TAB and are dropped.
        if (line == kSeparator || (tab != std::string_view::npos && tab >= 1)) {
            entries.emplace_back(line);
        }
    }
    if (entries.empty()) {
        return BuiltIn();
    }
    return entries;
}

std::vector<std::string> CommandMenu::Read(std::istream& text) {
    std::string bytes;
    char buffer[4096];
    // The last, shorter block makes read() fail although it delivered bytes, so gcount() decides
    // whether there is still something to append.
    while (text.read(buffer, sizeof buffer) || text.gcount() > 0) {
        bytes.append(buffer, static_cast<size_t>(text.gcount()));
        // Checked after each block, so the text held exceeds the limit by at most one buffer
        // before reading stops.
        if (bytes.size() > kMaxFileBytes) {
            return BuiltIn();
        }
    }
    return Parse(bytes);
}

std::vector<std::string> CommandMenu::Read(const std::filesystem::path& file) {
    std::error_code error;
    FileDescriptor input = OpenInputFile(file, false, error);
    if (!input.IsOpen()) {
        return BuiltIn();
    }
    std::string bytes;
    char buffer[4096];
    size_t got = 0;
    while ((got = ReadInputFile(input, buffer, sizeof buffer, error)) > 0) {
        bytes.append(buffer, got);
        if (bytes.size() > kMaxFileBytes) {
            return BuiltIn();
        }
    }
    return Parse(bytes);
}

std::vector<std::string> CommandMenu::Read() {
    return Read(std::filesystem::path(GetProgramDirectory()) / kFileName);
}

std::string CommandMenu::LabelOf(const std::string& entry) {
    return entry.substr(0, entry.find('\t'));
}

std::string CommandMenu::CommandOf(const std::string& entry) {
    size_t tab = entry.find('\t');
    return tab == std::string::npos ? entry : entry.substr(tab + 1);
}
