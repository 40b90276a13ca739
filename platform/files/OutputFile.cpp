/*
 * Opens output files close-on-exec, either at a given path or under a unique name.
 */
#include "platform/files/OutputFile.h"

#include <fcntl.h>
#include <stdlib.h>

#include "platform/files/OsError.h"

FileDescriptor OpenOutputFile(const std::filesystem::path& path, std::error_code& error) {
    error.clear();
    // The process's umask still narrows mode 0666.
    FileDescriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
    if (!file.IsOpen()) {
        error = LastOsError();
    }
    return file;
}

FileDescriptor CreateUniqueFile(std::string& pattern, int suffixLength, std::error_code& error) {
    error.clear();
    // Rewrites pattern in place: with "aXXXXXX.txt" the suffixLength is 4, and the string's length
    // stays the same.
    FileDescriptor file(::mkostemps(pattern.data(), suffixLength, O_CLOEXEC));
    if (!file.IsOpen()) {
        error = LastOsError();
    }
    return file;
}
