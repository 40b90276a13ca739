#pragma once

// The recent puts of the shared clipboard, in order, each with its number: what lets a reader
// see every text that was put, exactly once, however quickly one replaced the other. A reader
// keeps the number of the last put it has read; a put that came after it is new to it.
//
// File layout (little-endian, field by field): "VCJ1", the journal's generation (64 bits,
// chosen at random when a journal is begun, so that a reader of an earlier journal cannot
// take a new put for one it has read), then each put: its number (64 bits), its writer
// (64 bits), the length of its text (32 bits) and the text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct ClipboardPut {
    uint64_t number = 0;
    uint64_t writer = 0;
    std::string text;
};

class ClipboardJournal {
public:
    // The journal keeps the latest puts only: a reader that lags further behind loses the
    // oldest of what it has not read.
    static constexpr size_t kMaxPuts = 64;
    static constexpr size_t kMaxKeptTextBytes = 256 * 1024;
    // Longer than any journal this class writes: such a file is no journal.
    static constexpr size_t kMaxFileBytes = kMaxKeptTextBytes + 64 * 1024 + kMaxPuts * 20 + 12;

    uint64_t Generation() const { return generation_; }
    const std::vector<ClipboardPut>& Puts() const { return puts_; }
    // The number of the latest put; 0 when none was kept.
    uint64_t LastNumber() const { return puts_.empty() ? 0 : puts_.back().number; }

    // Adds a put with the next number (beginning the journal when it has no generation yet)
    // and drops the oldest beyond the limits; the newest put is always kept.
    uint64_t Add(std::string_view text, uint64_t writer);

    std::string Encode() const;
    // False for bytes that are no journal (damaged, cut short, too long); the journal is then
    // empty, without a generation.
    bool Decode(std::string_view bytes);

private:
    uint64_t generation_ = 0;
    std::vector<ClipboardPut> puts_;
};
