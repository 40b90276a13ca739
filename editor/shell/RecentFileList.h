#pragma once

// The list of the last files the job editor opened or saved, newest first, kept in the product
// key of the settings (section "Recent File List", values "File1" to "File6").
#include <cstdint>
#include <string>
#include <vector>

class RecentFileList {
public:
    static constexpr int32_t kSize = 6;

    // Reads the stored list.
    void ReadList();
    // Writes the list.
    void WriteList() const;
    // Puts the path first (once only).
    void Add(const std::string& path);
    // Drops an entry (a file that could not be opened).
    void Remove(int32_t index);

    const std::vector<std::string>& Entries() const { return entries_; }

private:
    std::vector<std::string> entries_;
};
