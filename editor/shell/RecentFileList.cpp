/*
 * Keeps a list of paths in memory, newest first. Only ReadList and WriteList touch the settings,
 * so what Add or Remove changes is stored only when WriteList follows.
 */
#include "editor/shell/RecentFileList.h"

#include <algorithm>

#include "common/core/RegistrySettings.h"

namespace {

constexpr const char* kSection = "Recent File List";

std::string ValueName(int32_t index) {
    return "File" + std::to_string(index + 1);
}

}  // namespace

void RecentFileList::ReadList() {
    entries_.clear();
    for (int32_t i = 0; i < kSize; ++i) {
        std::string path = ReadRegistryString("", ValueName(i), kSection);
        // Empty slots are skipped, so gaps close: with only File1 and File3 filled, they become
        // entries 0 and 1.
        if (!path.empty()) {
            entries_.push_back(std::move(path));
        }
    }
}

void RecentFileList::WriteList() const {
    for (int32_t i = 0; i < kSize; ++i) {
        // Unused slots are overwritten with empty text; otherwise a removed path would return at
        // the next ReadList.
        WriteRegistryString(i < static_cast<int32_t>(entries_.size()) ? entries_[i] : std::string(),
                            ValueName(i), kSection);
    }
}

void RecentFileList::Add(const std::string& path) {
    if (path.empty()) {
        return;
    }
    entries_.erase(std::remove(entries_.begin(), entries_.end(), path), entries_.end());
    entries_.insert(entries_.begin(), path);
    if (entries_.size() > static_cast<size_t>(kSize)) {
        entries_.resize(kSize);
    }
}

void RecentFileList::Remove(int32_t index) {
    if (index >= 0 && index < static_cast<int32_t>(entries_.size())) {
        entries_.erase(entries_.begin() + index);
    }
}
