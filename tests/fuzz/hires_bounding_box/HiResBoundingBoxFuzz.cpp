// The bounding box of a job file as the barcode search reads it. Besides never crashing or
// hanging: at most the first 10 lines of 4 KiB are read, so the box found is the same when
// everything beyond 40 KiB is cut off; a failed read leaves the box cleared.
//
// Input: the head of a job file.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "editor/barcode/HiResBoundingBox.h"

namespace {

void Require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "hires_bounding_box: %s\n", what);
        std::abort();
    }
}

bool Read(const std::string& text, JobBoundingBox& box) {
    std::istringstream in(text);
    box = {1, 2, 3, 4};
    return ReadHiResBoundingBox(in, box);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    JobBoundingBox box;
    const bool found = Read(text, box);
    if (!found) {
        Require(box.llx == 0 && box.lly == 0 && box.urx == 0 && box.ury == 0,
                "a failed read clears the box");
    }
    JobBoundingBox head;
    const bool foundInHead = Read(text.substr(0, 10 * 4096), head);
    Require(found == foundInHead, "nothing beyond the tenth line counts");
    Require(
        head.llx == box.llx && head.lly == box.lly && head.urx == box.urx && head.ury == box.ury,
        "the same box from the head alone");
    return 0;
}
