#pragma once

// Replacing a file's whole content so that a reader (or a crash) only ever sees the old
// content or the new one, never a mixture or a cut-off file.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string_view>
#include <system_error>
#include <vector>

// Writes bytes to a new temporary file in the target's folder, flushes it to the disk and
// renames it over the target. A target that is a symbolic link keeps the link: the file it
// points to is replaced. An existing target keeps its permission bits; a new one gets the
// usual ones (0666 less the umask). A target without any write permission is read-only and
// is not replaced. On failure the target is untouched, no temporary file is left behind,
// error tells why and the result is false.
bool WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes,
                         std::error_code& error);

// The same, with the content streamed: writer writes it onto a buffered stream of the
// temporary file, so a large content is never held whole in memory. The file replaces the
// target only when writer returns true and everything reached the disk. writer returning
// false gives up (error: operation_canceled). An exception thrown by writer passes on to the
// caller once the temporary file is gone; error then holds the system's reason when a write
// to the stream failed (a full disk), and is clear otherwise.
bool WriteFileAtomically(const std::filesystem::path& target,
                         const std::function<bool(std::ostream&)>& writer, std::error_code& error);

// Writes a new file under the first of names that nothing holds, never over an existing one:
// the content goes to a temporary file in the names' folder (all names lie in one folder),
// reaches the disk, and only then takes a name, claimed in one step, so that a file another
// program creates under a name meanwhile keeps its content and the next name is taken. The
// name taken; empty on failure, with error file_exists when every name was held, else as
// WriteFileAtomically, and no temporary file left behind.
std::filesystem::path WriteNewFileAtomically(const std::vector<std::filesystem::path>& names,
                                             const std::function<bool(std::ostream&)>& writer,
                                             std::error_code& error);

// The longest name of a file in a folder, in bytes.
constexpr size_t kLongestFileName = 255;
