#pragma once

// Copying the medium's extra files into the installation folder. A file whose name the
// destination already has is replaced whatever its permission bits, through a temporary file
// beside it and a rename, so a reader never sees half a file. Folders whose names begin with
// "." are not copied, files whose names begin with "." are. Symbolic links, devices and pipes
// are skipped, never followed or opened. Names are kept as the bytes they are.
#include <cstdint>
#include <filesystem>

// Creates the folder and every missing folder above it. One trailing "/" is dropped. A folder
// counts as present when the program can enter it. False when the folder or one above it is
// neither there nor can be created.
bool CreateFolderWithParents(const std::filesystem::path& path);

enum class FolderCopyResult : int32_t {
    complete = 0,
    // Some entries were left out: a folder of the destination could not be created or the
    // source folder could not be entered. Files that could not be copied are skipped without
    // counting here.
    incomplete = 1,
};

// Copies everything below source into destination (created with its parents). A source that
// is itself a symbolic link is not entered: nothing is copied and the copy is incomplete. A file
// that cannot be copied is skipped; a destination folder that cannot be created, or a source folder
// that cannot be entered, ends the copy of that folder. Folders nested deeper than kMaxCopyDepth
// below source are left out (and make the copy incomplete).
FolderCopyResult CopyFolder(const std::filesystem::path& source,
                            const std::filesystem::path& destination);

inline constexpr int32_t kMaxCopyDepth = 200;
