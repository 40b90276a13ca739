#include "common/core/FileKinds.h"

#include <cstring>
#include <string_view>
#include <system_error>

#include "common/core/TextCompare.h"
#include "platform/files/InputFile.h"
#include "platform/ui/Exceptions.h"

namespace {

// Opened without waiting, so that a named pipe cannot hang the caller. A file that cannot
// be opened throws CFileException*.
FileDescriptor OpenOrThrow(const std::filesystem::path& path) {
    std::error_code error;
    FileDescriptor file = OpenInputFile(path, false, error);
    if (!file.IsOpen()) {
        throw NewFileException(error, path.string());
    }
    return file;
}

// Reads up to size bytes from the start; fewer only at the end of the file or on error.
size_t ReadStart(const FileDescriptor& file, char* buffer, size_t size) {
    std::error_code ignored;  // a file that cannot be read is not of the kind
    return ReadInputFile(file, buffer, size, ignored);
}

}  // namespace

bool IsJobFile(const std::filesystem::path& path) {
    // The first key's one-byte length, then its name in any letter case.
    static constexpr std::string_view kJobStart = "\x0CWorkAreaMinX";
    FileDescriptor file = OpenOrThrow(path);
    char start[kJobStart.size()];
    return ReadStart(file, start, kJobStart.size()) == kJobStart.size() &&
           start[0] == kJobStart[0] &&
           EqualsIgnoringCase(std::string_view(start + 1, kJobStart.size() - 1),
                              kJobStart.substr(1));
}

bool IsPostScriptFile(const std::filesystem::path& path) {
    static const char kPostScript[] = "%!PS";
    static const char kDosEpsMagic[] = "\xC5\xD0\xD3\xC6";
    FileDescriptor file = OpenOrThrow(path);
    char start[4];
    if (ReadStart(file, start, sizeof(start)) != sizeof(start)) {
        return false;
    }
    return std::memcmp(start, kPostScript, 4) == 0 || std::memcmp(start, kDosEpsMagic, 4) == 0;
}

bool IsScriptFile(const std::filesystem::path& path) {
    std::error_code notAScript;
    FileDescriptor file = OpenInputFile(path, false, notAScript);
    if (!file.IsOpen()) {
        return false;
    }
    // A script written with its header in capitals is a script all the same.
    constexpr size_t kSize = sizeof(kScriptHeaderLine) - 1;
    char start[kSize];
    return ReadStart(file, start, kSize) == kSize &&
           EqualsIgnoringCase(std::string_view(start, kSize), kScriptHeaderLine);
}

bool IsHpglExtension(const std::string& extension) {
    for (const char* known : {".Hpg", ".Hpgl", ".Plt"}) {
        if (EqualsIgnoringCase(extension, known)) {
            return true;
        }
    }
    return false;
}
