/*
 * Holds a bounded run of numbered texts and turns it into bytes and back. Add numbers a text and
 * trims the front; Encode and Decode go through the same fields in the same order, so a change to
 * one needs the other. The numbers in puts_ always rise, which LastNumber and Decode build on.
 * Locking and file access are left to the caller.
 */
#include "platform/clipboard/ClipboardJournal.h"

#include <random>

namespace {

constexpr std::string_view kMagic = "VCJ1";

template <typename Number>
void Append(std::string& out, Number value) {
    for (size_t i = 0; i < sizeof(Number); ++i) {
        out += static_cast<char>(static_cast<uint8_t>(value >> (8 * i)));
    }
}

template <typename Number>
bool Take(std::string_view& in, Number& value) {
    // Too few bytes leave both the view and the value as they were.
    if (in.size() < sizeof(Number)) {
        return false;
    }
    value = 0;
    for (size_t i = 0; i < sizeof(Number); ++i) {
        value |= static_cast<Number>(static_cast<uint8_t>(in[i])) << (8 * i);
    }
    in.remove_prefix(sizeof(Number));
    return true;
}

uint64_t NewGeneration() {
    std::random_device source;
    uint64_t generation = 0;
    // 0 stands for "no journal begun", so it is drawn again.
    while (generation == 0) {
        generation = (uint64_t{source()} << 32) ^ source();
    }
    return generation;
}

}  // namespace

uint64_t ClipboardJournal::Add(std::string_view text, uint64_t writer) {
    // A journal whose numbers ran out is begun again, as a new one.
    if (generation_ == 0 || LastNumber() == UINT64_MAX) {
        generation_ = NewGeneration();
        puts_.clear();
    }
    const uint64_t number = LastNumber() + 1;
    puts_.push_back({number, writer, std::string(text)});
    size_t bytes = 0;
    for (const ClipboardPut& put : puts_) {
        bytes += put.text.size();
    }
    // The 65th put drops number 1 and leaves 2 to 65. Numbers are not given out again, so a reader
    // can count what it missed.
    while (puts_.size() > 1 && (puts_.size() > kMaxPuts || bytes > kMaxKeptTextBytes)) {
        bytes -= puts_.front().text.size();
        puts_.erase(puts_.begin());
    }
    return number;
}

std::string ClipboardJournal::Encode() const {
    std::string out(kMagic);
    Append(out, generation_);
    for (const ClipboardPut& put : puts_) {
        Append(out, put.number);
        Append(out, put.writer);
        Append(out, static_cast<uint32_t>(put.text.size()));
        out += put.text;
    }
    return out;
}

bool ClipboardJournal::Decode(std::string_view bytes) {
    generation_ = 0;
    puts_.clear();
    uint64_t generation = 0;
    if (bytes.size() > kMaxFileBytes || bytes.substr(0, kMagic.size()) != kMagic) {
        return false;
    }
    bytes.remove_prefix(kMagic.size());
    if (!Take(bytes, generation) || generation == 0) {
        return false;
    }
    // Collected apart from puts_, so damage found halfway leaves the journal empty and not half
    // filled.
    std::vector<ClipboardPut> puts;
    while (!bytes.empty()) {
        ClipboardPut put;
        uint32_t length = 0;
        // Numbers rise from put to put; anything else is damage.
        if (!Take(bytes, put.number) || !Take(bytes, put.writer) || !Take(bytes, length) ||
            length > bytes.size() || put.number == 0 ||
            (!puts.empty() && put.number <= puts.back().number) || puts.size() >= kMaxPuts) {
            return false;
        }
        put.text.assign(bytes.substr(0, length));
        bytes.remove_prefix(length);
        puts.push_back(std::move(put));
    }
    generation_ = generation;
    puts_ = std::move(puts);
    return true;
}
