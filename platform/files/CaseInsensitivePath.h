#pragma once

// Paths whose letter case was never fixed. Files made on systems that ignore letter case
// name each other in whatever case their writer chose, so a path derived from another file
// may differ from the names on disk in case alone.
#include <filesystem>
#include <system_error>

#include "platform/files/FileDescriptor.h"

// The path as it is spelled on disk: the path itself when it exists; else each component in
// turn, from the first, is the entry of its folder whose name equals it when ASCII letters are
// compared without regard to case (an exact name first; among several others the one first in
// byte order). Other bytes, UTF-8 sequences included, must match exactly; "." and ".." are
// kept. When some component has no such entry the result is empty and error is ENOENT (or
// the error that kept a folder from being read).
std::filesystem::path FindPathIgnoringCase(const std::filesystem::path& path,
                                           std::error_code& error);

// Opens a file for reading as OpenInputFile does: with the exact spelling first, and when no
// file of that spelling exists, at the path FindPathIgnoringCase finds.
FileDescriptor OpenPathIgnoringCase(const std::filesystem::path& path, bool exclusive,
                                    std::error_code& error);
