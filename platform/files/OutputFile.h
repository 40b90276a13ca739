#pragma once

// Files opened for writing by descriptor, for outputs that are not replaced atomically:
// a device, or a file whose name must be unique and which the caller removes itself.
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/files/FileDescriptor.h"

// Opens path for writing, creating it or emptying what it held. On failure the descriptor
// is closed and error tells why.
FileDescriptor OpenOutputFile(const std::filesystem::path& path, std::error_code& error);

// Creates a new file readable and writable by the user only. pattern is a path whose last
// suffixLength characters are kept and whose six characters before them are "XXXXXX";
// those six are replaced by the unique part, so that pattern names the file afterwards.
FileDescriptor CreateUniqueFile(std::string& pattern, int suffixLength, std::error_code& error);
