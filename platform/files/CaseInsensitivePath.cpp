/*
 * Finds and opens a file whose path may differ from the names on disk in letter case. The exact
 * spelling is tried first, so folders are scanned only when it misses. The search then rebuilds
 * the path component by component, each lookup running in the folder the earlier ones settled on.
 */
#include "platform/files/CaseInsensitivePath.h"

#include <optional>
#include <string>
#include <string_view>

#include "platform/files/InputFile.h"
#include "platform/files/OsError.h"

namespace fs = std::filesystem;

namespace {

char FoldAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (FoldAscii(a[i]) != FoldAscii(b[i])) {
            return false;
        }
    }
    return true;
}

// Asks about the name itself, not about what a link points to, so a dangling link exists here. A
// query that fails counts as absent.
bool ExistsOnDisk(const fs::path& path) {
    std::error_code ignored;
    return fs::symlink_status(path, ignored).type() != fs::file_type::not_found && !ignored;
}

// The name in folder that equals name without regard to ASCII case; none when there is none.
std::optional<std::string> FindEntry(const fs::path& folder, const std::string& name,
                                     std::error_code& error) {
    const fs::path where = folder.empty() ? fs::path(".") : folder;
    if (ExistsOnDisk(where / name)) {
        return name;
    }
    std::optional<std::string> found;
    fs::directory_iterator entries(where, error);
    for (; !error && entries != fs::directory_iterator(); entries.increment(error)) {
        std::string candidate = entries->path().filename().string();
        // Folders list their entries in no fixed order, so the smallest name wins: for "readme",
        // "README" beats "ReadMe" because 'E' sorts before 'e'.
        if (EqualIgnoringAsciiCase(candidate, name) && (!found || candidate < *found)) {
            found = std::move(candidate);
        }
    }
    // A scan cut short gives no name even with a match in hand, since an unread entry might have
    // sorted before it.
    if (error) {
        return std::nullopt;
    }
    return found;
}

}  // namespace

fs::path FindPathIgnoringCase(const fs::path& path, std::error_code& error) {
    error.clear();
    if (path.empty()) {
        error = OsError(ENOENT);
        return {};
    }
    if (ExistsOnDisk(path)) {
        return path;
    }
    fs::path found;
    for (const fs::path& component : path) {
        const std::string name = component.string();
        if (component.has_root_directory() || component.has_root_name() || name == "." ||
            name == ".." || name.empty()) {
            // The empty component after a trailing slash is kept too, as there is no entry to look
            // for.
            found /= component;
            continue;
        }
        std::optional<std::string> entry = FindEntry(found, name, error);
        if (!entry) {
            if (!error) {
                error = OsError(ENOENT);
            }
            return {};
        }
        found /= *entry;
    }
    return found;
}

FileDescriptor OpenPathIgnoringCase(const fs::path& path, bool exclusive, std::error_code& error) {
    FileDescriptor file = OpenInputFile(path, exclusive, error);
    if (file.IsOpen() ||
        (error != std::errc::no_such_file_or_directory && error != std::errc::not_a_directory)) {
        return file;
    }
    std::error_code findError;
    fs::path onDisk = FindPathIgnoringCase(path, findError);
    // The same spelling would only fail again; error still holds the first open's reason.
    if (findError || onDisk == path) {
        return file;
    }
    return OpenInputFile(onDisk, exclusive, error);
}
