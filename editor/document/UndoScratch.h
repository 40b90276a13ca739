#pragma once

// Where the undo records keep the state they write to files. Below the scratch disk (the
// setting ScratchDisk of section Options, by default the temporary folder) each running editor
// has a private folder of its own, "Velto-" and six letters or digits, made atomically at its
// first undo file, locked while the editor runs and removed with its undo files when the undo
// stack is cleared and when the program ends. Another editor's folder, or anything the user
// keeps there, is never touched; folders that editors which ended without cleaning up left
// behind are removed when the scratch disk is first looked at.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/files/FileDescriptor.h"

// Learns the scratch disk, once: ScratchDisk of section Options, read with the temporary
// folder as default; an empty value gives the temporary folder. It always ends with "/". Then
// removes the abandoned undo folders found there.
void InitScratchDisk();
// The scratch disk; empty until InitScratchDisk ran.
const std::string& GetScratchDisk();
// This editor's undo folder; empty while it has none.
std::filesystem::path GetUndoFolder();

// The name of the undo file of record number n: "File_<n>.undo".
std::string UndoFileName(int32_t number);
bool IsUndoFileName(std::string_view name);

// Creates (or empties) the undo file of that name for writing, making this editor's folder
// first when it has none. path receives the file's full path, for messages. On failure the
// descriptor is closed and error tells why.
FileDescriptor CreateUndoFile(const std::string& name, std::filesystem::path& path,
                              std::error_code& error);
// Opens an undo file of this editor for reading.
FileDescriptor OpenUndoFile(const std::string& name, std::error_code& error);
// Removes an undo file of this editor; a missing one is no error.
void RemoveUndoFile(const std::string& name);
// Removes this editor's undo folder with its undo files; the next undo file makes a new one.
void RemoveUndoFolder();

// The undo folders below base that editors which ended without cleaning up left behind:
// removed with their undo files. Returns how many.
size_t RemoveAbandonedUndoFolders(const std::filesystem::path& base);

// Forgets the scratch disk and removes this editor's folder, as at the program's end.
void ResetScratchDisk();
