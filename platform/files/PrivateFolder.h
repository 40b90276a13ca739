#pragma once

// The user's own folder for what the programs share only with each other while they run (the
// clipboard text, the sockets of listening windows): "$XDG_RUNTIME_DIR/velto", else "velto" in
// the user's cache folder. Nobody but the user may read or change what lies there.
#include <filesystem>
#include <system_error>

// The folder as the environment names it; nothing is created.
std::filesystem::path PrivateRuntimeFolder();

// Creates the folder (mode 0700, its parents as needed) when it is missing. Fails, touching
// nothing in it, when it is a link or no folder (ENOTDIR), belongs to another user or lets others
// write into it (EACCES).
bool EnsurePrivateFolder(const std::filesystem::path& folder, std::error_code& error);
