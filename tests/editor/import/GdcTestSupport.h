#pragma once

// Writing GDC jobs for the reader tests: the word stream of a vector file, its blocks, and a job
// tree of index, header and vector files.
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "tests/support/TempFolder.h"

namespace test {

// The words of a vector file.
class GdcWords {
public:
    // An element start with its header; kinds 2, 256 and 512 carry a point count and the
    // closure word (-2 open).
    GdcWords& Start(int16_t kind, int16_t closure = 0) {
        words_.insert(words_.end(), {0x7FBD, 0, kind, 0, 0, 0, 0});
        if (kind == 2 || kind == 256 || kind == 512) {
            words_.insert(words_.end(), {0, closure});
        }
        return *this;
    }
    GdcWords& End() { return Word(0x7FBE); }
    // The end of the entry's data, with the header that follows it.
    GdcWords& EndOfData() {
        words_.insert(words_.end(), {0x7FBC, 0, 0, 0, 0, 0, 0});
        return *this;
    }
    GdcWords& Point(std::initializer_list<int16_t> values) {
        words_.insert(words_.end(), values);
        return *this;
    }
    GdcWords& Word(int16_t word) {
        words_.push_back(word);
        return *this;
    }
    const std::vector<int16_t>& Words() const { return words_; }

    // In 512-byte blocks (an 8-byte block header, 252 words); the last block filled up with
    // filler words, or, with shortLast, ending after its last word.
    std::string Blocks(bool shortLast = false) const {
        std::string bytes;
        size_t inBlock = 252;
        for (int16_t word : words_) {
            if (inBlock == 252) {
                bytes.append(8, '\x11');
                inBlock = 0;
            }
            AppendWord(bytes, word);
            ++inBlock;
        }
        while (!shortLast && inBlock < 252) {
            AppendWord(bytes, 0x7FBF);
            ++inBlock;
        }
        return bytes;
    }

private:
    static void AppendWord(std::string& bytes, int16_t word) {
        const auto value = static_cast<uint16_t>(word);
        bytes.push_back(static_cast<char>(value & 0xFF));
        bytes.push_back(static_cast<char>(value >> 8));
    }

    std::vector<int16_t> words_;
};

struct GdcEntryFiles {
    std::string name;         // as the files are named on disk
    std::string vectorBytes;  // none: no vector file
    bool header = true;
};

// A job tree below folder: "<job>y/sub/index" holding the index text, and per entry
// "<job>i/sub/index.<name>" (80 header bytes) and "<job>w/sub/index.<name>". Returns the index
// path.
inline std::filesystem::path WriteGdcJob(const TempFolder& folder, const std::string& indexText,
                                         const std::vector<GdcEntryFiles>& entries,
                                         const std::string& job = "job",
                                         const std::string& index = "index") {
    const std::filesystem::path indexPath = folder.write(job + "y/sub/" + index, indexText);
    for (const GdcEntryFiles& entry : entries) {
        if (entry.header) {
            folder.write(job + "i/sub/" + index + "." + entry.name, std::string(80, 'h'));
        }
        if (!entry.vectorBytes.empty()) {
            folder.write(job + "w/sub/" + index + "." + entry.name, entry.vectorBytes);
        }
    }
    return indexPath;
}

}  // namespace test
