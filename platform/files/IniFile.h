#pragma once

// An INI-style text file of "[section]" headers and "key=value" lines, as the tool files and
// the production option files use. Section and key names are matched without regard to
// letter case. A value is read trimmed of blanks at both ends with one pair of enclosing
// quotes (" or ') removed. Editing changes only the line concerned (or adds one); every other
// line, comments and unknown lines included, keeps its bytes and its line ending.
//
// Where a section or key occurs more than once, the first occurrence is the one read and
// the one rewritten.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

class IniFile {
public:
    // No settings file is this large; a larger one is refused (file_too_large) unread.
    static constexpr size_t kMaxFileBytes = size_t{16} << 20;

    IniFile() = default;

    // Reads a file. A file that does not exist gives an empty document and true. False when
    // the path exists but cannot be read as a file (a folder, no permission, larger than
    // kMaxFileBytes): the document is then empty and error tells why.
    bool Load(const std::filesystem::path& file, std::error_code& error);
    // Takes the document from text, as Load does from a file's bytes.
    void SetText(std::string_view text);
    // The document's bytes.
    std::string Text() const;

    // The value of a key, decoded; none when the section or the key is missing.
    std::optional<std::string> GetValue(std::string_view section, std::string_view key) const;

    // Sets a key, adding the key at the end of its section's entries, or the section at the
    // end of the document, when missing. A value that would not read back as given (blanks
    // at an end, enclosing quotes of its own) is written in double quotes so that it does.
    // False, changing nothing, for what no line can hold: an empty, padded or bracketed
    // section name or one holding "]"; an empty or padded key, one holding "=" or starting
    // with "[" or ";"; and any name or value holding a line break or a NUL.
    bool SetValue(std::string_view section, std::string_view key, std::string_view value);

    // Writes the document over the file at once (WriteFileAtomically): the file holds either
    // its old content or the new one, whatever happens. False with error set on failure.
    bool Save(const std::filesystem::path& file, std::error_code& error) const;

private:
    struct Line {
        std::string text;        // without its line ending
        std::string terminator;  // "\n", "\r\n" or, for a last line without one, ""
    };

    // Index of the first entry line of key in a section of that name, or none.
    std::optional<size_t> FindEntry(std::string_view section, std::string_view key) const;
    // Index of the first header of that section, or none.
    std::optional<size_t> FindSection(std::string_view section) const;
    // Inserts a line before index, keeping the line before it terminated.
    void InsertLine(size_t index, std::string text);
    // The line ending new lines get: the one of the document's first line, else "\n".
    std::string NewLineEnding() const;

    std::vector<Line> lines_;
};
