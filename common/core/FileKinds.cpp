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

// True when the file starts with exactly these bytes.
bool StartsWith(const FileDescriptor& file, const char* bytes, size_t size) {
    char buffer[32];
    if (size > sizeof(buffer)) {
        return false;
    }
    return ReadStart(file, buffer, size) == size && std::memcmp(buffer, bytes, size) == 0;
}

}  // namespace

bool IsJobFile(const std::filesystem::path& path) {
    static const char kJobStart[] = "\x0CWorkAreaMinX";
    FileDescriptor file = OpenOrThrow(path);
    return StartsWith(file, kJobStart, sizeof(kJobStart) - 1);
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
