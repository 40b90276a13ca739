#pragma once

// A private folder for one process's scratch files (the editor's undo files). Several
// programs may share the base folder, each with a folder of its own: created atomically
// under a unique name, readable by its owner only, and locked while its process lives, so
// that a later start can tell a folder left behind by a crash from one still in use.
//
// Names: the prefix, "-" and six letters or digits ("Velto-a8Zq3k"). Inside lie the lock
// file and the scratch files; every file is reached through the folder's descriptor and
// never through a symbolic link.
#include <cstddef>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/files/FileDescriptor.h"

class ScratchFolder {
public:
    ScratchFolder() = default;
    // Removes the folder with the files this object made in it.
    ~ScratchFolder();
    ScratchFolder(ScratchFolder&& other) noexcept;
    ScratchFolder& operator=(ScratchFolder&& other) noexcept;
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // Makes a new folder below base (which must exist) and locks it. False with error set
    // when it cannot be made.
    bool Create(const std::filesystem::path& base, std::string_view prefix, std::error_code& error);
    bool IsOpen() const { return folder_.IsOpen(); }
    // The folder's path; empty while none is open.
    const std::filesystem::path& Path() const { return path_; }

    // Creates (or empties) a file of that plain name for writing, mode 0600.
    FileDescriptor CreateFile(const std::string& name, std::error_code& error);
    // Opens a file of that plain name for reading.
    FileDescriptor OpenFile(const std::string& name, std::error_code& error) const;
    // Removes a file of that plain name; a missing file is no error.
    bool RemoveFile(const std::string& name, std::error_code& error);

    // Removes the files this object made, the lock and the folder, and gives up the lock.
    // Anything else found inside stays, and so does the folder then (error: not empty).
    bool Remove(std::error_code& error);

    // The file name of the lock inside every such folder.
    static constexpr const char* kLockName = "Scratch.lock";

private:
    std::filesystem::path path_;
    std::set<std::string> made_;
    FileDescriptor folder_;
    FileDescriptor lock_;
};

// True when name is a folder name that ScratchFolder::Create makes with that prefix.
bool IsScratchFolderName(std::string_view name, std::string_view prefix);

// Removes the scratch folders that processes which ended without cleaning up left below
// base: only folders of the name pattern, not links, owned by this user, private to them,
// holding a lock file that no process holds. Inside, only the lock file and the files that
// fileFilter accepts are removed; a folder that still holds anything else is kept. Returns
// the number of folders removed; error tells the first failure met (the others go on).
size_t RemoveAbandonedScratchFolders(const std::filesystem::path& base, std::string_view prefix,
                                     bool (*fileFilter)(std::string_view name),
                                     std::error_code& error);

// The number of scratch folders of that prefix below base whose lock some process holds now
// (this process's own folders count too). Folders that cannot be looked at do not count.
size_t CountScratchFoldersInUse(const std::filesystem::path& base, std::string_view prefix);
