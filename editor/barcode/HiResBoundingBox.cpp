/*
 * Searches the head of a stream for one comment line and turns its four numbers from points into
 * whole micrometres. The path overload opens the file and hands the stream to the other, which
 * trims trailing blanks from a line and passes the text after the keyword to ParseBox. A matching
 * line that does not parse does not end the search; the next line is tried.
 */
#include "editor/barcode/HiResBoundingBox.h"

#include <array>
#include <cstdlib>
#include <fstream>
#include <istream>
#include <string>
#include <string_view>

#include "common/core/TextCompare.h"
#include "common/geometry/Rounding.h"
#include "platform/text/ScopedCLocale.h"

namespace {

constexpr int32_t kLinesLookedAt = 10;
constexpr size_t kLineLimit = 4096;
constexpr std::string_view kComment = "%%HiResBoundingBox:";
// The keyword has 19 characters and the comparison is strict, so a line needs at least 21 after
// trimming.
constexpr size_t kShortestLine = 20;
// 612 points, for example, become 215900 micrometres.
constexpr double kMicrometresPerPoint = 25400.0 / 72.0;

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// The next line, at most kLineLimit bytes of it (the rest is the next line); false at the end.
bool ReadLimitedLine(std::istream& in, std::string& line) {
    line.clear();
    int c = in.get();
    if (c == std::char_traits<char>::eof()) {
        return false;
    }
    // The character stays an int until it is stored, so the byte 0xFF is not taken for the end. A
    // line of 5000 bytes comes back as 4096 bytes, then the remainder.
    while (c != std::char_traits<char>::eof()) {
        line.push_back(static_cast<char>(c));
        if (c == '\n' || line.size() == kLineLimit) {
            break;
        }
        c = in.get();
    }
    return true;
}

// Four reals as "%lf %lf %lf %lf" reads them, in points, into micrometres.
bool ParseBox(const std::string& text, JobBoundingBox& box) {
    // strtod takes its decimal separator from the locale; where that is a comma, "1.5" would read
    // as 1 and the next field would start at ".5".
    ScopedCLocale cLocale;
    std::array<int32_t*, 4> fields{&box.llx, &box.lly, &box.urx, &box.ury};
    const char* at = text.c_str();
    // Results are gathered here first, so a bad third number leaves the box as it was.
    std::array<int32_t, 4> values{};
    for (size_t i = 0; i < fields.size(); ++i) {
        char* end = nullptr;
        const double points = std::strtod(at, &end);
        if (end == at || !TryRoundHalfAway(points * kMicrometresPerPoint, values[i])) {
            return false;
        }
        at = end;
    }
    for (size_t i = 0; i < fields.size(); ++i) {
        *fields[i] = values[i];
    }
    return true;
}

}  // namespace

bool ReadHiResBoundingBox(std::istream& in, JobBoundingBox& box) {
    box = {};
    std::string line;
    for (int32_t n = 0; n < kLinesLookedAt && ReadLimitedLine(in, line); ++n) {
        while (!line.empty() && IsBlank(line.back())) {
            line.pop_back();
        }
        if (line.size() > kShortestLine && StartsWithIgnoringCase(line, kComment) &&
            ParseBox(line.substr(kComment.size()), box)) {
            return true;
        }
    }
    return false;
}

bool ReadHiResBoundingBox(const std::filesystem::path& path, JobBoundingBox& box) {
    box = {};
    std::ifstream in(path, std::ios::binary);
    return in && ReadHiResBoundingBox(in, box);
}
