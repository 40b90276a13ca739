// The clipboard's journal file: any bytes either read as a journal that writes back as the
// same bytes, or as no journal at all; a put added to what was read keeps the numbers rising
// and the journal within its limits.
//
// Input: the bytes of the journal file.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/clipboard/ClipboardJournal.h"
#include "tests/fuzz/support/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    ClipboardJournal journal;
    if (!journal.Decode(bytes)) {
        fuzz::Require(journal.Puts().empty() && journal.Generation() == 0,
                      "no journal holds nothing");
    } else {
        fuzz::Require(journal.Encode() == bytes, "a journal writes back as it was read");
        fuzz::Require(journal.Puts().size() <= ClipboardJournal::kMaxPuts, "at most the limit");
    }
    const uint64_t last = journal.LastNumber();
    const uint64_t added = journal.Add("Jtq - Load Sheet", 7);
    fuzz::Require(added == (last == UINT64_MAX ? 1 : last + 1) && journal.LastNumber() == added,
                  "the put is the newest");
    fuzz::Require(journal.Puts().size() <= ClipboardJournal::kMaxPuts, "still within the limit");
    uint64_t previous = 0;
    for (const ClipboardPut& put : journal.Puts()) {
        fuzz::Require(put.number > previous, "numbers rise");
        previous = put.number;
    }
    ClipboardJournal again;
    fuzz::Require(again.Decode(journal.Encode()) && again.Encode() == journal.Encode(),
                  "what is written reads back");
    return 0;
}
