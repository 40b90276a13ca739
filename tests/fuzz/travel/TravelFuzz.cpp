// The travel optimiser over fuzzed curve ends, in bounded sizes: it must finish and give an
// order that visits every curve once.
//
// Input: a count byte (modulo 97), a block-size byte (0 means 1), a coordinate form byte
// (0: int32 coordinates, else int16 times the form), then per curve its start and its end.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/geometry/GIntPoint.h"
#include "common/geometry/Travel.h"
#include "tests/fuzz/support/FuzzCheck.h"
#include "tests/fuzz/support/FuzzInput.h"

namespace {

constexpr int32_t kMaxCurves = 96;

GIntPoint ReadPoint(fuzz::FuzzInput& in, uint8_t form) {
    if (form == 0) {
        const int32_t x = in.I32();
        return GIntPoint(x, in.I32());
    }
    const int32_t x = in.I16() * form;
    return GIntPoint(x, in.I16() * form);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::FuzzInput in(data, size);
    const int32_t count = in.Byte() % (kMaxCurves + 1);
    const int32_t blockSize = std::max<int32_t>(1, in.Byte());
    const uint8_t form = in.Byte();
    std::vector<GIntPoint> starts;
    std::vector<GIntPoint> ends;
    for (int32_t i = 0; i < count; ++i) {
        starts.push_back(ReadPoint(in, form));
        ends.push_back(ReadPoint(in, form));
    }
    std::vector<int32_t> order(starts.size(), -1);
    Travel travel(starts.data(), ends.data(), order.data(), count);
    fuzz::Require(travel.Optimize(blockSize), "the order is found");
    std::vector<int32_t> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    for (int32_t k = 0; k < count; ++k) {
        fuzz::Require(sorted[static_cast<size_t>(k)] == k, "the order visits every curve once");
    }
    return 0;
}
