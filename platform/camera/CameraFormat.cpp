/*
 * Turns a format value into a device name and a frame size, either from a small built-in table or
 * from a text file. A value holding a dot goes to the disk reader, which checks the file's kind
 * and length before loading it and hands the bytes to the parser; other values are looked up in
 * the table. No state is kept between calls.
 */
#include "platform/camera/CameraFormat.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "platform/camera/CameraError.h"
#include "platform/files/InputFile.h"
#include "platform/text/Latin1Case.h"

namespace {

struct NamedFormat {
    const char* name;
    int32_t width;
    int32_t height;
};

constexpr NamedFormat kNamedFormats[] = {{"NTSC", 640, 480}, {"PAL", 768, 576}};

// Returns a view into the same bytes, so it lives only as long as they do. Counting the carriage
// return as blank lets files with CR LF line ends parse like those with LF alone.
std::string_view Trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Takes the byte unsigned, so that values from 0x80 up pass as text even where char is signed.
bool IsTextByte(unsigned char c) {
    return c >= 0x20 ? c != 0x7F : (c == '\t' || c == '\r' || c == '\n');
}

std::optional<int32_t> SideLength(std::string_view value) {
    int32_t side = 0;
    const auto [end, failure] = std::from_chars(value.data(), value.data() + value.size(), side);
    // from_chars skips no blanks, and the end check refuses trailing characters: "640" gives 640,
    // "640px" stops at the "p" and fails, "0" and "8193" are out of range.
    if (value.empty() || failure != std::errc() || end != value.data() + value.size() || side < 1 ||
        side > kMaxCameraSide) {
        return std::nullopt;
    }
    return side;
}

}  // namespace

bool ParseCameraFormatFile(std::string_view bytes, CameraFormat& format, std::string& text) {
    if (!std::all_of(bytes.begin(), bytes.end(),
                     [](char c) { return IsTextByte(static_cast<unsigned char>(c)); })) {
        text = "not a text file";
        return false;
    }
    CameraFormat read;
    std::optional<int32_t> width;
    std::optional<int32_t> height;
    int32_t lineNumber = 0;
    size_t start = 0;
    // The test is <= so that the piece after the last newline is read too: for "a=1\n" the second
    // pass starts at 4, finds an empty line and moves start to 5, which ends the loop.
    while (start <= bytes.size()) {
        size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos) {
            end = bytes.size();
        }
        const std::string_view line = Trimmed(bytes.substr(start, end - start));
        start = end + 1;
        // Counted before blank and comment lines are skipped, so the reported number matches the
        // file.
        ++lineNumber;
        if (line.empty() || line.front() == ';' || line.front() == '#') {
            continue;
        }
        const std::string where = "line " + std::to_string(lineNumber);
        const size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            text = where + ": not a \"Name=value\" line";
            return false;
        }
        // Only the first "=" splits the line, so a value may hold more of them.
        const std::string_view name = Trimmed(line.substr(0, equals));
        const std::string_view value = Trimmed(line.substr(equals + 1));
        // A repeated name overwrites the earlier value: the last line counts.
        if (EqualIgnoringLatin1Case(name, "Device")) {
            read.device = std::string(value);
        } else if (EqualIgnoringLatin1Case(name, "Width") ||
                   EqualIgnoringLatin1Case(name, "Height")) {
            const std::optional<int32_t> side = SideLength(value);
            if (!side) {
                text = where + ": " + std::string(name) + " must be a whole number from 1 to " +
                       std::to_string(kMaxCameraSide);
                return false;
            }
            (EqualIgnoringLatin1Case(name, "Width") ? width : height) = side;
        } else {
            text = where + ": unknown name \"" + std::string(name) + "\"";
            return false;
        }
    }
    if (!width || !height) {
        text = !width ? "no Width line" : "no Height line";
        return false;
    }
    read.width = *width;
    read.height = *height;
    format = read;
    return true;
}

bool ReadCameraFormatFile(const std::filesystem::path& path, CameraFormat& format,
                          std::error_code& error, std::string& text) {
    const std::string named = "format file \"" + path.string() + "\": ";
    // From here each step runs only while error is clear, so the first failure is the one reported
    // below.
    FileDescriptor file = OpenInputFile(path, false, error);
    if (!error && !IsRegularInputFile(file)) {
        error = std::make_error_code(std::errc::invalid_argument);
    }
    uint64_t length = error ? 0 : InputFileLength(file, error);
    // Checked before the buffer is allocated, so an oversized file costs no memory.
    if (!error && length > kMaxFormatFileBytes) {
        error = std::make_error_code(std::errc::file_too_large);
    }
    std::string bytes(error ? 0 : static_cast<size_t>(length), '\0');
    // Fewer bytes than the measured length, without an error, counts as a failed read.
    if (!error && ReadInputFile(file, bytes.data(), bytes.size(), error) != bytes.size() &&
        !error) {
        error = std::make_error_code(std::errc::io_error);
    }
    if (error) {
        // The message must be taken first, because the next line replaces the detailed error with
        // the general one.
        text = named + error.message();
        error = CameraError::FormatFileUnopenable;
        return false;
    }
    std::string cause;
    if (!ParseCameraFormatFile(bytes, format, cause)) {
        text = named + cause;
        error = CameraError::BadFormatFile;
        return false;
    }
    error.clear();
    return true;
}

bool ResolveCameraFormat(const std::string& formatValue, CameraFormat& format,
                         std::error_code& error, std::string& text) {
    // A dot anywhere makes it a path, so "./PAL" is read as a file.
    if (formatValue.find('.') != std::string::npos) {
        return ReadCameraFormatFile(formatValue, format, error, text);
    }
    const std::string name = formatValue.empty() ? "NTSC" : formatValue;
    for (const NamedFormat& known : kNamedFormats) {
        // Exact comparison, unlike the names inside a format file: "pal" is unknown.
        if (name == known.name) {
            format = CameraFormat{"", known.width, known.height};
            error.clear();
            return true;
        }
    }
    error = CameraError::UnknownVideoFormat;
    text = "unknown video format \"" + name + "\"";
    return false;
}
