// The INI functions: any file reads without harm and keeps its bytes; a value written reads
// back as written, and every other line of the file keeps its bytes (the line before an added
// one may only gain the line ending it lacked).
//
// Input: the file's length (uint16) and bytes, then a section, a key and a value (each a
// length byte and its bytes), then a second section and key looked up before and after.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "platform/files/IniFile.h"
#include "platform/files/PrivateProfile.h"
#include "platform/text/Latin1Case.h"
#include "tests/fuzz/support/FuzzCheck.h"
#include "tests/fuzz/support/FuzzEnvironment.h"
#include "tests/fuzz/support/FuzzInput.h"

namespace {

constexpr size_t kBufferSize = 4096;

struct Line {
    std::string text;
    std::string ending;
};

std::vector<Line> LinesOf(const std::string& text) {
    std::vector<Line> lines;
    size_t start = 0;
    while (start < text.size()) {
        const size_t newline = text.find('\n', start);
        if (newline == std::string::npos) {
            lines.push_back({text.substr(start), ""});
            break;
        }
        const bool crlf = newline > start && text[newline - 1] == '\r';
        const size_t end = crlf ? newline - 1 : newline;
        lines.push_back({text.substr(start, end - start), crlf ? "\r\n" : "\n"});
        start = newline + 1;
    }
    return lines;
}

// The last line of a file, without a line ending, given one (a last line ending in "\r"
// then reads as one ending in "\r\n").
bool GainedEnding(const Line& last, const Line& now) {
    return last.ending.empty() && !now.ending.empty() &&
           (now.text + now.ending).rfind(last.text, 0) == 0 &&
           (now.text + now.ending).size() > last.text.size();
}

// After one value was set, the file differs from before in at most one line replaced and two
// lines added (a section header and its key), all in one place.
bool OnlyOnePlaceChanged(const std::string& before, const std::string& after) {
    const std::vector<Line> a = LinesOf(before);
    const std::vector<Line> b = LinesOf(after);
    size_t prefix = 0;
    while (prefix < a.size() && prefix < b.size() &&
           ((a[prefix].text == b[prefix].text && a[prefix].ending == b[prefix].ending) ||
            (prefix + 1 == a.size() && GainedEnding(a[prefix], b[prefix])))) {
        ++prefix;
    }
    size_t suffix = 0;
    while (suffix + prefix < a.size() && suffix + prefix < b.size() &&
           a[a.size() - 1 - suffix].text == b[b.size() - 1 - suffix].text &&
           a[a.size() - 1 - suffix].ending == b[b.size() - 1 - suffix].ending) {
        ++suffix;
    }
    return a.size() - prefix - suffix <= 1 && b.size() - prefix - suffix <= 2;
}

bool SameName(const std::string& a, const std::string& b) {
    return EqualIgnoringLatin1Case(a, b);
}

void CheckDocument(const std::string& text, const std::string& section, const std::string& key,
                   const std::string& value, const std::string& otherSection,
                   const std::string& otherKey) {
    IniFile document;
    document.SetText(text);
    fuzz::Require(document.Text() == text, "a document keeps its bytes");
    const std::optional<std::string> other = document.GetValue(otherSection, otherKey);
    if (!document.SetValue(section, key, value)) {
        fuzz::Require(document.Text() == text, "a refused value changes nothing");
        return;
    }
    fuzz::Require(document.GetValue(section, key) == value, "a value reads back as written");
    fuzz::Require(OnlyOnePlaceChanged(text, document.Text()), "every other line keeps its bytes");
    if (!(SameName(section, otherSection) && SameName(key, otherKey))) {
        fuzz::Require(document.GetValue(otherSection, otherKey) == other,
                      "another key reads as before");
    }
}

void CheckFile(const std::string& text, const std::string& section, const std::string& key,
               const std::string& value) {
    const std::filesystem::path file = fuzz::WriteScratchFile("profile.ini", text);
    IniFile document;
    document.SetText(text);
    const std::string read = GetPrivateProfileString(section, key, "-", kBufferSize, file);
    const std::optional<std::string> expected = document.GetValue(section, key);
    if (expected && expected->size() < kBufferSize) {
        fuzz::Require(read == *expected, "the file reads as the document");
    }
    GetPrivateProfileInt(section, key, 7, file);
    std::error_code error;
    if (WritePrivateProfileString(section, key, value, file, error) && value.size() < kBufferSize) {
        fuzz::Require(GetPrivateProfileString(section, key, "-", kBufferSize, file) == value,
                      "a value written to a file reads back as written");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::FuzzInput in(data, size);
    const std::string text = in.Bytes(in.U16());
    const std::string section = in.String();
    const std::string key = in.String();
    const std::string value = in.String();
    const std::string otherSection = in.String();
    const std::string otherKey = in.String();
    CheckDocument(text, section, key, value, otherSection, otherKey);
    CheckFile(text, section, key, value);
    return 0;
}
