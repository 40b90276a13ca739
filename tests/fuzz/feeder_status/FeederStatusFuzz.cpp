// The loader's status reply: any bytes cut and decode without reading past them; no bit is
// ever set beyond bit 10; a decoded word's bits add up to its value; a reply without word 4
// leaves the bits as they were.
//
// Input: the bytes that arrived after one status poll.
#include <cstddef>
#include <cstdint>
#include <string>

#include "feeder/core/FeederStatus.h"
#include "tests/fuzz/support/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string reply(reinterpret_cast<const char*>(data), size);
    const jtq::StatusReply cut = jtq::CutStatusReply(reply);
    jtq::StatusBits bits{};
    bits[0][0] = 1;  // what an earlier poll left
    bool noCommunication = false;
    const jtq::DecodeResult result = jtq::DecodeStatusWords(cut.words, bits, noCommunication);
    if (result == jtq::DecodeResult::kNoCommunication) {
        fuzz::Require(noCommunication && bits[0][0] == 1, "no communication keeps the bits");
        return 0;
    }
    fuzz::Require(!noCommunication, "word 4 was read");
    for (size_t word = 0; word < cut.words.size(); ++word) {
        const int32_t value = jtq::ReadStatusField(cut.words[word], 1, cut.words[word].size());
        int32_t sum = 0;
        for (size_t bit = 0; bit < jtq::kBitsPerWord; ++bit) {
            fuzz::Require(bits[word][bit] <= 1, "a bit is 0 or 1");
            sum += bits[word][bit] << bit;
        }
        if (value < 0 || value >= jtq::kWordLimit) {
            fuzz::Require(result == jtq::DecodeResult::kWordOutOfRange && sum == 0,
                          "a word out of range sets no bit and fails the poll");
            break;
        }
        fuzz::Require(sum == value, "the bits add up to the word");
    }
    return 0;
}
