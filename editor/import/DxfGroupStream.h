#pragma once

// The group pairs of an ASCII DXF file: a group code line followed by a value line. Lines end
// at a line feed; one carriage return before it is dropped (a file written on Windows reads
// exactly as its twin with plain line feeds), and a line longer than kMaxLineLength keeps only
// its first kMaxLineLength bytes. A pair cut short by the end of the data ends the stream.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class ImportInput;

// One group pair.
struct DxfEntity {
    int32_t code = 0;
    std::string value;
};

// One group pair seen where its bytes lie: the value is valid until the next read from the
// stream or the next pair pushed back. The entity readers read nearly every pair this way,
// without copying its value.
struct DxfPairView {
    int32_t code = 0;
    std::string_view value;
};

class DxfGroupStream {
public:
    static constexpr size_t kMaxLineLength = 4096;

    // Reads from the input, which must outlive the stream's use.
    void Reset(ImportInput& input);

    // The next pair: a pushed-back pair first, else one read from the input. False when
    // there is none left.
    bool NextGroup(DxfEntity& pair);
    // Pushes the pair back, so that the next NextGroup returns it again.
    void UnreadGroup(const DxfEntity& pair);
    // The same pairs as NextGroup and UnreadGroup, seen without a copy of the value.
    bool NextPair(DxfPairView& pair);
    void UnreadPair(const DxfPairView& pair);

    // Whether the data begins with these bytes (looked at before any pair is read).
    bool StartsWith(std::string_view start);
    // True once a read found the end of the data (or a read error).
    bool Exhausted() const { return exhausted_; }
    // Lines taken from the input so far: the number of the last line read.
    uint64_t LineNumber() const { return lineNumber_; }
    // An upper bound of the bytes still to come (the input's estimate when it has one).
    uint64_t RemainingBytes() const;

private:
    // Reads a pair from the input (the pushed-back pairs are not looked at).
    bool ReadPair(DxfPairView& pair);
    // The next line, where it lies in the block or, across blocks, in longLine_.
    bool ReadLine(std::string_view& line);
    // Reads a line and the group code it holds.
    bool ReadCodeLine(int32_t& code);
    // A line that reaches beyond the block at hand, read across blocks.
    bool ReadLongLine(std::string& line);
    // The next line when it lies whole in the block, seen where it lies; false otherwise.
    bool TakeLineInBlock(std::string_view& line);
    bool FillBlock();

    ImportInput* input_ = nullptr;
    std::string_view block_;
    size_t position_ = 0;
    std::vector<DxfEntity> pushedBack_;  // slots; the first pushedCount_ are in use
    size_t pushedCount_ = 0;
    std::string longLine_;
    bool exhausted_ = false;
    uint64_t lineNumber_ = 0;
};
