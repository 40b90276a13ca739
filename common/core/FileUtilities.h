#pragma once

// Small file-system services: folders, the file test, the temporary folder, path splitting.
#include <filesystem>
#include <string>

// Creates the one folder named by path. False when it exists already, when its parent is
// missing, or on any other failure.
bool MakeDirectory(const std::filesystem::path& path);

// Removes the folder with everything below it. Entries whose names begin with a dot are
// kept (and so is the folder then); a symbolic link is removed itself, never followed.
// True only when the folder itself is gone. One trailing "/" is tolerated.
bool DeleteDirectoryTree(const std::filesystem::path& path);

// True when path is a file (not a folder) that can be opened for reading and that no
// other program holds locked; the file is closed again at once.
bool FileExists(const std::filesystem::path& path);

// The temporary folder: $TMPDIR when set, else "/tmp/"; always ending with "/".
std::string GetTempDirectory();

// Splits a path into drive (always empty here), directory (up to and including the last
// "/"), file name without extension, and extension (from the last dot of the file name,
// dot included). Each part is stored only when its pointer is given and holds at most
// 255 bytes; a longer part is cut there.
void SplitPath(const std::string& path, std::string* drive, std::string* directory,
               std::string* fileName, std::string* extension);
