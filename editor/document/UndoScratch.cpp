/*
 * Manages the one scratch folder in which this process keeps its undo files. The disk is looked up
 * once and the folder made only when a first file is created; both lie in a single shared state.
 * Creating a file does this setup itself, while opening and removing work on the folder as it
 * stands.
 */
#include "editor/document/UndoScratch.h"

#include <cctype>

#include "common/core/FileUtilities.h"
#include "common/core/RegistrySettings.h"
#include "platform/files/ScratchFolder.h"

namespace {

constexpr const char* kFolderPrefix = "Velto";

struct ScratchState {
    std::string disk;
    ScratchFolder folder;  // this editor's; removed when the program ends
};

ScratchState& state() {
    static ScratchState instance;
    return instance;
}

bool isUndoFile(std::string_view name) {
    return IsUndoFileName(name);
}

}  // namespace

void InitScratchDisk() {
    ScratchState& s = state();
    // A disk that is set marks the work as done, so abandoned folders are looked for once until
    // ResetScratchDisk clears it.
    if (!s.disk.empty()) {
        return;
    }
    std::string disk = ReadRegistryString(GetTempDirectory(), "ScratchDisk", "Options");
    if (disk.empty()) {
        disk = GetTempDirectory();
    }
    if (disk.back() != '/') {
        disk += '/';
    }
    s.disk = disk;
    RemoveAbandonedUndoFolders(disk);
}

const std::string& GetScratchDisk() {
    return state().disk;
}

std::filesystem::path GetUndoFolder() {
    return state().folder.Path();
}

std::string UndoFileName(int32_t number) {
    return "File_" + std::to_string(number) + ".undo";
}

bool IsUndoFileName(std::string_view name) {
    constexpr std::string_view kStart = "File_";
    constexpr std::string_view kEnd = ".undo";
    // The length test demands at least one digit: "File_.undo" has 10 characters, 5 + 5, and is
    // refused, while "File_7.undo" has 11 and goes on.
    if (name.size() <= kStart.size() + kEnd.size() || !name.starts_with(kStart) ||
        !name.ends_with(kEnd)) {
        return false;
    }
    const std::string_view number =
        name.substr(kStart.size(), name.size() - kStart.size() - kEnd.size());
    for (char c : number) {
        // The cast matters because isdigit is undefined for negative char values.
        if (!std::isdigit(static_cast<unsigned char>(c))) {
            return false;
        }
    }
    return true;
}

FileDescriptor CreateUndoFile(const std::string& name, std::filesystem::path& path,
                              std::error_code& error) {
    InitScratchDisk();
    ScratchState& s = state();
    // A provisional path, so that the caller's message can name a place even when the folder
    // cannot be made.
    path = std::filesystem::path(s.disk) / name;
    if (!s.folder.IsOpen() && !s.folder.Create(s.disk, kFolderPrefix, error)) {
        return {};
    }
    path = s.folder.Path() / name;
    return s.folder.CreateFile(name, error);
}

FileDescriptor OpenUndoFile(const std::string& name, std::error_code& error) {
    return state().folder.OpenFile(name, error);
}

void RemoveUndoFile(const std::string& name) {
    std::error_code ignored;  // what cannot be removed now goes with the folder
    state().folder.RemoveFile(name, ignored);
}

void RemoveUndoFolder() {
    std::error_code ignored;  // a folder that stays is found again at the next start
    state().folder.Remove(ignored);
}

size_t RemoveAbandonedUndoFolders(const std::filesystem::path& base) {
    std::error_code ignored;  // what cannot be removed now is tried again at the next start
    return RemoveAbandonedScratchFolders(base, kFolderPrefix, isUndoFile, ignored);
}

void ResetScratchDisk() {
    RemoveUndoFolder();
    state().disk.clear();
}
