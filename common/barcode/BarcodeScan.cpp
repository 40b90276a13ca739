/*
 * Writes and reads a barcode scan as text: four head lines of four integers, then for each image a
 * quoted path and its darkness values. The writing methods send their pieces straight to the
 * output stream, so the caller must keep to that order. Reading runs once from front to back
 * through ScanParser, where the fourth head line tells how many images and values to expect. The
 * overloads for a file and for bytes in memory both wrap their source in a stream and end in the
 * same parser.
 */
#include "common/barcode/BarcodeScan.h"

#include <fcntl.h>

#include <charconv>
#include <istream>
#include <ostream>
#include <sstream>
#include <system_error>

#include "platform/files/DescriptorStream.h"
#include "platform/files/InputFile.h"

namespace {

// The reader counts '\r' as a blank, so it takes files with plain '\n' line ends as well.
constexpr const char* kLineEnd = "\r\n";
// The longest head line and the longest image path the reader takes; a real head line has
// four numbers, a real path is a file name in the program folder.
constexpr size_t kMaxHeadLine = 256;
constexpr size_t kMaxPath = 4096;
// The longest value word: "-2147483648" and a little room.
constexpr size_t kMaxValueWord = 16;

// Takes the character as an int so that it serves both stream results and chars; chars go through
// unsigned char first, which keeps bytes above 127 from turning negative.
bool IsBlank(int c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// std::from_chars takes a minus sign but no plus, so a leading plus is cut off here. "+5" gives 5,
// while "+-5" is refused, as it would otherwise pass as -5. An empty word, trailing characters as
// in "12a", and numbers outside 32 bits give false.
bool ParseInt(std::string_view word, int32_t& out) {
    if (!word.empty() && word.front() == '+') {
        word.remove_prefix(1);
        if (!word.empty() && word.front() == '-') {
            return false;
        }
    }
    if (word.empty()) {
        return false;
    }
    const char* end = word.data() + word.size();
    const auto [ptr, ec] = std::from_chars(word.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// Reads a scan file from a stream one piece at a time, counting lines for the messages.
class ScanParser {
public:
    explicit ScanParser(std::istream& in) : in_(in) {}

    // Fills out as it goes, so after a failure it holds a mixture of new and earlier content and
    // must not be used. Reading stops after the last expected value; what follows in the stream is
    // not looked at.
    BarcodeScanStatus Parse(BarcodeScanData& out) {
        std::array<std::array<int32_t, 4>*, 4> head{&out.mark1, &out.mark2, &out.origin,
                                                    &out.imaging};
        for (std::array<int32_t, 4>* values : head) {
            if (!ReadHeadLine(*values)) {
                return Fail(BarcodeScanReadCode::badHead, "the line is not four integers");
            }
        }
        // Both counts are checked before the loops rely on them, so a damaged head cannot ask for
        // endless images. An imaging line starting "2 100" calls for two paths with 100 values
        // after each.
        const int32_t count = out.imaging[0];
        const int32_t perImage = out.imaging[1];
        if (count < 1 || count > kBarcodeScanMaxImages) {
            return Fail(BarcodeScanReadCode::badCounts, "the image count is not 1 to 64");
        }
        if (perImage < 1 || perImage > kBarcodeScanMaxValues) {
            return Fail(BarcodeScanReadCode::badCounts, "the values per image are not 1 to 65536");
        }
        out.images.clear();
        for (int32_t image = 0; image < count; ++image) {
            BarcodeScanImage& block = out.images.emplace_back();
            if (!ReadPath(block.path)) {
                return Fail(BarcodeScanReadCode::badPath, "an image path is missing or unclosed");
            }
            for (int32_t value = 0; value < perImage; ++value) {
                int32_t number = 0;
                if (!ReadValue(number)) {
                    return Fail(BarcodeScanReadCode::badValue,
                                "a value is missing or not a darkness 0 to 255");
                }
                block.values.push_back(number);
            }
        }
        // A read error looks like the end of input to the word reader, so a last value "123"
        // broken off after "12" would pass as 12. This check catches that case.
        if (in_.bad()) {
            return Fail(BarcodeScanReadCode::ioError, "the file could not be read");
        }
        return {};
    }

private:
    int Next() {
        const int c = in_.get();
        if (c == '\n') {
            ++line_;
        }
        return c;
    }

    // A broken stream makes the readers fail as if the text were wrong, so a read error takes
    // precedence over the code and text passed in.
    BarcodeScanStatus Fail(BarcodeScanReadCode code, const char* text) const {
        BarcodeScanStatus status;
        status.code = in_.bad() ? BarcodeScanReadCode::ioError : code;
        status.line = line_;
        status.text = in_.bad() ? "the file could not be read" : text;
        return status;
    }

    bool ReadHeadLine(std::array<int32_t, 4>& values) {
        std::string text;
        int c = Next();
        while (c != '\n' && c != std::char_traits<char>::eof()) {
            if (text.size() == kMaxHeadLine) {
                return false;
            }
            text.push_back(static_cast<char>(c));
            c = Next();
        }
        if (c == std::char_traits<char>::eof() && text.empty()) {
            return false;
        }
        std::string_view rest(text);
        // With fewer than four numbers on the line, the word comes out empty and ParseInt refuses
        // it.
        for (int32_t& value : values) {
            while (!rest.empty() && IsBlank(static_cast<unsigned char>(rest.front()))) {
                rest.remove_prefix(1);
            }
            size_t length = 0;
            while (length < rest.size() && !IsBlank(static_cast<unsigned char>(rest[length]))) {
                ++length;
            }
            if (!ParseInt(rest.substr(0, length), value)) {
                return false;
            }
            rest.remove_prefix(length);
        }
        // Blanks may follow the fourth number, such as the '\r' of the line end; a fifth word
        // makes the line invalid.
        for (char c2 : rest) {
            if (!IsBlank(static_cast<unsigned char>(c2))) {
                return false;
            }
        }
        return true;
    }

    // The next blank-separated word, at most limit bytes; false at the end of the input or for
    // a longer word.
    bool ReadWord(std::string& word, size_t limit) {
        word.clear();
        int c = Next();
        while (c != std::char_traits<char>::eof() && IsBlank(c)) {
            c = Next();
        }
        // The blank that ends the word is consumed too, so the next call starts behind it. The
        // length is tested before appending: a word of exactly limit bytes passes, one more byte
        // fails.
        while (c != std::char_traits<char>::eof() && !IsBlank(c)) {
            if (word.size() == limit) {
                return false;
            }
            word.push_back(static_cast<char>(c));
            c = Next();
        }
        return !word.empty();
    }

    // Words up to the one that ends with a double quote: the quoted path, which may hold
    // blanks (kept as single blanks).
    bool ReadPath(std::string& path) {
        std::string quoted;
        std::string word;
        while (ReadWord(word, kMaxPath)) {
            if (!quoted.empty()) {
                quoted.push_back(' ');
            }
            quoted += word;
            // The 2 allows for the quotes around the path.
            if (quoted.size() > kMaxPath + 2) {
                return false;
            }
            // The size test keeps a single quote character from counting as both the opening and
            // the closing one. The words "my and scan.bmp" join to the path my scan.bmp without
            // its quotes.
            if (quoted.size() >= 2 && quoted.front() == '"' && quoted.back() == '"') {
                path = quoted.substr(1, quoted.size() - 2);
                return true;
            }
            if (quoted.front() != '"') {
                return false;
            }
        }
        return false;
    }

    bool ReadValue(int32_t& value) {
        std::string word;
        return ReadWord(word, kMaxValueWord) && ParseInt(word, value) && value >= 0 && value <= 255;
    }

    std::istream& in_;
    int32_t line_ = 1;
};

}  // namespace

void BarcodeScan::WriteLine(const std::array<int32_t, 4>& values) {
    out_ << values[0] << ' ' << values[1] << ' ' << values[2] << ' ' << values[3] << kLineEnd;
}

// The order of the lines must match the head array in ScanParser::Parse.
void BarcodeScan::WriteHead(const BarcodeScanData& head) {
    WriteLine(head.mark1);
    WriteLine(head.mark2);
    WriteLine(head.origin);
    WriteLine(head.imaging);
}

// The line end in front leaves an empty line before the path, which the reader skips as blanks.
void BarcodeScan::WriteImagePath(std::string_view path) {
    out_ << kLineEnd << '"' << path << '"' << kLineEnd;
}

void BarcodeScan::WriteValue(int32_t value) {
    out_ << value << kLineEnd;
}

// The number of values is not checked against the head. With 3 announced and 2 written, the reader
// would take the next image's path for the third value and report badValue.
void BarcodeScan::WriteImage(std::string_view path, std::span<const int32_t> values) {
    WriteImagePath(path);
    for (int32_t value : values) {
        WriteValue(value);
    }
}

BarcodeScanStatus ReadBarcodeScan(std::istream& in, BarcodeScanData& out) {
    return ScanParser(in).Parse(out);
}

BarcodeScanStatus ReadBarcodeScan(std::string_view bytes, BarcodeScanData& out) {
    std::istringstream in{std::string(bytes)};
    return ReadBarcodeScan(in, out);
}

BarcodeScanStatus ReadBarcodeScanFile(const std::filesystem::path& path, BarcodeScanData& out) {
    // Opened without waiting and only as a plain file: a named pipe in its place would hold the
    // editor in the open until someone wrote to it.
    std::error_code error;
    const FileDescriptor file = OpenRegularFile(path, O_RDONLY, error);
    if (!file.IsOpen()) {
        BarcodeScanStatus status;
        status.code = BarcodeScanReadCode::ioError;
        status.text = error == std::errc::invalid_argument || error == std::errc::is_a_directory
                          ? "it is not a regular file"
                          : "the file could not be opened: " + error.message();
        return status;
    }
    // The buffer works on the descriptor that file holds, so file has to stay open until the
    // parsing is done.
    DescriptorInputBuffer buffer(file.Get());
    std::istream in(&buffer);
    BarcodeScanStatus status = ReadBarcodeScan(in, out);
    // The buffer's own error replaces the parser's code and text, since it carries the system's
    // message; the line reached is kept.
    if (buffer.Error()) {
        status.code = BarcodeScanReadCode::ioError;
        status.text = "the file could not be read: " + buffer.Error().message();
    }
    return status;
}
