// The clipboard store's file: any bytes up to the size limit read as the text before their
// first NUL; a longer file as no text; a text put is read back as put.
//
// Input: the bytes of the clipboard's file.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/clipboard/ClipboardStore.h"
#include "tests/fuzz/support/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string text = ClipboardStore::TextOfFile(bytes);
    if (bytes.size() > ClipboardStore::kMaxTextBytes) {
        fuzz::Require(text.empty(), "a file over the limit holds no text");
        return 0;
    }
    fuzz::Require(text == bytes.substr(0, bytes.find('\0')), "the text ends at its first NUL");
    fuzz::Require(text.find('\0') == std::string::npos, "no NUL in a text");
    fuzz::Require(ClipboardStore::TextOfFile(text) == text, "a text read back is itself");
    return 0;
}
