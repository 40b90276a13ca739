#pragma once

// Files opened for reading by descriptor. Opening never waits: a named pipe without a
// writer opens at once instead of hanging the caller, and a folder is refused.
#include <cstddef>
#include <cstdint>
#include <filesystem>

// Opens a file read-only; with exclusive set it also takes a non-blocking exclusive
// advisory lock, held until the descriptor is closed. Returns the descriptor, or -1 with
// osError set (EISDIR for a folder, EWOULDBLOCK when another holds the lock).
int OpenInputFile(const std::filesystem::path& path, bool exclusive, int& osError);

// Reads up to size bytes, going on after interruptions; fewer only at the end of the file
// or on an error, which sets osError (0 otherwise). Returns the number of bytes read.
size_t ReadInputFile(int fd, void* data, size_t size, int& osError);

// The length of the open file; false with osError set when it cannot be told.
bool InputFileLength(int fd, uint64_t& length, int& osError);

// True when the open file is a plain file: not a device, pipe or socket, whose reading may
// never end.
bool IsRegularInputFile(int fd);

void CloseInputFile(int fd);
