#pragma once

// Removing a folder with everything below it.
#include <filesystem>
#include <system_error>

// Removes the folder and its contents. Entries whose names begin with a dot are kept (and
// so is the folder then); a symbolic link is removed itself, never followed, even when a
// link is swapped in during the walk. Stops at the first entry that cannot be removed.
// True only when the folder itself is gone; otherwise error tells what stopped the removal
// (the first entry that could not be removed, ENOTEMPTY for kept dot entries).
bool RemoveFolderTree(const std::filesystem::path& folder, std::error_code& error);
