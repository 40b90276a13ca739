#pragma once

// What the Illustrator scanner remembers of a file while it reads art placed in it.
#include <cstdint>
#include <filesystem>
#include <memory>

class EpsSource;

struct EpsFileState {
    EpsFileState();
    ~EpsFileState();
    EpsFileState(const EpsFileState&) = delete;
    EpsFileState& operator=(const EpsFileState&) = delete;

    // The file being left: its path, where its reading goes on, and whether it is a file of
    // its own (false for art embedded in an enclosing file).
    std::filesystem::path path;
    uint64_t position = 0;
    bool ownFile = true;
    // The file's open source, kept while a placed file is read; null for embedded art, which
    // is read from the same source.
    std::unique_ptr<EpsSource> source;
    // The state of the file that encloses this one; null for the top-level file.
    std::unique_ptr<EpsFileState> previous;
};
