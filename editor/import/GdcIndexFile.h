#pragma once

// The index of a GDC job: a text file listing the job's entries, one per line as a name of at
// most three characters and an optional pen number after a comma. The job's other files lie
// in parallel folder trees: for an index ".../JOBY/SUB/INDEX" the entry "AB" has its header
// ".../JOBI/SUB/INDEX.AB" and its vector file ".../JOBW/SUB/INDEX.AB", found without regard to
// letter case, as the systems that write these jobs ignore it.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "editor/import/ImportInput.h"

class GdcIndexFile {
public:
    // Lines are read in pieces of at most this many characters.
    static constexpr size_t kMaxPiece = 254;

    // Opens the index and derives the other paths; the index is not valid when it cannot be
    // opened or its folder two levels up does not end in "Y" (or "y").
    explicit GdcIndexFile(const std::filesystem::path& indexPath);

    // Reads on to the next entry. False when the list has ended (at the end of the file, a
    // line beginning with "@", a name field longer than three characters, or a name holding a
    // "/", which could lead into another folder); the index is then no longer valid.
    bool NextEntry();

    bool IsValid() const { return valid_; }
    // Whether the file was opened (it may still lack the "Y" folder), and the file error cause
    // when it was not.
    bool IsOpen() const { return opened_; }
    int32_t ErrorCause() const { return input_.ErrorCause(); }
    const std::filesystem::path& IndexPath() const { return indexPath_; }

    // The current entry: its name (the name field up to its first blank) and pen (0 without a
    // pen number, else the number and at least 2).
    const std::string& EntryName() const { return name_; }
    int16_t Pen() const { return pen_; }
    std::filesystem::path HeaderPath() const;
    std::filesystem::path VectorPath() const;

private:
    bool DerivePaths();
    // The next piece of a line without its line end; false at the end of the file.
    bool ReadPiece(std::string& piece);
    int NextChar();
    int PeekChar();

    std::filesystem::path indexPath_;
    std::string headerBase_;
    std::string vectorBase_;
    ImportInput input_;
    std::string_view block_;
    size_t at_ = 0;
    bool valid_ = false;
    bool opened_ = false;
    std::string name_;
    int16_t pen_ = 0;
};
