/*
 * Wraps a few file-system operations so that failures come back as a plain false, without an
 * exception or a reason. The path functions work on text with "/" as the only separator and do not
 * touch the disk. No state is kept between calls.
 */
#include "common/core/FileUtilities.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>

#include "platform/files/FolderTree.h"
#include "platform/files/InputFile.h"

namespace {

constexpr size_t maxPartLength = 255;

}  // namespace

bool MakeDirectory(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::create_directory(path, error) && !error;
}

bool DeleteDirectoryTree(const std::filesystem::path& path) {
    std::string folder = path.string();
    // Only one slash is taken off: "/tmp/x/" becomes "/tmp/x", while "//" becomes "/" and is
    // refused below.
    if (!folder.empty() && folder.back() == '/') {
        folder.pop_back();
    }
    // An empty path or the file-system root names nothing this may ever empty.
    if (folder.find_first_not_of('/') == std::string::npos) {
        return false;
    }
    std::error_code notReported;  // callers only learn whether the folder is gone
    return RemoveFolderTree(folder, notReported);
}

bool FileExists(const std::filesystem::path& path) {
    std::error_code notReported;
    return OpenInputFile(path, true, notReported).IsOpen();
}

std::string GetTempDirectory() {
    const char* tmp = getenv("TMPDIR");
    // An empty TMPDIR counts as unset, which also keeps back() below from meeting an empty string.
    std::string folder = tmp != nullptr && *tmp != '\0' ? tmp : "/tmp/";
    if (folder.back() != '/') {
        folder += '/';
    }
    return folder;
}

void SplitPath(const std::string& path, std::string* drive, std::string* directory,
               std::string* fileName, std::string* extension) {
    size_t slash = path.rfind('/');
    size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    std::string name = path.substr(nameStart);
    // The dot is sought in the name alone, so one in a folder name starts no extension:
    // "/a.b/c.tar.gz" gives "/a.b/", "c.tar" and ".gz".
    size_t dot = name.rfind('.');
    if (drive != nullptr) {
        // Paths here have no drive letter.
        drive->clear();
    }
    if (directory != nullptr) {
        *directory = path.substr(0, std::min(nameStart, maxPartLength));
    }
    // Without a dot, dot is npos and the minimum is 255, so the whole name is taken up to that
    // limit.
    if (fileName != nullptr) {
        *fileName = name.substr(0, std::min(dot, maxPartLength));
    }
    if (extension != nullptr) {
        *extension = dot == std::string::npos ? std::string() : name.substr(dot, maxPartLength);
    }
}
