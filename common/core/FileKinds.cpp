#include "common/core/FileKinds.h"

#include <cstring>

#include "common/core/FileUtilities.h"
#include "common/core/TextCompare.h"
#include "platform/files/InputFile.h"
#include "platform/ui/Exceptions.h"

namespace {

// An open descriptor that closes itself.
class ReadOnlyFile {
public:
    // Opened without waiting, so that a named pipe cannot hang the caller.
    explicit ReadOnlyFile(const std::filesystem::path& path) {
        fd_ = OpenInputFile(path, false, error_);
    }
    ~ReadOnlyFile() { CloseInputFile(fd_); }
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    bool IsOpen() const { return fd_ >= 0; }
    int Error() const { return error_; }

    // Reads up to size bytes from the start; fewer only at the end of the file or on error.
    size_t ReadStart(char* buffer, size_t size) const {
        int osError = 0;
        return ReadInputFile(fd_, buffer, size, osError);
    }

private:
    int fd_ = -1;
    int error_ = 0;
};

// True when the file starts with exactly these bytes.
bool StartsWith(const ReadOnlyFile& file, const char* bytes, size_t size) {
    char buffer[32];
    if (size > sizeof(buffer)) {
        return false;
    }
    return file.ReadStart(buffer, size) == size && std::memcmp(buffer, bytes, size) == 0;
}

void ThrowIfNotOpen(const ReadOnlyFile& file, const std::filesystem::path& path) {
    if (!file.IsOpen()) {
        throw NewFileException(file.Error(), path.string());
    }
}
}  // namespace

bool IsJobFile(const std::filesystem::path& path) {
    static const char kJobStart[] = "\x0CWorkAreaMinX";
    ReadOnlyFile file(path);
    ThrowIfNotOpen(file, path);
    return StartsWith(file, kJobStart, sizeof(kJobStart) - 1);
}

bool IsPostScriptFile(const std::filesystem::path& path) {
    static const char kPostScript[] = "%!PS";
    static const char kDosEpsMagic[] = "\xC5\xD0\xD3\xC6";
    ReadOnlyFile file(path);
    ThrowIfNotOpen(file, path);
    char start[4];
    if (file.ReadStart(start, sizeof(start)) != sizeof(start)) {
        return false;
    }
    return std::memcmp(start, kPostScript, 4) == 0 || std::memcmp(start, kDosEpsMagic, 4) == 0;
}

bool IsScriptFile(const std::filesystem::path& path) {
    ReadOnlyFile file(path);
    return file.IsOpen() && StartsWith(file, kScriptHeaderLine, sizeof(kScriptHeaderLine) - 1);
}

bool IsHpglExtension(const std::string& extension) {
    for (const char* known : {".Hpg", ".Hpgl", ".Plt"}) {
        if (EqualsIgnoringCase(extension, known)) {
            return true;
        }
    }
    return false;
}
