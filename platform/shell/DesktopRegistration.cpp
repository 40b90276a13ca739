/*
 * Builds the package, desktop entry and default-program texts for a program and puts them into the
 * user's data and config folders. Registration writes the package and the entry first, runs the
 * cache tools for whichever of them changed, and then merges the defaults into mimeapps.list;
 * unregistration removes the two files and filters the list. The text builders touch no files, and
 * writes go through WriteWhenDifferent, so repeating a registration with nothing changed rewrites
 * nothing. The program's id ties the steps together, as it names both files and is the value
 * looked for in the list.
 */
#include "platform/shell/DesktopRegistration.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string_view>

#include "platform/files/AtomicFile.h"
#include "platform/files/InputFile.h"
#include "platform/process/ChildProcess.h"
#include "platform/process/ProgramSearch.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kDefaultsGroup = "[Default Applications]";

// Works in one pass over the input, so the & of an entity just written is not escaped again: a<b
// gives a&lt;b.
std::string XmlEscaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// The program path as one quoted argument of Exec: inside the quotes ", `, $ and \ take a
// backslash, % is doubled, and the desktop entry's own string escape doubles each backslash.
std::string ExecQuoted(const std::string& path) {
    std::string out = "\"";
    for (char c : path) {
        // Two backslashes are written for one: a path with $ gets \\$ in the file, which the
        // string escape reduces to \$ and the quoting to $.
        if (c == '"' || c == '`' || c == '$') {
            out += "\\\\";
            out += c;
        } else if (c == '\\') {
            // One backslash in the path becomes four in the file: the string escape halves them to
            // two, and the quoting halves those to one.
            out += "\\\\\\\\";
        } else if (c == '%') {
            out += "%%";
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// Whether a path needs no quoting as an argument of Exec: none of the characters the desktop
// entry format reserves there, no % and no control character. Openers that know no quoting
// (xdg-open without a desktop environment) start only such a program.
bool ExecPlain(const std::string& path) {
    constexpr std::string_view kReserved = " \"'\\><~|&;$*?#()`%";
    return !path.empty() && std::none_of(path.begin(), path.end(), [&](char c) {
        // Plain char may be signed; without the cast the bytes of a UTF-8 letter would be
        // negative, fall below 0x20 and count as control characters.
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7f || kReserved.find(c) != std::string_view::npos;
    });
}

// A missing file is a success with empty text and exists false; a false result means the file
// could not be read or is too large.
bool ReadFile(const fs::path& path, std::string& text, bool& exists) {
    std::error_code error;
    exists = fs::exists(path, error);
    text.clear();
    if (!exists) {
        return true;
    }
    FileDescriptor file = OpenInputFile(path, false, error);
    if (!file.IsOpen()) {
        return false;
    }
    char buffer[4096];
    for (;;) {
        const size_t got = ReadInputFile(file, buffer, sizeof buffer, error);
        if (got == 0) {
            return !error;
        }
        text.append(buffer, got);
        if (text.size() > (size_t{1} << 20)) {
            return false;  // no settings file of the desktop is that large
        }
    }
}

// Writes the file when its content differs. changed tells whether it was written.
bool WriteWhenDifferent(const fs::path& path, const std::string& text, bool& changed,
                        std::error_code& error) {
    std::string old;
    bool exists = false;
    // The exists test matters for empty text: a missing file also reads as empty and would
    // otherwise pass as already written. A file that cannot be read is treated as different and
    // gets written.
    if (ReadFile(path, old, exists) && exists && old == text) {
        return true;
    }
    fs::create_directories(path.parent_path(), error);
    if (error) {
        return false;
    }
    if (!WriteFileAtomically(path, text, error)) {
        return false;
    }
    // Only ever set to true here, so the caller has to start it at false.
    changed = true;
    return true;
}

// Blocks until the tool has ended. Its exit code is dropped, and so is a failure to start, so a
// stale cache does not make the registration fail.
void RunWhenInstalled(const std::string& tool, const fs::path& folder) {
    if (FindProgramInPath(tool).empty()) {
        return;
    }
    ChildProcess child;
    std::error_code ignored;
    if (child.start(std::vector<std::string>{tool, folder.string()}, ignored)) {
        child.wait();
    }
}

std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) {
        return {};
    }
    // For " a=b" followed by \r the first kept index is 1 and the last is 3, giving 3 - 1 + 1 = 3
    // characters. The last search cannot come up empty, since the first one found a character.
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// The id has to be the same when registering and unregistering, or the files written under the old
// id stay behind.
fs::path PackagePath(const DesktopProgram& program) {
    return fs::path(DataHome()) / "mime" / "packages" / (program.id + ".xml");
}

fs::path EntryPath(const DesktopProgram& program) {
    return fs::path(DataHome()) / "applications" / (program.id + ".desktop");
}

fs::path MimeAppsPath() {
    return fs::path(ConfigHome()) / "mimeapps.list";
}

}  // namespace

std::string DataHome() {
    const char* value = std::getenv("XDG_DATA_HOME");
    // An empty or relative value counts as unset, as the XDG base directory rules ask.
    if (value != nullptr && value[0] == '/') {
        return value;
    }
    const char* home = std::getenv("HOME");
    return std::string(home != nullptr ? home : "") + "/.local/share";
}

std::string ConfigHome() {
    const char* value = std::getenv("XDG_CONFIG_HOME");
    if (value != nullptr && value[0] == '/') {
        return value;
    }
    const char* home = std::getenv("HOME");
    return std::string(home != nullptr ? home : "") + "/.config";
}

std::string DesktopExecArgument(const std::string& programPath) {
    return ExecPlain(programPath) ? programPath : ExecQuoted(programPath);
}

bool DesktopExecPlain(const std::string& path) {
    return ExecPlain(path);
}

std::string XmlEscapedText(const std::string& text) {
    return XmlEscaped(text);
}

std::string MimePackageText(const DesktopProgram& program) {
    // Ready text goes out as it is, without escaping. The types are still needed then, because
    // WithDefaults takes the defaults from them.
    if (!program.packageText.empty()) {
        return program.packageText;
    }
    std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n";
    for (const DocumentType& type : program.types) {
        text += "  <mime-type type=\"" + XmlEscaped(type.mimeType) + "\">\n";
        text += "    <comment>" + XmlEscaped(type.comment) + "</comment>\n";
        text += "    <glob pattern=\"" + XmlEscaped(type.pattern) + "\"/>\n";
        text += "  </mime-type>\n";
    }
    return text + "</mime-info>\n";
}

std::string DesktopEntryText(const DesktopProgram& program) {
    if (!program.entryText.empty()) {
        return program.entryText;
    }
    std::string types;
    for (const DocumentType& type : program.types) {
        // Each type ends with a semicolon, the last one too: x/a and x/b give x/a;x/b;
        types += type.mimeType + ";";
    }
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=" +
           program.name +
           "\n"
           "Exec=" +
           DesktopExecArgument(program.programPath) +
           " %f\n"
           "MimeType=" +
           types +
           "\n"
           "Terminal=false\n"
           "NoDisplay=false\n";
}

// The first pass notes which types have a default, the second adds the others. With id p and types
// x/a and x/b, a group holding only x/a=other.desktop keeps that line and gets x/b=p.desktop after
// it. When the text is refused, out is left untouched.
bool WithDefaults(const std::string& mimeApps, const DesktopProgram& program, std::string& out) {
    const std::string ours = program.id + ".desktop";
    std::vector<std::string> lines;
    std::istringstream in(mimeApps);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    // Which types have a default, and whether the text is a key file at all.
    std::vector<bool> setAlready(program.types.size(), false);
    bool inDefaults = false;
    size_t groupEnd = std::string::npos;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string line = Trimmed(lines[i]);
        if (line.empty() || line[0] == '#') {
            continue;
        }
        if (line.front() == '[') {
            if (line.back() != ']') {
                return false;
            }
            inDefaults = line == kDefaultsGroup;
            if (inDefaults) {
                // Points just past the header, so a group without keys still takes new lines
                // directly below it.
                groupEnd = i + 1;
            }
            continue;
        }
        // Tested before the group is looked at, so a line without = in any group refuses the whole
        // text.
        const size_t equals = line.find('=');
        if (equals == std::string::npos) {
            return false;
        }
        if (!inDefaults) {
            continue;
        }
        // Moves past the latest key only, so blank lines and comments that end the group stay
        // below the added lines.
        groupEnd = i + 1;
        const std::string key = Trimmed(line.substr(0, equals));
        const std::string value = Trimmed(line.substr(equals + 1));
        for (size_t t = 0; t < program.types.size(); ++t) {
            if (key == program.types[t].mimeType) {
                // "Free or already ours": a default of another program stays.
                const bool ourValue = value.empty() || value == ours || value == ours + ";";
                if (ourValue) {
                    // Brings an empty value, or ours with a trailing semicolon, into the one form
                    // that UnregisterDesktopProgram looks for.
                    lines[i] = key + "=" + ours;
                }
                // Also set when another program holds the default; otherwise a second line for the
                // same type would be added.
                setAlready[t] = true;
            }
        }
    }
    std::vector<std::string> added;
    for (size_t t = 0; t < program.types.size(); ++t) {
        if (!setAlready[t]) {
            added.push_back(program.types[t].mimeType + "=" + ours);
        }
    }
    // Reached with no group in the text: one is appended, after a blank line when the last line
    // has content, and the new keys go at the very end.
    if (groupEnd == std::string::npos && !added.empty()) {
        if (!lines.empty() && !Trimmed(lines.back()).empty()) {
            lines.emplace_back();
        }
        lines.emplace_back(kDefaultsGroup);
        groupEnd = lines.size();
    }
    // With no group and nothing to add, groupEnd is still npos; the min turns that into the end of
    // the lines, where inserting nothing does no harm.
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(std::min(groupEnd, lines.size())),
                 added.begin(), added.end());
    out.clear();
    // A last line without a line end gains one here, so such a file differs and is rewritten once.
    for (const std::string& line : lines) {
        out += line + "\n";
    }
    return true;
}

bool RegisterDesktopProgram(const DesktopProgram& program, std::error_code& error) {
    error.clear();
    bool mimeChanged = false;
    bool entryChanged = false;
    if (!WriteWhenDifferent(PackagePath(program), MimePackageText(program), mimeChanged, error) ||
        !WriteWhenDifferent(EntryPath(program), DesktopEntryText(program), entryChanged, error)) {
        return false;
    }
    // The tools read the folders, so they run after both files are in place.
    if (mimeChanged) {
        RunWhenInstalled("update-mime-database", fs::path(DataHome()) / "mime");
    }
    if (entryChanged) {
        RunWhenInstalled("update-desktop-database", fs::path(DataHome()) / "applications");
    }
    std::string mimeApps;
    bool exists = false;
    std::string updated;
    // A missing list arrives as empty text, from which WithDefaults builds a new one. Stopping on
    // a failure keeps a list that could not be read or understood from being overwritten.
    if (!ReadFile(MimeAppsPath(), mimeApps, exists) || !WithDefaults(mimeApps, program, updated)) {
        error = std::make_error_code(std::errc::illegal_byte_sequence);
        return false;
    }
    bool ignored = false;
    return WriteWhenDifferent(MimeAppsPath(), updated, ignored, error);
}

bool UnregisterDesktopProgram(const DesktopProgram& program, std::error_code& error) {
    error.clear();
    fs::remove(PackagePath(program), error);
    fs::remove(EntryPath(program), error);
    // Run without asking whether a file was there to remove, unlike in the registration.
    RunWhenInstalled("update-mime-database", fs::path(DataHome()) / "mime");
    RunWhenInstalled("update-desktop-database", fs::path(DataHome()) / "applications");
    std::string mimeApps;
    bool exists = false;
    if (!ReadFile(MimeAppsPath(), mimeApps, exists) || !exists) {
        return !error;
    }
    const std::string ours = program.id + ".desktop";
    std::istringstream in(mimeApps);
    std::string kept;
    for (std::string line; std::getline(in, line);) {
        const size_t equals = line.find('=');
        // The whole value has to match, whatever the key or group: x/a=p.desktop goes, while
        // x/a=other.desktop stays. Lines without = are kept, so headers and blank lines survive,
        // as does a defaults group left with no keys.
        if (equals != std::string::npos && Trimmed(line.substr(equals + 1)) == ours) {
            continue;
        }
        kept += line + "\n";
    }
    bool ignored = false;
    return WriteWhenDifferent(MimeAppsPath(), kept, ignored, error);
}
