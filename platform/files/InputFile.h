#pragma once

// Files opened for reading by descriptor. Opening never waits: a named pipe without a
// writer opens at once instead of hanging the caller, and a folder is refused.
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <system_error>

#include "platform/files/FileDescriptor.h"

// Opens a file read-only; with exclusive set it also takes a non-blocking exclusive
// advisory lock, held until the descriptor is closed. On failure the descriptor is closed
// and error tells why (EISDIR for a folder, EWOULDBLOCK when another holds the lock).
FileDescriptor OpenInputFile(const std::filesystem::path& path, bool exclusive,
                             std::error_code& error);

// Opens a plain file with the open flags given (O_RDONLY, O_RDWR | O_CREAT, O_NOFOLLOW, ...).
// The open never waits, so a named pipe or a device in the file's place cannot hold the caller,
// and anything but a plain file is refused: EISDIR for a folder, EINVAL for a pipe, device or
// socket. Reads and writes through the descriptor wait as usual.
FileDescriptor OpenRegularFile(const std::filesystem::path& path, int flags, std::error_code& error,
                               mode_t mode = 0600);

// Reads up to size bytes, going on after interruptions; fewer only at the end of the file
// or on an error, which error then tells. Returns the number of bytes read, those before an
// error included.
size_t ReadInputFile(const FileDescriptor& file, void* data, size_t size, std::error_code& error);

// Moves the read position of the open file to offset bytes from its start (beyond the end
// is allowed: the next read then gives nothing). False with error set when it cannot.
bool SeekInputFile(const FileDescriptor& file, uint64_t offset, std::error_code& error);

// The length of the open file; 0 with error set when it cannot be told.
uint64_t InputFileLength(const FileDescriptor& file, std::error_code& error);

// True when the open file is a plain file: not a device, pipe or socket, whose reading may
// never end.
bool IsRegularInputFile(const FileDescriptor& file);
