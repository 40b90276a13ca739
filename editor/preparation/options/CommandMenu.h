#pragma once

// The command menus of the table texts: ready-made plotter commands from "HpglMenu.txt" in the
// program folder, one entry per line, offered beside the production options' texts and the
// tool editor's texts. An entry is its label, a TAB and its command; "-" is a separator. Each
// line is trimmed of white space at both ends; a line without a TAB after at least one
// character is no entry. A file that cannot be read, or holds no entry, gives the nine built-in
// entries, and so does a file larger than kMaxFileBytes (no menu is that long).
#include <cstddef>
#include <filesystem>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

class CommandMenu {
public:
    // The name of the file in the program folder.
    static constexpr const char* kFileName = "HpglMenu.txt";
    static constexpr const char* kSeparator = "-";
    static constexpr size_t kMaxFileBytes = size_t{16} << 20;

    // Reads "HpglMenu.txt" from the program folder.
    static std::vector<std::string> Read();
    static std::vector<std::string> Read(const std::filesystem::path& file);
    static std::vector<std::string> Read(std::istream& text);
    static std::vector<std::string> Parse(std::string_view text);
    // "Penup angle (45)\tAU 45;" and the eight others.
    static std::vector<std::string> BuiltIn();

    static bool IsSeparator(const std::string& entry) { return entry == kSeparator; }
    // The text before the first TAB.
    static std::string LabelOf(const std::string& entry);
    // The text behind the first TAB; the whole entry when it holds none.
    static std::string CommandOf(const std::string& entry);
};
